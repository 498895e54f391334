// The Size page: frame size and origin (frame mode) or canvas size (canvas
// mode). The four size fields follow SizeFields; OK uses the pixel fields.
#pragma once

#include "editor/commands/CommandRegistry.h"
#include "editor/dialogs/SizeFields.h"
#include "editor/ui/dialogs/DialogPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace tessaly {

class SizePage : public DialogPage {
    Q_OBJECT

public:
    enum class Mode { Frame, Canvas };

    explicit SizePage(QWidget* parent = nullptr);

    // Fills the page for one opening. `hasObjects`: the canvas holds vector
    // objects (the objects box is shown, checked as `includeObjects`).
    void prepare(Mode mode, QSize base, QPoint position, bool hasObjects, bool includeObjects, bool allFrames);
    Mode mode() const { return m_mode; }
    // What OK runs: frames.size in frame mode, animation.canvasSize in canvas mode.
    QString commandId() const;
    CommandInput commandInput() const;

    QSpinBox* widthPixels() const { return m_widthPx; }
    QSpinBox* heightPixels() const { return m_heightPx; }
    QSpinBox* widthPercent() const { return m_widthPrs; }
    QSpinBox* heightPercent() const { return m_heightPrs; }
    QRadioButton* pixelsButton() const { return m_pixels; }
    QRadioButton* percentButton() const { return m_percent; }
    QCheckBox* keepAspectBox() const { return m_keepAspect; }
    QCheckBox* centreBox() const { return m_centre; }
    QCheckBox* includeObjectsBox() const { return m_includeObjects; }
    QCheckBox* allFramesBox() const { return m_allFrames; }
    QCheckBox* canvasOnlyBox() const { return m_canvasOnly; }
    QComboBox* filterBox() const { return m_filter; }
    QSpinBox* leftBox() const { return m_left; }
    QSpinBox* topBox() const { return m_top; }

protected:
    void retranslate() override;

private:
    void showFields();
    void choosePixels(bool pixels);

    SizeFields m_fields;
    Mode m_mode = Mode::Frame;
    bool m_showing = false;

    QRadioButton* m_pixels;
    QRadioButton* m_percent;
    QLabel* m_widthPxLabel;
    QLabel* m_heightPxLabel;
    QLabel* m_widthPrsLabel;
    QLabel* m_heightPrsLabel;
    QSpinBox* m_widthPx;
    QSpinBox* m_heightPx;
    QSpinBox* m_widthPrs;
    QSpinBox* m_heightPrs;
    QCheckBox* m_keepAspect;
    QCheckBox* m_centre;
    QCheckBox* m_smoothing;
    QCheckBox* m_includeObjects;
    QCheckBox* m_allFrames;
    QCheckBox* m_canvasOnly;
    QLabel* m_filterLabel;
    QComboBox* m_filter;
    QGroupBox* m_positionGroup;
    QLabel* m_leftLabel;
    QLabel* m_topLabel;
    QSpinBox* m_left;
    QSpinBox* m_top;
    QLabel* m_note;
};

} // namespace tessaly
