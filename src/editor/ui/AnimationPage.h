// The "Animation" page: canvas size, background colour, animation comment,
// the file's aspect ratio, colour resolution and bits per pixel, and the loop
// setting. Changes go to the editor commands; the page shows the document.
#pragma once

#include "editor/EditContext.h"
#include "editor/RepeatControls.h"
#include "editor/ui/ColourBox.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tessaly {

class CommentEdit;

class AnimationPage : public QWidget {
    Q_OBJECT

public:
    // The largest loop count a GIF file can hold.
    static constexpr int kMaxRepeatCount = 65535;

    AnimationPage(EditContext context, QWidget* parent = nullptr);

    void setColourPicker(ColourPicker picker) { m_pickColour = std::move(picker); }
    // Fills every control from the document.
    void refresh();
    void setDocumentControlsEnabled(bool enabled);
    RepeatControls& repeatControls() { return m_repeat; }

signals:
    // "Change" of the canvas size: the size page of the operation dialog.
    void changeCanvasSizeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void chooseBackground();
    void applyBackground(const QColor& colour);
    void showRepeatState();

    EditContext m_context;
    RepeatControls m_repeat;
    ColourPicker m_pickColour = dialogColourPicker();

    QGroupBox* m_sizeGroup;
    QLabel* m_widthLabel;
    QLabel* m_heightLabel;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QPushButton* m_changeSize;
    QGroupBox* m_backgroundGroup;
    ColourBox* m_background;
    QPushButton* m_backgroundButton;
    QGroupBox* m_commentGroup;
    CommentEdit* m_comment;
    QGroupBox* m_infoGroup;
    QLabel* m_ratioLabel;
    QLabel* m_resolutionLabel;
    QLabel* m_bitsLabel;
    QLineEdit* m_aspectRatio;
    QLineEdit* m_colorResolution;
    QLineEdit* m_bitPerPixel;
    QGroupBox* m_loopGroup;
    QRadioButton* m_repeatForever;
    QRadioButton* m_repeatOnce;
    QSpinBox* m_repeatCount;
    QLabel* m_timesLabel;
};

} // namespace tessaly
