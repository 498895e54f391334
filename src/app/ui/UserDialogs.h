// The questions and file choosers the main window's commands put to the
// user, behind one interface so that a headless test can answer them.
#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace tessaly {

class UserDialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~UserDialogs() = default;

    // Yes / No / Cancel; closing the box is Cancel.
    virtual Answer askSaveChanges(QWidget* parent, const QString& text);
    // Restore / Discard about the copy an unclean end left; true is Restore.
    // Closing the box restores: work goes only on an explicit Discard.
    virtual bool askRestoreRecovery(QWidget* parent, const QString& text);
    // An empty result means the user cancelled. `defaultSuffix` is added to a
    // name typed without one.
    virtual QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                                   const QString& defaultSuffix, const QString& suggested);
    // The same with the filter entry the user chose (1-based), which picks
    // the type of the file; `filterIndex` gives the entry shown first.
    virtual QString chooseTypedSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                                        int& filterIndex, const QString& folder);
    virtual QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& filter);
    // Runs a modal dialog; returns its result code.
    virtual int runDialog(QDialog& dialog);
    virtual void showError(QWidget* parent, const QString& text);
    // A message that needs only an OK ("Finished!").
    virtual void showInformation(QWidget* parent, const QString& text);
};

} // namespace tessaly
