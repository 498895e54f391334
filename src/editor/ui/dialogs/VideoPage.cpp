// The Video page (see the header).
#include "editor/ui/dialogs/VideoPage.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

// Asks for an audio file to go with a video and carries a progress bar for its owner. The check
// box rules the row: it enables the path box and the browse button and decides whether audioFile()
// returns the path at all. The bar starts hidden, and nothing here shows it.
VideoPage::VideoPage(QWidget* parent)
    : DialogPage("tbVideo", parent)
{
    m_addAudio = new QCheckBox(this);
    m_addAudio->setObjectName(QStringLiteral("chkVideoAddAudio"));
    auto* row = new QHBoxLayout();
    m_label = new QLabel(this);
    m_audioFile = new QLineEdit(this);
    m_audioFile->setObjectName(QStringLiteral("edVideoAudioFile"));
    m_browse = new QToolButton(this);
    m_browse->setObjectName(QStringLiteral("btnVideoAudioFile"));
    m_browse->setText(QStringLiteral("..."));
    row->addWidget(m_label);
    row->addWidget(m_audioFile, 1);
    row->addWidget(m_browse);
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("pbVideo"));
    // An equal minimum and maximum of 0 turn the bar into a busy indicator without a percentage.
    m_gauge->setRange(0, 0);
    m_gauge->hide();
    body()->addWidget(m_addAudio);
    body()->addLayout(row);
    body()->addWidget(m_gauge);
    body()->addStretch(1);
    const auto follow = [this](bool on) {
        m_audioFile->setEnabled(on);
        m_browse->setEnabled(on);
    };
    connect(m_addAudio, &QCheckBox::toggled, this, follow);
    // The box starts unchecked and so sends no toggled signal; this call sets the matching state.
    follow(false);
    connect(m_browse, &QToolButton::clicked, this, &VideoPage::browse);
    finish();
}

void VideoPage::retranslate()
{
    m_addAudio->setText(tr("Add audio"));
    m_label->setText(tr("Audio file:"));
}

// Empty both when the box is unchecked and when the path is blank. Unchecking leaves the typed
// path in place for later.
QString VideoPage::audioFile() const
{
    return m_addAudio->isChecked() ? m_audioFile->text().trimmed() : QString();
}

void VideoPage::browse()
{
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Audio file"), m_audioFile->text(),
        tr("Audio files (*.mp3 *.wav *.ogg *.flac *.m4a *.aac *.wma *.mp2);;All files (*)"));
    // A cancelled dialog returns an empty string, and the earlier path then stays.
    if (!file.isEmpty())
        m_audioFile->setText(file);
}

} // namespace tessaly
