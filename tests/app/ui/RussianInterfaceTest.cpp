// The Russian interface is complete: every text a user can see on the main
// window, its embedded forms, the editor's pages and the dialogs it owns
// (captions, hints, window titles, menus and actions, list entries, tab and
// group titles) changes when the language switches to Russian, and Qt's own
// standard buttons follow the language too. The editor's pages fit their
// texts in both languages at the window's default size. With
// TESSALY_SCREENSHOT_DIR set (scripts/screenshots.sh) the editor in Russian
// is saved there as a picture.
#include "app/InterfaceLanguage.h"
#include "app/ui/ApplicationForms.h"
#include "app/ui/MainForm.h"
#include "editor/ui/EditorPage.h"
#include "editor/ui/ExtDialogsForm.h"
#include "editor/ui/FrameMenus.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/OperationDialogs.h"
#include "editor/ui/dialogs/InsertPage.h"
#include "generators/ui/MasterBannerForm.h"
#include "import/ui/FileBrowser.h"
#include "import/ui/OpenDialogForm.h"
#include "output/SaveAsPreview.h"
#include "output/ui/SaveAsForm.h"
#include "support/DocumentFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>
#include "generators/transitions/TransitionEffects.h"

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Texts that read the same in both languages, so an unchanged one is right:
// the product's name, format and file-type names, and the colour notation.
// Anything without a Latin word (numbers, "40 x 30", arrows like "|<") needs
// no entry: it cannot be English.
// The transition effects' names stand in both languages (tessaly-cli takes
// them as they are), as do the texts below.
const QStringList kSameInBothLanguages = transitions::effectNames() + QStringList{
    QStringLiteral("Lumatrix Tessaly"), // the product's name
    QStringLiteral("GIF"),              // a file format
    QStringLiteral("OK"),               // Qt's own Russian translation keeps it
    QStringLiteral("#RRGGBB"),          // how a colour is typed
    // The resampling filters' names, which tessaly-cli also takes.
    QStringLiteral("None"), QStringLiteral("Triangle"), QStringLiteral("Hermite"), QStringLiteral("Bell"),
    QStringLiteral("BSpline"), QStringLiteral("Lanczos3"), QStringLiteral("Mitchell"), QStringLiteral("Nearest"),
    QStringLiteral("Linear"), QStringLiteral("FastLinear"), QStringLiteral("Bilinear"), QStringLiteral("Bicubic"),
};

// Latin words that may appear inside a Russian text: format names and the
// format's maker, the product, key names as the keys are labelled.
// File patterns such as "(*.gif)" are left out before the check.
const QStringList kLatinWordsInRussian = {
    QStringLiteral("GIF"),      QStringLiteral("GIF89a"),  QStringLiteral("PNG"),     QStringLiteral("CompuServe"),
    QStringLiteral("Lumatrix"), QStringLiteral("Tessaly"), QStringLiteral("OK"),      QStringLiteral("Shift"),
    QStringLiteral("Escape"),   QStringLiteral("RRGGBB"),  QStringLiteral("AVI"),     QStringLiteral("SWF"),
    QStringLiteral("Flash"),    QStringLiteral("Ctrl"),    QStringLiteral("Left"),    QStringLiteral("Right"),
    QStringLiteral("Space"),
};

struct Shown {
    QString where;
    QString text;
};

// Every shown text, keyed by the object and the property it is shown in, so
// that two walks of the same widgets can be compared text by text.
using ShownTexts = QMap<QString, Shown>;

QString pathOf(const QObject* object)
{
    QStringList parts;
    for (const QObject* o = object; o; o = o->parent())
        parts.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
    return parts.join(QLatin1Char('/'));
}

void add(ShownTexts& out, const QObject* object, const QString& property, QString text)
{
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    if (text.trimmed().isEmpty())
        return;
    const QString key = QString::number(quintptr(object), 16) + QLatin1Char(' ') + property;
    out.insert(key, {pathOf(object) + QLatin1Char(' ') + property, text});
}

