// The field's context menu, with Qt's own entries, words and shortcuts.

#include "ui/qt/window/InputField.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>

namespace ldfo {

namespace {

// Qt's standard context menu entries carry their shortcut after a tab, unless the application
// asks for none.
QString WithShortcut(const QString& entry, QKeySequence::StandardKey key) {
  // An application that sets this attribute gets the bare entry, with no tab in it.
  if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) return entry;
  const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
  // QMenu draws what follows the tab in its shortcut column, so "&Undo" with Ctrl+Z becomes
  // "&Undo", a tab, "Ctrl+Z". A key without a binding gives an empty string, and the entry then
  // goes without a dangling tab.
  return shortcut.isEmpty() ? entry : entry + u'\t' + shortcut;
}

void SetThemeIcon(QAction* action, const QString& name) {
  const QIcon icon = QIcon::fromTheme(name);
  // A theme that lacks the name yields a null icon, and the action then stays text only.
  if (!icon.isNull()) action->setIcon(icon);
}

}  // namespace

// The menu is a child of the field, so it lives as long as the field unless the caller deletes it
// sooner. Which entries are enabled is settled here, once: build a new menu for each showing.
QMenu* InputField::createStandardContextMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  // Qt's catalogues file these words under the context "QLineEdit". The source strings must match
  // Qt's to the letter, ampersands included, or the lookup falls back to the untranslated text.
  const auto tr = [](const char* text) { return QCoreApplication::translate("QLineEdit", text); };
  QAction* action = nullptr;
  // A read-only field is left with Copy and Select All.
  if (!readOnly_) {
    action = menu->addAction(WithShortcut(tr("&Undo"), QKeySequence::Undo));
    action->setEnabled(isUndoAvailable());
    SetThemeIcon(action, QStringLiteral("edit-undo"));
    connect(action, &QAction::triggered, this, &InputField::undo);
    action = menu->addAction(WithShortcut(tr("&Redo"), QKeySequence::Redo));
    action->setEnabled(isRedoAvailable());
    SetThemeIcon(action, QStringLiteral("edit-redo"));
    connect(action, &QAction::triggered, this, &InputField::redo);
    menu->addSeparator();
    action = menu->addAction(WithShortcut(tr("Cu&t"), QKeySequence::Cut));
    action->setEnabled(model_.hasSelection());
    SetThemeIcon(action, QStringLiteral("edit-cut"));
    connect(action, &QAction::triggered, this, &InputField::cut);
  }
  action = menu->addAction(WithShortcut(tr("&Copy"), QKeySequence::Copy));
  action->setEnabled(model_.hasSelection());
  SetThemeIcon(action, QStringLiteral("edit-copy"));
  connect(action, &QAction::triggered, this, &InputField::copy);
  if (!readOnly_) {
    action = menu->addAction(WithShortcut(tr("&Paste"), QKeySequence::Paste));
    action->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    SetThemeIcon(action, QStringLiteral("edit-paste"));
    connect(action, &QAction::triggered, this, &InputField::paste);
    action = menu->addAction(tr("Delete"));
    action->setEnabled(model_.size() > 0 && model_.hasSelection());
    SetThemeIcon(action, QStringLiteral("edit-delete"));
    // The removal runs through Change() as an edit, so that ReportChanges() can compare the caret
    // and selection from before it.
    connect(action, &QAction::triggered, this,
            [this] { Change([&] { model_.removeSelection(); }, true); });
  }
  if (!menu->isEmpty()) menu->addSeparator();
  action = menu->addAction(WithShortcut(tr("Select All"), QKeySequence::SelectAll));
  // Greyed when there is nothing more to select: in a text of 5 characters a selection from 0 to 5
  // disables the entry, one from 0 to 4 does not.
  action->setEnabled(model_.size() > 0 &&
                     !(model_.selectionStart() == 0 && model_.selectionEnd() == model_.size()));
  SetThemeIcon(action, QStringLiteral("edit-select-all"));
  connect(action, &QAction::triggered, this, &InputField::selectAll);
  return menu;
}

void InputField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // popup() returns while the menu is still open, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace ldfo
