// The Save As dialog: plays the GIF that will be written, offers the colour
// count, the dithering, five optimisations and a size limit ("Fit in"), and shows the sizes before and
// after Apply with the gain. It works on a SaveAsPreview that the Save As
// command built from the document; OK leaves the chosen GIF in it.
#pragma once

#include "output/SaveAsPreview.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace tessaly {

class GifPlayerView;

class SaveAsForm : public QDialog {
    Q_OBJECT
public:
    explicit SaveAsForm(QWidget* parent = nullptr);

    // Before showing: the built GIF goes into the player (rewound), the
    // colour-count entry matching `colourCount` is chosen when there is one
    // (otherwise "256"), the optimised size reads "-". When
    // the chosen entry is not what the built GIF shows, it is applied at
    // once, so the entry and the preview agree from the start.
    void prepare(SaveAsPreview* preview, int colourCount, const QString& caption);

    SaveAsOptions options() const;
    // The options the dialog was closed with (closing resets the choices);
    // the current ones while it is open.
    SaveAsOptions chosenOptions() const;
    // Whether the preview shows other options than the chosen ones (the
    // "out of date" note is visible then).
    bool previewOutOfDate() const;
    // Runs the reduction and optimisations from the built GIF and shows the result.
    void Apply();

    GifPlayerView* player() const { return m_player; }
    QString unoptimizedSizeText() const;
    QString optimizedSizeText() const;

protected:
    void done(int result) override;
    // OK with options changed since the last Apply applies them first.
    void accept() override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void updateStepButtons(int index);
    void setPlaying(bool playing);
    void FormClose();
    void updateOutOfDate();
    // Apply with a size limit: the search runs on other threads while a
    // progress dialog shows the best fit so far and offers Cancel.
    bool applyWithLimit(const SaveAsOptions& options);

    SaveAsPreview* m_preview = nullptr;
    bool m_closed = false;
    SaveAsOptions m_closedWith;
    GifPlayerView* m_player;
    QScrollArea* m_playerBox;
    QPushButton* m_btnPlay;
    QPushButton* m_btnStop;
    QPushButton* m_btnRewind;
    QPushButton* m_btnBackOneFrame;
    QPushButton* m_btnForwardOneFrame;
    QPushButton* m_btnFastForward;
    QLabel* m_lbColorsCount;
    QComboBox* m_cmbColorsCount;
    QLabel* m_lbLossy;
    QSpinBox* m_spinLossy;
    QLabel* m_lbDithering;
    QComboBox* m_cmbDithering;
    QPushButton* m_btnPreview;
    QCheckBox* m_chkCropTransAreas;
    QCheckBox* m_chkMergeIdenticalFrames;
    QCheckBox* m_chkSortAndPackColorMaps;
    QCheckBox* m_chkRemovePassiveElements;
    QCheckBox* m_chkCreateGlobalColorMap;
    QCheckBox* m_chkFitIn;
    QSpinBox* m_spnFitSize;
    QComboBox* m_cmbFitUnit;
    QLabel* m_lbFitLevers;
    QLabel* m_lbUnoptimized;
    QLabel* m_lbUnoptSize;
    QLabel* m_lbOptimized;
    QLabel* m_lbOptSize;
    QLabel* m_lbOutOfDate;
    QPushButton* m_btnOK;
    QPushButton* m_btnCancel;
};

} // namespace tessaly
