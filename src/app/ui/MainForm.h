// The application's main window: owns the animation document, the undo
// journal and the recent documents; hosts the editor, the open dialog and the
// banner master in one form container; serves the file commands (New, Open,
// Add image, Save, Save As, Save project), files dropped on it, the commands
// that later starts send, the file named on the command line, and the close
// with its save question and the removal of the working files.
#pragma once

#include "app/ProjectOpening.h"
#include "app/RecentDocuments.h"
#include "app/SettingsSession.h"
#include "document/AnimationDocument.h"
#include "editor/FrameProgress.h"
#include "editor/commands/CommandRegistry.h"
#include "output/gif/FullColourReduction.h"
#include "platform/CommandMessage.h"
#include "undo/UndoJournal.h"

#include <QMainWindow>
#include <QString>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolBar;

namespace tessaly {

class AboutForm;
class AniProgressForm;
class ExtDialogsForm;
class InfoForm;
class TransitionForm;
class AnimTextForm;
class DragDropForm;
class ImportVideoForm;
class InterfaceForm;
class MasterBannerForm;
class OpenDialogForm;
class SaveAsForm;
class StartPanel;
class UserDialogs;
class RecoveryCopy;

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    // userDataFolder is where the working files live (cleaned up on close);
    // startupProject is argument 1 of this process, empty when there is none.
    explicit MainForm(QString userDataFolder, QString startupProject = {}, QWidget* parent = nullptr);
    ~MainForm() override;

    // 1159 wide; 730 high on screens of at most 800 pixels, otherwise 760.
    static QSize minimumSizeForScreenHeight(int screenHeight);

    QStackedWidget* formContainer() const { return m_container; }
    InterfaceForm* interfaceForm() const { return m_interfaceForm; }
    OpenDialogForm* openDialogForm() const { return m_openDialogForm; }
    MasterBannerForm* masterBannerForm() const { return m_masterBannerForm; }
    AniProgressForm* progressForm() const { return m_progress; }
    SaveAsForm* saveAsForm() const { return m_saveAsForm; }
    DragDropForm* dragDropForm() const { return m_dragDropForm; }
    AnimationDocument& document() { return m_document; }
    UndoJournal& undoJournal() { return m_journal; }
    // Every command of the window by id: the editor's and the file commands.
    CommandRegistry& commands() { return m_commands; }
    RecentDocuments& recentDocuments() { return m_recent; }
    // The caption of the title bar: the document's file name or the product.
    QString caption() const;

    // Replaces how questions and file choosers are shown (tests answer them).
    void setUserDialogs(std::unique_ptr<UserDialogs> dialogs);
    // The forms that start-up creates after the main window.
    void setProgressForm(AniProgressForm* form);
    void setSaveAsForm(SaveAsForm* form);
    // The transition generator that "[ Transition effect ]" opens.
    void setTransitionForm(TransitionForm* form);
    // The animated-text generator that "[ Animated text ]" opens.
    void setAnimTextForm(AnimTextForm* form);
    // The rasterize question of the effect commands (menus and editor buttons).
    void setInfoForm(InfoForm* form);
    void setDragDropForm(DragDropForm* form);
    // The dialog of Import video.
    void setImportVideoForm(ImportVideoForm* form);
    // The operation dialog and the vector-objects question of start-up.
    void setOperationForms(ExtDialogsForm* dialog, InfoForm* question);
    void setAboutForm(AboutForm* form);

    // The editor a user starts keeps its settings in the per-user folder:
    // read at the first show, written when they change and at close (and
    // the parameters file at once). Windows made by tests and tools keep
    // none unless they ask.
    void keepSettings();
    // The editor a user starts also keeps a recovery copy of unsaved work
    // in the user data folder and offers it back after an unclean end.
    void keepRecoveryCopy();
    RecoveryCopy* recoveryCopy() const { return m_recovery.get(); }
    // SIGTERM or SIGHUP: the close without questions; unsaved work stays in
    // the recovery copy.
    void closeForTermination();
    // The settings as they stand now in the window and its forms.
    AppOptions currentOptions() const;
    // How saves reduce frames of more than 256 colours, as the Options page says.
    gif::FullColourMethod fullColourMethod() const;

