// The Editor page: tool buttons, options pages, colour panel, object commands.
#include "editor/ui/EditorPage.h"

#include "document/AnimationDocument.h"
#include "document/VectorObjectPainter.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/tools/DrawingEditor.h"
#include "editor/ui/AnimationDisplay.h"
#include "editor/ui/CommandActions.h"
#include "editor/ui/DrawingCanvasTool.h"
#include "editor/ui/ToolOptionPages.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Builds the page's widgets and keeps them in step with the DrawingEditor it creates. Clicks on
// tool buttons, colours and the font go to the editor, whose signals then bring back the checked
// button, the visible colour buttons and the enabled commands. Object commands take the longer way
// through the registry, where this page puts handlers that call the editor. Drawing on a canvas
// needs attachCanvas first and setCanvasActive after it.
constexpr int kToolColumns = 5;

// Paints a 16 by 16 swatch with a black outline, which keeps a colour close to the button's own
// visible. The rectangle is given as 15 by 15 because a one-pixel pen adds a pixel to each
// dimension, so the outline lands on pixels 0 and 15.
QIcon colourIcon(ColourValue colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(toQColor(colour));
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

} // namespace

// The canvas tool keeps a reference to the editor, so m_editor has to stay declared before
// m_canvasTool in the class: members are initialised in declaration order. Signals are connected
// after all widgets exist, and the three calls at the end bring texts, colours and command states
// up to date for the first time.
EditorPage::EditorPage(EditContext context, CommandRegistry& commands, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_commands(commands)
    , m_editor(new DrawingEditor(context, this))
    , m_canvasTool(std::make_unique<DrawingCanvasTool>(*m_editor))
{
    setObjectName(QStringLiteral("tabEditor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto* toolGrid = new QGridLayout();
    toolGrid->setSpacing(1);
    m_tools = new QButtonGroup(this);
    m_tools->setExclusive(true);
    for (const ToolInfo& info : kTools) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(info.button));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::StrongFocus); // reachable with Tab, pressed with Space
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The tool's numeric value serves as button id and as grid position: value 7 goes to row
        // 1, column 2. Changing the order of the Tool values therefore moves the buttons.
        const int n = int(info.tool);
        m_tools->addButton(button, n);
        toolGrid->addWidget(button, n / kToolColumns, n % kToolColumns);
    }
    // Checking from code does not emit idClicked, so this marks the button without choosing a tool
    // in the editor.
    m_tools->button(int(Tool::Cursor))->setChecked(true);
    layout->addLayout(toolGrid);

    m_pages = new ToolOptionPages(*m_editor, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_pages);
    layout->addWidget(scroll, 1);

    m_colourPanel = new QGroupBox(this);
    m_colourPanel->setObjectName(QStringLiteral("gbColours"));
    auto* colours = new QHBoxLayout(m_colourPanel);
    // Buttons appear from left to right in the order of these calls; showColourPanel later hides
    // those the current mode has no use for.
    auto colourButton = [this, colours](const char* name) {
        auto* b = new QPushButton(m_colourPanel);
        b->setObjectName(QLatin1String(name));
        colours->addWidget(b);
        return b;
    };
    m_lineColour = colourButton("btnLineColor");
    m_brushColour = colourButton("btnBrushColor");
    m_fontColour = colourButton("btnFontColor");
    m_font = colourButton("btnFont");
    m_fillColour = colourButton("btnFillColor");
    m_sprayColour = colourButton("btnSprayColor");
    layout->addWidget(m_colourPanel);

    takeObjectCommands();
    auto commandButton = [this](QAction* action, const char* name) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return button;
    };
    auto* commandGrid = new QGridLayout();
    m_selectAllAction = makeCommandAction(m_commands, CommandId::SelectAllObjects, this, "actSelectAllObjects");
    m_selectAll = commandButton(m_selectAllAction, "btnSelectAllObjects");
    m_hideShowAction = makeCommandAction(m_commands, CommandId::ToggleObjectsVisible, this, "actHideShowObjects");
    m_hideShowAction->setCheckable(true); // down while the objects are hidden
    m_hideShow = commandButton(m_hideShowAction, "btnHideShowObjects");
    m_merge = new QToolButton(this);
    m_merge->setObjectName(QStringLiteral("btnMergeObjects"));
    m_merge->setPopupMode(QToolButton::InstantPopup);
    m_mergeMenu = new QMenu(m_merge);
    // The merge actions belong to the menu, not directly to the page. updateCommandActions still
    // reaches them, since findChildren searches recursively and the menu hangs below m_merge, a
    // child of the page.
    m_mergeSelected = makeCommandAction(m_commands, CommandId::MergeObjects, m_mergeMenu, "menuMergeSelected");
    m_mergeAll = makeCommandAction(m_commands, CommandId::MergeAllObjects, m_mergeMenu, "menuMergeAll");
    m_mergeMenu->addAction(m_mergeSelected);
    m_mergeMenu->addAction(m_mergeAll);
    m_merge->setMenu(m_mergeMenu);
    m_deleteAction = makeCommandAction(m_commands, CommandId::DeleteObjects, this, "actDeleteObjects");
    m_delete = commandButton(m_deleteAction, "btnDeleteObjects");
    commandGrid->addWidget(m_selectAll, 0, 0);
    commandGrid->addWidget(m_hideShow, 0, 1);
    commandGrid->addWidget(m_merge, 1, 0);
    commandGrid->addWidget(m_delete, 1, 1);
    m_merge->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addLayout(commandGrid);

    AnimationDocument& doc = m_context.document;
    // idClicked comes from user clicks alone, so checking a button in the toolChanged handler
    // below cannot loop back into chooseTool.
    connect(m_tools, &QButtonGroup::idClicked, this, [this](int id) { m_editor->chooseTool(Tool(id)); });
    connect(m_lineColour, &QPushButton::clicked, this, [this] { chooseColour("line"); });
    connect(m_brushColour, &QPushButton::clicked, this, [this] { chooseColour("brush"); });
    connect(m_fontColour, &QPushButton::clicked, this, [this] { chooseColour("font"); });
    connect(m_fillColour, &QPushButton::clicked, this, [this] { chooseColour("fill"); });
    connect(m_sprayColour, &QPushButton::clicked, this, [this] { chooseColour("spray"); });
    connect(m_font, &QPushButton::clicked, this, &EditorPage::chooseFont);

    // Covers tool changes that did not start at a button. The exclusive group releases the
    // previous button when the new one is checked.
    connect(m_editor, &DrawingEditor::toolChanged, this, [this](Tool tool) {
        if (QAbstractButton* b = m_tools->button(int(tool)); b && !b->isChecked())
            b->setChecked(true);
        showColourPanel();
        updateCommands();
    });
    connect(m_editor, &DrawingEditor::panelsChanged, this, &EditorPage::showColourPanel);
    connect(m_editor, &DrawingEditor::canvasRepaint, this, &EditorPage::updateCommands);
    connect(&doc, &AnimationDocument::canvasChanged, this, &EditorPage::updateCommands);
    // No command is available while one runs; they are again once it ended.
    connect(&doc, &AnimationDocument::busyChanged, this, [this](bool busy) {
        if (!busy)
            updateCommands();
    });

    retranslate();
    showColourPanel();
    updateCommands();
}

