// The drawing side of the editor without widgets: the chosen tool and its
// options, the editor state (floating piece, panel lock, presets, ...), the
// operations of the Editor page (apply settings, presets, merge, delete,
// hide, select all) and the canvas's mouse and key events in picture
// coordinates. The canvas widget forwards its input here; tests drive it
// directly.
#pragma once

#include "editor/EditContext.h"
#include "editor/tools/AreaSelection.h"
#include "editor/tools/DrawingTools.h"
#include "editor/tools/RasterTools.h"
#include "editor/tools/ToolOptions.h"

#include <QObject>
#include <QPointF>
#include <QPolygon>
#include <QSet>
#include <QTimer>
#include <array>

namespace tessaly {

class LayerView;

class DrawingEditor : public QObject {
    Q_OBJECT

public:
    static constexpr int kVectTimerMs = 1000;
    static constexpr int kSprayTimerMs = 1;
    static constexpr int kFloatingPieceMargin = 4;

    enum Gallery { PenGallery, FigureGallery, LineGallery, TextGallery, EraserGallery, GalleryCount };
    // Which objects an apply operation writes to.
    enum class ApplyTo { NextAndSelected, NextOnly };

    explicit DrawingEditor(EditContext context, QObject* parent = nullptr);
    ~DrawingEditor() override;

    // --- editor state ---------------------------------------------------------
    int FloatingPiece = -1;
    bool PanelsLocked = false;
    bool ObjectChanged = false;
    int ChangedObject = -1;
    bool NoPresetUndo = false;
    bool PolylineArmed = false;
    QList<int> sprayPointList; // x, y alternating
    QPoint sprayPosition;
    std::array<int, GalleryCount> presetIndexes{-1, -1, -1, -1, -1};

    FigureOptions figures;
    LineOptions line;
    PenOptions pen;
    SprayOptions spray;
    FillOptions fill;
    EraserOptions eraser;
    TextOptions text;
    ColourPanel colours;
    FontData textFont; // the main window's text font dialog
    SelectionShape selectionShape = SelectionShape::Rectangle;
    AreaSelection& areaSelection() { return m_area; }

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
    void MergeSelectedObjects();
    void MergeAllObjects();
    void deleteSelectedObjects();
    void setObjectsHidden(bool hidden);
    bool objectsHidden() const;
    void selectAllObjects();
    // "Invert selection" of the Selection page.
    void invertAreaSelection();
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
    bool dragging() const { return m_drag != Drag::None; }
    // Whether a press here would pick an object rather than draw.
    bool overObject(QPointF pos) const;

    // Status panels: "row , column" (1-based) of the point and "width , height"
    // of the area selection; empty outside the picture or without a selection.
    QString pointText() const { return m_pointText; }
    QString selectionText() const;

    // Grips of the selected objects, in picture pixels; `reach` is their half size.
    QList<QRectF> gripRects() const;
    void setGripReach(double reach) { m_gripReach = reach; }
    // The polygon being drawn by the polygon selection or the polyline tool.
    QPolygonF pendingPoints() const { return m_pending; }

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
    enum class Drag { None, NewObject, Pen, MoveObjects, Resize, AreaRect, AreaEllipse, Lasso, Eraser, Spray, Fill };

    LayerView& canvas();
    bool hasFrame() const;
    QSize pictureSize();
    ColourValue background();
    void recordStep();
    void panelChangePrologue(ApplyTo target);
    template <typename F>
    void forTargets(ApplyTo target, F&& write);
    void commitCanvas();
    void dropFloatingPiece();
    void startNewObject(QPointF pos);
    void finishNewObject();
    void finishPolyline();
    void objectCreated(int handle);
    void objectMovedOrResized(int handle);
    void fillPagesFrom(const VectorObject& object);
    void applyForKind(ObjectKind kind, ApplyTo target);
    bool gripAt(QPointF pos, int& handle, int& grip) const;
    void resizeByGrip(VectorObject& object, int grip, QPointF pos);
    void eraserStamp(QPoint at);
    void sprayDab(QPoint at);
    void sprayTick();
    void finishAreaDrag(QPointF pos);
    void updatePointText(QPointF pos);
    void forgetCanvasState();
    // Grows the selected text boxes that follow their text; true when one grew.
    bool growTextBoxes();

    EditContext m_context;
    Tool m_tool = Tool::Cursor;
    Interaction m_interaction = Interaction::ObjectAndAreaSelection;
    const char* m_cursor = "";
    ColourPanelMode m_colourPanel = ColourPanelMode::Hidden;
    VectorObject m_next;
    AreaSelection m_area;
    QTimer m_vectTimer;
    QTimer m_sprayTimer;
    RandomSource m_random;

    Drag m_drag = Drag::None;
    QPointF m_pressPos;
    QPoint m_lastStamp;
    int m_dragHandle = -1;
    int m_grip = -1;
    bool m_strokeChanged = false;
    bool m_newObject = false;
    QList<std::pair<int, ObjectRect>> m_moveStart;
    QPolygonF m_pending;      // polygon selection / polyline points
    bool m_pendingPolyline = false;
    bool m_pendingPolygon = false;
    QString m_pointText;
    double m_gripReach = 3.0;
    // Text objects placed by a click: their box grows with the text until
    // the user sizes it (grips or the page's size fields).
    QSet<int> m_growingTextBoxes;
};

} // namespace tessaly
