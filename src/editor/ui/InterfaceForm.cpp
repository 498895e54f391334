// The editor form: layout, wiring and the refresh after changes.
#include "editor/ui/InterfaceForm.h"

#include "app/InterfaceLanguage.h"
#include "document/AnimationDocument.h"
#include "editor/FrameStripModel.h"
#include "editor/PlaybackController.h"
#include "editor/ShownSizes.h"
#include "editor/StatusTexts.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EditorCommands.h"
#include "editor/tools/DrawingEditor.h"
#include "editor/ui/AnimationDisplay.h"
#include "editor/ui/AnimationPage.h"
#include "editor/ui/EditorPage.h"
#include "editor/ui/EditorStatusBar.h"
#include "editor/ui/NoticeBar.h"
#include "editor/ui/EffectsPanel.h"
#include "editor/ui/FrameOrderToolBar.h"
#include "editor/ui/FramePage.h"
#include "editor/ui/FrameStripView.h"
#include "editor/ui/FrameMenus.h"
#include "editor/ui/OperationDialogs.h"
#include "editor/ui/OptionsPage.h"
#include "editor/ui/PlaybackBar.h"
#include "editor/ui/ToolOptionPages.h"
#include "undo/UndoJournal.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

namespace tessaly {

namespace {

// The pages keep this width however wide the form is. The canvas column has stretch 1 in the same
// row, so it takes all the width that is gained or lost.
constexpr int kPagesWidth = 400;

} // namespace

// Builds the children first, each one after those it takes as arguments, and connects them
// afterwards. The tool bar, pages and dialogs all share one command registry. `retranslate()` and
// `refreshAll()` stay at the end: tabs, box and menu entry are made without a text, and both calls
// reach into nearly every panel, so moving either up would use pointers that are not set yet.
InterfaceForm::InterfaceForm(AnimationDocument& document, UndoJournal& journal, QWidget* parent,
                             CommandRegistry* commands)
    : QWidget(parent)
    , m_context{document, journal}
    , m_ownCommands(commands ? nullptr : std::make_unique<CommandRegistry>(m_context))
    , m_commands(commands ? commands : m_ownCommands.get())
{
    // Only the form's own registry is filled here; one that is passed in is used as it stands.
    if (m_ownCommands)
        addEditorCommands(*m_ownCommands);
    setObjectName(QStringLiteral("InterfaceForm"));

    m_playback = new PlaybackController(document, this);
    m_playback->connectJournal(journal);
    m_model = new FrameStripModel(document, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    m_toolPages = new QStackedWidget(this);
    m_toolPages->setObjectName(QStringLiteral("ToolBarPages"));
    m_toolBar = new FrameOrderToolBar(*m_commands, m_toolPages);
    m_information = new QLabel(m_toolPages);
    m_information->setObjectName(QStringLiteral("lbInformation"));
    m_information->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_information->setContentsMargins(6, 0, 6, 0);
    // The order of these two calls gives the pages their indexes and must match `ToolBarPage`: 0
    // the buttons, 1 the information.
    m_toolPages->addWidget(m_toolBar);
    m_toolPages->addWidget(m_information);
    m_toolPages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // One height for both pages, taken from the tool bar, so switching between them does not shift
    // the strip and canvas below.
    m_toolPages->setFixedHeight(m_toolBar->sizeHint().height());
    layout->addWidget(m_toolPages);

    m_strip = new FrameStripView(this);
    m_strip->setModel(m_model);
    layout->addWidget(m_strip);

    auto* body = new QHBoxLayout();
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("sPageControl1"));
    m_pages->setFixedWidth(kPagesWidth);
    m_animationPage = new AnimationPage(*m_commands, m_pages);
    m_framePage = new FramePage(*m_commands, m_pages);
    m_editorPage = new EditorPage(m_context, *m_commands, m_pages);
    m_effectsPanel = new EffectsPanel(*m_commands, m_editorPage);
    m_editorPage->optionPages()->addToEffectsPage(m_effectsPanel);
    connect(m_effectsPanel, &EffectsPanel::colorEffectsClosed, this,
            [this] { m_editorPage->editor().chooseTool(Tool::Select); });
    m_optionsPage = new OptionsPage(m_pages);
    // The order must match the `Page` enum, because tab texts and the page-change handler address
    // the tabs by its values. The texts are empty until `retranslate()` sets them.
    m_pages->addTab(m_animationPage, QString());
    m_pages->addTab(m_framePage, QString());
    m_pages->addTab(m_editorPage, QString());
    m_pages->addTab(m_optionsPage, QString());
    body->addWidget(m_pages);

    auto* canvasArea = new QVBoxLayout();
    m_display = new AnimationDisplay(document, this);
    m_display->setObjectName(QStringLiteral("AnimationDisplay"));
    m_display->setPlaybackController(m_playback);
    // The canvas works with the strip model's composer, not with one of its own.
    m_display->setFrameComposer(&m_model->composer());
    m_playbackBar = new PlaybackBar(*m_playback, m_zoom, this);
    m_showFramesBefore = new QCheckBox(this);
    m_showFramesBefore->setObjectName(QStringLiteral("chkShowFramesBefore"));
    // The box takes its first state from the canvas before the connection exists, so setting it
    // does not call back into the canvas.
    m_showFramesBefore->setChecked(m_display->showsFramesBefore());
    connect(m_showFramesBefore, &QCheckBox::toggled, m_display, &AnimationDisplay::setShowFramesBefore);
    m_noticeBar = new NoticeBar(this);
    canvasArea->addWidget(m_noticeBar);
    canvasArea->addWidget(m_display, 1);
    canvasArea->addWidget(m_showFramesBefore);
    canvasArea->addWidget(m_playbackBar);
    body->addLayout(canvasArea, 1);
    layout->addLayout(body, 1);

    m_statusBar = new EditorStatusBar(this);
    layout->addWidget(m_statusBar);
    m_editorPage->attachCanvas(m_display, m_statusBar);

    // Needs the tool bar and the frame page, whose actions and menus it borrows, and must come
    // before `addToStripMenu`, which is handed the finished menu.
    buildFrameMenu();
    m_operationDialogs = new OperationDialogs(*m_commands, this);
    connectOperationDialogs();
    m_frameMenus = new FrameMenus(*m_commands, *m_playback, *m_operationDialogs, this);
    m_frameMenus->addToStripMenu(m_frameMenu);
    m_display->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the canvas's own coordinates, while a popup needs screen
    // coordinates. Without a document no menu opens.
    connect(m_display, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!m_context.document.isEmpty())
            m_frameMenus->canvasMenu()->popup(m_display->mapToGlobal(at));
    });

    connect(m_playbackBar, &PlaybackBar::zoomChanged, m_display, &AnimationDisplay::setZoomPercent);
    // A zoom asked for on the canvas goes to the playback bar and not straight to the display; the
    // bar's `zoomChanged` is what sets the canvas.
    connect(m_display, &AnimationDisplay::zoomRequested, m_playbackBar, &PlaybackBar::setZoomPercent);
    connect(m_strip, &FrameStripView::userSelected, this, &InterfaceForm::userSelected);
    connect(m_strip, &FrameStripView::contextMenuWanted, this, [this](const QPoint& at) { m_frameMenu->popup(at); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        // Leaving the frame or the drawing page ends playback.
        if (m_lastPage == FrameTab || m_lastPage == EditorTab)
            m_playback->stop();
        // The signal names only the page that was opened, so the one being left is remembered
        // here, after the test above has used it. Going from Frame (1) to Options (3) finds 1 and
        // stops playback; going from Animation (0) to Frame finds 0 and lets it run.
        m_lastPage = page;
        m_editorPage->setCanvasActive(page == EditorTab);
    });
    connect(m_optionsPage, &OptionsPage::languageChosen, this, [this](InterfaceLanguage language) {
        // When the language cannot be set, the page goes back to showing the one still in use.
        if (!SetInterfaceLanguage(language))
            m_optionsPage->showLanguage(CurrentInterfaceLanguage());
    });

    // Goes to `refreshAll()` directly, so a frame chosen by playback is shown at once and is not
    // put off by a busy document.
    connect(m_playback, &PlaybackController::frameSelected, this, [this](int) { refreshAll(); });
    // The frame page is not filled while playing, so the end of playback asks for a refresh that
    // brings it up to date.
    connect(m_playback, &PlaybackController::playingChanged, this, [this](bool playing) {
        if (!playing)
            requestRefresh();
    });

    // Makes up for what was put off during a command: a refresh that `requestRefresh()` noted, or
    // a changed picture size, which the handler below ignores while the document is busy and which
    // is therefore compared again here.
    connect(&document, &AnimationDocument::busyChanged, this, [this](bool busy) {
        if (!busy && (m_refreshPending || shownSizesChanged()))
            refreshAll();
    });
    // An effect that turns or grows a picture changes only the picture; the
    // size panels follow it (after the command, as for every other change).
    connect(&document, &AnimationDocument::framePictureChanged, this, [this] {
        if (!m_context.document.isBusy() && shownSizesChanged())
            requestRefresh();
    });
    // A braced list in a `for` must hold values of one type, so the signals are grouped by their
    // signature. A signal whose pointer type differs needs its own loop or `connect`. The slot
    // takes no arguments and drops whatever the signals carry.
    for (auto signal : {&AnimationDocument::cleared, &AnimationDocument::selectionChanged,
                        &AnimationDocument::animationChanged})
        connect(&document, signal, this, &InterfaceForm::requestRefresh);
    for (auto signal : {&AnimationDocument::frameInserted, &AnimationDocument::frameRemoved,
                        &AnimationDocument::frameParamsChanged, &AnimationDocument::currentChanged})
        connect(&document, signal, this, &InterfaceForm::requestRefresh);
    connect(&document, &AnimationDocument::frameMoved, this, &InterfaceForm::requestRefresh);

    retranslate();
    refreshAll();
}