// The display holds a plain pointer to the canvas tool, which dies with this page. It is withdrawn
// here, while m_canvasTool still exists, and left alone if the display has since been given
// another tool.
EditorPage::~EditorPage()
{
    if (m_display && m_display->tool() == m_canvasTool.get())
        m_display->setTool(nullptr);
}

QAbstractButton* EditorPage::toolButton(Tool tool) const
{
    return m_tools->button(int(tool));
}

// Remembers the canvas and has editor repaints and tool changes act on its viewport. It does not
// make the tool active; setCanvasActive does that.
void EditorPage::attachCanvas(AnimationDisplay* display, EditorStatusBar* statusBar)
{
    m_display = display;
    m_canvasTool->setStatusBar(statusBar);
    connect(m_editor, &DrawingEditor::canvasRepaint, display->viewport(), qOverload<>(&QWidget::update));
    connect(m_editor, &DrawingEditor::toolChanged, display, [this] {
        // No mouse position is known here, so a point just outside the picture's top left corner
        // stands in and normally gives the tool's general cursor, not that of a grip or object.
        if (m_display)
            m_display->viewport()->setCursor(m_canvasTool->cursorAt(QPointF(-1, -1)));
    });
    // The display is not owned and may go first; clearing the pointer turns later uses, including
    // the one in the destructor, into no-ops.
    connect(display, &QObject::destroyed, this, [this] { m_display = nullptr; });
}