    // The start panel (MainFormStart.cpp): shown while no document is worked
    // on; the title bar's "Menu" item toggles it.
    StartPanel* startPanel() const { return m_startPanel; }
    bool startPanelVisible() const;
    void setStartPanelVisible(bool visible);
    // A recent entry: the save question, then the file replaces the
    // document. A file that is gone is reported and not opened.
    bool openRecentDocument(const QString& path);

    // Opens a project, a GIF or a picture in place of the current document;
    // a failure is reported in a message that does not block.
    void openFile(const QString& path, ProjectOpenVariant variant);

    // The file commands. Each returns false when it was cancelled or failed.
    bool menuCreateNewClick();
    bool menuOpenClick();      // Open animation: the open dialog, kind 1
    bool menuAddImageClick();  // Add image: the open dialog, kind 2
    bool menuOpenProjectClick();
    bool menuSaveClick();
    bool menuSaveAsClick();
    bool menuSaveProjectClick();
    // Import video, the picture exports and the video exports
    // (MainFormExport.cpp).
    bool menuImportVideoClick();
    bool menuExportFramesClick(bool selectedOnly);
    bool menuExportVideoClick(bool avi);
    // "Create animated banner": the banner master in place of the editor.
    bool menuCreateBannerClick();
    // Dropped files: the accepted ones load straight into an empty
    // animation; an animation with frames shows the drag-and-drop dialog.
    // True when any was taken.
    bool dropFiles(const QStringList& paths);
    // A picture dragged from another application, taken the same way.
    bool dropPicture(const QImage& picture);
    // Asks about unsaved changes when the document counts as changed; false
    // when the user cancelled (or answered Yes and the save did not happen).
    bool PromptSaveChanges();
    // Replays the newest step of the undo or redo list.
    bool btnUndoClick();
    bool btnRedoClick();
    // Recomputes which commands are available.
    void EnableDisableControls();