// Defined here because the header only declares `CommandRegistry`, and destroying the `unique_ptr`
// to it needs the full type.
InterfaceForm::~InterfaceForm() = default;

// Puts the tool bar's own `QAction` objects into the strip's context menu. They are shared, not
// copied, so a text or enabled state set through the tool bar holds in the menu too. Only "Select
// all" is created here; it gets its text in `retranslate()`.
void InterfaceForm::buildFrameMenu()
{
    m_frameMenu = new QMenu(this);
    m_frameMenu->setObjectName(QStringLiteral("pmFrames"));
    m_frameMenu->addAction(m_toolBar->moveLeftAction());
    m_frameMenu->addAction(m_toolBar->moveRightAction());
    m_frameMenu->addAction(m_toolBar->invertAnimationAction());
    m_frameMenu->addAction(m_toolBar->invertSelectionAction());
    m_frameMenu->addSeparator();
    for (QMenu* apply : m_framePage->applyMenus())
        m_frameMenu->addMenu(apply);
    m_frameMenu->addSeparator();
    m_selectAll = m_frameMenu->addAction(QString());
    m_selectAll->setObjectName(QStringLiteral("menuSelectAll"));
    connect(m_selectAll, &QAction::triggered, this, &InterfaceForm::selectAllFrames);
}

