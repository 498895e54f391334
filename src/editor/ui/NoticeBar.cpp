// NoticeBar: icon, text and close button on a tinted band.
#include "editor/ui/NoticeBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace tessaly {

// The band starts hidden, and `addNotice()` brings it up.
NoticeBar::NoticeBar(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("NoticeBar"));
    setFrameShape(QFrame::StyledPanel);
    // A light amber band with dark text in every theme, so that it stands
    // apart from the canvas and the pages around it.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xCE));
    colours.setColor(QPalette::WindowText, QColor(0x3B, 0x2F, 0x00));
    setPalette(colours);

    m_icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lbNotice"));
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // By default a `QLabel` guesses whether its text is rich text; a notice containing something
    // like a tag must appear as written.
    m_text->setTextFormat(Qt::PlainText);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("btnCloseNotice"));
    m_close->setAutoRaise(true);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_close, 0, Qt::AlignTop);
    connect(m_close, &QToolButton::clicked, this, &NoticeBar::dismiss);
    retranslate();
    setVisible(false);
}

// The label's text is the only store, one notice per line. With "A" shown, adding "B" gives two
// lines, and adding "A" again changes nothing. An empty notice does not open the band.
void NoticeBar::addNotice(const QString& text)
{
    if (text.isEmpty())
        return;
    // Splitting an empty label text would otherwise yield one empty entry and put a blank line
    // above the first notice.
    const QStringList shown = m_text->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!shown.contains(text))
        m_text->setText((shown + QStringList{text}).join(QLatin1Char('\n')));
    setVisible(true);
}

QString NoticeBar::text() const
{
    return m_text->text();
}

void NoticeBar::dismiss()
{
    // Hiding alone is not enough, since the next notice would be added below the old ones.
    m_text->clear();
    setVisible(false);
}

void NoticeBar::retranslate()
{
    m_close->setToolTip(tr("Close this notice"));
    m_close->setAccessibleName(tr("Close this notice"));
}

void NoticeBar::changeEvent(QEvent* event)
{
    // Only the button's texts are renewed; notices on show stay in the language they were added
    // in.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

} // namespace tessaly
