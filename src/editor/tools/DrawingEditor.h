// The drawing side of the editor without widgets: the chosen tool and its
// options, the editor state (floating piece, panel lock, presets, ...), the
// operations of the Editor page (apply settings, presets, merge, delete,
// hide, select all) and the canvas's mouse and key events in picture
// coordinates, which it passes to the input handler of the tool's family.
// The canvas widget forwards its input here; tests drive it directly.
#pragma once

#include "editor/EditContext.h"
#include "editor/tools/AreaSelection.h"
#include "editor/tools/DrawingState.h"
#include "editor/tools/DrawingTools.h"
#include "editor/tools/RasterTools.h"
#include "editor/tools/ToolOptions.h"

#include <QObject>
#include <QPointF>
#include <QPolygon>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>

namespace tessaly {

class AreaSelectionInput;
class FigureInput;
class LayerView;
class PenInput;
class RasterStrokeInput;
class ToolInput;

class DrawingEditor : public QObject {
    Q_OBJECT

public:
    static constexpr int kVectTimerMs = 1000;
    static constexpr int kSprayTimerMs = 1;
    static constexpr int kFloatingPieceMargin = 4;

    // Which objects an apply operation writes to.
    enum class ApplyTo { NextAndSelected, NextOnly };

    explicit DrawingEditor(EditContext context, QObject* parent = nullptr);
    ~DrawingEditor() override;

    // --- editor state ---------------------------------------------------------
    const DrawingState& state() const { return m_state; }
    const AreaSelection& areaSelection() const { return m_area; }

    // --- tool options ---------------------------------------------------------
    // Each setter takes the page's values, writes them to the next object and
    // the selected objects where the chosen tool uses them (as the page's
    // apply operation), and emits panelsChanged once.
    const FigureOptions& figures() const { return m_figures; }
    void setFigures(const FigureOptions& options);
    // "Keep aspect ratio" only changes how the size fields are filled.
    void setKeepAspectRatio(bool on);
    const LineOptions& line() const { return m_line; }
    void setLine(const LineOptions& options);
    const PenOptions& pen() const { return m_pen; }
    void setPen(const PenOptions& options);
    const SprayOptions& spray() const { return m_spray; }
    void setSpray(const SprayOptions& options);
    const FillOptions& fill() const { return m_fill; }
    void setFill(const FillOptions& options);
    const EraserOptions& eraser() const { return m_eraser; }
    void setEraser(const EraserOptions& options);
    const TextOptions& text() const { return m_text; }
    void setTextOptions(const TextOptions& options);
    // The colour panel; the chosen tool's objects take the new colours.
    const ColourPanel& colours() const { return m_colours; }
    void setColours(const ColourPanel& colours);
    // The main window's text font dialog.
    const FontData& textFont() const { return m_textFont; }
    void setTextFont(const FontData& font);
    SelectionShape selectionShape() const { return m_selectionShape; }

    // The pseudo-object that the panels also write to and new objects copy.
    const VectorObject& nextObject() const { return m_next; }

    Tool tool() const { return m_tool; }
    Interaction interaction() const { return m_interaction; }
    const char* cursorName() const { return m_cursor; }
    ColourPanelMode colourPanel() const { return m_colourPanel; }
    void chooseTool(Tool tool);

    // --- apply operations -------------------------------------------------------
    void ApplyPenSettings(ApplyTo target = ApplyTo::NextAndSelected);
    void ApplyFigureSettings(ApplyTo target = ApplyTo::NextAndSelected);
    void ApplyLineSettings(ApplyTo target = ApplyTo::NextAndSelected);
    void ApplyTextSettings(ApplyTo target = ApplyTo::NextAndSelected);
    void ApplyPenPreset(int entry);
    void ApplyFigurePreset(int entry);
    void ApplyLinePreset(int entry);
    void ApplyTextPreset(int entry);
    void ApplySelectionShape(int entry);
    void ApplyEraserPreset(int entry);
    void ApplySprayPreset(int entry);
    void ApplyFillPreset(int entry);
    // "Stretch": font height 0 (the text fills its box) or 12 points.
    void setTextStretch(bool on);
    // New text for the selected text objects and the next one.
    void setText(const QString& text);

