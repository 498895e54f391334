// The web page menu (see the header).
#include "app/ui/PublishMenu.h"

#include "app/ui/AniProgressForm.h"
#include "app/ui/MainForm.h"
#include "editor/commands/CommandIds.h"
#include "editor/ui/CommandActions.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/OperationDialogs.h"
#include "import/ui/OpenDialogForm.h"
#include "output/PublishCommands.h"
#include "platform/DesktopIntegration.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QUrl>

namespace tessaly {

namespace {

// Puts web page publishing into the main window: a static step registers the commands and hands
// them callbacks for cancelling, progress and showing the page, and the menu object then offers
// the actions that start them. The callbacks hold a reference to the window, so it must outlive
// them, and they look up the open dialog's loader anew at each call because it may be missing. The
// loader's cancel flag links them: one callback clears it when work starts, another reads it while
// the work runs.
FrameLoader* loaderOf(MainForm& window)
{
    return window.openDialogForm() ? &window.openDialogForm()->loader() : nullptr;
}

} // namespace

void PublishMenu::registerCommands(MainForm& window)
{
    auto services = std::make_shared<PublishServices>();
    // Escape on the progress window sets the open dialog's cancel flag,
    // which the passes look at after serving the events.
    services->checkpoint = [&window] {
        // Pending events are served before the flag is read, so an Escape that is still queued
        // counts at this checkpoint and not only at the next.
        QCoreApplication::processEvents();
        const FrameLoader* loader = loaderOf(window);
        // True means carry on. Without an open dialog there is no flag to read, so the work runs
        // to its end.
        return !loader || !loader->CancelClicked;
    };
    services->busy = [&window](bool running) {
        AniProgressForm* progress = window.progressForm();
        if (!running) {
            if (progress)
                progress->finish();
            return;
        }
        if (FrameLoader* loader = loaderOf(window)) {
            // A flag left set by an earlier cancelled run would stop this one at its first
            // checkpoint.
            loader->CancelClicked = false;
            // Escape must remove no frame of the document.
            loader->ImageCountBeforeAddingNew = window.document().frameCount();
        }
        if (progress) {
            progress->ThisIsPreview = true;
            progress->start(AniProgressForm::Text::ImageSaving, true);
        }
    };
    // The desktop's handler for the file, never a shell.
    services->openPage = [](const QString& page) { QDesktopServices::openUrl(QUrl::fromLocalFile(page)); };
    addPublishCommands(window.commands(), services);
    addDesktopCommands(window.commands());
}

PublishMenu::PublishMenu(MainForm& window)
    : QMenu(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("menuWebPage"));
    CommandRegistry& registry = window.commands();
    QAction* makeHtml = makeCommandAction(registry, CommandId::Publish, &window, "menuMakeHTML", true,
                                          [&window](const QString&) {
                                              window.stopPlayback();
                                              // Goes to the operation dialogs instead of running
                                              // the command by its id, as the other two actions
                                              // do. Playback is stopped before, and the controls
                                              // are refreshed once the call returns.
                                              window.interfaceForm()->operationDialogs().publish();
                                              window.EnableDisableControls();
                                          });
    QAction* preview = makeCommandAction(registry, CommandId::PreviewInBrowser, &window, "menuPreview", true,
                                         [&window](const QString& id) { window.runCommandById(id); });
    addActions({makeHtml, preview});

    QAction* associate = makeCommandAction(registry, CommandId::AssociateFiles, &window, "menuAssociateFiles",
                                           true, [&window](const QString& id) {
                                               if (window.runCommandById(id))
                                                   window.showNotice(
                                                       tr("Projects and GIF images now open with Tessaly."));
                                           });
    // The Open menu belongs to the window and must exist before this constructor runs.
    window.m_openMenu->addSeparator();
    window.m_openMenu->addAction(associate);
    // Comes last because the texts are set on actions found by name, which must have been made by
    // then.
    retranslate();
}

void PublishMenu::retranslate()
{
    setTitle(tr("&Web page"));
    const struct {
        const char* name;
        QString text;
    } entries[] = {
        {"menuMakeHTML", tr("Generate animation and web-pages")},
        {"menuPreview", tr("Preview animation in browser")},
        {"menuAssociateFiles", tr("Associate project files")},
    };
    // The lookup goes through the window, so it also reaches the associate action, which sits in
    // the Open menu. A name without an action is skipped.
    for (const auto& e : entries)
        if (QAction* a = m_window.action(QLatin1String(e.name)))
            a->setText(e.text);
}

void PublishMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMenu::changeEvent(event);
}

} // namespace tessaly