// Connects the buttons of the pages and the effects panel to the dialog calls, and hands the
// dialogs two questions to ask the effects panel. The dialogs, the pages and the panel must all
// exist by now.
void InterfaceForm::connectOperationDialogs()
{
    OperationDialogs* dialogs = m_operationDialogs;
    // Each dialog shows a still frame.
    auto stopped = [this](auto call) {
        // `call` is captured by value because the returned slot outlives this function. For the
        // same reason the callers below capture the `dialogs` pointer itself and not a reference
        // to the local variable.
        return [this, call] {
            m_playback->stop();
            call();
        };
    };
    connect(m_animationPage, &AnimationPage::changeCanvasSizeRequested, this,
            stopped([dialogs] { dialogs->canvasSize(); }));
    connect(m_framePage, &FramePage::changeFrameSizeRequested, this, stopped([dialogs] { dialogs->frameSize(); }));
    connect(m_framePage, &FramePage::changePaletteRequested, this, stopped([dialogs] { dialogs->palette(); }));
    // A cancelled dialog returns no colour and leaves the frame page as it was.
    connect(m_framePage, &FramePage::chooseTransparentColourRequested, this, stopped([this, dialogs] {
                if (const std::optional<QColor> colour = dialogs->pickTransparentColour())
                    m_framePage->takeTransparentColour(*colour);
            }));
    // Written out in full because `stopped()` makes a slot without arguments, and this one must
    // pass the target on.
    connect(m_framePage, &FramePage::paletteApplyRequested, this, [this, dialogs](ApplyTo target) {
        m_playback->stop();
        dialogs->applyPalette(target);
    });
    connect(dialogs, &OperationDialogs::paletteReplacementMade, this,
            [this] { m_framePage->setPaletteApplyEnabled(true); });
    // Shadow, Blur and "Custom value" of the Effects tool open their pages;
    // the question about vector objects is the panel's (the window's).
    dialogs->setRasterizeQuestion([panel = m_effectsPanel] { return panel->askRasterize(); });
    // Handed over as a function, so the panel's choice is read when an effect starts and not when
    // the form is built.
    dialogs->setEffectTarget([panel = m_effectsPanel] { return panel->selectedFrames(); });
    connect(m_effectsPanel->shadowButton(), &QPushButton::clicked, this, stopped([dialogs] { dialogs->shadow(); }));
    connect(m_effectsPanel->blurButton(), &QPushButton::clicked, this, stopped([dialogs] { dialogs->blur(); }));
    connect(m_effectsPanel->rotateCustomAction(), &QAction::triggered, this,
            stopped([dialogs] { dialogs->rotate(); }));
}

