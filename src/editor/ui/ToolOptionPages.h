// The options pages of the drawing tools ("Selection", "Figures", "Line",
// "Pen", "Spray", "Fill", "Eraser", "Objects selection", "Text", "Effects"),
// one stacked page per tool with its controls and preset gallery. The pages
// write the DrawingEditor's options and call its apply operations; they
// refill from the editor whenever it reports a change.
#pragma once

#include "editor/tools/DrawingTools.h"
#include "editor/tools/ToolOptions.h"

#include <QStackedWidget>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace tessaly {

class DrawingEditor;

class ToolOptionPages : public QStackedWidget {
    Q_OBJECT

public:
    explicit ToolOptionPages(DrawingEditor& editor, QWidget* parent = nullptr);

    // Shows the page of the tool (the "Objects selection" page for none).
    void showPageFor(Tool tool);
    // Fills every control from the editor without triggering the handlers.
    void refresh();
    // Places the effect buttons on the "Effects" page, below its note.
    void addToEffectsPage(QWidget* widget);

    // A slider with its number box, kept equal.
    struct TrackEdit {
        QSlider* slider = nullptr;
        QSpinBox* spin = nullptr;
        void setValue(int value);
        void setEnabled(bool enabled);
    };

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* newPage(const char* name, QVBoxLayout*& layout, QGridLayout*& grid);
    TrackEdit addTrack(QGridLayout* grid, int row, const char* name, IntRange range, std::function<void(int)> changed);
    QSpinBox* addSpin(QGridLayout* grid, int row, int column, const char* name, IntRange range,
                      std::function<void(int)> changed);
    QComboBox* addCombo(QGridLayout* grid, int row, const char* name, int entries, std::function<void(int)> changed);
    QCheckBox* addCheck(QGridLayout* grid, int row, int column, const char* name, std::function<void(bool)> changed);
    QButtonGroup* addGallery(QVBoxLayout* layout, const char* name, int entries, std::function<void(int)> chosen);
    QLabel* addLabel(QGridLayout* grid, int row, int column, const char* name);
    // Runs a handler unless the panels are locked or being filled; a refused
    // change is undone by the next refresh.
    bool accepts();
    void refuse();
    void makeGalleryIcons();
    void highlight(QButtonGroup* gallery, int entry);
    void retranslate();

    void buildSelectionPage();
    void buildFiguresPage();
    void buildLinePage();
    void buildPenPage();
    void buildSprayPage();
    void buildFillPage();
    void buildEraserPage();
    void buildObjectsPage();
    void buildTextPage();
    void buildEffectsPage();

    DrawingEditor& m_editor;
    bool m_filling = false;
    bool m_refreshQueued = false;
    QList<QLabel*> m_labels; // captions, named after their texts' keys

    // Selection
    QButtonGroup* m_selectionGallery = nullptr;
    QAbstractButton* m_deselect = nullptr;
    QAbstractButton* m_invert = nullptr;
    // Figures
    QButtonGroup* m_figureGallery = nullptr;
    TrackEdit m_figThickness, m_figTransparency;
    QLabel* m_figTransparencyShown = nullptr;
    QComboBox* m_figLineStyle = nullptr;
    QComboBox* m_figFillStyle = nullptr;
    QSpinBox *m_figWidth = nullptr, *m_figHeight = nullptr, *m_figX = nullptr, *m_figY = nullptr;
    QCheckBox *m_figKeepAspect = nullptr, *m_figClearLine = nullptr, *m_figShadow = nullptr;
    // Line
    QButtonGroup* m_lineGallery = nullptr;
    TrackEdit m_lineThickness, m_lineTransparency;
    QLabel* m_lineTransparencyShown = nullptr;
    QComboBox *m_lineStyle = nullptr, *m_lineBrushStyle = nullptr, *m_lineBegin = nullptr, *m_lineEnd = nullptr;
    QSpinBox *m_lineX = nullptr, *m_lineY = nullptr;
    QCheckBox* m_lineShadow = nullptr;
    // Pen
    QButtonGroup* m_penGallery = nullptr;
    TrackEdit m_penThickness, m_penTransparency;
    QLabel* m_penTransparencyShown = nullptr;
    QComboBox* m_penStyle = nullptr;
    QSpinBox *m_penX = nullptr, *m_penY = nullptr;
    QCheckBox* m_penShadow = nullptr;
    // Spray, fill, eraser
    QButtonGroup* m_sprayGallery = nullptr;
    TrackEdit m_sprayRadius;
    QCheckBox* m_sprayProgressive = nullptr;
    QButtonGroup* m_fillGallery = nullptr;
    TrackEdit m_fillTolerance;
    QButtonGroup* m_eraserGallery = nullptr;
    TrackEdit m_eraserRadius;
    // Objects selection, effects
    QLabel* m_objectsNote = nullptr;
    QLabel* m_effectsNote = nullptr;
    QVBoxLayout* m_effectsLayout = nullptr;
    // Text
    QButtonGroup* m_textGallery = nullptr;
    QLineEdit* m_text = nullptr;
    QComboBox* m_textStyle = nullptr;
    TrackEdit m_textPhase, m_textRotation, m_textTransparency;
    QLabel* m_textTransparencyShown = nullptr;
    QSpinBox *m_textWidth = nullptr, *m_textHeight = nullptr, *m_textX = nullptr, *m_textY = nullptr;
    QCheckBox *m_textShadow = nullptr, *m_textFront = nullptr, *m_textStretch = nullptr;
};

} // namespace tessaly
