// The "Editor" page: the fifteen drawing-tool buttons (one group), the options
// page of the chosen tool, the colour panel, and the object commands (select
// all, hide/show, merge, delete). It owns the DrawingEditor and the canvas
// tool that passes canvas input to it.
#pragma once

#include "editor/EditContext.h"
#include "editor/tools/DrawingTools.h"

#include <QWidget>
#include <memory>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QGroupBox;
class QMenu;
class QPushButton;
class QToolButton;

namespace tessaly {

class AnimationDisplay;
class DrawingCanvasTool;
class DrawingEditor;
class EditorStatusBar;
class ToolOptionPages;

class EditorPage : public QWidget {
    Q_OBJECT

public:
    EditorPage(EditContext context, QWidget* parent = nullptr);
    ~EditorPage() override;

    DrawingEditor& editor() const { return *m_editor; }
    ToolOptionPages* optionPages() const { return m_pages; }
    QAbstractButton* toolButton(Tool tool) const;
    DrawingCanvasTool* canvasTool() const { return m_canvasTool.get(); }

    // The canvas the tools draw on and the status panels they write.
    void attachCanvas(AnimationDisplay* display, EditorStatusBar* statusBar);
    // Drawing works on the canvas only while this page is shown.
    void setCanvasActive(bool active);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showColourPanel();
    void updateCommands();
    void chooseColour(const char* which);
    void chooseFont();

    EditContext m_context;
    DrawingEditor* m_editor;
    std::unique_ptr<DrawingCanvasTool> m_canvasTool;
    AnimationDisplay* m_display = nullptr;
    QButtonGroup* m_tools;
    ToolOptionPages* m_pages;
    QGroupBox* m_colourPanel;
    QPushButton* m_lineColour;
    QPushButton* m_brushColour;
    QPushButton* m_fontColour;
    QPushButton* m_font;
    QPushButton* m_fillColour;
    QPushButton* m_sprayColour;
    QPushButton* m_selectAll;
    QPushButton* m_hideShow;
    QToolButton* m_merge;
    QMenu* m_mergeMenu;
    QAction* m_mergeSelected;
    QAction* m_mergeAll;
    QPushButton* m_delete;
};

} // namespace tessaly
