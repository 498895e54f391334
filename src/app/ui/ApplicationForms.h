// Creates the application's windows in their fixed order. The main window
// comes first and owns the others, so every form lives exactly as long as
// the main window. The order is recorded so that it can be checked.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace tessaly {

class AboutForm;
class AniProgressForm;
class AnimTextForm;
class DragDropForm;
class ExtDialogsForm;
class FCEmbeddedForm1;
class ImportVideoForm;
class InfoForm;
class MainForm;
class SaveAsForm;
class TextPositionForm;
class TransitionForm;

struct ApplicationForms {
    std::unique_ptr<MainForm> mainForm;
    DragDropForm* dragDropForm = nullptr;
    ExtDialogsForm* extDialogsForm = nullptr;
    InfoForm* infoForm = nullptr;
    AboutForm* aboutForm = nullptr;
    TransitionForm* transitionForm = nullptr;
    AniProgressForm* aniProgressForm = nullptr;
    AnimTextForm* animTextForm = nullptr;
    TextPositionForm* textPositionForm = nullptr;
    ImportVideoForm* importVideoForm = nullptr;
    FCEmbeddedForm1* fcEmbeddedForm1 = nullptr;
    SaveAsForm* saveAsForm = nullptr;

    // objectName of every form in the order it was created.
    QStringList creationOrder;

    ApplicationForms();
    ~ApplicationForms();
    ApplicationForms(ApplicationForms&&) noexcept;
    ApplicationForms& operator=(ApplicationForms&&) noexcept;
};

ApplicationForms CreateApplicationForms(const QString& userDataFolder, const QString& startupProject);

} // namespace tessaly