// Does nothing until a canvas is attached. Deactivating removes the tool from the display and
// restores the arrow, as the last tool cursor would otherwise stay.
void EditorPage::setCanvasActive(bool active)
{
    if (!m_display)
        return;
    m_display->setTool(active ? m_canvasTool.get() : nullptr);
    m_display->viewport()->setCursor(active ? m_canvasTool->cursorAt(QPointF(-1, -1)) : Qt::ArrowCursor);
}

// Derives the whole panel from the editor's mode and colours, so it can be called at any time. In
// LineAndBrush mode, for example, the line and brush buttons show and the other four are hidden.
void EditorPage::showColourPanel()
{
    const ColourPanelMode mode = m_editor->colourPanel();
    const ColourPanel& c = m_editor->colours();
    m_colourPanel->setVisible(mode != ColourPanelMode::Hidden);
    m_lineColour->setVisible(mode == ColourPanelMode::Line || mode == ColourPanelMode::LineAndBrush);
    m_brushColour->setVisible(mode == ColourPanelMode::LineAndBrush);
    m_fontColour->setVisible(mode == ColourPanelMode::Font);
    m_font->setVisible(mode == ColourPanelMode::Font);
    m_fillColour->setVisible(mode == ColourPanelMode::Fill);
    m_sprayColour->setVisible(mode == ColourPanelMode::Spray);
    // Hidden buttons get their icons too, so a later mode change never shows an old colour.
    m_lineColour->setIcon(colourIcon(c.lineColour));
    m_brushColour->setIcon(colourIcon(c.brushColour));
    m_fontColour->setIcon(colourIcon(c.fontColour));
    m_fillColour->setIcon(colourIcon(c.fillColour));
    m_sprayColour->setIcon(colourIcon(c.sprayColour));
    switch (mode) {
    case ColourPanelMode::LineAndBrush: m_colourPanel->setTitle(tr("Color of line and fill")); break;
    case ColourPanelMode::Font: m_colourPanel->setTitle(tr("Font and font color")); break;
    case ColourPanelMode::Fill:
    case ColourPanelMode::Spray: m_colourPanel->setTitle(tr("Fill color")); break;
    // Also reached in Line mode, and in Hidden mode, where the title is not seen.
    default: m_colourPanel->setTitle(tr("Color of font and fill")); break;
    }
}

void EditorPage::updateCommands()
{
    updateCommandActions(m_commands, this);
    // The merge button merely opens a menu and carries no command id, so updateCommandActions
    // passes it by; it follows the availability of merging all objects.
    m_merge->setEnabled(m_commands.isAvailable(CommandId::MergeAllObjects));
    // A click flips a checkable action by itself, so the mark is set again from the editor's real
    // state. setChecked does not emit triggered and thus cannot run the command again.
    m_hideShowAction->setChecked(m_editor->objectsHidden());
}

// Replaces the handlers of five registry commands, which must all be registered beforehand. Menu
// entries and buttons that run these ids through the registry then reach the editor as well.
void EditorPage::takeObjectCommands()
{
    // The drawing editor's versions also keep its floating piece, area
    // selection and pages in step; without the editor the entries fall back
    // to the handlers they had.
    QPointer<DrawingEditor> editor(m_editor);
    // The handler stays in the registry and may outlive the page, so it captures a QPointer, which
    // turns null when the editor is destroyed. The old handler is copied before setHandler
    // replaces it.
    const auto take = [this, editor](const QString& id, std::function<void(DrawingEditor&)> run) {
        const CommandHandler fallback = m_commands.find(id)->handler;
        m_commands.setHandler(id, [editor, run, fallback](EditContext c, const CommandInput& input) {
            // With the editor gone, the earlier handler runs if there was one; otherwise the
            // command does nothing and returns an empty string.
            if (!editor)
                return fallback ? fallback(c, input) : QString();
            run(*editor);
            return QString();
        });
    };
    take(CommandId::MergeObjects, [](DrawingEditor& e) { e.MergeSelectedObjects(); });
    take(CommandId::MergeAllObjects, [](DrawingEditor& e) { e.MergeAllObjects(); });
    take(CommandId::DeleteObjects, [](DrawingEditor& e) { e.deleteSelectedObjects(); });
    // The state is read when the command runs, not when the handler is installed, so each run
    // reverses the current one.
    take(CommandId::ToggleObjectsVisible, [](DrawingEditor& e) { e.setObjectsHidden(!e.objectsHidden()); });
    take(CommandId::SelectAllObjects, [](DrawingEditor& e) { e.selectAllObjects(); });
}

