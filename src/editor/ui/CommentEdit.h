// A multi-line comment box that reports when the user leaves it, which is
// when its lines are written into the document.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace tessaly {

class CommentEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CommentEdit(QWidget* parent = nullptr);

    QStringList lines() const;
    // Shows the lines without reporting anything.
    void setLines(const QStringList& lines);

signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace tessaly
