// The "Frame" page: the selected frame's size and position, disposal,
// interlacing, delay, transparent colour, palette and comment, with the
// drop-down "Apply" buttons that carry a value to the selected frames or to
// all frames. Changes go to the editor commands; the page shows the document.
#pragma once

#include "editor/EditContext.h"
#include "editor/FrameInfoCommands.h"
#include "editor/ui/ColourBox.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace tessaly {

class CommentEdit;

class FramePage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxDelay = 65535; // hundredths; the GIF field is 16 bits

    FramePage(EditContext context, QWidget* parent = nullptr);

    void setColourPicker(ColourPicker picker) { m_pickColour = std::move(picker); }
    // Fills the page from frame i (a frame without a delay takes the default
    // delay in the document); -1 empties it.
    void GetFrameInfo(int index);
    void setDocumentControlsEnabled(bool enabled);
    // The drop-down menus of the "Apply" buttons (delay, disposal, interlace,
    // transparency), which the strip's context menu offers as well.
    QList<QMenu*> applyMenus() const;
    // A colour picked in the picture goes into the transparent-colour box
    // and to the selected frames, as a chosen colour does.
    void takeTransparentColour(const QColor& colour);
    // Whether the palette's Apply menu has a replacement to carry.
    void setPaletteApplyEnabled(bool enabled);

signals:
    void changeFrameSizeRequested();
    void chooseTransparentColourRequested();
    void changePaletteRequested();
    void paletteApplyRequested(tessaly::ApplyTo target);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct ApplyMenu {
        QToolButton* button = nullptr;
        QMenu* menu = nullptr;
        QAction* toSelected = nullptr;
        QAction* toAll = nullptr;
    };
    ApplyMenu makeApplyMenu(const char* name, const std::function<void(ApplyTo)>& apply);
    void retranslate();
    void run(const std::function<void()>& command);
    void applyTransparencyTo(ApplyTo target);
    void fillTransparentColourList();
    void choosePaletteColour();

    EditContext m_context;
    ColourPicker m_pickColour = dialogColourPicker();
    bool m_delayEdited = false;
    bool m_filling = false;
    bool m_documentControls = false;
    bool m_paletteApply = false;

    QGroupBox* m_sizeGroup;
    QLabel* m_widthLabel;
    QLabel* m_heightLabel;
    QLabel* m_xLabel;
    QLabel* m_yLabel;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QLineEdit* m_xPos;
    QLineEdit* m_yPos;
    QPushButton* m_changeSize;

    QGroupBox* m_propertiesGroup;
    QLabel* m_disposalLabel;
    QComboBox* m_disposal;
    ApplyMenu m_applyDisposal;
    QCheckBox* m_interlaced;
    ApplyMenu m_applyInterlaced;
    QLabel* m_delayLabel;
    QSpinBox* m_delay;
    ApplyMenu m_applyDelay;

    QGroupBox* m_transparencyGroup;
    QCheckBox* m_transparency;
    ColourBox* m_transparentColour;
    QPushButton* m_colourPalette;
    QPushButton* m_chooseInImage;
    ApplyMenu m_applyTransparency;
    QPushButton* m_changePalette;
    ApplyMenu m_applyPalette;

    QGroupBox* m_commentGroup;
    CommentEdit* m_comment;
};

} // namespace tessaly
