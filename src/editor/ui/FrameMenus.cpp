// The frame commands' menus (see the header).
#include "editor/ui/FrameMenus.h"

#include "document/AnimationDocument.h"
#include "editor/PlaybackController.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/ui/CommandActions.h"
#include "editor/ui/OperationDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>

namespace tessaly {

namespace {

// Builds the frame commands' context menus and carries a chosen entry through to the command
// registry. The constructor fills the canvas menu and addToStripMenu extends a menu handed to it;
// apart from the canvas menu's Paste, the entries are made by action(), which records them in
// m_captions so that retranslate() can set their texts again after a language change. A triggered
// entry ends in run(), which stops playback, checks availability, asks for what the command still
// needs and passes any error to report().
QString tr(const char* text)
{
    return QCoreApplication::translate("tessaly::FrameMenus", text);
}

} // namespace

// The window owns both this object and the canvas menu. The registry, the playback controller and
// the dialogs are held by reference, so they must outlive it.
FrameMenus::FrameMenus(CommandRegistry& commands, PlaybackController& playback, OperationDialogs& dialogs,
                       QWidget* window)
    : QObject(window), m_commands(commands), m_playback(playback), m_dialogs(dialogs), m_window(window)
{
    m_canvasMenu = new QMenu(window);
    m_canvasMenu->setObjectName(QStringLiteral("pmCanvas"));
    // The menu's Cut, Copy and Delete act on the selected objects.
    m_canvasMenu->addAction(
        action(CommandId::CutObjects, m_canvasMenu, "menuCanvasCut", QT_TRANSLATE_NOOP("tessaly::FrameMenus", "Cut")));
    m_canvasMenu->addAction(action(CommandId::CopyObjects, m_canvasMenu, "menuCanvasCopy",
                                   QT_TRANSLATE_NOOP("tessaly::FrameMenus", "Copy")));
    // Paste: the vector objects when the clipboard holds them, else a picture.
    QAction* paste = m_canvasMenu->addAction(QString());
    m_canvasPaste = paste;
    paste->setObjectName(QStringLiteral("menuCanvasPaste"));
    // The command is chosen at the click, not when the menu opened: PasteObjects wins while it is
    // available, otherwise run() gets PasteImage and may ask where the picture goes.
    connect(paste, &QAction::triggered, this, [this] {
        run(m_commands.isAvailable(CommandId::PasteObjects) ? CommandId::PasteObjects : CommandId::PasteImage);
    });
    m_canvasMenu->addAction(action(CommandId::CopyEntireImage, m_canvasMenu, "menuCanvasCopyEntire"));
    m_canvasMenu->addAction(
        action(CommandId::MergeAllObjects, m_canvasMenu, "menuCanvasMergeAll",
               QT_TRANSLATE_NOOP("tessaly::FrameMenus", "Convert all vector objects to bitmap")));
    m_canvasMenu->addAction(action(CommandId::DeleteObjects, m_canvasMenu, "menuCanvasDelete",
                                   QT_TRANSLATE_NOOP("tessaly::FrameMenus", "Delete")));
    // Paste stands for two commands and was not made by action(), so its state is set by hand: one
    // of the two being available is enough.
    connect(m_canvasMenu, &QMenu::aboutToShow, this, [this, paste] {
        updateCommandActions(m_commands, m_canvasMenu);
        paste->setEnabled(m_commands.isAvailable(CommandId::PasteObjects)
                          || m_commands.isAvailable(CommandId::PasteImage));
    });
    // A plain QObject has no changeEvent, so the language change is picked up from the window's
    // own events.
    window->installEventFilter(this);
    retranslate();
}

// The raw action pointer stays in m_captions for good, so `parent`, which owns the action, must
// live as long as this object. `caption` is kept as a pointer too and has to be a string literal
// or live as long.
QAction* FrameMenus::action(const QString& id, QObject* parent, const char* objectName, const char* caption)
{
    QAction* item =
        makeCommandAction(m_commands, id, parent, objectName, false, [this](const QString& which) { run(which); });
    m_captions.push_back({item, id, caption});
    return item;
}

bool FrameMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

// An entry with its own text is translated here; one without takes the command's caption, and
// keeps its present text if the registry does not know the id.
void FrameMenus::retranslate()
{
    for (const Caption& caption : m_captions) {
        if (caption.text)
            caption.action->setText(tr(caption.text));
        else if (const Command* command = m_commands.find(caption.id))
            caption.action->setText(CommandRegistry::caption(*command));
    }
    m_canvasPaste->setText(tr("Paste"));
}

// Each call appends a full set of entries, so call it once for a menu.
void FrameMenus::addToStripMenu(QMenu* menu)
{
    menu->addSeparator();
    const struct {
        QString id;
        const char* name;
        const char* caption; // empty: the command's caption
    } entries[] = {
        {CommandId::CutFrame, "menuStripCut", nullptr},
        {CommandId::CopyFrame, "menuStripCopy", nullptr},
        {CommandId::PasteImage, "menuStripPaste", QT_TRANSLATE_NOOP("tessaly::FrameMenus", "Paste")},
        {CommandId::InsertEmptyFrame, "menuStripInsertEmpty", nullptr},
        {CommandId::DuplicateFrame, "menuStripDuplicate", nullptr},
        {CommandId::DeleteFrames, "menuStripDelete", QT_TRANSLATE_NOOP("tessaly::FrameMenus", "Delete")},
        {CommandId::DeleteAllFrames, "menuStripDeleteAll", nullptr},
        {CommandId::DropEveryNthFrame, "menuStripDropEveryNth", nullptr},
    };
    for (const auto& entry : entries)
        menu->addAction(action(entry.id, menu, entry.name, entry.caption));
    // Gives the new entries their texts; the constructor's call came before they existed.
    retranslate();
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateCommandActions(m_commands, menu); });
}

