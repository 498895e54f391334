// Main window: the banner master in the form container, and the document
// its "Finish" makes.
#include "app/ui/MainForm.h"

#include "editor/ui/InterfaceForm.h"
#include "generators/banner/BannerRun.h"
#include "generators/ui/MasterBannerForm.h"
#include "platform/WorkingSet.h"

#include <QLabel>
#include <QStackedWidget>

namespace tessaly {

void MainForm::connectBannerMaster()
{
    connect(m_masterBannerForm, &MasterBannerForm::finished, this, &MainForm::bannerFinished);
    connect(m_masterBannerForm, &MasterBannerForm::cancelled, this, [this] {
        showEditor();
        setCaption(m_captionFile);
        trimWorkingSet();
    });
}

bool MainForm::menuCreateBannerClick()
{
    if (m_document.isBusy())
        return false;
    stopPlayback();
    m_masterBannerForm->start();
    m_container->setCurrentWidget(m_masterBannerForm);
    setTitleCommandsVisible(false);
    m_tbItemCaption->setText(m_masterBannerForm->windowTitle());
    return true;
}

void MainForm::bannerFinished()
{
    // The banner replaces the document, so unsaved changes are asked about
    // here; Cancel (or a save that did not happen) keeps the wizard open.
    if (!PromptSaveChanges()) {
        m_masterBannerForm->releaseGenerated();
        return;
    }
    const QString error = banner::replaceDocumentWithBanner({m_document, m_journal}, m_masterBannerForm->generated(),
                                                            m_masterBannerForm->backgroundColour());
    m_masterBannerForm->releaseGenerated();
    if (!error.isEmpty()) {
        showError(error);
        return;
    }
    m_projectPath.clear();
    showEditor();
    setCaption(QString());
    EnableDisableControls();
    m_interfaceForm->Status();
    trimWorkingSet();
}

} // namespace tessaly
