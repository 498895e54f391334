// Main window: the command registry, the file menus, the title bar and which
// commands are available.
#include "app/ui/MainForm.h"

#include "app/FileCommands.h"
#include "app/FileFlows.h"
#include "app/StartCommands.h"
#include "app/ui/PublishMenu.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/EditorCommands.h"
#include "editor/ui/CommandActions.h"
#include "editor/ui/InterfaceForm.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QToolBar>

namespace tessaly {

// Fills the command registry, builds the file menus and the title bar from it, and keeps their
// texts, enabled states and caption in step with the document. A click on one of these entries
// goes through runCommandById() to the registry and on to a handler set here. The actions must
// exist before any text is set, because retranslateMenus() finds them by object name, which lets a
// language change repeat that step alone. EnableDisableControls() is the common refresh after
// commands and journal changes, and it ends by rebuilding the caption from the document.
void MainForm::registerCommands()
{
    addEditorCommands(m_commands);
    addFileCommands(m_commands);
    addStartCommands(m_commands);
    PublishMenu::registerCommands(*this);
    // The file commands' handlers are this window's.
    const auto byWindow = [this](bool (MainForm::*click)()) {
        // The member pointer is captured by value because the handler outlives this call. The bool
        // that the click returns is dropped, so a click that returns false gives no error text and
        // runCommandById() shows no second message.
        return [this, click](EditContext, const CommandInput&) {
            (this->*click)();
            return QString(); // the command has shown its own messages
        };
    };
    m_commands.setHandler(CommandId::New, byWindow(&MainForm::menuCreateNewClick));
    m_commands.setHandler(CommandId::Open, byWindow(&MainForm::menuOpenClick));
    m_commands.setHandler(CommandId::OpenProject, byWindow(&MainForm::menuOpenProjectClick));
    m_commands.setHandler(CommandId::AddImage, byWindow(&MainForm::menuAddImageClick));
    m_commands.setHandler(CommandId::Save, byWindow(&MainForm::menuSaveClick));
    m_commands.setHandler(CommandId::SaveAs, byWindow(&MainForm::menuSaveAsClick));
    m_commands.setHandler(CommandId::SaveProject, byWindow(&MainForm::menuSaveProjectClick));
    m_commands.setHandler(CommandId::ImportVideo, byWindow(&MainForm::menuImportVideoClick));
    const auto withFlag = [this](bool (MainForm::*click)(bool), bool flag) {
        // The flag is fixed at registration, which lets one click method serve two commands.
        return [this, click, flag](EditContext, const CommandInput&) {
            (this->*click)(flag);
            return QString();
        };
    };
    // For the video export true means AVI and false means SWF; for the frame export below, true
    // means the selected frames only.
    m_commands.setHandler(CommandId::ExportAvi, withFlag(&MainForm::menuExportVideoClick, true));
    m_commands.setHandler(CommandId::ExportSwf, withFlag(&MainForm::menuExportVideoClick, false));
    m_commands.setHandler(CommandId::ExportAllFrames, withFlag(&MainForm::menuExportFramesClick, false));
    m_commands.setHandler(CommandId::ExportSelectedFrames, withFlag(&MainForm::menuExportFramesClick, true));
    m_commands.setHandler(CommandId::NewBanner, byWindow(&MainForm::menuCreateBannerClick));
}

// Runs a command for the menus, the title bar and the start panel. The result is false for an
// unknown or unavailable id, otherwise it says whether the registry ran the command.
bool MainForm::runCommandById(const QString& id)
{
    const Command* command = m_commands.find(id);
    // Availability is asked again here because an action's enabled state dates from the last
    // refresh. A refused command returns before playback is stopped.
    if (!command || !m_commands.isAvailable(id))
        return false;
    // Stopped before the run, so that playback is not going on while the command changes the
    // document.
    if (command->changesDocument)
        stopPlayback();
    const CommandOutcome outcome = m_commands.run(id);
    if (!outcome.error.isEmpty())
        showError(outcome.error);
    // Reached after a failed command as well, so the controls show whatever state it left behind.
    EnableDisableControls();
    return outcome.ran();
}

void MainForm::buildMenus()
{
    // The titles stay empty until retranslateMenus() below; the order of these calls is the order
    // on the menu bar.
    m_newMenu = menuBar()->addMenu(QString());
    m_openMenu = menuBar()->addMenu(QString());
    m_saveMenu = menuBar()->addMenu(QString());
    // Menu entries carry the commands' keys; the title-bar items repeat
    // New, Open and Save without them.
    const auto makeAction = [this](const QString& id, const char* name, bool withShortcut = true) {
        // The name is what action() later searches for, and the window is the parent so that the
        // search reaches the action. Two calls with the same id make two separate actions.
        return makeCommandAction(m_commands, id, this, name, withShortcut,
                                 [this](const QString& command) { runCommandById(command); });
    };

    m_newMenu->addActions({makeAction(CommandId::New, "menuCreateNew"), makeAction(CommandId::NewBanner, "menuCreateBanner"),
                           makeAction(CommandId::NewButton, "menuCreateButton")});
    m_newMenu->addSeparator();
    m_newMenu->addAction(makeAction(CommandId::InsertEmptyFrame, "menuInsertEmptyFrame"));
    m_openMenu->addActions({makeAction(CommandId::Open, "menuOpen"), makeAction(CommandId::OpenProject, "menuOpenProject"),
                            makeAction(CommandId::AddImage, "menuAddImage"),
                            makeAction(CommandId::ImportVideo, "menuImportVideo")});
    m_saveMenu->addActions({makeAction(CommandId::Save, "menuSave"), makeAction(CommandId::SaveAs, "menuSaveAs"),
                            makeAction(CommandId::SaveProject, "menuSaveProject")});
    m_saveMenu->addSeparator();
    m_saveMenu->addActions({makeAction(CommandId::ExportAvi, "menuExportAVI"),
                            makeAction(CommandId::ExportSwf, "menuExportSWF"),
                            makeAction(CommandId::ExportAllFrames, "menuExportAllFrames"),
                            makeAction(CommandId::ExportSelectedFrames, "menuExportSelectedFrames")});
    buildEffectMenus();
    menuBar()->addMenu(new PublishMenu(*this));

    // The title bar: New, Open, Save, Undo, Redo and the caption.
    m_titleBar = addToolBar(QString());
    m_titleBar->setObjectName(QStringLiteral("TitleBar"));
    m_titleBar->setMovable(false);
    // Created without shortcuts because the menu entries for the same commands already have them;
    // Qt treats a key shared by two active actions as ambiguous and triggers neither.
    QAction* newButton = makeAction(CommandId::New, "tbItemNewButton", false);
    QAction* openButton = makeAction(CommandId::Open, "tbItemOpenButton", false);
    QAction* saveButton = makeAction(CommandId::Save, "tbItemSaveButton", false);
    // The file menus above have no Undo or Redo, so these two keep their keys.
    QAction* undoButton = makeAction(CommandId::Undo, "tbItemUndoButton");
    QAction* redoButton = makeAction(CommandId::Redo, "tbItemRedoButton");
    m_titleBar->addActions({newButton, openButton, saveButton});
    m_titleBar->addSeparator();
    m_titleBar->addActions({undoButton, redoButton});
    m_titleBar->addSeparator();
    m_tbItemCaption = new QLabel(m_titleBar);
    m_tbItemCaption->setObjectName(QStringLiteral("tbItemCaption"));
    m_tbItemCaption->setAlignment(Qt::AlignCenter);
    QFont bold = m_tbItemCaption->font();
    bold.setBold(true);
    m_tbItemCaption->setFont(bold);
    // The label takes all the width the buttons leave, so the centred caption sits in the middle
    // of the remaining space.
    m_tbItemCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_titleBar->addWidget(m_tbItemCaption);
    connect(&m_journal, &UndoJournal::changed, this, &MainForm::EnableDisableControls);

    // Needs every action and the title bar made above. The empty file name that follows puts the
    // program's own name in the caption.
    retranslateMenus();
    setCaption(QString());
}

// Each name looked up without a null check must match one given in buildMenus(), so rename an
// action in both places.
void MainForm::retranslateMenus()
{
    m_newMenu->setTitle(tr("&New"));
    m_openMenu->setTitle(tr("&Open"));
    m_saveMenu->setTitle(tr("&Save"));
    action(QStringLiteral("menuCreateNew"))->setText(tr("Create new animation"));
    action(QStringLiteral("menuCreateBanner"))->setText(tr("Create animated banner"));
    action(QStringLiteral("menuCreateButton"))->setText(tr("Create animated button"));
    // This text comes from the registry, so the entry carries the command's own caption.
    if (const Command* insert = m_commands.find(CommandId::InsertEmptyFrame))
        action(QStringLiteral("menuInsertEmptyFrame"))->setText(CommandRegistry::caption(*insert));
    action(QStringLiteral("menuOpen"))->setText(tr("Open animation"));
    action(QStringLiteral("menuOpenProject"))->setText(tr("Open project"));
    action(QStringLiteral("menuAddImage"))->setText(tr("Add image"));
    action(QStringLiteral("menuSave"))->setText(tr("Save current animation"));
    action(QStringLiteral("menuSaveAs"))->setText(tr("Save animation as..."));
    action(QStringLiteral("menuSaveProject"))->setText(tr("Save project"));
    action(QStringLiteral("menuImportVideo"))->setText(tr("Import video"));
    action(QStringLiteral("menuExportAVI"))->setText(tr("Export to AVI"));
    action(QStringLiteral("menuExportSWF"))->setText(tr("Export to Flash (SWF)"));
    action(QStringLiteral("menuExportAllFrames"))->setText(tr("Export all frames"));
    action(QStringLiteral("menuExportSelectedFrames"))->setText(tr("Export selected frames"));
    retranslateEffectMenus();
    m_titleBar->setWindowTitle(tr("Title bar"));
    // A local table rather than a static one: tr() must run again on each call to pick up the
    // current language.
    const struct {
        const char* name;
        QString text;
    } buttons[] = {
        {"tbItemNewButton", tr("Create new animation")}, {"tbItemOpenButton", tr("Open animation")},
        {"tbItemSaveButton", tr("Save animation")},      {"tbItemUndoButton", tr("Undo")},
        {"tbItemRedoButton", tr("Redo")},
    };
    for (const auto& b : buttons) {
        QAction* a = action(QLatin1String(b.name));
        a->setText(b.text);
        a->setToolTip(b.text);
    }
}

void MainForm::changeEvent(QEvent* event)
{
    // The menus, the title bar and the product's name in the caption are set
    // by code, so they follow the language here.
    if (event->type() == QEvent::LanguageChange && m_titleBar) {
        // The m_titleBar test above keeps this from running before buildMenus() has made the
        // actions.
        retranslateMenus();
        retranslateStartItems();
        // The stored path is passed again so that the file stays the same while the translated
        // program name is rebuilt.
        setCaption(m_captionFile);
    }
    QMainWindow::changeEvent(event);
}

// Searches all descendants of the window and returns null when nothing matches, so object names
// have to be unique.
QAction* MainForm::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

// Also called after handled keys and clipboard changes, so it has to stay repeatable: it derives
// the controls from the current state and does not edit the document.
void MainForm::EnableDisableControls()
{
    // Every action made from the registry, the editor's tool bar included.
    updateCommandActions(m_commands, this);
    // This entry is set separately and follows the availability of the Rotate command.
    if (QAction* custom = action(QStringLiteral("menuRotateCustom")))
        custom->setEnabled(m_commands.isAvailable(CommandId::Rotate));
    m_interfaceForm->EnableDisableTabs(!m_document.isEmpty());
    updateStartPanel();
    // Undo, Delete all and loads that were put back change what the
    // document stands for without any file command.
    showDocumentCaption();
}

QString MainForm::caption() const
{
    return m_tbItemCaption->text();
}

// Keeps the full path but shows only the file name: "/work/cat.gif" gives the label "cat.gif" and
// a window title beginning "cat.gif[*] - ". An empty path shows the program's name in both.
void MainForm::setCaption(const QString& fileName)
{
    m_captionFile = fileName;
    const QString name = QFileInfo(fileName).fileName();
    m_tbItemCaption->setText(name.isEmpty() ? tr("Lumatrix Tessaly") : name);
    // "[*]" is where Qt shows the asterisk of a window with unsaved changes.
    setWindowTitle(name.isEmpty() ? tr("Lumatrix Tessaly") + QStringLiteral("[*]")
                                  : name + QStringLiteral("[*] - ") + tr("Lumatrix Tessaly"));
    // An empty document is never marked as modified, whatever the journal holds.
    setWindowModified(!m_document.isEmpty() && FileFlows::documentCountsAsChanged(m_document, m_journal));
}

void MainForm::showDocumentCaption()
{
    // On another page of the container the caption is left alone. The null test covers refreshes
    // that come before buildMenus().
    if (m_tbItemCaption && m_container->currentWidget() == m_interfaceForm)
        setCaption(FileFlows::documentFile(m_document, m_projectPath));
}

void MainForm::setTitleCommandsVisible(bool visible)
{
    // The prefix also matches the "Menu" item and the two tabs added by setupStartPanel().
    // Separators and the action that wraps the caption label have no such name, so they stay
    // visible.
    for (QAction* a : m_titleBar->actions())
        if (a->objectName().startsWith(QLatin1String("tbItem")))
            a->setVisible(visible);
}

} // namespace tessaly
