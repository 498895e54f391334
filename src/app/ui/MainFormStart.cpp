// Main window: the start panel with the recent documents, the title bar's
// "Menu" item and "Main"/"Information" tabs, help and About, and the settings
// read at the first show and written on change and at close.
#include "app/ui/MainForm.h"

#include "app/InterfaceLanguage.h"
#include "app/StartCommands.h"
#include "app/ui/AboutForm.h"
#include "app/ui/UserDialogs.h"
#include "editor/commands/CommandIds.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/OptionsPage.h"
#include "editor/ui/StartPanel.h"
#include "import/ui/FileBrowser.h"
#include "import/ui/OpenDialogForm.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QToolBar>

namespace tessaly {

// Connects the start panel, recent documents, help and About to the command registry, and carries
// settings between the store and the window's controls. setupStartPanel() relies on the title bar
// from buildMenus(), and readSettings() relies on the panel made here. Options travel from the
// controls through currentOptions() into m_options and then to m_settings; readSettings() takes
// the opposite way. Until keepSettings() has set its flag, reading and writing the options do
// nothing. The panel shows a copy of m_recent's entries, so each change to the list is followed by
// showEntries().
void MainForm::setupStartPanel()
{
    // Drops the edit context and passes on only the input. The string returned by the call is the
    // command's error text, empty for none.
    const auto byWindow = [this](auto call) {
        return [this, call](EditContext, const CommandInput& input) { return call(input); };
    };
    // The path is the first input line; without one the command does nothing and reports no error.
    m_commands.setHandler(CommandId::OpenRecent, byWindow([this](const CommandInput& input) {
                              if (!input.lines.isEmpty())
                                  openRecentDocument(input.lines.first());
                              return QString(); // the command has shown its own messages
                          }));
    m_commands.setHandler(CommandId::ClearRecent, byWindow([this](const CommandInput&) {
                              const QString error = m_settings.clearRecent(m_recent);
                              // Refreshed even when clearing reported an error, so the panel shows
                              // what the list really holds.
                              m_startPanel->showEntries(m_recent.entries());
                              return error.isEmpty() ? QString() : tr("Cannot clear the list: %1").arg(error);
                          }));
    m_commands.setHandler(CommandId::Help, byWindow([this](const CommandInput& input) {
                              openHelp(input.number);
                              return QString();
                          }));
    m_commands.setHandler(CommandId::About, byWindow([this](const CommandInput&) {
                              showAbout();
                              return QString();
                          }));

    // The panel's commands take the same path as the menus, with the same availability check and
    // refresh.
    m_startPanel = new StartPanel(m_commands, [this](const QString& id) { runCommandById(id); });
    m_interfaceForm->setStartPanel(m_startPanel);
    connect(m_startPanel, &StartPanel::missingEntryChosen, this, [this](const QString& path) {
        showError(tr("The file %1 no longer exists.").arg(QDir::toNativeSeparators(path)));
    });

    // Title bar: "Menu" first, the two tabs before the caption.
    auto* menu = new QAction(this);
    menu->setObjectName(QStringLiteral("tbItemMenu"));
    menu->setCheckable(true);
    // triggered() comes from a user's click and not from setChecked(), so setStartPanelVisible()
    // can update the check mark without calling itself again.
    connect(menu, &QAction::triggered, this, &MainForm::setStartPanelVisible);
    // This list is taken before "Menu" is inserted, so its first item is still the New button.
    // Inserting "Menu" and then a separator before that same item gives "Menu", separator, New.
    const QList<QAction*> items = m_titleBar->actions();
    m_titleBar->insertAction(items.value(0), menu);
    m_titleBar->insertSeparator(items.value(0));
    // The label was added as a widget, so its action was made by the tool bar and can be found
    // only by comparing widgets.
    QAction* captionItem = nullptr;
    for (QAction* a : items)
        if (m_titleBar->widgetForAction(a) == m_tbItemCaption)
            captionItem = a;
    // The group makes the tabs exclusive: checking one unchecks the other.
    auto* tabs = new QActionGroup(this);
    for (int page : {int(InterfaceForm::MainToolBarPage), int(InterfaceForm::InformationToolBarPage)}) {
        auto* tab = new QAction(tabs);
        tab->setObjectName(page == InterfaceForm::MainToolBarPage ? QStringLiteral("tbItemTab1")
                                                                  : QStringLiteral("tbItemTab2"));
        tab->setCheckable(true);
        tab->setChecked(page == InterfaceForm::MainToolBarPage);
        connect(tab, &QAction::triggered, this, [this, page] {
            // A tab names a page of the editor, which the start panel covers.
            setStartPanelVisible(false);
            m_interfaceForm->setToolBarPage(page);
        });
        // Both tabs go in before the caption, so they keep the loop's order: "Main", then
        // "Information".
        m_titleBar->insertAction(captionItem, tab);
    }
    m_titleBar->insertSeparator(captionItem);

    connect(m_interfaceForm->optionsPage(), &OptionsPage::optionsChanged, this, &MainForm::saveOptions);
    // After the editor has switched the language.
    connect(m_interfaceForm->optionsPage(), &OptionsPage::languageChosen, this, &MainForm::saveOptions);

    retranslateStartItems();
    m_startPanel->showEntries(m_recent.entries());
    // Goes through the setter so that the "Menu" item starts out checked along with the visible
    // panel.
    setStartPanelVisible(true);
}

// Each item is tested because a language change can arrive after buildMenus() but before
// setupStartPanel() has made them.
void MainForm::retranslateStartItems()
{
    if (QAction* menu = action(QStringLiteral("tbItemMenu"))) {
        menu->setText(tr("Menu"));
        menu->setToolTip(tr("Show or hide the start panel"));
    }
    if (QAction* tab = action(QStringLiteral("tbItemTab1")))
        tab->setText(tr("Main"));
    if (QAction* tab = action(QStringLiteral("tbItemTab2")))
        tab->setText(tr("Information"));
}

void MainForm::setAboutForm(AboutForm* form)
{
    m_aboutForm = form;
}

bool MainForm::startPanelVisible() const
{
    // isHidden() is used because isVisible() would also be false while the main window itself is
    // not shown.
    return m_startPanel && !m_startPanel->isHidden();
}

void MainForm::setStartPanelVisible(bool visible)
{
    if (!m_startPanel)
        return;
    m_startPanel->setVisible(visible);
    if (visible)
        m_startPanel->raise();
    // Keeps the check mark right when the panel is switched by code, such as by a tab or an
    // arriving document.
    if (QAction* menu = action(QStringLiteral("tbItemMenu")))
        menu->setChecked(visible);
}

void MainForm::updateStartPanel()
{
    // Shown when the last document goes (closed, all frames deleted, a load
    // that was cancelled), hidden when one arrives; "Menu" rules between.
    const bool hasDocument = !m_document.isEmpty() || m_document.isBusy();
    // Acts only on a change. When a first document arrives, false becomes true and the panel
    // hides; later refreshes find true again and return, so a panel reopened with "Menu" stays
    // open. A busy document counts as present.
    if (!m_startPanel || hasDocument == m_hadDocument)
        return;
    m_hadDocument = hasDocument;
    setStartPanelVisible(!hasDocument);
}

// True means that opening was started, not that the file has been loaded.
bool MainForm::openRecentDocument(const QString& path)
{
    if (m_document.isBusy())
        return false;
    if (!QFileInfo(path).isFile()) {
        // Shown as missing rather than dropped: the file may be on a disk
        // that is not mounted now.
        m_startPanel->showEntries(m_recent.entries());
        showError(tr("The file %1 no longer exists.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    stopPlayback();
    // Asked only once the file is known to exist, so nobody has to decide about saving for an
    // entry that cannot be opened.
    if (!PromptSaveChanges())
        return false;
    openFile(path, ProjectOpenVariant::Menu);
    return true;
}

bool MainForm::showAbout()
{
    // Made on first use unless setAboutForm() supplied one, then kept for later calls.
    if (!m_aboutForm)
        m_aboutForm = new AboutForm(this);
    m_dialogs->runDialog(*m_aboutForm);
    return true;
}

bool MainForm::openHelp(int topic)
{
    // The topic is stored before the page is looked up, so it is remembered even when no help page
    // can be shown.
    m_options.helpIndex = topic;
    saveOptions();
    const QUrl page = helpPageUrl(topic);
    if (page.isEmpty()) {
        showError(tr("The help pages are not installed with this copy of the program."));
        return false;
    }
    if (!QDesktopServices::openUrl(page)) {
        showError(tr("No program could show the help page %1.").arg(page.toString()));
        return false;
    }
    return true;
}

// Has to be called before readSettings(), which returns at once while the flag is false.
void MainForm::keepSettings()
{
    m_keepSettings = true;
    m_settings.saveParams(QCoreApplication::applicationVersion());
}

AppOptions MainForm::currentOptions() const
{
    // Starting from m_options carries over values that no control holds, such as helpIndex.
    AppOptions o = m_options;
    o.language = int(CurrentInterfaceLanguage());
    // The stored path ends in a slash: "/work/gifs" becomes "/work/gifs/". When the dialog has no
    // folder, the earlier path stays.
    const QString folder = m_openDialogForm->folder();
    if (!folder.isEmpty())
        o.path = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const OptionsPage* page = m_interfaceForm->optionsPage();
    o.hints = page->hintsEnabled();
    o.autoUpdate = page->autoUpdate();
    o.autoUpdateIndex = page->updateInterval();
    o.fullColour = page->fullColourMethod();
    o.preview = m_openDialogForm->previewOn();
    o.previewAll = m_openDialogForm->previewAllOn();
    o.addAll = m_openDialogForm->addAllFrames();
    // Stored one lower than the view mode, so mode 1 is saved as 0; readSettings() adds the one
    // back.
    o.openDialogView = int(m_openDialogForm->browser().viewMode()) - 1;
    return o;
}

gif::FullColourMethod MainForm::fullColourMethod() const
{
    // Index 1 selects the histogram method; every other value falls back to median cut.
    return m_interfaceForm->optionsPage()->fullColourMethod() == 1 ? gif::FullColourMethod::Histogram
                                                                    : gif::FullColourMethod::MedianCut;
}

void MainForm::readSettings()
{
    if (!m_keepSettings)
        return;
    m_settings.loadRecent(m_recent);
    m_startPanel->showEntries(m_recent.entries());

    const QString documents = SettingsSession::defaultDocumentsFolder();
    m_options = m_settings.readOptions(documents);
    // Any stored number other than Russian's selects English, so an unknown value still gives a
    // valid language.
    const auto language = m_options.language == int(InterfaceLanguage::Russian) ? InterfaceLanguage::Russian
                                                                                 : InterfaceLanguage::English;
    if (!SetInterfaceLanguage(language))
        logSettingsProblems({QStringLiteral("settings: the Russian translation cannot be loaded")});
    OptionsPage* page = m_interfaceForm->optionsPage();
    // Shows the language in force, which may differ from the stored one if the switch above
    // failed.
    page->showLanguage(CurrentInterfaceLanguage());
    // Falls back to the documents folder when the dialog does not accept the stored one.
    if (!m_openDialogForm->setFolder(m_options.path))
        m_openDialogForm->setFolder(documents);
    page->setHintsEnabled(m_options.hints);
    page->setAutoUpdate(m_options.autoUpdate);
    page->setUpdateInterval(m_options.autoUpdateIndex);
    page->setFullColourMethod(m_options.fullColour);
    m_openDialogForm->setPreview(m_options.preview);
    m_openDialogForm->setPreviewAll(m_options.previewAll);
    m_openDialogForm->setAddAllFrames(m_options.addAll);
    m_openDialogForm->browser().setViewMode(FileBrowser::ViewMode(m_options.openDialogView + 1));
}

void MainForm::writeSettings()
{
    if (!m_keepSettings)
        return;
    m_settings.saveRecent(m_recent);
    saveOptions();
}

void MainForm::saveOptions()
{
    if (!m_keepSettings)
        return;
    // Memory is updated first, so m_options matches what is handed to the store.
    m_options = currentOptions();
    m_settings.saveOptions(m_options);
}

void MainForm::addRecent(const QString& path)
{
    if (m_recent.AddRecentDocuments(path))
        recentChanged();
}

void MainForm::recentChanged()
{
    // The panel follows the list even when settings are not kept; only the saving depends on the
    // flag.
    m_startPanel->showEntries(m_recent.entries());
    if (m_keepSettings)
        m_settings.saveRecent(m_recent);
}

} // namespace tessaly