void addAction(ShownTexts& out, const QAction* action)
{
    if (action->isSeparator())
        return;
    add(out, action, QStringLiteral("text"), action->text());
    // Qt makes a tool tip from the text (without "&" and a trailing "...")
    // when none is set; only a set one counts.
    QString made = QString(action->text()).remove(QLatin1Char('&'));
    if (made.endsWith(QStringLiteral("...")))
        made.chop(3);
    if (action->toolTip() != made)
        add(out, action, QStringLiteral("toolTip"), action->toolTip());
    add(out, action, QStringLiteral("statusTip"), action->statusTip());
}

void collectWidget(ShownTexts& out, QWidget* w)
{
    add(out, w, QStringLiteral("windowTitle"), w->windowTitle());
    add(out, w, QStringLiteral("toolTip"), w->toolTip());
    add(out, w, QStringLiteral("statusTip"), w->statusTip());
    add(out, w, QStringLiteral("whatsThis"), w->whatsThis());
    for (const QAction* action : w->actions())
        addAction(out, action);

    // The information tab shows the document's file path and values: data.
    if (auto* label = qobject_cast<QLabel*>(w); label && label->objectName() != QLatin1String("lbInformation"))
        add(out, w, QStringLiteral("text"), label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        add(out, w, QStringLiteral("text"), button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w))
        add(out, w, QStringLiteral("title"), group->title());
    if (auto* menu = qobject_cast<QMenu*>(w)) {
        add(out, w, QStringLiteral("title"), menu->title());
        if (menu->menuAction())
            addAction(out, menu->menuAction());
    }
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
        // An editable box holds what the user typed; its entries are data.
        for (int i = 0; i < combo->count(); ++i)
            add(out, w, QStringLiteral("item %1").arg(i), combo->itemText(i));
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        add(out, w, QStringLiteral("placeholderText"), edit->placeholderText());
    if (auto* edit = qobject_cast<QTextEdit*>(w))
        add(out, w, QStringLiteral("placeholderText"), edit->placeholderText());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        add(out, w, QStringLiteral("placeholderText"), edit->placeholderText());
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        add(out, w, QStringLiteral("specialValueText"), spin->specialValueText());
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        add(out, w, QStringLiteral("prefix"), spin->prefix());
        add(out, w, QStringLiteral("suffix"), spin->suffix());
    }
    if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            add(out, w, QStringLiteral("tab %1").arg(i), tabs->tabText(i));
            add(out, w, QStringLiteral("tab tip %1").arg(i), tabs->tabToolTip(i));
        }
    }
    if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model()) {
        for (int i = 0; i < header->count(); ++i)
            add(out, w, QStringLiteral("header %1").arg(i),
                header->model()->headerData(i, header->orientation()).toString());
    }
}

ShownTexts collect(QWidget* root)
{
    ShownTexts out;
    collectWidget(out, root);
    for (QWidget* w : root->findChildren<QWidget*>())
        collectWidget(out, w);
    return out;
}

// A Latin word has two letters or more: "40 x 30" and "Position X" hold none.
bool hasLatinWord(const QString& text)
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2}"));
    return text.contains(latin);
}

// Latin words that a Russian text should not hold.
QStringList foreignWords(QString text)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.\\w+"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]+"));
    text.remove(pattern);
    QStringList found;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured();
        if (!kLatinWordsInRussian.contains(w))
            found.append(w);
    }
    return found;
}

struct BackToEnglish {
    ~BackToEnglish()
    {
        SetInterfaceLanguage(InterfaceLanguage::English);
        QApplication::processEvents();
    }
};

void switchTo(InterfaceLanguage language)
{
    ASSERT_TRUE(SetInterfaceLanguage(language));
    // LanguageChange events are posted to every widget.
    QApplication::processEvents();
}

} // namespace

