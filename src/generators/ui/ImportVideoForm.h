// The dialog that turns a stretch of a video clip into a new animation: a
// player (play, pause, steps, rewind, fast forward, position bar, time and
// duration), the start and end markers on a time line, the output size with
// the clip's aspect ratio, and the extraction with progress and cancel. The
// decoding runs on worker threads (VideoPlayer); the document is replaced
// only when the extraction succeeded (applyVideoExtraction).
#pragma once

#include "generators/VideoImport.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;

namespace tessaly {

class AnimationDocument;
class UndoJournal;
class VideoPlayer;
class VideoTimeLine;

class ImportVideoForm : public QDialog {
    Q_OBJECT
public:
    explicit ImportVideoForm(QWidget* parent = nullptr);
    ~ImportVideoForm() override;

    // The document the import replaces and its journal.
    void setTarget(AnimationDocument* document, UndoJournal* journal);
    // How errors and the limit question are shown (tests answer them).
    void setErrorReporter(std::function<void(const QString&)> report) { m_report = std::move(report); }
    void setQuestion(std::function<bool(const QString&)> ask) { m_ask = std::move(ask); }

    // Reads the clip and shows its first picture. On failure the error is
    // reported, the dialog stays open and idle, and false is returned.
    bool openClip(const QString& path);
    const VideoClip& clip() const { return m_clip; }

    // The player's and the range's state, for the keys and for tests.
    int position() const;
    int startFrame() const { return m_startFrame; }
    int endFrame() const { return m_endFrame; }
    QSize outputSize() const;
    VideoPlayer& player() const { return *m_player; }

    // The buttons, by their names.
    void btnPlayClick();
    void btnStopClick();
    void btnBackOneFrameClick();
    void btnForwardOneFrameClick();
    void btnRewindClick();
    void btnFastForwardClick();
    void btnStartClick();
    void btnEndClick();
    void btnCreateGIFClick();
    void cancelExtraction();

signals:
    // The extraction ended (replaced, failed or cancelled).
    void extractionEnded();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void retranslate();
    void showPicture(const QImage& image, qint64 ptsUs, bool hasPts);
    void setPosition(int position);
    void setButtonsAsPaused();
    void setupPositionBar();
    void widthEdited(int width);
    void heightEdited(int height);
    void updateRangeBoxes();
    void extractionFinished();
    void setExtracting(bool on);
    void report(const QString& text);
    void resetForm();

    AnimationDocument* m_document = nullptr;
    UndoJournal* m_journal = nullptr;
    std::function<void(const QString&)> m_report;
    std::function<bool(const QString&)> m_ask;
    VideoPlayer* m_player;
    VideoClip m_clip;
    int64_t m_currentPts = 0;
    int64_t m_startPts = 0;
    int64_t m_endPts = 0;
    int m_startFrame = -1;
    int m_endFrame = -1;
    bool m_changing = false; // the position bar is held: decoding does not move it
    bool m_dontChange = false; // a size box is set by code
    bool m_fastForwarding = false;
    int m_fastForwardTry = 0;

    QLabel* m_playerArea;
    QToolButton* m_btnPlay;
    QToolButton* m_btnStop;
    QToolButton* m_btnBack;
    QToolButton* m_btnForward;
    QToolButton* m_btnRewind;
    QToolButton* m_btnFastForward;
    QSlider* m_trackBar;
    QLabel* m_counter;
    QLabel* m_time;
    QLabel* m_duration;
    VideoTimeLine* m_timeLine;
    QPushButton* m_btnStart;
    QPushButton* m_btnEnd;
    QLabel* m_startLabel;
    QLabel* m_endLabel;
    QLabel* m_totalLabel;
    QLineEdit* m_edStart;
    QLineEdit* m_edEnd;
    QLineEdit* m_edTotal;
    QLabel* m_widthLabel;
    QLabel* m_heightLabel;
    QSpinBox* m_width;
    QSpinBox* m_height;
    QCheckBox* m_aspect;
    QLabel* m_originalSize;
    QPushButton* m_btnCreate;
    QLabel* m_progressText;
    QProgressBar* m_progress;
    QPushButton* m_btnCancelExtraction;
    QTimer* m_playTimer;
};

} // namespace tessaly
