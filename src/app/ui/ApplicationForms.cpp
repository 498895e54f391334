// The window creation order of start-up.
#include "app/ui/ApplicationForms.h"

#include "app/ui/AboutForm.h"
#include "app/ui/AniProgressForm.h"
#include "app/ui/FCEmbeddedForm1.h"
#include "app/ui/MainForm.h"
#include "editor/ui/ExtDialogsForm.h"
#include "editor/ui/InfoForm.h"
#include "generators/ui/AnimTextForm.h"
#include "generators/ui/ImportVideoForm.h"
#include "generators/ui/TextPositionForm.h"
#include "generators/ui/TransitionForm.h"
#include "import/ui/DragDropForm.h"
#include "output/ui/SaveAsForm.h"

namespace tessaly {

// Creates the main window, then eleven further windows as its children, and finally connects them.
// All windows exist before the first setter runs, so the order of the setters does not depend on
// the order of creation. Only mainForm is an owning pointer; the others are borrowed, and
// destroying the main window deletes them through Qt's parent relation.
ApplicationForms::ApplicationForms() = default;
// Defined here because unique_ptr needs the complete MainForm type to delete it, and the header
// only declares that class.
ApplicationForms::~ApplicationForms() = default;
// A move hands over the main window but merely copies the plain pointers, so the source must not
// be used for its forms afterwards.
ApplicationForms::ApplicationForms(ApplicationForms&&) noexcept = default;
ApplicationForms& ApplicationForms::operator=(ApplicationForms&&) noexcept = default;

ApplicationForms CreateApplicationForms(const QString& userDataFolder, const QString& startupProject)
{
    ApplicationForms forms;
    // Returns the form with its exact type, so creation, recording and assignment fit in one
    // expression. The name is read right after construction, so each form has to set its
    // objectName in its constructor.
    auto record = [&forms](auto* form) {
        forms.creationOrder.append(form->objectName());
        return form;
    };
    forms.mainForm.reset(record(new MainForm(userDataFolder, startupProject)));
    QWidget* owner = forms.mainForm.get();
    forms.dragDropForm = record(new DragDropForm(owner));
    forms.extDialogsForm = record(new ExtDialogsForm(owner));
    forms.infoForm = record(new InfoForm(owner));
    forms.aboutForm = record(new AboutForm(owner));
    forms.transitionForm = record(new TransitionForm(owner));
    forms.aniProgressForm = record(new AniProgressForm(owner));
    forms.animTextForm = record(new AnimTextForm(owner));
    forms.textPositionForm = record(new TextPositionForm(owner));
    forms.importVideoForm = record(new ImportVideoForm(owner));
    forms.fcEmbeddedForm1 = record(new FCEmbeddedForm1(owner));
    forms.saveAsForm = record(new SaveAsForm(owner));
    // This also installs the cancel callback, through which Escape in the progress window reaches
    // the main window's loader.
    forms.mainForm->setProgressForm(forms.aniProgressForm);
    forms.mainForm->setSaveAsForm(forms.saveAsForm);
    forms.mainForm->setTransitionForm(forms.transitionForm);
    forms.mainForm->setAnimTextForm(forms.animTextForm);
    // The position window goes to the animated text window, not to the main window.
    forms.animTextForm->setTextPositionForm(forms.textPositionForm);
    forms.mainForm->setInfoForm(forms.infoForm);
    forms.mainForm->setDragDropForm(forms.dragDropForm);
    forms.mainForm->setImportVideoForm(forms.importVideoForm);
    // infoForm is handed over a second time, here as the question window of the operation dialogs,
    // so both uses share one instance.
    forms.mainForm->setOperationForms(forms.extDialogsForm, forms.infoForm);
    forms.mainForm->setAboutForm(forms.aboutForm);
    return forms;
}

} // namespace tessaly
