// The strip's and the canvas's clipboard menus: availability is asked of the
// registry as a menu opens, and the entries run their commands.
#include "editor/FrameClipboard.h"
#include "editor/ui/FrameMenus.h"
#include "editor/ui/InterfaceForm.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Looks through the menu's own entries, not those of submenus, and returns null when no object
// name matches. Names are used because the visible text is checked separately.
QAction* entry(const QMenu* menu, const char* name)
{
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String(name))
            return action;
    return nullptr;
}

} // namespace

TEST(FrameMenus, EntriesFollowTheDocumentAndTheClipboardWhenTheMenuOpens)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    test::fillDocument(doc, 3, 20, 10);
    InterfaceForm form(doc, journal);
    QMenu* strip = form.frameMenu();
    QAction* paste = entry(strip, "menuStripPaste");
    QAction* duplicate = entry(strip, "menuStripDuplicate");
    QAction* insertEmpty = entry(strip, "menuStripInsertEmpty");
    ASSERT_TRUE(paste && duplicate && insertEmpty);
    EXPECT_EQ(duplicate->text(), QStringLiteral("Duplicate"));
    EXPECT_EQ(insertEmpty->text(), QStringLiteral("Insert empty frame"));

    // The clipboard is shared by the whole process, so an earlier test may have left a picture in
    // it. Storing an empty object list replaces that content.
    frameClipboard().setVectorObjects({});
    // Sending the signal by hand refreshes the entries as opening would, without showing a menu
    // that waits for input.
    emit strip->aboutToShow();
    EXPECT_FALSE(paste->isEnabled()) << "the clipboard holds no picture";
    EXPECT_TRUE(duplicate->isEnabled());

    entry(strip, "menuStripCopy")->trigger();
    emit strip->aboutToShow();
    EXPECT_TRUE(paste->isEnabled());

    duplicate->trigger();
    // Each command adds one frame: 3 become 4 with the duplicate and 5 with the empty frame.
    EXPECT_EQ(doc.frameCount(), 4);
    insertEmpty->trigger();
    EXPECT_EQ(doc.frameCount(), 5);
    entry(strip, "menuStripDeleteAll")->trigger();
    EXPECT_TRUE(doc.isEmpty());
    emit strip->aboutToShow();
    EXPECT_FALSE(duplicate->isEnabled());

    // Paste is left out of the loop below because the clipboard still holds the frame copied
    // earlier, even though the document is now empty.
    QMenu* canvas = form.frameMenus().canvasMenu();
    emit canvas->aboutToShow();
    for (const QAction* action : canvas->actions())
        if (!action->isSeparator() && action->objectName() != QLatin1String("menuCanvasPaste"))
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
}