TEST(RussianInterface, EveryShownEnglishTextHasATranslation)
{
    BackToEnglish restore;
    QTemporaryDir dir;
    ApplicationForms forms = CreateApplicationForms(dir.path(), {});
    MainForm& main = *forms.mainForm;
    test::fillDocument(main.document(), 3, 40, 30);
    main.resize(MainForm::minimumSizeForScreenHeight(768));
    main.show();
    QApplication::processEvents();

    const ShownTexts english = collect(&main);
    ASSERT_GT(english.size(), 200) << "the walk must reach the pages and the forms";
    switchTo(InterfaceLanguage::Russian);
    const ShownTexts russian = collect(&main);

    // The window title is the document's file name, the change mark and
    // the product's name: none of them is translated.
    const auto sameInBothLanguages = [&main](QString text) {
        text.remove(QStringLiteral("[*]"));
        const QString file = main.caption() + QStringLiteral(" - ");
        if (text.startsWith(file))
            text.remove(0, file.size());
        return kSameInBothLanguages.contains(text);
    };
    QStringList untranslated;
    QStringList mixed;
    for (auto it = russian.cbegin(); it != russian.cend(); ++it) {
        const Shown& ru = it.value();
        const auto before = english.constFind(it.key());
        if (before != english.cend() && before->text == ru.text) {
            if (hasLatinWord(ru.text) && !sameInBothLanguages(ru.text))
                untranslated.append(ru.where + QStringLiteral(": \"") + ru.text + QLatin1Char('"'));
            continue;
        }
        const QStringList words = foreignWords(ru.text);
        if (!words.isEmpty())
            mixed.append(ru.where + QStringLiteral(": \"") + ru.text + QStringLiteral("\" (")
                         + words.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.size() << " English text(s) stay English in Russian:\n"
                                        << untranslated.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mixed.isEmpty()) << mixed.size() << " Russian text(s) still hold English words:\n"
                                 << mixed.join(QLatin1Char('\n')).toStdString();

    // And back: English again everywhere it was.
    switchTo(InterfaceLanguage::English);
    const ShownTexts again = collect(&main);
    QStringList notRestored;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const auto now = again.constFind(it.key());
        if (now != again.cend() && now->text != it->text)
            notRestored.append(it->where + QStringLiteral(": \"") + now->text + QStringLiteral("\" instead of \"")
                               + it->text + QLatin1Char('"'));
    }
    EXPECT_TRUE(notRestored.isEmpty()) << notRestored.join(QLatin1Char('\n')).toStdString();
    main.document().clearDocument();
    main.undoJournal().clear();
    main.close();
}

TEST(RussianInterface, StandardButtonsAndDialogsFollowTheLanguage)
{
    BackToEnglish restore;
    // A box made before the switch is retranslated by it, as are new ones.
    QMessageBox early(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    ASSERT_EQ(early.button(QMessageBox::Yes)->text().toStdString(), "&Yes");

    switchTo(InterfaceLanguage::Russian);
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    for (QMessageBox* b : {&early, &box}) {
        EXPECT_EQ(b->button(QMessageBox::Yes)->text().toStdString(), "&Да");
        EXPECT_EQ(b->button(QMessageBox::No)->text().toStdString(), "&Нет");
        EXPECT_EQ(b->button(QMessageBox::Cancel)->text().toStdString(), "Отмена");
    }
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color").toStdString(), "Выбор цвета");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As").toStdString(), "Сохранить как");

    switchTo(InterfaceLanguage::English);
    EXPECT_EQ(early.button(QMessageBox::Yes)->text().toStdString(), "&Yes");
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color").toStdString(), "Select Color");
}

TEST(RussianInterface, TheBannerMasterNamesItsEffectsInRussian)
{
    BackToEnglish restore;
    QTemporaryDir dir;
    ApplicationForms forms = CreateApplicationForms(dir.path(), {});
    MasterBannerForm* wizard = forms.mainForm->masterBannerForm();
    ASSERT_NE(wizard, nullptr);
    auto* show = wizard->findChild<QComboBox*>(QStringLiteral("cmbTransition1Show"));
    auto* hide = wizard->findChild<QComboBox*>(QStringLiteral("cmbTransition1Hide"));
    ASSERT_TRUE(show && hide);
    ASSERT_GT(show->count(), 100);
    const QString english = show->itemText(1);

    switchTo(InterfaceLanguage::Russian);
    QStringList foreign;
    for (QComboBox* list : {show, hide})
        for (int i = 1; i < list->count(); ++i)
            if (!foreignWords(list->itemText(i)).isEmpty())
                foreign.append(list->itemText(i));
    EXPECT_TRUE(foreign.isEmpty()) << foreign.size() << " effect name(s) in English:\n"
                                   << foreign.join(QLatin1Char('\n')).toStdString();
    switchTo(InterfaceLanguage::English);
    EXPECT_EQ(show->itemText(1), english);
}

