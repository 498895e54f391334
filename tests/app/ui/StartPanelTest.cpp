// The start panel and the settings files as the main window uses them:
// options and the recent list survive a restart, a damaged options file
// starts with the defaults and a log line, recent entries open through the
// registry (a missing one does not), when the panel shows, and the title
// bar's "Menu" item and tabs. With TESSALY_SCREENSHOT_DIR set
// (scripts/screenshots.sh) the panel is saved as start-panel.png.
#include "app/InterfaceLanguage.h"
#include "app/SettingsFiles.h"
#include "app/ui/MainForm.h"
#include "editor/commands/CommandIds.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/OptionsPage.h"
#include "editor/ui/StartPanel.h"
#include "support/FileContents.h"
#include "support/PlainGif.h"
#include "support/ScriptedDialogs.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::contents;
using tessaly::test::put;
using tessaly::test::ScriptedDialogs;
using tessaly::test::waitUntil;
using tessaly::test::writePlainGif;

namespace {

// A window that keeps its settings, as the editor a user starts does. The
// language it switches to is put back for the tests that follow.
struct SettingsWindow {
    // Takes the settings folder. The scripted dialogs go in before keepSettings and show, so a
    // question asked while the window starts already reaches the script and cannot block the test.
    explicit SettingsWindow(const QString& folder)
        : form(folder)
    {
        auto scripted = std::make_unique<ScriptedDialogs>();
        // The pointer is taken before the move, since the form owns the object afterwards. It is
        // for looking only: the test must not delete it.
        dialogs = scripted.get();
        form.setUserDialogs(std::move(scripted));
        form.keepSettings();
        form.resize(1200, 800);
        form.show();
    }
    // A destructor's body runs before the members are destroyed, so the language goes back to
    // English while the form still exists.
    ~SettingsWindow() { SetInterfaceLanguage(InterfaceLanguage::English); }

    MainForm form;
    ScriptedDialogs* dialogs = nullptr;
};

// Literal bytes, NULs included.
template <size_t N>
QByteArray raw(const char (&text)[N])
{
    // N counts the NUL that ends the literal, so one is taken off; passing the length keeps the
    // NULs inside. For example, raw("a\0b") has N = 4 and gives 3 bytes.
    return QByteArray(text, qsizetype(N - 1));
}

// The paths in row order, top to bottom, so comparing the result checks the order of the entries
// as well as their presence.
QStringList listedPaths(const StartPanel& panel)
{
    QStringList paths;
    for (int row = 0; row < panel.recentList()->count(); ++row)
        paths.append(panel.entryPath(row));
    return paths;
}

} // namespace

// Two windows use the same folder one after the other. The first lives in an inner block, so it is
// closed and destroyed before the second reads what it left on disk.
TEST(StartPanel, OptionsSurviveARestart)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("user");
    const QString a = writePlainGif(dir.filePath("a.gif"), 2, 8, 8);
    const QString b = writePlainGif(dir.filePath("b.gif"), 1, 8, 8);
    const QString gone = writePlainGif(dir.filePath("gone.gif"), 1, 8, 8);
    {
        SettingsWindow first(folder);
        // No options file: the first run is in Russian.
        ASSERT_TRUE(waitUntil([] { return CurrentInterfaceLanguage() == InterfaceLanguage::Russian; }));
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(kParamsFileName)));

        auto* language = first.form.findChild<QComboBox*>("cmbLanguage");
        ASSERT_NE(language, nullptr);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user. The signal is therefore emitted by hand on the next line.
        language->setCurrentIndex(int(InterfaceLanguage::English));
        emit language->activated(int(InterfaceLanguage::English));
        ASSERT_EQ(CurrentInterfaceLanguage(), InterfaceLanguage::English);
        // The click toggles the box. Hints are on by default, so one click turns them off and the
        // file must then hold Hints=0.
        first.form.findChild<QCheckBox*>("chkEnableHints")->click();
        ASSERT_FALSE(first.form.interfaceForm()->optionsPage()->hintsEnabled());
        // Written when changed, not only at close.
        EXPECT_TRUE(contents(QDir(folder).filePath(kOptionsFileName)).contains("Hints=0"));

        // Opened in the order gone, a, b, the files are listed the other way round, because each
        // newly opened one goes on top.
        for (const QString& path : {gone, a, b})
            first.form.openFile(path, ProjectOpenVariant::Menu);
        EXPECT_EQ(listedPaths(*first.form.startPanel()), QStringList({b, a, gone}));
        EXPECT_TRUE(first.form.close());
    }
    // Deleted only after the first window has closed, so the entry was valid while that window ran
    // and it is the second start that finds the file gone.
    ASSERT_TRUE(QFile::remove(gone));

    SettingsWindow second(folder);
    // Exactly two entries means that the list has been read and the gone file dropped: before
    // reading there are none, and with the gone file there would be three.
    ASSERT_TRUE(waitUntil([&] { return second.form.recentDocuments().entries().size() == 2; }));
    EXPECT_EQ(CurrentInterfaceLanguage(), InterfaceLanguage::English);
    EXPECT_EQ(second.form.findChild<QComboBox*>("cmbLanguage")->currentIndex(), int(InterfaceLanguage::English));
    EXPECT_FALSE(second.form.interfaceForm()->optionsPage()->hintsEnabled());
    EXPECT_EQ(listedPaths(*second.form.startPanel()), QStringList({b, a})) << "newest first; the gone file dropped";
    // The file on disk is rewritten too, not just the list in memory: one path to a line, newest
    // first, with a line end after the last.
    EXPECT_EQ(contents(QDir(folder).filePath(kRecentFileName)), (b + '\n' + a + '\n').toUtf8());
    EXPECT_TRUE(second.form.startPanelVisible());
}

