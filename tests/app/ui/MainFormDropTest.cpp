// Drops on the main window as the file manager and other applications make
// them: a text/uri-list on an animation with frames opens the drag-and-drop
// dialog and appends its frames; picture data from another application
// starts an empty animation. A picture dropped on four frames comes in as
// the fifth, fitted to the canvas, as one step; "Open as new animation"
// replaces the animation and Undo brings it back whole.
#include "app/ui/MainForm.h"
#include "import/ui/DragDropForm.h"
#include "support/DocumentFixture.h"
#include "support/DragDropScript.h"
#include "support/PlainGif.h"
#include "support/ScriptedDialogs.h"
#include "support/WaitUntil.h"
#include "undo/UndoJournal.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Sends the enter and drop events the window gets from a real drag.
bool dropOn(MainForm& form, QMimeData& data)
{
    const QPoint at = form.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
    return drop.isAccepted();
}

} // namespace

TEST(MainFormDrop, AUriListOnAnAnimationGoesThroughTheDragAndDropDialog)
{
    QTemporaryDir dir;
    MainForm form(dir.path());
    auto owned = std::make_unique<test::ScriptedDialogs>();
    test::ScriptedDialogs* dialogs = owned.get();
    form.setUserDialogs(std::move(owned));
    form.resize(800, 600);
    form.show();
    test::fillDocument(form.document(), 3, 20, 10);
    form.document().setCanvasSize(20, 10);

    const QString gif = test::writePlainGif(dir.filePath(QStringLiteral("four frames.gif")), 4, 20, 10);
    QMimeData files;
    files.setData(QStringLiteral("text/uri-list"),
                  QUrl::fromLocalFile(gif).toEncoded() + "\r\n" + QByteArray("file:///nowhere/notes.txt\r\n"));
    QStringList shown;
    dialogs->onDialog = [&](QDialog& dialog) {
        shown.append(dialog.objectName());
        return test::loadAndAcceptDrop(dialog);
    };
    ASSERT_TRUE(dropOn(form, files));
    // The dialog opens once the drop has ended.
    ASSERT_TRUE(test::waitUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QStringList{QStringLiteral("DragDropForm")});
    ASSERT_EQ(form.document().frameCount(), 7);
    ASSERT_EQ(form.undoJournal().UndoList().size(), 1u);
    EXPECT_EQ(form.undoJournal().UndoList().back()->Operation, UndoOp::Insert);
    EXPECT_EQ(form.undoJournal().UndoList().back()->UndoCountForOneTime, 4);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();

    // Picture data from another application, on an empty animation.
    form.document().clearDocument();
    form.document().flags() = DocumentFlags{};
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    QMimeData image;
    image.setImageData(picture);
    ASSERT_TRUE(dropOn(form, image));
    ASSERT_TRUE(test::waitUntil([&] { return form.document().frameCount() == 1; }));
    EXPECT_EQ(form.document().picture(0).size(), QSize(16, 12));
    EXPECT_EQ(form.document().picture(0).pixelColor(3, 3), QColor(Qt::magenta));
    EXPECT_EQ(shown.size(), 1) << "no dialog over an empty animation";
}

