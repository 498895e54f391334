// The main window's keyboard: every key the editor page receives is looked
// up in the key table first, so the table's order decides between keys
// that share a letter (Shift+Ctrl+S before Ctrl+S), and the clipboard watch
// that keeps the paste entries in step.
#include "app/ui/MainForm.h"

#include "editor/commands/KeyTable.h"
#include "editor/ui/AnimationDisplay.h"
#include "editor/ui/FrameMenus.h"
#include "editor/ui/FrameStripView.h"
#include "editor/ui/InterfaceForm.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>

namespace tessaly {

namespace {

bool editsText(const QWidget* widget)
{
    if (!widget)
        return false;
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

bool within(const QWidget* widget, const QWidget* area)
{
    return widget && area && (widget == area || area->isAncestorOf(widget));
}

} // namespace

void MainForm::installKeyTable()
{
    qApp->installEventFilter(this);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &MainForm::EnableDisableControls);
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Once per key: for the widget the key is meant for, inside the editor.
    if (!widget || widget->window() != this || m_container->currentWidget() != m_interfaceForm)
        return false;
    // The platform hands keys to the window's focused widget, also while the
    // application has none (a dialog that just closed, before the window is
    // active again).
    const QWidget* applicationFocus = QApplication::focusWidget();
    const QWidget* focus = applicationFocus && applicationFocus->window() == this ? applicationFocus : focusWidget();
    if (widget != (focus ? focus : this))
        return false;

    KeyContext context;
    context.stripFocused = within(focus, m_interfaceForm->frameStrip());
    context.canvasFocused = within(focus, m_interfaceForm->animationDisplay());
    // A field out of sight (on a page that was left), or one the window
    // merely remembers, edits nothing.
    context.textEditing = editsText(focus) && focus->isVisible() && focus->hasFocus();
    auto* key = static_cast<QKeyEvent*>(event);
    const KeyMatch match = matchKey(key->keyCombination(), context, m_document, m_journal);
    if (!match.taken)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // The table answers this key; no menu shortcut may take it first.
        event->accept();
        return true;
    }
    for (const QString& id : match.commands)
        if (m_commands.isAvailable(id))
            m_interfaceForm->frameMenus().run(id);
    EnableDisableControls();
    return true;
}

} // namespace tessaly
