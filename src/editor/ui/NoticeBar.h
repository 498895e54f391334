// A band above the canvas for what a user should read but need not answer
// (what a damaged file lost): it stays until its close button is pressed,
// and notices that arrive meanwhile are added below the ones shown.
#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QToolButton;

namespace tessaly {

class NoticeBar : public QFrame {
    Q_OBJECT
public:
    explicit NoticeBar(QWidget* parent = nullptr);

    void addNotice(const QString& text);
    QString text() const;
    // Hides the band and forgets its notices (the close button).
    void dismiss();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* m_icon;
    QLabel* m_text;
    QToolButton* m_close;
};

} // namespace tessaly
