// The progress window of long loads, saves and commands over many frames. It
// shows one of five texts and either a percentage bar or an endless marquee;
// while it is up every other window is blocked (it is application-modal), and
// Escape asks the running work to cancel through the callback the caller
// installs.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;

namespace tessaly {

class AniProgressForm : public QDialog {
    Q_OBJECT
public:
    enum class Text { ImageLoading, ImageSaving, ExtractingFrames, ConvertToGif, ProcessingFrames };

    explicit AniProgressForm(QWidget* parent = nullptr);

    // Shows the window with one text and the bar (at 0) or the marquee.
    // Already showing: only the text and the indicator change.
    void start(Text text, bool marquee);
    void setProgress(int percent);
    // Hides the window, resets it to the bar and the loading text.
    void finish();

    // Run by Escape (and by closing the window) while it shows.
    std::function<void()> onCancel;
    // The window serves a preview rather than a load of the open dialog.
    bool ThisIsPreview = false;

    Text currentText() const { return m_text; }
    bool showsMarquee() const;
    int progressValue() const;

protected:
    void reject() override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* m_lbImageLoading;
    QLabel* m_lbImageSaving;
    QLabel* m_lbExtractingFrames;
    QLabel* m_lbConvertToGIF;
    QLabel* m_lbProcessingFrames;
    QProgressBar* m_spLoadProgress;
    QProgressBar* m_spSmoothProgress;
    Text m_text = Text::ImageLoading;
};

} // namespace tessaly
