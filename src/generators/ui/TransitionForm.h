// The dialog that generates transition frames: it shows the start picture,
// lets the user choose an effect, the smoothness, the delay and (in multi
// mode) where the end picture comes from, previews the run and inserts it on
// OK through insertTransitionFrames. Open it with openForCurrentFrame.
#pragma once

#include "editor/EditContext.h"
#include "generators/TransitionFrames.h"

#include <QDialog>
#include <QTimer>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QWidget;

namespace tessaly {

class AnimationDocument;
class UndoJournal;
class UserDialogs;

class TransitionForm : public QDialog {
    Q_OBJECT
public:
    explicit TransitionForm(QWidget* parent = nullptr);
    ~TransitionForm() override;

    // Takes the current frame's picture as the start picture
    // (`makeObjectsRaster`: the answer to the vector-objects question, draw
    // them in) and runs the dialog modally. Returns the dialog's result.
    int openForCurrentFrame(EditContext context, bool makeObjectsRaster);
    // The same preparation without running the dialog (tests drive it).
    void prepare(EditContext context, bool makeObjectsRaster);

    // Messages and the file chooser go through here; the dialog keeps its own
    // plain UserDialogs unless given another (not owned).
    void setDialogs(UserDialogs* dialogs);

    // The effect as a number 1..249 (list entry + 1).
    int selectedTransitionEffect() const;
    void setSelectedTransitionEffect(int effect);
    const std::vector<TransitionPicture>& preview() const { return m_preview; }
    bool isPlaying() const { return m_playTimer.isActive(); }

public slots:
    void accept() override;
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void createAnimation();
    void play();
    void stop();
    void showPreviewPicture(int index);
    void modeChanged();
    void runCheckedSource();
    void useNextFrame();
    void pickOtherFrame();
    void loadOtherImage();
    void closePicker(bool accepted);
    void setEndPicture(const QImage& picture);
    bool multiMode() const;

    std::unique_ptr<UserDialogs> m_ownDialogs;
    UserDialogs* m_dialogs = nullptr;
    AnimationDocument* m_document = nullptr;
    UndoJournal* m_journal = nullptr;
    const FrameProgress* m_progress = nullptr;
    int baseFrame = 0;
    bool DoRaster = false;
    TransitionSource m_start;
    QImage m_end;
    bool m_endRasterized = false;
    uint32_t m_seed = 0;
    std::vector<TransitionPicture> m_preview;
    int m_shown = 0;
    QTimer m_playTimer;

    QLabel* m_startLabel = nullptr;
    QLabel* m_endLabel = nullptr;
    QLabel* m_firstImage = nullptr;
    QLabel* m_endImage = nullptr;
    QLabel* m_previewView = nullptr;
    QListWidget* m_effects = nullptr;
    QLabel* m_smoothLabel = nullptr;
    QSlider* m_smoothness = nullptr;
    QLabel* m_delayLabel = nullptr;
    QSpinBox* m_delay = nullptr;
    QRadioButton* m_oneFrame = nullptr;
    QRadioButton* m_multiFrames = nullptr;
    QRadioButton* m_nextFrame = nullptr;
    QRadioButton* m_customFrame = nullptr;
    QRadioButton* m_customImage = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_play = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_picker = nullptr;
    QListWidget* m_framesView = nullptr;
    QPushButton* m_pickerOk = nullptr;
    QPushButton* m_pickerClose = nullptr;
};

} // namespace tessaly