std::unique_ptr<QInputDialog> makeDropEveryNthDialog(QWidget* parent, int frameCount)
{
    auto question = std::make_unique<QInputDialog>(parent);
    question->setObjectName(QStringLiteral("DropEveryNthDialog"));
    question->setInputMode(QInputDialog::IntInput);
    question->setWindowTitle(FrameMenus::tr("Delete every n-th frame"));
    question->setLabelText(FrameMenus::tr("Delete every n-th frame, n:"));
    // The upper end never falls below the lower: 10 frames give 2 to 10, while one frame or none
    // gives 2 to 2.
    question->setIntRange(2, std::max(2, frameCount));
    question->setIntStep(1);
    question->setIntValue(2);
    // The title bar cuts a title the window is too narrow for; its icon and
    // buttons take about a hundred pixels, some window managers more. The
    // dialog's layout sets its minimum from its contents, so the caption
    // above the box carries the width.
    QFont bold = question->font();
    bold.setBold(true);
    // A title 200 pixels wide in bold makes the caption at least 360 wide.
    if (auto* caption = question->findChild<QLabel*>())
        caption->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(question->windowTitle()) + 160);
    return question;
}

// Playback stops even when the command then turns out to be unavailable. Closing a question
// without an answer leaves before anything runs.
void FrameMenus::run(const QString& id)
{
    m_playback.stop();
    if (!m_commands.isAvailable(id))
        return;
    const AnimationDocument& doc = m_commands.context().document;
    QString runId = id;
    CommandInput input;
    if (id == CommandId::PasteImage && !doc.isEmpty()) {
        // Three answers: no value means cancelled, true keeps PasteImage, and false switches to
        // PasteImageIntoFrame. An empty document skips the question.
        const std::optional<bool> asNewFrame = m_dialogs.askPasteAsNewFrame(tr("Image from clipboard"));
        if (!asNewFrame)
            return;
        if (!*asNewFrame)
            runId = CommandId::PasteImageIntoFrame;
    } else if (id == CommandId::DropEveryNthFrame) {
        const std::unique_ptr<QInputDialog> question = makeDropEveryNthDialog(m_window, doc.frameCount());
        if (question->exec() != QDialog::Accepted)
            return;
        input.number = question->intValue();
    }
    report(m_commands.run(runId, input).error);
}

void FrameMenus::report(const QString& error)
{
    if (!error.isEmpty())
        QMessageBox::warning(m_window, tr("Frames"), error);
}

} // namespace tessaly
