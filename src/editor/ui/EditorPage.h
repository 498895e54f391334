// The "Editor" page: the fifteen drawing-tool buttons (one group), the options
// page of the chosen tool, the colour panel, and the object commands (select
// all, hide/show, merge, delete) as command-registry actions. It owns the
// DrawingEditor, gives the object commands its handlers, and owns the canvas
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
class CommandRegistry;
class DrawingCanvasTool;
class DrawingEditor;
class EditorStatusBar;
class ToolOptionPages;

class EditorPage : public QWidget {
    Q_OBJECT

public:
    EditorPage(EditContext context, CommandRegistry& commands, QWidget* parent = nullptr);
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
    void takeObjectCommands();
    void chooseColour(const char* which);
    void chooseFont();

    EditContext m_context;
    CommandRegistry& m_commands;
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
    QToolButton* m_selectAll;
    QToolButton* m_hideShow;
    QToolButton* m_merge;
    QMenu* m_mergeMenu;
    QAction* m_selectAllAction;
    QAction* m_hideShowAction;
    QAction* m_mergeSelected;
    QAction* m_mergeAll;
    QAction* m_deleteAction;
    QToolButton* m_delete;
};

} // namespace tessaly
