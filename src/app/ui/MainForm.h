// The application's main window: owns the animation document and the undo
// journal, hosts the editor, the open dialog and the banner master in one
// form container, serves the commands that later starts send, opens the file
// named on the command line (a project, a GIF or a picture), and removes the
// working files when it closes.
#pragma once

#include "app/ProjectOpening.h"
#include "document/AnimationDocument.h"
#include "platform/CommandMessage.h"
#include "undo/UndoJournal.h"

#include <QMainWindow>
#include <QString>

class QStackedWidget;

namespace tessaly {

class InterfaceForm;
class MasterBannerForm;
class OpenDialogForm;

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
    AnimationDocument& document() { return m_document; }
    UndoJournal& undoJournal() { return m_journal; }

    // Opens a project, a GIF or a picture in place of the current document;
    // a failure is reported in a message that does not block.
    void openFile(const QString& path, ProjectOpenVariant variant);

public slots:
    // A command from the channel: "raise" brings the window to the front;
    // "open" closes the other windows, opens the project and raises.
    void handleFileCommand(const tessaly::FileCommand& command);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void firstShow();
    void InitUndoRedo();
    void closeOtherVisibleForms();
    void showError(const QString& text);

    // Declared first: every form below refers to them, and the destructor
    // removes the forms before these members go.
    AnimationDocument m_document;
    UndoJournal m_journal;
    QString m_userDataFolder;
    QString m_startupProject;
    bool m_shown = false;
    bool m_closing = false;
    // A file sent while another one is still loading; opened after it.
    QString m_pendingPath;
    ProjectOpenVariant m_pendingVariant = ProjectOpenVariant::Command;
    QStackedWidget* m_container = nullptr;
    InterfaceForm* m_interfaceForm = nullptr;
    OpenDialogForm* m_openDialogForm = nullptr;
    MasterBannerForm* m_masterBannerForm = nullptr;
};

} // namespace tessaly
