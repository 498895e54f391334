// AniProgressForm: texts, bar and marquee, Escape to cancel.
#include "app/ui/AniProgressForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tessaly {

AniProgressForm::AniProgressForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AniProgressForm"));
    // Blocks input to every other window while it is up, so that no second
    // command can start during a load or a save.
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(360);

    m_lbImageLoading = new QLabel(this);
    m_lbImageLoading->setObjectName(QStringLiteral("lbImageLoading"));
    m_lbImageSaving = new QLabel(this);
    m_lbImageSaving->setObjectName(QStringLiteral("lbImageSaving"));
    m_lbExtractingFrames = new QLabel(this);
    m_lbExtractingFrames->setObjectName(QStringLiteral("lbExtractingFrames"));
    m_lbConvertToGIF = new QLabel(this);
    m_lbConvertToGIF->setObjectName(QStringLiteral("lbConvertToGIF"));
    m_lbProcessingFrames = new QLabel(this);
    m_lbProcessingFrames->setObjectName(QStringLiteral("lbProcessingFrames"));

    m_spLoadProgress = new QProgressBar(this);
    m_spLoadProgress->setObjectName(QStringLiteral("spLoadProgress"));
    m_spLoadProgress->setRange(0, 100);
    // The marquee sits exactly where the bar is: both share one stacked cell.
    m_spSmoothProgress = new QProgressBar(this);
    m_spSmoothProgress->setObjectName(QStringLiteral("spSmoothProgress"));
    m_spSmoothProgress->setRange(0, 0);
    m_spSmoothProgress->setTextVisible(false);

    auto* indicator = new QStackedLayout;
    indicator->addWidget(m_spLoadProgress);
    indicator->addWidget(m_spSmoothProgress);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {m_lbImageLoading, m_lbImageSaving, m_lbExtractingFrames, m_lbConvertToGIF,
                          m_lbProcessingFrames})
        layout->addWidget(label);
    layout->addLayout(indicator);
    retranslate();
    finish();
}

void AniProgressForm::retranslate()
{
    setWindowTitle(tr("Press Escape for cancel"));
    m_lbImageLoading->setText(tr("Loading of image..."));
    m_lbImageSaving->setText(tr("Saving of image..."));
    m_lbExtractingFrames->setText(tr("Frames extracting..."));
    m_lbConvertToGIF->setText(tr("Convert to GIF format..."));
    m_lbProcessingFrames->setText(tr("Processing of frames..."));
}

void AniProgressForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void AniProgressForm::start(Text text, bool marquee)
{
    m_text = text;
    m_lbImageLoading->setVisible(text == Text::ImageLoading);
    m_lbImageSaving->setVisible(text == Text::ImageSaving);
    m_lbExtractingFrames->setVisible(text == Text::ExtractingFrames);
    m_lbConvertToGIF->setVisible(text == Text::ConvertToGif);
    m_lbProcessingFrames->setVisible(text == Text::ProcessingFrames);
    auto* stack = findChild<QStackedLayout*>();
    stack->setCurrentWidget(marquee ? m_spSmoothProgress : m_spLoadProgress);
    if (!isVisible()) {
        m_spLoadProgress->setValue(0);
        show();
        raise();
    }
    // Paint now: the caller runs its loop right after this returns.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AniProgressForm::setProgress(int percent)
{
    m_spLoadProgress->setValue(qBound(0, percent, 100));
}

void AniProgressForm::finish()
{
    hide();
    m_lbExtractingFrames->hide();
    m_lbConvertToGIF->hide();
    m_lbImageSaving->hide();
    m_lbProcessingFrames->hide();
    m_lbImageLoading->show();
    m_text = Text::ImageLoading;
    findChild<QStackedLayout*>()->setCurrentWidget(m_spLoadProgress);
}

bool AniProgressForm::showsMarquee() const
{
    return findChild<QStackedLayout*>()->currentWidget() == m_spSmoothProgress;
}

int AniProgressForm::progressValue() const
{
    return m_spLoadProgress->value();
}

void AniProgressForm::reject()
{
    // Escape or the window's close button: the work decides what to undo; the
    // window itself goes only when the work has finished.
    if (onCancel)
        onCancel();
    ThisIsPreview = false;
}

} // namespace tessaly
