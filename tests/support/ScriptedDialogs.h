// Answers the main window's questions and file choosers from a script, and
// records what was asked, so that the file commands run headless.
#pragma once

#include "app/ui/UserDialogs.h"

#include <QDialog>
#include <QStringList>
#include <functional>

namespace tessaly::test {

class ScriptedDialogs : public UserDialogs {
public:
    // Answers to the save question, used in order; Cancel when they run out.
    QList<Answer> answers;
    QStringList prompts;
    // Names the save chooser returns, in order; empty (cancel) when they run out.
    QStringList saveNames;
    int saveRequests = 0;
    QString openName;
    // Runs modal dialogs; without it they are rejected.
    std::function<int(QDialog&)> onDialog;
    int dialogsRun = 0;
    QStringList errors;
    QStringList informations;
    int typedFilterIndex = 0; // the filter entry chooseTypedSaveFile answers with; 0 keeps the caller's

    // Answers to the recovery question (true: Restore), in order; Discard when they run out.
    QList<bool> restoreAnswers;
    QStringList recoveryQuestions;

    bool askRestoreRecovery(QWidget*, const QString& text) override
    {
        recoveryQuestions.append(text);
        return !restoreAnswers.isEmpty() && restoreAnswers.takeFirst();
    }
    Answer askSaveChanges(QWidget*, const QString& text) override
    {
        prompts.append(text);
        return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
    }
    QString chooseSaveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        ++saveRequests;
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }
    QString chooseTypedSaveFile(QWidget*, const QString&, const QString&, int& filterIndex, const QString&) override
    {
        ++saveRequests;
        if (typedFilterIndex > 0)
            filterIndex = typedFilterIndex;
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }
    QString chooseOpenFile(QWidget*, const QString&, const QString&) override { return openName; }
    int runDialog(QDialog& dialog) override
    {
        ++dialogsRun;
        return onDialog ? onDialog(dialog) : int(QDialog::Rejected);
    }
    void showError(QWidget*, const QString& text) override { errors.append(text); }
    void showInformation(QWidget*, const QString& text) override { informations.append(text); }
};

} // namespace tessaly::test
