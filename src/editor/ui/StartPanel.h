// The start panel that lies over the editor while no document is worked on:
// "What do you want to do?" with its four first steps, the help and About
// buttons, and the recent documents with "Clear list". Every button runs a
// registry command; a recent entry runs "file.openRecent" with its path. An
// entry whose file is gone is shown as missing and cannot be opened.
#pragma once

#include "app/RecentDocuments.h"
#include "editor/ui/CommandActions.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace tessaly {

class CommandRegistry;

class StartPanel : public QWidget {
    Q_OBJECT
public:
    // `trigger` runs a command by id as the window's menus do.
    StartPanel(CommandRegistry& commands, CommandTrigger trigger, QWidget* parent = nullptr);

    // Fills the list (newest first), marking entries whose files are gone.
    void showEntries(const QList<RecentDocument>& entries);
    QListWidget* recentList() const { return m_list; }
    // The path of a list row and whether it is marked missing.
    QString entryPath(int row) const;
    bool entryMissing(int row) const;
    // Opens the entry of `row` as a click does; false when it is missing.
    bool openEntry(int row);

signals:
    // A click on an entry whose file is gone.
    void missingEntryChosen(const QString& path);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* choice(const char* name, const QString& command, QWidget* parent);
    void retranslate();
    // Marks again which files are gone (they may come and go while it runs).
    void refreshMissing();

    CommandRegistry& m_commands;
    CommandTrigger m_trigger;
    QLabel* m_heading;
    QToolButton* m_open;
    QToolButton* m_openProject;
    QToolButton* m_create;
    QToolButton* m_createBanner;
    QToolButton* m_help;
    QToolButton* m_about;
    QLabel* m_recentHeading;
    QListWidget* m_list;
    QToolButton* m_clear;
};

} // namespace tessaly