namespace {

// What does not fit on a page at its current size: captions narrower than
// their text, wrapped texts lower than their lines, and boxes for numbers
// too narrow for five digits.
QStringList cutOn(QWidget* page)
{
    QStringList cut;
    // A window's title bar gives the title what its icon and buttons leave
    // (about a hundred pixels go to them); a narrower window cuts it.
    if (page->isWindow() && !page->windowTitle().isEmpty()) {
        QFont bold = page->font();
        bold.setBold(true);
        const int need = QFontMetrics(bold).horizontalAdvance(page->windowTitle()) + 100;
        if (page->width() < need)
            cut.append(pathOf(page) + QStringLiteral(" (%1 wide, its title needs %2): ").arg(page->width()).arg(need)
                       + page->windowTitle());
    }
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page) || w->window() != page->window())
            continue;
        const QString where = pathOf(w);
        auto* label = qobject_cast<QLabel*>(w);
        if (label && label->wordWrap()) {
            if (!label->text().isEmpty() && label->height() < label->heightForWidth(label->width()))
                cut.append(where + QStringLiteral(" (%1 high, needs %2): ").arg(label->height())
                                       .arg(label->heightForWidth(label->width())) + label->text());
            continue;
        }
        // A list's entries are elided when the closed list is narrower than
        // the longest one; an editable box holds what the user typed, and a
        // list sized to a number of characters elides on purpose.
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const QComboBox::SizeAdjustPolicy policy = combo->sizeAdjustPolicy();
            if (combo->isEditable()
                || (policy != QComboBox::AdjustToContents && policy != QComboBox::AdjustToContentsOnFirstShow))
                continue;
            QStyleOptionComboBox option;
            option.initFrom(combo);
            for (int i = 0; i < combo->count(); ++i) {
                const QString text = combo->itemText(i);
                const int iconWidth = combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4;
                const QSize content(combo->fontMetrics().horizontalAdvance(text) + iconWidth, combo->fontMetrics().height());
                // Less a pixel: the list rounds the advance of its text its own way.
                const int need =
                    combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, combo).width() - 1;
                if (combo->width() < need)
                    cut.append(where + QStringLiteral(" (%1 wide, entry needs %2): ").arg(combo->width()).arg(need) + text);
            }
            continue;
        }
        // A column title wider than its column.
        if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model()) {
            const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                const QString text = header->model()->headerData(i, header->orientation()).toString();
                int need = header->fontMetrics().horizontalAdvance(text) + margin;
                if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i)
                    need += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
                if (header->sectionSize(i) < need)
                    cut.append(where + QStringLiteral(" column %1 (%2 wide, needs %3): ").arg(i).arg(header->sectionSize(i)).arg(need) + text);
            }
            continue;
        }
        // A control the page holds that lies outside the visible part of its
        // scroll area at this size: the user has to scroll to reach it.
        for (QWidget* up = w->parentWidget(); up && up != page; up = up->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(up);
            if (!area || !area->widget()
                || (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QAbstractSpinBox*>(w) && !label))
                continue;
            const QRect inView(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
            if (!area->viewport()->rect().contains(inView))
                cut.append(where + QStringLiteral(" needs scrolling in ") + pathOf(area));
            break;
        }
        if (label || qobject_cast<QAbstractButton*>(w)) {
            const QString text = label ? label->text() : static_cast<QAbstractButton*>(w)->text();
            QSize need = w->minimumSizeHint();
            // A tool button that opens its menu at once draws the menu's
            // arrow over its text; its size hint leaves no room for it.
            if (auto* tool = qobject_cast<QToolButton*>(w);
                tool && tool->menu() && tool->popupMode() != QToolButton::MenuButtonPopup
                && (tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull()))
                need.rwidth() += tool->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, tool);
            if (!text.isEmpty() && (w->width() < need.width() || w->height() < need.height()))
                cut.append(where + QStringLiteral(" (%1 x %2, needs %3 x %4): ")
                                       .arg(w->width()).arg(w->height()).arg(need.width()).arg(need.height()) + text);
            continue;
        }
        const int digits = w->fontMetrics().horizontalAdvance(QStringLiteral("65535"));
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly()) {
            const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
            // QLineEdit keeps two pixels beside the text on either side.
            if (edit->width() - 2 * frame - 4 < digits)
                cut.append(where + QStringLiteral(" is %1 wide; five digits need %2").arg(edit->width()).arg(digits));
        }
        if (auto* spin = qobject_cast<QSpinBox*>(w); spin && spin->width() < spin->minimumSizeHint().width())
            cut.append(where + QStringLiteral(" is %1 wide; its largest value needs %2")
                                   .arg(spin->width()).arg(spin->minimumSizeHint().width()));
    }
    return cut;
}