void InterfaceForm::retranslate()
{
    setWindowTitle(tr("Editor"));
    m_pages->setTabText(AnimationTab, tr("Animation"));
    m_pages->setTabText(FrameTab, tr("Frame"));
    m_pages->setTabText(EditorTab, tr("Editor"));
    m_pages->setTabText(OptionsTab, tr("Options"));
    m_selectAll->setText(tr("Select all"));
    m_showFramesBefore->setText(tr("Show frames before"));
    m_showFramesBefore->setToolTip(
        tr("Shows the frames before this one, dimmed, where this frame is see-through. The frame itself does not change."));
}

// Besides the fixed texts, the texts put together at run time must be built again: the status
// panels, the information line and the strip model's texts.
void InterfaceForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        m_optionsPage->showLanguage(CurrentInterfaceLanguage());
        Status();
        m_model->refreshTexts();
    }
    QWidget::changeEvent(event);
}

// Builds the texts once and uses them for both the status bar and the information page, so the two
// cannot disagree. The file name comes from frame 0, hence the test for an empty document, which
// leaves the information page blank.
void InterfaceForm::Status()
{
    const StatusTexts texts = StatusTexts::build(m_context.document);
    m_statusBar->showTexts(texts);
    // The information page repeats them with the file they came from.
    const AnimationDocument& doc = m_context.document;
    QStringList parts;
    if (!doc.isEmpty()) {
        const QString file = doc.params(0).FileName;
        parts << (file.isEmpty() ? tr("Not saved") : QDir::toNativeSeparators(file)) << texts.version
              << texts.canvasSize << texts.frameCount << texts.length;
    }
    m_information->setText(parts.join(QStringLiteral("    ")));
}

// An index outside the existing pages is ignored and the current page stays.
void InterfaceForm::setToolBarPage(int page)
{
    if (page >= 0 && page < m_toolPages->count())
        m_toolPages->setCurrentIndex(page);
}

int InterfaceForm::toolBarPage() const
{
    return m_toolPages->currentIndex();
}

// Null only makes the form forget the panel. A given panel lies outside the layout, so it is
// placed by hand and raised above its siblings. Qt hides a widget when its parent changes and
// nothing here shows it again, so that is left to the caller.
void InterfaceForm::setStartPanel(QWidget* panel)
{
    m_startPanel = panel;
    if (!panel)
        return;
    panel->setParent(this);
    placeStartPanel();
    panel->raise();
}

void InterfaceForm::placeStartPanel()
{
    if (!m_startPanel)
        return;
    // `QRect::bottom()` is the last row inside the rectangle, hence the 1. Tool pages at y 2 with
    // height 30 have bottom 31, so the panel starts at 32 and is 568 high in a form of 600.
    // `std::max` keeps the height from going negative in a very low form.
    const int top = m_toolPages->geometry().bottom() + 1;
    m_startPanel->setGeometry(0, top, width(), std::max(0, height() - top));
}

void InterfaceForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the start panel, so it has to be placed again after each resize.
    placeStartPanel();
}

void InterfaceForm::Status_FrameNumber()
{
    const AnimationDocument& doc = m_context.document;
    m_statusBar->showFrameNumber(StatusTexts::frameNumberText(doc.currentIndex(), doc.frameCount()));
}

void InterfaceForm::ShowFrame(int index)
{
    AnimationDocument& doc = m_context.document;
    // An index without a frame is ignored, which leaves both canvas and page as they were.
    if (index < 0 || index >= doc.frameCount())
        return;
    doc.loadFrameLayer(index);
    m_framePage->GetFrameInfo(index);
}

