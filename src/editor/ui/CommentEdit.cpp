// Comment box.
#include "editor/ui/CommentEdit.h"

#include <QSignalBlocker>
#include <QTextDocument>

namespace tessaly {

CommentEdit::CommentEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    // Two lines at the least; the pages give the box whatever height is left.
    setMinimumHeight(fontMetrics().lineSpacing() * 2 + 2 * (frameWidth() + int(document()->documentMargin())));
}

QStringList CommentEdit::lines() const
{
    const QString text = toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void CommentEdit::setLines(const QStringList& lines)
{
    const QSignalBlocker blocker(this);
    const QString text = lines.join(QLatin1Char('\n'));
    if (text != toPlainText())
        setPlainText(text);
}

void CommentEdit::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    emit left();
}

} // namespace tessaly
