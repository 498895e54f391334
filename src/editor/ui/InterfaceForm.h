// The editor that fills the main window: the frame-order tool bar, the frame
// strip, the property pages ("Animation", "Frame", "Editor", "Options"), the
// canvas with its playback bar, and the status bar. It owns the strip model,
// the playback controller and the zoom; the document and the undo journal
// belong to the main window. Every panel refills from the document's signals,
// once a command (or a load) has finished.
#pragma once

#include "editor/EditContext.h"
#include "editor/ZoomControl.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabWidget;

namespace tessaly {

class AnimationDisplay;
class AnimationPage;
class CommandRegistry;
class FrameMenus;
class EditorPage;
class EditorStatusBar;
class EffectsPanel;
class FrameOrderToolBar;
class FramePage;
class FrameStripModel;
class FrameStripView;
class NoticeBar;
class OperationDialogs;
class OptionsPage;
class PlaybackBar;
class PlaybackController;

class InterfaceForm : public QWidget {
    Q_OBJECT

public:
    enum Page { AnimationTab, FrameTab, EditorTab, OptionsTab };

    // `commands` is the window's command registry; without one the form
    // keeps its own with the editor's commands.
    InterfaceForm(AnimationDocument& document, UndoJournal& journal, QWidget* parent = nullptr,
                  CommandRegistry* commands = nullptr);
    ~InterfaceForm() override;

    // Rewrites all status panels / only the frame-number panel.
    void Status();
    void Status_FrameNumber();
    // Shows frame i on the canvas and fills the "Frame" page from it.
    void ShowFrame(int index);
    // Enables every document-dependent control and shows the status panels,
    // or disables and hides them.
    void EnableDisableTabs(bool enabled);

    CommandRegistry& commands() const { return *m_commands; }
    FrameStripView* frameStrip() const { return m_strip; }
    FrameStripModel* frameStripModel() const { return m_model; }
    QTabWidget* pages() const { return m_pages; }
    AnimationPage* animationPage() const { return m_animationPage; }
    FramePage* framePage() const { return m_framePage; }
    OptionsPage* optionsPage() const { return m_optionsPage; }
    EditorPage* editorPage() const { return m_editorPage; }
    // The effect buttons on the Editor page's "Effects" tool page.
    EffectsPanel* effectsPanel() const { return m_effectsPanel; }
    EditorStatusBar* statusBar() const { return m_statusBar; }
    // The band above the canvas for notices that need no answer.
    NoticeBar* noticeBar() const { return m_noticeBar; }
    FrameOrderToolBar* frameOrderToolBar() const { return m_toolBar; }
    QMenu* frameMenu() const { return m_frameMenu; }
    PlaybackController& playback() const { return *m_playback; }
    AnimationDisplay* animationDisplay() const { return m_display; }
    QCheckBox* showFramesBeforeBox() const { return m_showFramesBefore; }
    // The operation dialog's callers for the pages' buttons.
    OperationDialogs& operationDialogs() const { return *m_operationDialogs; }
    // The frame commands' menus and the way a menu runs them.
    FrameMenus& frameMenus() const { return *m_frameMenus; }

    // The tool-bar pages: 0 the frame-order buttons ("Main"), 1 the
    // animation's information ("Information").
    enum ToolBarPage { MainToolBarPage, InformationToolBarPage };
    void setToolBarPage(int page);
    int toolBarPage() const;
    QLabel* informationText() const { return m_information; }
    // The start panel lies over everything below the tool-bar pages; the
    // form keeps it there as it resizes. The form takes ownership.
    void setStartPanel(QWidget* panel);
    QWidget* startPanel() const { return m_startPanel; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeStartPanel();
    void buildFrameMenu();
    void retranslate();
    void requestRefresh();
    void refreshAll();
    // Whether the pictures' sizes differ from what the panels show.
    bool shownSizesChanged() const;
    void userSelected(const QList<int>& rows, int current);
    void selectAllFrames();
    void connectOperationDialogs();

    EditContext m_context;
    std::unique_ptr<CommandRegistry> m_ownCommands;
    CommandRegistry* m_commands;
    ZoomControl m_zoom;
    PlaybackController* m_playback;
    FrameStripModel* m_model;
    FrameOrderToolBar* m_toolBar;
    QStackedWidget* m_toolPages;
    QLabel* m_information;
    QWidget* m_startPanel = nullptr;
    FrameStripView* m_strip;
    QTabWidget* m_pages;
    AnimationPage* m_animationPage;
    FramePage* m_framePage;
    EditorPage* m_editorPage;
    EffectsPanel* m_effectsPanel;
    OptionsPage* m_optionsPage;
    AnimationDisplay* m_display;
    PlaybackBar* m_playbackBar;
    QCheckBox* m_showFramesBefore;
    EditorStatusBar* m_statusBar;
    NoticeBar* m_noticeBar;
    OperationDialogs* m_operationDialogs = nullptr;
    QMenu* m_frameMenu = nullptr;
    FrameMenus* m_frameMenus = nullptr;
    QAction* m_selectAll = nullptr;
    int m_lastPage = AnimationTab;
    bool m_refreshPending = false;
    bool m_refreshing = false;
    QSize m_shownCanvas;
    QSize m_shownFrame;
};

} // namespace tessaly