// Each tab of the editor, and each options page of the drawing tools.
QStringList cutOnEveryPage(InterfaceForm& editor)
{
    QStringList cut;
    QTabWidget* tabs = editor.pages();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        if (tab != InterfaceForm::EditorTab) {
            cut += cutOn(tabs->widget(tab));
            continue;
        }
        auto* options = editor.editorPage()->findChild<QStackedWidget*>(QStringLiteral("spEditorPageControl"));
        for (int page = 0; options && page < options->count(); ++page) {
            options->setCurrentIndex(page);
            QApplication::processEvents();
            cut += cutOn(tabs->widget(tab));
        }
    }
    tabs->setCurrentIndex(InterfaceForm::AnimationTab);
    return cut;
}

} // namespace

TEST(RussianInterface, PagesFitTheirTextsInBothLanguagesAtTheDefaultSize)
{
    BackToEnglish restore;
    QTemporaryDir dir;
    ApplicationForms forms = CreateApplicationForms(dir.path(), {});
    MainForm& main = *forms.mainForm;
    test::fillDocument(main.document(), 3, 640, 480);
    // The smallest the window can be; the pages have a fixed width.
    main.resize(main.minimumSize());
    main.show();
    QApplication::processEvents();
    InterfaceForm& editor = *main.interfaceForm();

    const QStringList english = cutOnEveryPage(editor);
    EXPECT_TRUE(english.isEmpty()) << "English:\n" << english.join(QLatin1Char('\n')).toStdString();
    switchTo(InterfaceLanguage::Russian);
    const QStringList russian = cutOnEveryPage(editor);
    EXPECT_TRUE(russian.isEmpty()) << "Russian:\n" << russian.join(QLatin1Char('\n')).toStdString();
    main.document().clearDocument();
    main.close();
}

// The dialogs and forms outside the editor's pages, each at the size it
// opens with, in both languages: Save As, the banner master's steps, the
// open dialog with its list's column titles, and the small questions
// (Delete every n-th frame, Insert from the clipboard).
QStringList cutOnDialogs(MainForm& main)
{
    QStringList cut;
    AnimationDocument& doc = main.document();

    SaveAsPreview preview;
    EXPECT_TRUE(preview.build(doc));
    SaveAsForm saveAs(&main);
    saveAs.prepare(&preview, 256, QStringLiteral("Save As"));
    saveAs.show();
    QApplication::processEvents();
    cut += cutOn(&saveAs);
    saveAs.close();

    main.action(QStringLiteral("menuCreateBanner"))->trigger();
    MasterBannerForm* wizard = main.masterBannerForm();
    for (int step = 0; step < 3; ++step) {
        QApplication::processEvents();
        cut += cutOn(wizard);
        wizard->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
    }
    wizard->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();

    main.action(QStringLiteral("menuOpen"))->trigger();
    OpenDialogForm* open = main.openDialogForm();
    open->browser().setViewMode(FileBrowser::ViewMode::Report);
    QApplication::processEvents();
    cut += cutOn(open);
    open->cancel();

    const std::unique_ptr<QInputDialog> nth = makeDropEveryNthDialog(&main, doc.frameCount());
    nth->show();
    QApplication::processEvents();
    cut += cutOn(nth.get());
    nth->close();

    ExtDialogsForm& dialog = main.interfaceForm()->operationDialogs().dialog();
    dialog.setModalRunner([&cut](ExtDialogsForm& d) {
        QApplication::processEvents();
        cut += cutOn(&d);
        // Two choices and the buttons: the dialog is not much taller than they need.
        const int need = d.layout()->contentsMargins().top() + d.layout()->contentsMargins().bottom()
                         + d.insertPage()->minimumSizeHint().height();
        if (d.height() > std::max(170, need * 5 / 4))
            cut.append(QStringLiteral("%1 is %2 high; its page needs %3").arg(pathOf(&d)).arg(d.height()).arg(need));
    });
    main.interfaceForm()->operationDialogs().askPasteAsNewFrame(QStringLiteral("Insert"));
    dialog.setModalRunner({});
    return cut;
}