TEST(StartPanel, DamagedOptionsFileStartsWithDefaultsAndALogLine)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("events.log");
    const QString folder = dir.filePath("user");
    QDir().mkpath(folder);
    // Readable settings stand before the binary bytes. Both differ from the defaults (Russian,
    // hints on), so a reader that kept the good lines and ignored the rest would fail the checks
    // below.
    put(QDir(folder).filePath(kOptionsFileName), raw("[Options]\nLanguage=1\nHints=0\n\0\0\xff\xfe"));
    // The \a is the bell control character inside the path, not a line break.
    put(QDir(folder).filePath(kRecentFileName), "/no/line\abreak.gif\n");
    // Set before the window is built, so that messages from its start reach this file. The
    // variable belongs to the whole process and has to be cleared again for later tests.
    qputenv("TESSALY_EVENT_LOG", QFile::encodeName(log));
    {
        SettingsWindow window(folder);
        EXPECT_TRUE(waitUntil([&] { return contents(log).contains("ready"); }));
        qunsetenv("TESSALY_EVENT_LOG");
        const QByteArray lines = contents(log);
        EXPECT_TRUE(lines.contains("settings: the options file holds binary data")) << lines.toStdString();
        EXPECT_TRUE(lines.contains("recent-documents file")) << lines.toStdString();
        EXPECT_EQ(CurrentInterfaceLanguage(), InterfaceLanguage::Russian) << "the default, not the damaged file's 1";
        const AppOptions now = window.form.currentOptions();
        EXPECT_TRUE(now.hints);
        EXPECT_FALSE(now.autoUpdate);
        EXPECT_EQ(now.autoUpdateIndex, 1);
        EXPECT_EQ(now.openDialogView, 4);
        EXPECT_TRUE(window.form.recentDocuments().entries().isEmpty());
    }
    qunsetenv("TESSALY_EVENT_LOG");
}

TEST(StartPanel, RecentEntriesOpenThroughTheRegistryAndMissingOnesDoNot)
{
    QTemporaryDir dir;
    // keepSettings is not called here, so the recent list comes just from the files this test
    // opens.
    MainForm form(dir.filePath("user"));
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs& dialogs = *scripted;
    form.setUserDialogs(std::move(scripted));
    form.show();
    const QString a = writePlainGif(dir.filePath("a.gif"), 3, 8, 8);
    const QString b = writePlainGif(dir.filePath("b.gif"), 2, 8, 8);
    form.openFile(a, ProjectOpenVariant::Menu);
    form.openFile(b, ProjectOpenVariant::Menu);
    StartPanel& panel = *form.startPanel();
    ASSERT_EQ(listedPaths(panel), QStringList({b, a}));

    // A document with undo steps asks first; Cancel keeps everything.
    ASSERT_TRUE(form.commands().run(CommandId::DeleteFrames).ran());
    // b.gif has two frames, so one is left after the command. That count tells the edited document
    // from a.gif with its three frames.
    ASSERT_EQ(form.document().frameCount(), 1);
    // Row 1 is a.gif, as b.gif was opened last and stands in row 0.
    panel.openEntry(1);
    EXPECT_EQ(dialogs.prompts.size(), 1);
    EXPECT_EQ(form.document().frameCount(), 1);

    // No lets the open go on without saving. The frame count becomes 3, that of a.gif, and the
    // undo steps of the old document are gone.
    dialogs.answers = {UserDialogs::Answer::No};
    EXPECT_TRUE(panel.openEntry(1));
    EXPECT_EQ(form.document().frameCount(), 3);
    EXPECT_FALSE(form.undoJournal().canUndo());
    EXPECT_EQ(listedPaths(panel), QStringList({a, b})) << "the opened entry moves to the top";

    // After the reordering b.gif is in row 1, so the checks below use the same row number for a
    // different file.
    ASSERT_TRUE(QFile::remove(b));
    // The file vanished after the panel last listed it, so the entries are shown afresh before the
    // missing mark is checked.
    panel.showEntries(form.recentDocuments().entries());
    EXPECT_TRUE(panel.entryMissing(1));
    EXPECT_TRUE(panel.recentList()->item(1)->text().contains("missing"));
    EXPECT_FALSE(panel.openEntry(1));
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(form.document().frameCount(), 3) << "nothing was opened";
    EXPECT_EQ(listedPaths(panel), QStringList({a, b})) << "kept, marked missing";

    // The button must empty both the form's list of documents and the rows that the panel shows.
    panel.findChild<QToolButton*>("bsbtnClearRecent")->click();
    EXPECT_TRUE(form.recentDocuments().entries().isEmpty());
    EXPECT_EQ(panel.recentList()->count(), 0);
    EXPECT_TRUE(form.close());
}

