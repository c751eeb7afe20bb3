// A field's text model without the widget: typing, Backspace and Delete over characters of one
// or two UTF-16 units and clusters of several, the word moves of Ctrl+Left and Ctrl+Right, the
// double click's word, and Undo and Redo in the steps a line edit takes them back.

#include <QtTest>
#include <vector>

#include "ui/qt/window/field/FieldText.h"

using namespace ldfo;

namespace {

struct Op {
  enum Kind {
    Type,
    Backspace,
    Delete,
    Caret,
    Extend,
    NextWord,
    PreviousWord,
    NextCluster,
    PreviousCluster,
    WordAt,
    Undo,
    Redo,
    Cut
  };
  Op(Kind kind = Type, int at = 0, QString text = {}) : kind(kind), at(at), text(std::move(text)) {}
  Kind kind;
  int at;
  QString text;
};

// The field's state, written as the text with "|" at the caret and "[" "]" around a selection
// whose anchor is at the bracket not touching the caret: "88[62|" is caret 4, anchor 2.
QString Written(const FieldText& model) {
  QString out = model.text();
  const int caret = model.caret();
  const int anchor = model.anchor();
  if (anchor == caret) return out.insert(caret, u'|');
  const int start = std::min(anchor, caret);
  const int end = std::max(anchor, caret);
  out.insert(end, caret == end ? QStringLiteral("|]") : QStringLiteral("]"));
  out.insert(start, caret == start ? QStringLiteral("[|") : QStringLiteral("["));
  return out;
}

// The state given in the same writing.
FieldText Read(QString written) {
  const int caret = static_cast<int>(written.indexOf(u'|'));
  written.remove(caret, 1);
  int open = static_cast<int>(written.indexOf(u'['));
  int anchor = caret;
  if (open >= 0) {
    written.remove(open, 1);
    const int close = static_cast<int>(written.indexOf(u']'));
    written.remove(close, 1);
    const int caretAt = caret > open ? caret - 1 : caret;
    anchor = caretAt == open ? close : open;
    FieldText model;
    model.setText(written);
    model.select(anchor, caretAt);
    return model;
  }
  FieldText model;
  model.setText(written);
  model.moveCaret(caret, false);
  return model;
}

void Run(FieldText& model, const Op& op) {
  switch (op.kind) {
    case Op::Type:
      model.insert(op.text);
      break;
    case Op::Backspace:
      model.backspace();
      break;
    case Op::Delete:
      model.del();
      break;
    case Op::Caret:
      model.moveCaret(op.at, false);
      break;
    case Op::Extend:
      model.moveCaret(op.at, true);
      break;
    case Op::NextWord:
      model.moveCaret(model.nextWord(model.caret()), false);
      break;
    case Op::PreviousWord:
      model.moveCaret(model.previousWord(model.caret()), false);
      break;
    case Op::NextCluster:
      model.moveCaret(model.nextCluster(model.caret()), false);
      break;
    case Op::PreviousCluster:
      model.moveCaret(model.previousCluster(model.caret()), false);
      break;
    case Op::WordAt:
      model.selectWordAt(op.at);
      break;
    case Op::Undo:
      model.undo();
      break;
    case Op::Redo:
      model.redo();
      break;
    case Op::Cut:
      model.removeSelection();
      break;
  }
}

}  // namespace

Q_DECLARE_METATYPE(QList<Op>)

class FieldTextTest : public QObject {
  Q_OBJECT