TEST(RussianInterface, DialogsFitTheirTextsInBothLanguages)
{
    BackToEnglish restore;
    QTemporaryDir dir;
    ApplicationForms forms = CreateApplicationForms(dir.path(), {});
    MainForm& main = *forms.mainForm;
    test::fillDocument(main.document(), 3, 64, 48);
    main.resize(main.minimumSize());
    main.show();
    QApplication::processEvents();

    const QStringList english = cutOnDialogs(main);
    EXPECT_TRUE(english.isEmpty()) << "English:\n" << english.join(QLatin1Char('\n')).toStdString();
    switchTo(InterfaceLanguage::Russian);
    const QStringList russian = cutOnDialogs(main);
    EXPECT_TRUE(russian.isEmpty()) << "Russian:\n" << russian.join(QLatin1Char('\n')).toStdString();
    main.document().clearDocument();
    main.close();
}

// The picture in docs/ of the settings in Russian, every text on the page uncut.
TEST(Walkthrough, SettingsInRussian)
{
    BackToEnglish restore;
    QTemporaryDir dir;
    ApplicationForms forms = CreateApplicationForms(dir.path(), {});
    MainForm& main = *forms.mainForm;
    test::fillDocument(main.document(), 4, 320, 200);
    main.resize(main.minimumSize());
    main.show();
    QApplication::processEvents();
    switchTo(InterfaceLanguage::Russian);
    InterfaceForm& editor = *main.interfaceForm();
    editor.pages()->setCurrentIndex(InterfaceForm::OptionsTab);
    QApplication::processEvents();
    EXPECT_EQ(editor.pages()->tabText(InterfaceForm::OptionsTab).toStdString(), "Настройки");
    const QStringList cut = cutOn(editor.pages()->currentWidget());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    const QImage shot = main.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("settings-ru.png"))));
    main.document().clearDocument();
    main.close();
}

// The pictures in docs/: the Editor and the Frame tab in Russian.
TEST(Walkthrough, EditorInRussian)
{
    BackToEnglish restore;
    QTemporaryDir dir;
    ApplicationForms forms = CreateApplicationForms(dir.path(), {});
    MainForm& main = *forms.mainForm;
    test::fillDocument(main.document(), 6, 320, 200);
    main.resize(main.minimumSize());
    main.show();
    QApplication::processEvents();
    switchTo(InterfaceLanguage::Russian);
    InterfaceForm& editor = *main.interfaceForm();
    editor.pages()->setCurrentIndex(InterfaceForm::EditorTab);
    QAbstractButton* rectangle = editor.editorPage()->toolButton(Tool::Rectangle);
    ASSERT_NE(rectangle, nullptr);
    rectangle->click();
    QApplication::processEvents();
    EXPECT_EQ(rectangle->text().toStdString(), "Прямоуг.");
    EXPECT_EQ(editor.pages()->tabText(InterfaceForm::EditorTab).toStdString(), "Редактор");
    const QImage editorShot = main.grab().toImage();
    editor.pages()->setCurrentIndex(InterfaceForm::FrameTab);
    QApplication::processEvents();
    const QImage frameShot = main.grab().toImage();
    ASSERT_FALSE(editorShot.isNull());
    EXPECT_EQ(editorShot.size(), main.size() * main.devicePixelRatio());

    const QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        const QDir docs(QString::fromLocal8Bit(folder));
        EXPECT_TRUE(editorShot.save(docs.filePath(QStringLiteral("editor-ru.png"))));
        EXPECT_TRUE(frameShot.save(docs.filePath(QStringLiteral("frame-page-ru.png"))));
    }
    main.document().clearDocument();
    main.close();
}
