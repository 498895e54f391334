// The settings files as the main window uses them: what it reads at its first
// show (options, the recent list cleaned of files that are gone) and what it
// writes when a setting changes and at close. Every problem with a file is
// logged and ends in the defaults; none stops the editor.
#pragma once

#include "app/SettingsFiles.h"

#include <QString>

namespace tessaly {

class RecentDocuments;

class SettingsSession {
public:
    // `folder` is the per-user folder (with or without its trailing "/").
    explicit SettingsSession(QString folder);

    QString optionsFile() const;
    QString paramsFile() const;
    QString recentFile() const;

    // The options, logged problems included. `documentsFolder` is the
    // first-run folder of the open dialog.
    AppOptions readOptions(const QString& documentsFolder) const;
    // Loads the stored list after the entries already there: lines that are
    // not full paths and files that no longer exist are dropped, the rest
    // kept in file order up to the list's size; the cleaned list is written
    // back when it differs from the file.
    void loadRecent(RecentDocuments& recent) const;

    // Each returns the system's reason when the file could not be written
    // (also logged); empty on success.
    QString saveOptions(const AppOptions& options) const;
    QString saveRecent(const RecentDocuments& recent) const;
    QString saveParams(const QString& version) const;
    // "Clear list": the list is emptied and its file removed.
    QString clearRecent(RecentDocuments& recent) const;

    // The documents folder of this user with a trailing "/".
    static QString defaultDocumentsFolder();

private:
    QString file(const char* name) const;
    QString logged(const QString& what, const QString& error) const;

    QString m_folder;
};

} // namespace tessaly