TEST(StartPanel, ShowsWithoutADocumentAndMenuToggles)
{
    QTemporaryDir dir;
    MainForm form(dir.filePath("user"));
    form.setUserDialogs(std::make_unique<ScriptedDialogs>());
    form.show();
    EXPECT_TRUE(form.startPanelVisible());
    QAction* menu = form.action("tbItemMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isChecked());
    EXPECT_TRUE(form.startPanel()->findChild<QToolButton*>("bsbtnCreateBanner")->isEnabled())
        << "the banner master runs from the panel";
    EXPECT_TRUE(form.startPanel()->findChild<QToolButton*>("bsbtnOpen")->isEnabled());

    form.openFile(writePlainGif(dir.filePath("a.gif"), 2, 8, 8), ProjectOpenVariant::Menu);
    EXPECT_FALSE(form.startPanelVisible()) << "a loaded document hides it";
    EXPECT_FALSE(menu->isChecked());
    // The same action works both ways: the first trigger brings the panel back over the loaded
    // document, the second hides it.
    menu->trigger();
    EXPECT_TRUE(form.startPanelVisible());
    menu->trigger();
    EXPECT_FALSE(form.startPanelVisible());

    // The tabs switch the editor's tool-bar pages.
    form.action("tbItemTab2")->trigger();
    EXPECT_EQ(form.interfaceForm()->toolBarPage(), int(InterfaceForm::InformationToolBarPage));
    EXPECT_TRUE(form.interfaceForm()->informationText()->text().contains("a.gif"));
    form.action("tbItemTab1")->trigger();
    EXPECT_EQ(form.interfaceForm()->toolBarPage(), int(InterfaceForm::MainToolBarPage));
    // A tab chosen over the panel leaves it for the editor.
    for (const char* tab : {"tbItemTab1", "tbItemTab2"}) {
        // Each round starts with the panel hidden, so this trigger shows it. In the first round
        // the main tool-bar page is already current, which checks that choosing a tab leaves the
        // panel even when the page does not change.
        menu->trigger();
        ASSERT_TRUE(form.startPanelVisible());
        form.action(tab)->trigger();
        EXPECT_FALSE(form.startPanelVisible()) << tab;
        EXPECT_FALSE(menu->isChecked()) << tab;
    }

    // Deleting every frame ends the document: the panel is back.
    ASSERT_TRUE(form.commands().run(CommandId::DeleteAllFrames).ran());
    // The command ran directly through the registry, so the test asks for the refresh itself
    // before it looks at the panel.
    form.EnableDisableControls();
    EXPECT_TRUE(form.startPanelVisible());
    EXPECT_TRUE(form.close());
}

TEST(StartPanelScreenshot, RendersThePanel)
{
    const QByteArray shots = qgetenv("TESSALY_SCREENSHOT_DIR");
    // GTEST_SKIP returns from the test, so no window is made when no folder is set.
    if (shots.isEmpty())
        GTEST_SKIP() << "only under scripts/screenshots.sh";
    QTemporaryDir dir;
    MainForm form(dir.filePath("user"));
    form.setUserDialogs(std::make_unique<ScriptedDialogs>());
    // The entries are listed but not opened, so a few bytes are enough; the files have to exist or
    // they would count as missing.
    for (const char* name : {"banner.gif", "logo.gif", "intro.tsproj"})
        put(dir.filePath(name), "GIF89a");
    // Added in reverse, since the newest goes on top: the picture shows banner.gif, logo.gif,
    // intro.tsproj from the top down.
    for (const char* name : {"intro.tsproj", "logo.gif", "banner.gif"})
        form.recentDocuments().AddRecentDocuments(dir.filePath(name));
    // The entries were added straight to the list of documents, so they are handed to the panel
    // before the picture is taken.
    form.startPanel()->showEntries(form.recentDocuments().entries());
    form.resize(1160, 760);
    form.show();
    ASSERT_TRUE(waitUntil([&] { return form.isVisible() && form.startPanelVisible(); }));
    const QImage shot = form.grab().toImage();
    EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("start-panel.png"))));
}
