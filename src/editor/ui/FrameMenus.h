// The frame commands' menus: the entries the frame strip's context menu adds
// and the canvas's context menu. Every entry is a registry command action;
// each menu asks the registry which entries are available as it opens.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QInputDialog;
class QMenu;
class QWidget;

namespace tessaly {

class CommandRegistry;
class OperationDialogs;
class PlaybackController;

// The question "Delete every n-th frame" asks (n from 2 to `frameCount`),
// wide enough that the window's title bar shows its whole title.
std::unique_ptr<QInputDialog> makeDropEveryNthDialog(QWidget* parent, int frameCount);

class FrameMenus : public QObject {
    Q_OBJECT

public:
    FrameMenus(CommandRegistry& commands, PlaybackController& playback, OperationDialogs& dialogs,
               QWidget* window);

    // Adds the clipboard and delete entries to the strip's menu.
    void addToStripMenu(QMenu* menu);
    QMenu* canvasMenu() const { return m_canvasMenu; }

    // Runs a command as a menu entry does: playback stops first, a paste
    // into a document with frames asks where the picture goes, and an error
    // is shown to the user.
    void run(const QString& id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `caption`: English text in the "tessaly::FrameMenus" context; nullptr
    // keeps the command's own caption.
    QAction* action(const QString& id, QObject* parent, const char* objectName, const char* caption = nullptr);
    void report(const QString& error);
    void retranslate();

    CommandRegistry& m_commands;
    PlaybackController& m_playback;
    OperationDialogs& m_dialogs;
    QWidget* m_window;
    QMenu* m_canvasMenu;
    struct Caption {
        QAction* action;
        QString id;
        const char* text;
    };
    std::vector<Caption> m_captions;
    QAction* m_canvasPaste = nullptr;
};

} // namespace tessaly