 private slots:
  void steps_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<Op>>("ops");
    QTest::addColumn<QString>("after");
    const QString e = QStringLiteral("e\u0301");     // e and a combining acute: one cluster
    const QString g = QStringLiteral("\U0001D11E");  // a musical G clef: two UTF-16 units
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    struct Row {
      const char* name;
      QString before;
      QList<Op> ops;
      QString after;
    };
    const Row rows[] = {
        // Typing.
        {"typing at the caret", "88|62", {{Op::Type, 0, "5"}}, "885|62"},
        {"typing replaces the selection", "[8862|]", {{Op::Type, 0, "4"}}, "4|"},
        {"a backward selection replaced", "8[|86]2", {{Op::Type, 0, "0"}}, "80|2"},
        {"an empty insert takes the selection", "8[86|]2", {{Op::Type, 0, ""}}, "8|2"},
        // Backspace and Delete.
        {"Backspace", "886|2", {{Op::Backspace}}, "88|2"},
        {"Backspace at the start", "|8862", {{Op::Backspace}}, "|8862"},
        {"Backspace takes the selection", "8[86|]2", {{Op::Backspace}}, "8|2"},
        {"Backspace takes a surrogate pair whole", "a" + g + "|", {{Op::Backspace}}, "a|"},
        {"Backspace takes one combining mark", e + "|", {{Op::Backspace}}, "e|"},
        {"Delete", "88|62", {{Op::Delete}}, "88|2"},
        {"Delete at the end", "8862|", {{Op::Delete}}, "8862|"},
        {"Delete takes a cluster whole", "|" + e + "x", {{Op::Delete}}, "|x"},
        {"Delete takes an emoji family whole", "|" + family + "x", {{Op::Delete}}, "|x"},
        // Left and Right: clusters.
        {"Right over a surrogate pair", "|" + g + "x", {{Op::NextCluster}}, g + "|x"},
        {"Left over a surrogate pair", g + "|x", {{Op::PreviousCluster}}, "|" + g + "x"},
        {"Right over a combining mark", "|" + e + "x", {{Op::NextCluster}}, e + "|x"},
        {"Left over an emoji family", "a" + family + "|", {{Op::PreviousCluster}}, "a|" + family},
        {"Right at the end", "ab|", {{Op::NextCluster}}, "ab|"},
        // Ctrl+Right and Ctrl+Left: a word, then its spaces; punctuation is a word of its own.
        {"Ctrl+Right over a word and its spaces", "|abc  def", {{Op::NextWord}}, "abc  |def"},
        {"Ctrl+Right stops at a comma", "|8862,729", {{Op::NextWord}}, "8862|,729"},
        {"Ctrl+Right over the comma", "8862|,729", {{Op::NextWord}}, "8862,|729"},
        {"Ctrl+Right over a run of punctuation", "a|.,;b", {{Op::NextWord}}, "a.,;|b"},
        {"Ctrl+Right from punctuation", "a|.,; b", {{Op::NextWord}, {Op::NextWord}}, "a.,; b|"},
        {"Ctrl+Left over spaces and a word", "abc  def|", {{Op::PreviousWord}}, "abc  |def"},
        {"Ctrl+Left over spaces back to a word", "abc  |def", {{Op::PreviousWord}}, "|abc  def"},
        {"Ctrl+Left stops after a comma", "8862,729|", {{Op::PreviousWord}}, "8862,|729"},
        {"Ctrl+Left at the start", "|abc", {{Op::PreviousWord}}, "|abc"},
        // A double click selects the word without the spaces after it.
        {"double click in a word", "|abc  def", {{Op::WordAt, 1}}, "[abc|]  def"},
        {"double click on its last letter", "|abc  def", {{Op::WordAt, 2}}, "[abc|]  def"},
        // On the spaces: the word before them, with the spaces up to the click.
        {"double click on the spaces", "|abc  def", {{Op::WordAt, 4}}, "[abc |] def"},
        {"double click on the comma", "|8862,729", {{Op::WordAt, 4}}, "8862[,|]729"},
        {"double click at the end", "|8862,729", {{Op::WordAt, 8}}, "8862,[729|]"},
        // Undo and Redo: a run of one kind of edit is one step; a caret move ends it.
        {"typing undone in one step",
         "88|",
         {{Op::Type, 0, "6"}, {Op::Type, 0, "2"}, {Op::Undo}},
         "88|"},
        {"typing over a selection undone",
         "[8862|]",
         {{Op::Type, 0, "4"}, {Op::Type, 0, "5"}, {Op::Undo}},
         "[8862|]"},
        {"a backward selection comes back", "[|8862]", {{Op::Type, 0, "4"}, {Op::Undo}}, "[|8862]"},
        {"a caret move parts two runs",
         "88|",
         {{Op::Type, 0, "6"}, {Op::Caret, 0}, {Op::Caret, 3}, {Op::Type, 0, "2"}, {Op::Undo}},
         "886|"},
        {"Backspace after typing is a step of its own",
         "88|",
         {{Op::Type, 0, "6"}, {Op::Type, 0, "6"}, {Op::Backspace}, {Op::Undo}},
         "8866|"},
        {"Backspaces undone together",
         "8862|",
         {{Op::Backspace}, {Op::Backspace}, {Op::Undo}},
         "8862|"},
        {"typing joins a cut selection",
         "8[86|]2",
         {{Op::Cut}, {Op::Type, 0, "0"}, {Op::Undo}},
         "8[86|]2"},
        {"two steps undone",
         "88|",
         {{Op::Type, 0, "6"}, {Op::Backspace}, {Op::Undo}, {Op::Undo}},
         "88|"},
        {"Redo puts it back",
         "88|",
         {{Op::Type, 0, "6"}, {Op::Type, 0, "2"}, {Op::Undo}, {Op::Redo}},
         "8862|"},
        {"an edit after Undo forgets Redo",
         "88|",
         {{Op::Type, 0, "6"}, {Op::Undo}, {Op::Type, 0, "1"}, {Op::Redo}},
         "881|"},
        {"nothing to undo", "88|", {{Op::Undo}}, "88|"},
    };
    for (const Row& row : rows) QTest::newRow(row.name) << row.before << row.ops << row.after;
  }
  void steps() {
    QFETCH(QString, before);
    QFETCH(QList<Op>, ops);
    QFETCH(QString, after);
    FieldText model = Read(before);
    QCOMPARE(Written(model), before);
    for (const Op& op : ops) Run(model, op);
    QCOMPARE(Written(model), after);
  }

  void setTextForgetsUndo() {
    FieldText model;
    model.setText(QStringLiteral("22"));
    model.insert(QStringLiteral("0"));
    QVERIFY(model.canUndo());
    model.setText(QStringLiteral("360"));
    QVERIFY(!model.canUndo());
    QCOMPARE(Written(model), QStringLiteral("360|"));
  }

  void theChangesAreReportedAsMade() {
    FieldText model = Read(QStringLiteral("8[86|]2"));
    model.takeChanges();
    model.insert(QStringLiteral("00"));
    model.backspace();
    model.undo();
    const std::vector<FieldText::Change> changes = model.takeChanges();
    QCOMPARE(changes.size(), std::size_t(3));
    QCOMPARE(changes[0].position, 1);
    QCOMPARE(changes[0].removed, QStringLiteral("86"));
    QCOMPARE(changes[0].inserted, QStringLiteral("00"));
    QCOMPARE(changes[1].position, 2);
    QCOMPARE(changes[1].removed, QStringLiteral("0"));
    QCOMPARE(changes[2].inserted, QStringLiteral("0"));
    QVERIFY(model.takeChanges().empty());
  }

  // A cluster is looked for no further than the reach around the caret: a run of a hundred
  // thousand combining marks (one cluster by Unicode's rules) is crossed a reach at a time.
  void aClusterIsLookedForNearby() {
    FieldText model;
    model.setText(QStringLiteral("e") + QString(100000, QChar(0x0301)));
    QCOMPARE(model.nextCluster(0), FieldText::kClusterReach);
    QCOMPARE(model.previousCluster(model.size()), model.size() - FieldText::kClusterReach);
  }
};

QTEST_GUILESS_MAIN(FieldTextTest)

#include "FieldTextTest.moc"
