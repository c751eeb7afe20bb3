// What a field of megabytes costs on screen: the error box that shows the conversion message
// built from it, against a text view holding the message in one block (the box without its
// display blocks), and the input field itself holding the text: the window's InputField beside
// Qt's QLineEdit, which the field was until it laid out only what it shows (set up as the field
// set it up: no length limit, the -2 px text margins). Each case reports its time and, as the
// counter held_MiB, the heap it holds once shown and painted, beside message_MiB, the message's
// own size in UTF-8.
//
//   build/bench/message_box/error_box_bench --benchmark_counters_tabular=true
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "ui/qt/shell/errors/ErrorBox.h"
#include "ui/qt/shell/errors/ErrorReport.h"
#include "ui/qt/window/InputField.h"

namespace {

// The field's text: words of eight letters, as a mistaken paste of a document brings them.
QString FieldText(qsizetype bytes) {
  return QStringLiteral("abcdefgh ").repeated(bytes / 9 + 1).left(bytes);
}

QString Message(const QString& field) {
  return ldfo::ErrorBoxText(u'\'' + field +
                            QStringLiteral("' is not a valid floating point value"));
}

double HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

constexpr double kMiB = 1024.0 * 1024.0;

// Runs make() (which builds, shows and paints a widget) once per iteration, timed, and reports
// what the last widget held while it was open.
template <typename Make>
void Measure(benchmark::State& state, const QString& text, Make make) {
  double held = 0;
  for (auto _ : state) {
    const double before = HeapBytes();
    std::unique_ptr<QWidget> widget = make();
    QApplication::processEvents();
    held = HeapBytes() - before;
    state.PauseTiming();
    widget.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["held_MiB"] = held / kMiB;
  state.counters["message_MiB"] = static_cast<double>(text.toUtf8().size()) / kMiB;
}

void BM_ErrorBox(benchmark::State& state) {
  const QString message = Message(FieldText(state.range(0)));
  Measure(state, message, [&] {
    auto box = std::make_unique<ldfo::ErrorBox>(QStringLiteral("Ld & Fo"), message, nullptr);
    box->show();
    box->repaint();
    return box;
  });
}

// As the program shows it: the box's text made from the error's UTF-8 message, the full stop
// appended, so that the box holds a copy of its own.
void BM_ErrorBoxFromTheError(benchmark::State& state) {
  const QString message = Message(FieldText(state.range(0)));
  const std::string error = message.chopped(1).toStdString();
  Measure(state, message, [&] {
    auto box = std::make_unique<ldfo::ErrorBox>(
        QStringLiteral("Ld & Fo"), ldfo::ErrorBoxText(QString::fromStdString(error)), nullptr);
    box->show();
    box->repaint();
    return box;
  });
}

void BM_TextViewOneBlock(benchmark::State& state) {
  const QString message = Message(FieldText(state.range(0)));
  Measure(state, message, [&] {
    auto view = std::make_unique<QPlainTextEdit>();
    view->setReadOnly(true);
    view->setPlainText(message);
    view->resize(640, 480);
    view->show();
    view->repaint();
    return view;
  });
}

QFont FieldFont() {
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(15);
  return font;
}

// A field of either kind as the window's: the font, the size of C1, no length limit.
template <class Field>
std::unique_ptr<Field> MakeField() {
  auto field = std::make_unique<Field>();
  if constexpr (std::is_same_v<Field, QLineEdit>) {
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setTextMargins(-2, 0, -2, 0);
  }
  field->setFont(FieldFont());
  field->resize(50, 26);
  return field;
}

// A field shown, holding the text and painted once: where the repaint and the keystroke cases
// start from.
template <class Field>
std::unique_ptr<Field> ShownFieldHolding(const QString& text) {
  std::unique_ptr<Field> field = MakeField<Field>();
  field->show();
  QApplication::processEvents();
  field->setText(text);
  field->repaint();
  return field;
}

// The field given the text, as a paste gives it, and painted.
template <class Field>
void BM_FieldSetText(benchmark::State& state) {
  const QString text = FieldText(state.range(0));
  Measure(state, text, [&] {
    std::unique_ptr<Field> field = MakeField<Field>();
    field->show();
    field->setText(text);
    field->repaint();
    return field;
  });
}

// One more paint of a field that already holds the text: what focus leaving it, its window
// being deactivated by the box, or its caret's blink costs.
template <class Field>
void BM_FieldRepaint(benchmark::State& state) {
  const QString text = FieldText(state.range(0));
  const std::unique_ptr<Field> field = ShownFieldHolding<Field>(text);
  for (auto _ : state) {
    // update() marks the field dirty; repaint() paints it at once.
    field->update();
    field->repaint();
  }
  state.counters["message_MiB"] = static_cast<double>(text.toUtf8().size()) / kMiB;
}

// Two keys at the text's end, each with the paint that shows it: a character typed, then
// Backspace.
template <class Field>
void BM_FieldKeystrokes(benchmark::State& state) {
  const QString text = FieldText(state.range(0));
  const std::unique_ptr<Field> field = ShownFieldHolding<Field>(text);
  for (auto _ : state) {
    field->insert(QStringLiteral("x"));
    field->repaint();
    field->backspace();
    field->repaint();
  }
  state.counters["message_MiB"] = static_cast<double>(text.toUtf8().size()) / kMiB;
}

constexpr int kMegabyte = 1000 * 1000;

// Every case at a megabyte and at ten.
void AtBothSizes(benchmark::internal::Benchmark* b) {
  b->Arg(kMegabyte)->Arg(10 * kMegabyte)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ErrorBox)->Apply(AtBothSizes);
BENCHMARK(BM_ErrorBoxFromTheError)->Apply(AtBothSizes);
BENCHMARK(BM_TextViewOneBlock)->Apply(AtBothSizes);
BENCHMARK_TEMPLATE(BM_FieldSetText, QLineEdit)->Apply(AtBothSizes);
BENCHMARK_TEMPLATE(BM_FieldSetText, ldfo::InputField)->Apply(AtBothSizes);
BENCHMARK_TEMPLATE(BM_FieldRepaint, QLineEdit)->Apply(AtBothSizes);
BENCHMARK_TEMPLATE(BM_FieldRepaint, ldfo::InputField)->Apply(AtBothSizes);
BENCHMARK_TEMPLATE(BM_FieldKeystrokes, QLineEdit)->Apply(AtBothSizes);
BENCHMARK_TEMPLATE(BM_FieldKeystrokes, ldfo::InputField)->Apply(AtBothSizes);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
