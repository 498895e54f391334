// One page of the operation dialog (see the header).
#include "editor/ui/dialogs/DialogPage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

// Builds the frame the dialog's pages share: a stretching body for the subclass's controls above a
// right-aligned OK and Cancel. Clicks are only passed on as okClicked and cancelClicked. The frame
// sets its two button texts itself and leaves the rest to retranslate().
DialogPage::DialogPage(const char* objectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(objectName));
    auto* layout = new QVBoxLayout(this);
    m_body = new QVBoxLayout();
    layout->addLayout(m_body, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter is handled by the dialog for every page alike.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
    connect(m_ok, &QPushButton::clicked, this, &DialogPage::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &DialogPage::cancelClicked);
}

void DialogPage::finish()
{
    // A virtual call from the base constructor would not reach the subclass, so the subclass runs
    // this once its own controls exist.
    retranslate();
}

void DialogPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ok->setText(tr("OK"));
        m_cancel->setText(tr("Cancel"));
        retranslate();
    }
    QWidget::changeEvent(event);
}

} // namespace tessaly
