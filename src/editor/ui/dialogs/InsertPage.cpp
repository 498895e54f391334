// The Insert page (see the header).
#include "editor/ui/dialogs/InsertPage.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace tessaly {

// Offers two radio buttons for where a picture is pasted, a new frame being the preset choice, and
// reports the answer through asNewFrame().
InsertPage::InsertPage(QWidget* parent)
    : DialogPage("tbInsert", parent)
{
    m_newFrame = new QRadioButton(this);
    m_newFrame->setObjectName(QStringLiteral("rbPasteAsNewFrame"));
    // Radio buttons with the same parent exclude each other, so asNewFrame() needs to read just
    // one.
    m_newFrame->setChecked(true);
    m_currentFrame = new QRadioButton(this);
    m_currentFrame->setObjectName(QStringLiteral("rbPasteInCurrentFrame"));
    body()->addWidget(m_newFrame);
    body()->addWidget(m_currentFrame);
    body()->addStretch(1);
    finish();
}

void InsertPage::retranslate()
{
    m_newFrame->setText(tr("Paste as a new frame"));
    m_currentFrame->setText(tr("Paste in the current frame"));
}

bool InsertPage::asNewFrame() const
{
    return m_newFrame->isChecked();
}

} // namespace tessaly
