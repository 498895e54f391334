// About window.
#include "app/ui/AboutForm.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tessaly {

// Lays out a picture beside the product name and version, with a Close button below. The widgets
// are created without texts, and retranslate() fills them in as the constructor's last step.
// changeEvent runs the same function, so an existing window changes language without being
// rebuilt.
AboutForm::AboutForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgProduct"));
    // The program's own icon when the desktop gives one, else the style's.
    const QIcon icon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_DesktopIcon)
                                                           : QApplication::windowIcon();
    m_picture->setPixmap(icon.pixmap(64, 64));
    m_product = new QLabel(this);
    m_product->setObjectName(QStringLiteral("lbProduct"));
    QFont big = m_product->font();
    // The size is relative to the label's own font, so a 10 point font becomes 15 and the heading
    // follows the desktop's settings.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_product->setFont(big);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lbVersion"));
    auto* texts = new QVBoxLayout();
    texts->addWidget(m_product);
    texts->addWidget(m_version);
    texts->addStretch(1);
    top->addWidget(m_picture);
    top->addLayout(texts, 1);
    layout->addLayout(top);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_close->setDefault(true);
    // accept() hides the dialog without deleting it, so the same window can be shown again.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    // Must stay after the creation of the labels and the button, whose pointers it uses.
    retranslate();
}

void AboutForm::retranslate()
{
    setWindowTitle(tr("About"));
    m_product->setText(tr("Lumatrix Tessaly"));
    // The version is read from the application on each call, so it has to be set before this
    // window is built, as main() does.
    m_version->setText(tr("Version %1").arg(QCoreApplication::applicationVersion()));
    m_close->setText(tr("Close"));
}

void AboutForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The base class still gets the event after the texts are renewed, so its own handling is
    // kept.
    QDialog::changeEvent(event);
}

} // namespace tessaly