// Edits one field in a copy of the colours and hands the whole set back through setColours. The
// name is wrapped in a QByteArray so that text is compared, not pointers; a name matching none of
// the four tested selects the spray colour.
void EditorPage::chooseColour(const char* which)
{
    ColourPanel c = m_editor->colours();
    const QByteArray w(which);
    ColourValue* target = w == "line"    ? &c.lineColour
                          : w == "brush" ? &c.brushColour
                          : w == "font"  ? &c.fontColour
                          : w == "fill"  ? &c.fillColour
                                         : &c.sprayColour;
    // A cancelled dialog returns an invalid colour, and the editor's colours stay untouched.
    const QColor chosen = QColorDialog::getColor(toQColor(*target), this);
    if (!chosen.isValid())
        return;
    *target = fromQColor(chosen);
    m_editor->setColours(c);
}

// The dialog opens on the current text font; ok stays false on cancel, and the font it returns is
// then ignored.
void EditorPage::chooseFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_editor->textFont().toQFont(), this);
    if (!ok)
        return;
    m_editor->setTextFont(FontData::fromQFont(font));
}

// Sets every text anew, so it serves both construction and a later language change. Both arrays
// are indexed by the Tool value and must keep its order: an entry out of place would label the
// wrong button.
void EditorPage::retranslate()
{
    // Hints as the tool table spells them, translated where a translation exists.
    const char* const captions[kToolCount] = {
        QT_TR_NOOP("Pointer"), QT_TR_NOOP("Hand"),    QT_TR_NOOP("Select"),  QT_TR_NOOP("Rect"),
        QT_TR_NOOP("Round"),   QT_TR_NOOP("Ellipse"), QT_TR_NOOP("Pen"),     QT_TR_NOOP("Polyline"),
        QT_TR_NOOP("Line"),    QT_TR_NOOP("Text"),    QT_TR_NOOP("Eraser"),  QT_TR_NOOP("Fill"),
        QT_TR_NOOP("Spray"),   QT_TR_NOOP("Zoom"),    QT_TR_NOOP("Effects"),
    };
    const QString hints[kToolCount] = {
        tr("[ Select an object ]"), tr("[ Free hand ]"), tr("[ Selection ]"), tr("[ Rectangle ]"),
        tr("[ Round rectangle ]"),  tr("[ Ellipse ]"),   tr("[ Pen ]"),       tr("[ Polyline ]"),
        tr("[ Line ]"),             tr("[ Text ]"),      tr("[ Eraser ]"),    tr("[ Fill ]"),
        tr("[ Spray ]"),            tr("[ Zoom ]"),      tr("[ Graphic effects ]"),
    };
    for (const ToolInfo& info : kTools) {
        QAbstractButton* b = m_tools->button(int(info.tool));
        // QT_TR_NOOP merely marks the captions for translation; the lookup happens here. The hints
        // were already translated when their array was filled.
        b->setText(tr(captions[int(info.tool)]));
        b->setToolTip(hints[int(info.tool)]);
    }
    m_lineColour->setText(tr("Line"));
    m_brushColour->setText(tr("Fill"));
    m_fontColour->setText(tr("Font color"));
    m_font->setText(tr("Font..."));
    m_fillColour->setText(tr("Fill color"));
    m_sprayColour->setText(tr("Spray color"));
    m_selectAllAction->setText(tr("Select all vector objects"));
    m_hideShowAction->setText(tr("Hide \\ Show all vector objects"));
    m_merge->setText(tr("Merge"));
    m_mergeSelected->setText(tr("Selected objects"));
    m_mergeAll->setText(tr("All vector objects"));
    m_deleteAction->setText(tr("Delete"));
    // The panel title is translated in showColourPanel, so it would keep the old language without
    // this call.
    showColourPanel();
}

// Qt sends LanguageChange when a translator is installed or removed. The base class gets every
// event, this one included.
void EditorPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace tessaly