void InterfaceForm::EnableDisableTabs(bool enabled)
{
    m_animationPage->setDocumentControlsEnabled(enabled);
    m_framePage->setDocumentControlsEnabled(enabled);
    m_editorPage->setEnabled(enabled);
    // The effects panel sits inside the editor page and works out its own state, so it is asked
    // after the page has been switched.
    m_effectsPanel->updateEnabled();
    m_statusBar->setPanelsVisible(enabled);
}

// Entry point for the document's change signals. A request that cannot run now only sets a flag:
// the `busyChanged` handler picks it up when a command ends, and a running `refreshAll()` picks it
// up at the end of its pass.
void InterfaceForm::requestRefresh()
{
    // A command or a load changes many things at once; the panels refill
    // once when it has finished.
    if (m_context.document.isBusy() || m_refreshing) {
        m_refreshPending = true;
        return;
    }
    refreshAll();
}

// Copies the document's state into the strip, pages, tool bar and status texts. Filling a panel
// can raise signals that lead back here, so `m_refreshing` turns a nested call into a note for the
// outer one.
void InterfaceForm::refreshAll()
{
    AnimationDocument& doc = m_context.document;
    if (m_refreshing) {
        m_refreshPending = true;
        return;
    }
    m_refreshing = true;
    // Filling the frame page may itself change the document (a frame without
    // a delay takes the default one), which asks for one more pass.
    for (int pass = 0; pass < 2; ++pass) {
        // Cleared before the panels are filled, so that a flag found set at the end of the pass
        // was set during it.
        m_refreshPending = false;
        m_strip->showSelection(doc.selectedIndexes(), doc.currentIndex());
        // Values first: disabling a box that has the focus makes it report
        // that it was left, and it must then hold the document's text.
        m_animationPage->refresh();
        if (!m_playback->isPlaying())
            m_framePage->GetFrameInfo(doc.currentIndex());
        EnableDisableTabs(!doc.isEmpty());
        m_toolBar->updateEnabled();
        Status();
        // Usually one pass is enough. If filling the page gives a frame its delay, the document's
        // signal sets the flag and a second pass shows the result. The limit of two keeps a panel
        // that changes something at every fill from looping without end.
        if (!m_refreshPending)
            break;
    }
    m_refreshPending = false;
    m_refreshing = false;
    // Remembers the sizes this refresh has shown; `shownSizesChanged()` compares against them.
    m_shownCanvas = shownCanvasSize(doc);
    const int current = doc.currentIndex();
    m_shownFrame = current >= 0 && current < doc.frameCount() ? shownFrameSize(doc, current) : QSize();
}

// Uses the same rule as the end of `refreshAll()`: without a current frame the size is a default
// `QSize`. Both sides must keep to it, or an empty document would count as changed each time.
bool InterfaceForm::shownSizesChanged() const
{
    const AnimationDocument& doc = m_context.document;
    const int current = doc.currentIndex();
    const QSize frame = current >= 0 && current < doc.frameCount() ? shownFrameSize(doc, current) : QSize();
    return frame != m_shownFrame || shownCanvasSize(doc) != m_shownCanvas;
}

// Carries a selection made in the strip into the document.
void InterfaceForm::userSelected(const QList<int>& rows, int current)
{
    AnimationDocument& doc = m_context.document;
    if (doc.isBusy() || current < 0 || current >= doc.frameCount()) {
        // The strip has already changed its own selection, so when the document cannot take it the
        // strip is set back to the document's.
        m_strip->showSelection(doc.selectedIndexes(), doc.currentIndex());
        return;
    }
    // The current frame stands in for an empty selection: no rows with current 3 becomes {3}.
    doc.setSelection(rows.isEmpty() ? QList<int>{current} : rows, current);
    // While playing, or while the track bar is dragged, only the status
    // panel follows the strip; the canvas catches up afterwards.
    if (m_playback->selectionMovesCanvas())
        doc.loadFrameLayer(current);
    Status_FrameNumber();
}

void InterfaceForm::selectAllFrames()
{
    AnimationDocument& doc = m_context.document;
    if (doc.isEmpty() || doc.isBusy())
        return;
    QList<int> all;
    for (int i = 0; i < doc.frameCount(); ++i)
        all.append(i);
    // The current frame stays where it is, and only a missing one (-1) becomes 0. With five frames
    // and current 3, rows 0 to 4 are selected and 3 remains current.
    doc.setSelection(all, std::max(0, doc.currentIndex()));
}

} // namespace tessaly