    QAction* action(const QString& objectName) const;

public slots:
    // A command from the channel: "raise" brings the window to the front;
    // "open" closes the other windows, opens the file and raises.
    void handleFileCommand(const tessaly::FileCommand& command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class PublishMenu; // the web page menu runs commands as the window's menus do
    void firstShow();
    // At first show: the question about a copy an unclean end left; true
    // when the copy became the document.
    bool offerRecoveryCopy();
    void InitUndoRedo();
    void closeOtherVisibleForms();
    void showError(const QString& text);
    // A message that needs no answer (what a damaged file lost), on the
    // band above the canvas until the user closes it.
    void showNotice(const QString& text);
    // After a load: when it gave the document its first frame, Save writes
    // in place again only if no notice said the file was read in part.
    void takeLoadNotices(bool firstFrameLoaded);
    void registerCommands();
    // The key table and the clipboard watch (MainFormKeys.cpp).
    void installKeyTable();
    // Runs a command by id as a menu entry, title-bar item or key does:
    // playback stops first, an error is shown. False when it did not run.
    bool runCommandById(const QString& id);
    void buildMenus();
    void retranslateMenus();
    // The Rotate and Flip menus (MainFormEffectMenus.cpp).
    void buildEffectMenus();
    void retranslateEffectMenus();
    bool askRasterize();
    void openTransitionForm(bool includeObjects);
    void openAnimTextForm(bool includeObjects);
    void ShowOwnOpenDialog(int kind);
    // The drag-and-drop dialog over an animation that has frames; `refused`
    // names the dropped files it was not given, said once it has closed.
    bool showDragDrop(const QStringList& files, const QImage& picture, const QString& refused = {});
    void CloseDlgForm(bool cancelled, const QString& error);
    void showEditor();
    // The banner master's Finish and Cancel (MainFormBanner.cpp).
    void connectBannerMaster();
    void bannerFinished();
    // Names `fileName` (or the product) in the title bar's caption and the
    // window title, which marks unsaved changes.
    void setCaption(const QString& fileName);
    // The caption of the document in the editor, unless another form fills
    // the window.
    void showDocumentCaption();
    void setTitleCommandsVisible(bool visible);
    void stopPlayback();
    void connectFrameProgress();
    // Start panel, title-bar tabs and settings (MainFormStart.cpp).
    void setupStartPanel();
    void readSettings();
    void writeSettings();
    void saveOptions();
    void addRecent(const QString& path);
    void recentChanged();
    void updateStartPanel();
    void retranslateStartItems();
    bool showAbout();
    bool openHelp(int topic);

    // Declared first: every form below refers to them, and the destructor
    // removes the forms before these members go.
    AnimationDocument m_document;
    UndoJournal m_journal;
    // The progress window and its Cancel for the commands over many frames
    // (MainFormFrameProgress.cpp).
    FrameProgress m_frameProgress;
    bool m_frameCancelRequested = false;
    CommandRegistry m_commands{EditContext{m_document, m_journal, &m_frameProgress}};
    RecentDocuments m_recent;
    bool m_keepSettings = false;
    // What the options file said beyond what the forms show ([Help] Index).
    AppOptions m_options;
    StartPanel* m_startPanel = nullptr;
    AboutForm* m_aboutForm = nullptr;
    // Whether the editor held a document at the last check: the panel follows
    // changes of this, and "Menu" decides in between.
    bool m_hadDocument = false;
    std::unique_ptr<UserDialogs> m_dialogs;
    QString m_userDataFolder;
    QString m_startupProject;
    SettingsSession m_settings;
    bool m_shown = false;
    bool m_closing = false;
    bool m_terminating = false;
    std::unique_ptr<RecoveryCopy> m_recovery;
    // The project the document was opened from; empty once anything else
    // replaces the document. Save then goes to Save As, and the title and the
    // save question name the project.
    QString m_projectPath;
    // A GIF read only in part (damaged, cut short), while it is frame 0's
    // file: Save goes to Save As rather than overwrite it with what was read.
    QString m_damagedFile;
    bool m_noticeArrived = false;
    // A file sent while another one is still loading; opened after it.
    QString m_pendingPath;
    ProjectOpenVariant m_pendingVariant = ProjectOpenVariant::Command;
    QStackedWidget* m_container = nullptr;
    InterfaceForm* m_interfaceForm = nullptr;
    OpenDialogForm* m_openDialogForm = nullptr;
    MasterBannerForm* m_masterBannerForm = nullptr;
    AniProgressForm* m_progress = nullptr;
    SaveAsForm* m_saveAsForm = nullptr;
    DragDropForm* m_dragDropForm = nullptr;
    QToolBar* m_titleBar = nullptr;
    QLabel* m_tbItemCaption = nullptr;
    // The file the caption names; empty shows the product's name.
    QString m_captionFile;
    QMenu* m_newMenu = nullptr;
    QMenu* m_openMenu = nullptr;
    QMenu* m_saveMenu = nullptr;
    QMenu* m_rotateMenu = nullptr;
    QMenu* m_flipMenu = nullptr;
    InfoForm* m_infoForm = nullptr;
    TransitionForm* m_transitionForm = nullptr;
    ImportVideoForm* m_importVideoForm = nullptr;
    // The export save dialogs remember the folder, the picture type and the
    // AVI name for their next use.
    QString m_exportFolder;
    QString m_exportPictureExtension;
    QString m_exportAviName;
    AnimTextForm* m_animTextForm = nullptr;
};

} // namespace tessaly
