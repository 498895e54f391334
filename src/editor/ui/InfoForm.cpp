// The rasterize question.
#include "editor/ui/InfoForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tessaly {

// Asks a two-way question in a modal dialog and returns the answer as a bool. The two buttons are
// wired to accept and reject, and askRasterize runs the dialog and compares its result. Texts are
// set by retranslate(), both at construction and when the language changes.
InfoForm::InfoForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InfoForm"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lbQuestion"));
    top->addWidget(icon);
    top->addWidget(m_text, 1);
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout();
    m_rasterize = new QPushButton(this);
    m_rasterize->setObjectName(QStringLiteral("btnOK"));
    m_rasterize->setDefault(true); // Enter
    m_rasterize->setAutoDefault(true);
    m_keep = new QPushButton(this);
    m_keep->setObjectName(QStringLiteral("btnCancel"));
    // Keeps this button from becoming the default when it takes the focus, so the first button
    // stays the one marked for Enter.
    m_keep->setAutoDefault(false);
    buttons->addWidget(m_rasterize);
    buttons->addWidget(m_keep);
    layout->addLayout(buttons);

    // Esc and closing the window reject as QDialog does, which is Cancel.
    connect(m_rasterize, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_keep, &QPushButton::clicked, this, &QDialog::reject);
    retranslate();
}

bool InfoForm::askRasterize()
{
    // The dialog can be asked again, and the focus would otherwise stay where the last answer left
    // it.
    m_rasterize->setFocus();
    // Blocks until the dialog is closed; every result other than Accepted counts as keeping the
    // objects.
    return exec() == QDialog::Accepted;
}

void InfoForm::retranslate()
{
    setWindowTitle(tr("Question"));
    m_text->setText(tr("This image has vector objects.") + QLatin1Char('\n')
                    + tr("If they do not raster, then the parameters for the objects") + QLatin1Char('\n')
                    + tr("remain unchanged, and the effect will be applied only to an") + QLatin1Char('\n')
                    + tr("image. What Should I do?"));
    m_rasterize->setText(tr("Make vector objects raster and continue"));
    m_keep->setText(tr("Do not change and continue"));
}

void InfoForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

} // namespace tessaly