TEST(MainFormDrop, APictureIsAppendedFittedAndOpenAsNewIsUndoneWhole)
{
    QTemporaryDir dir;
    MainForm form(dir.path());
    auto owned = std::make_unique<test::ScriptedDialogs>();
    test::ScriptedDialogs* dialogs = owned.get();
    form.setUserDialogs(std::move(owned));
    form.resize(800, 600);
    form.show();
    test::fillDocument(form.document(), 4, 20, 10);
    form.document().setCanvasSize(20, 10);
    bool asNew = false;
    int shown = 0;
    dialogs->onDialog = [&](QDialog& dialog) {
        ++shown;
        if (auto* drop = qobject_cast<DragDropForm*>(&dialog))
            drop->setOpenAsNew(asNew);
        return test::loadAndAcceptDrop(dialog);
    };
    auto uriList = [](const QString& path) {
        auto data = std::make_unique<QMimeData>();
        data->setData(QStringLiteral("text/uri-list"), QUrl::fromLocalFile(path).toEncoded() + "\r\n");
        return data;
    };

    // A square picture on a wide canvas: scaled into it, centred, with a border.
    QImage square(10, 10, QImage::Format_RGB32);
    square.fill(Qt::blue);
    const QString png = dir.filePath(QStringLiteral("square.png"));
    ASSERT_TRUE(square.save(png));
    ASSERT_TRUE(dropOn(form, *uriList(png)));
    ASSERT_TRUE(test::waitUntil([&] { return shown == 1 && form.document().frameCount() == 5; }));
    const QImage added = form.document().picture(4);
    EXPECT_EQ(added.size(), QSize(20, 10));
    EXPECT_EQ(added.pixelColor(10, 5), QColor(Qt::blue));
    EXPECT_NE(added.pixelColor(1, 5), QColor(Qt::blue)) << "a border left and right";
    EXPECT_EQ(test::frameOrder(form.document()).mid(0, 4), (QList<int>{0, 1, 2, 3}));
    ASSERT_EQ(form.undoJournal().UndoList().size(), 1u);
    EXPECT_EQ(form.undoJournal().UndoList().back()->Operation, UndoOp::Insert);
    EXPECT_EQ(form.undoJournal().UndoList().back()->fidx, 4);
    EXPECT_EQ(form.undoJournal().UndoList().back()->UndoCountForOneTime, 1);

    // A GIF opened as a new animation in place of those five frames.
    QList<QImage> before;
    for (int i = 0; i < form.document().frameCount(); ++i)
        before.append(form.document().picture(i));
    const QString gif = test::writePlainGif(dir.filePath(QStringLiteral("three.gif")), 3, 12, 8);
    asNew = true;
    ASSERT_TRUE(dropOn(form, *uriList(gif)));
    ASSERT_TRUE(test::waitUntil([&] { return shown == 2 && form.document().frameCount() == 3; }));
    EXPECT_EQ(form.document().picture(0).size(), QSize(12, 8));
    ASSERT_EQ(form.undoJournal().UndoList().size(), 2u);
    EXPECT_EQ(form.undoJournal().UndoList().back()->Operation, UndoOp::OpenAsNew);
    EXPECT_EQ(form.undoJournal().UndoList().back()->UndoCountForOneTime, 5);

    ASSERT_TRUE(form.btnUndoClick());
    ASSERT_EQ(form.document().frameCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form.document().picture(i), before[i]) << "frame " << i;
    EXPECT_EQ(test::frameOrder(form.document()).mid(0, 4), (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

TEST(MainFormDrop, FilesThatCannotBeReadAreNamedAndTheOthersStillLoad)
{
    QTemporaryDir dir;
    MainForm form(dir.path());
    auto owned = std::make_unique<test::ScriptedDialogs>();
    test::ScriptedDialogs* dialogs = owned.get();
    form.setUserDialogs(std::move(owned));
    form.resize(800, 600);
    form.show();
    dialogs->onDialog = [](QDialog& dialog) { return test::loadAndAcceptDrop(dialog); };
    auto uriList = [](const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    };
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    const QString broken = dir.filePath(QStringLiteral("broken.gif"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("GIF89a and then nothing");
    }
    const QString two = test::writePlainGif(dir.filePath(QStringLiteral("two.gif")), 2, 20, 10);
    const QString three = test::writePlainGif(dir.filePath(QStringLiteral("three.gif")), 3, 20, 10);

    // Nothing in the drag can be read: no copy cursor.
    {
        const auto data = uriList({notes, dir.path()});
        QDragEnterEvent enter(form.rect().center(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &enter);
        EXPECT_FALSE(enter.isAccepted());
    }

    // On an empty animation a bad file does not stop the ones after it.
    ASSERT_TRUE(dropOn(form, *uriList({two, broken, notes, three})));
    ASSERT_TRUE(test::waitUntil([&] { return !dialogs->errors.isEmpty(); }));
    EXPECT_EQ(form.document().frameCount(), 5);
    ASSERT_EQ(dialogs->errors.size(), 1) << dialogs->errors.join('\n').toStdString();
    EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("broken.gif"))) << dialogs->errors[0].toStdString();
    EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("notes.txt"))) << dialogs->errors[0].toStdString();
    EXPECT_FALSE(dialogs->errors[0].contains(QStringLiteral("three.gif"))) << dialogs->errors[0].toStdString();

    // On an animation with frames the dialog adds what it read, and the
    // file of another kind is named too.
    dialogs->errors.clear();
    ASSERT_TRUE(dropOn(form, *uriList({notes, two})));
    ASSERT_TRUE(test::waitUntil([&] { return form.document().frameCount() == 7; }));
    ASSERT_TRUE(test::waitUntil([&] { return !dialogs->errors.isEmpty(); }));
    EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("notes.txt"))) << dialogs->errors[0].toStdString();
}