    // --- object commands -----------------------------------------------------------
    // The operations of ObjectCommands.h plus the editor's own state (the
    // floating piece, the area selection, the pages); the Editor page gives
    // them to the command registry.
    void MergeSelectedObjects();
    // Draws every object of the current frame into its picture and deletes them.
    void MergeAllObjects();
    void deleteSelectedObjects();
    void setObjectsHidden(bool hidden);
    bool objectsHidden() const;
    void selectAllObjects();
    // "Invert selection" and "Deselect" of the Selection page.
    void invertAreaSelection();
    void clearAreaSelection();
    void RefreshFrameFromLayer();
    // Fills the pages from the selected objects (the last one wins).
    void objectsSelected();

    // --- canvas events, positions in picture pixels -------------------------------
    void mouseDown(QPointF pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void mouseMove(QPointF pos, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void mouseUp(QPointF pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void doubleClick(QPointF pos);
    // Delete on the canvas; returns whether it was used.
    bool keyDelete();
    void mouseEntered();
    void mouseLeft();
    bool dragging() const { return m_state.drag != DrawingState::Drag::None; }
    // Whether a press here would pick an object rather than draw.
    bool overObject(QPointF pos) const;

    // Status panels: "row , column" (1-based) of the point and "width , height"
    // of the area selection; empty outside the picture or without a selection.
    QString pointText() const { return m_pointText; }
    QString selectionText() const;

    // Grips of the selected objects, in picture pixels; `reach` is their half size.
    QList<QRectF> gripRects() const;
    void setGripReach(double reach) { m_gripReach = reach; }
    double gripReach() const { return m_gripReach; }
    // The polygon being drawn by the polygon selection or the polyline tool.
    QPolygonF pendingPoints() const { return m_state.pending; }

    QTimer& EditorVectTimer() { return m_vectTimer; }
    QTimer& EditorSprayTimer() { return m_sprayTimer; }
    void setRandomSource(RandomSource random) { m_random = std::move(random); }

signals:
    void toolChanged(tessaly::Tool tool);
    // The option pages, colours or galleries changed; the page widgets refill.
    void panelsChanged();
    // Something the canvas shows changed (objects, selection area, grips).
    void canvasRepaint();

private:
    friend class ToolInput;

    LayerView& canvas();
    bool hasFrame() const;
    QSize pictureSize();
    ColourValue background();
    ToolInput* inputFor(Tool tool);
    void recordStep();
    void panelChangePrologue(ApplyTo target);
    template <typename F>
    void forTargets(ApplyTo target, F&& write);
    // The apply operations without their signal.
    void applyPen(ApplyTo target);
    void applyFigures(ApplyTo target);
    void applyLine(ApplyTo target);
    void applyText(ApplyTo target);
    void applyPresetWithoutStep(const std::function<void()>& apply);
    void commitCanvas();
    void dropFloatingPiece();
    void objectCreated(int handle);
    void objectMovedOrResized(int handle);
    void fillPagesFrom(const VectorObject& object);
    void applyForKind(ObjectKind kind, ApplyTo target);
    void updatePointText(QPointF pos);
    void forgetCanvasState();
    // Grows the selected text boxes that follow their text; true when one grew.
    bool growTextBoxes();

    EditContext m_context;
    DrawingState m_state;
    Tool m_tool = Tool::Cursor;
    Interaction m_interaction = Interaction::ObjectAndAreaSelection;
    const char* m_cursor = "";
    ColourPanelMode m_colourPanel = ColourPanelMode::Hidden;

    FigureOptions m_figures;
    LineOptions m_line;
    PenOptions m_pen;
    SprayOptions m_spray;
    FillOptions m_fill;
    EraserOptions m_eraser;
    TextOptions m_text;
    ColourPanel m_colours;
    FontData m_textFont;
    SelectionShape m_selectionShape = SelectionShape::Rectangle;

    VectorObject m_next;
    AreaSelection m_area;
    QTimer m_vectTimer;
    QTimer m_sprayTimer;
    RandomSource m_random;
    QString m_pointText;
    double m_gripReach = 3.0;

    std::unique_ptr<FigureInput> m_figureInput;
    std::unique_ptr<PenInput> m_penInput;
    std::unique_ptr<AreaSelectionInput> m_areaInput;
    std::unique_ptr<RasterStrokeInput> m_rasterInput;
};

} // namespace tessaly
