// The New page: the size and background colour of a new animation.
#pragma once

#include "editor/ui/ColourBox.h"
#include "editor/ui/dialogs/DialogPage.h"

// Declares the page that asks for a new animation's size and background colour. The accessors
// expose its controls, while pictureSize() and colour() give the values to use.
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tessaly {

class NewPage : public DialogPage {
    Q_OBJECT

public:
    explicit NewPage(QWidget* parent = nullptr);

    QSize pictureSize() const;
    QColor colour() const;
    QSpinBox* widthBox() const { return m_width; }
    QSpinBox* heightBox() const { return m_height; }
    QCheckBox* sameSizeBox() const { return m_same; }
    ColourBox* colourBox() const { return m_colour; }
    void setColourPicker(ColourPicker picker) { m_pick = std::move(picker); }

protected:
    void retranslate() override;

private:
    // Does nothing unless the same-size box is ticked and the two values differ.
    void copySize(QSpinBox* from, QSpinBox* to);

    // Called on each click of the colour button, so a picker set later replaces this default from
    // the next click on.
    ColourPicker m_pick = dialogColourPicker();
    QGroupBox* m_group;
    QLabel* m_widthLabel;
    QLabel* m_heightLabel;
    QLabel* m_colourLabel;
    QSpinBox* m_width;
    QSpinBox* m_height;
    QCheckBox* m_same;
    ColourBox* m_colour;
    QPushButton* m_chooseColour;
};

} // namespace tessaly
