// The Video page of the operation dialog: the audio file that the AVI and
// SWF exports add, and the gauge the SWF export shows.
#pragma once

#include "editor/ui/dialogs/DialogPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;

namespace tessaly {

class VideoPage : public DialogPage {
    Q_OBJECT

public:
    explicit VideoPage(QWidget* parent = nullptr);

    // The audio file to add: the box's text while "Add audio" is checked.
    QString audioFile() const;
    QCheckBox* addAudioBox() const { return m_addAudio; }
    QLineEdit* audioFileBox() const { return m_audioFile; }
    QProgressBar* gauge() const { return m_gauge; }

protected:
    void retranslate() override;

private:
    void browse();

    QCheckBox* m_addAudio;
    QLabel* m_label;
    QLineEdit* m_audioFile;
    QToolButton* m_browse;
    QProgressBar* m_gauge;
};

} // namespace tessaly
