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

// Looks up menu entries by object name and plays the opening of a menu by emitting aboutToShow, so
// no popup has to appear on the screen. The lookup covers the menu's own actions, not those of its
// submenus, and gives null when no name matches. Entries are triggered directly, and the
// document's frame count shows that their commands ran.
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
    QAction* dublicate = entry(strip, "menuStripDublicate");
    ASSERT_TRUE(paste && dublicate);
    EXPECT_EQ(dublicate->text(), QStringLiteral("Dublicate"));

    // The clipboard is reached through a free function and not owned by this test, so a picture
    // left in it earlier has to be replaced first.
    frameClipboard().setVectorObjects({});
    emit strip->aboutToShow();
    EXPECT_FALSE(paste->isEnabled()) << "the clipboard holds no picture";
    EXPECT_TRUE(dublicate->isEnabled());

    entry(strip, "menuStripCopy")->trigger();
    emit strip->aboutToShow();
    EXPECT_TRUE(paste->isEnabled());

    dublicate->trigger();
    EXPECT_EQ(doc.frameCount(), 4);
    entry(strip, "menuStripDeleteAll")->trigger();
    EXPECT_TRUE(doc.isEmpty());
    emit strip->aboutToShow();
    EXPECT_FALSE(dublicate->isEnabled());

    QMenu* canvas = form.frameMenus().canvasMenu();
    emit canvas->aboutToShow();
    // Paste is left out because it depends on the clipboard, which still holds the frame copied
    // above, and not on the empty document alone.
    for (const QAction* action : canvas->actions())
        if (!action->isSeparator() && action->objectName() != QLatin1String("menuCanvasPaste"))
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
}
