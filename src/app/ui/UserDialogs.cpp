// UserDialogs: the standard boxes and file dialogs.
#include "app/ui/UserDialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tessaly {

// Asks the user through message boxes and file dialogs and turns the outcome into a plain value
// for the caller. Most calls block until the user has answered, and leaving a file dialog without
// a choice gives an empty path. showError() is the exception: it opens its box and returns at
// once. Nothing is remembered between calls.
UserDialogs::Answer UserDialogs::askSaveChanges(QWidget* parent, const QString& text)
{
    const auto button = QMessageBox::question(parent, QObject::tr("Lumatrix Tessaly"), text,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    switch (button) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Escape or closing the box counts as its Cancel button, so both arrive here.
    default: return Answer::Cancel;
    }
}

bool UserDialogs::askRestoreRecovery(QWidget* parent, const QString& text)
{
    // Test seam for runs of the real program, as TESSALY_EVENT_LOG is:
    // "restore" or "discard" answers without showing the box.
    const QString scripted = qEnvironmentVariable("TESSALY_TEST_RECOVERY_ANSWER");
    // Any value except "discard" restores, not just "restore".
    if (!scripted.isEmpty())
        return scripted != QLatin1String("discard");
    QMessageBox box(QMessageBox::Question, QObject::tr("Lumatrix Tessaly"), text, QMessageBox::NoButton, parent);
    QPushButton* restore =
        box.addButton(QCoreApplication::translate("tessaly::UserDialogs", "Restore"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QCoreApplication::translate("tessaly::UserDialogs", "Discard"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    // Closing the box with Escape must not throw the recovered work away, so it counts as Restore.
    box.setEscapeButton(restore);
    box.exec();
    // Only a click on Discard gives false.
    return box.clickedButton() != discard;
}

QString UserDialogs::chooseSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                                    const QString& defaultSuffix, const QString& suggested)
{
    QFileDialog dialog(parent, caption, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the typed name has no suffix: "clip" with "gif" becomes "clip.gif".
    dialog.setDefaultSuffix(defaultSuffix);
    if (!suggested.isEmpty())
        dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString UserDialogs::chooseTypedSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                                         int& filterIndex, const QString& folder)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = filter.split(QStringLiteral(";;"));
    // filterIndex counts from 1: with two filters, 2 selects filters[1]. A value out of range
    // leaves the dialog's own initial filter.
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Converted back to counting from 1; a filter not found in the list gives -1 + 1 = 0. After a
    // cancel the caller's value is unchanged.
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().constFirst();
}

QString UserDialogs::chooseOpenFile(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

int UserDialogs::runDialog(QDialog& dialog)
{
    return dialog.exec();
}

void UserDialogs::showError(QWidget* parent, const QString& text)
{
    // Not exec(): the event loop keeps serving the command channel meanwhile.
    auto* box = new QMessageBox(QMessageBox::Warning, QObject::tr("Lumatrix Tessaly"), text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("ErrorMessage"));
    // The box outlives this call and no pointer to it is kept, so it deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void UserDialogs::showInformation(QWidget* parent, const QString& text)
{
    // Unlike showError(), this waits until the box is closed.
    QMessageBox::information(parent, QObject::tr("Lumatrix Tessaly"), text);
}

} // namespace tessaly
