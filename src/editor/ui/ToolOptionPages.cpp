// The drawing tools' options pages and galleries.
#include "editor/ui/ToolOptionPages.h"

#include "document/VectorObjectPainter.h"
#include "editor/tools/DrawingEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Builds a stack of option pages and keeps their controls in step with the DrawingEditor in both
// directions. A change in an option control or gallery passes accepts() and then goes to one of
// the editor's setters; the editor's panelsChanged signal leads to refresh(), which copies the
// editor's values back with the controls' signals blocked. A refused change is undone by a queued
// refresh(). The pages must be built before retranslate(), makeGalleryIcons() and refresh() run,
// because these use the controls without null checks.
constexpr IntRange kPosition{-5000, 5000};
// Ten of them must fit the page's width.
constexpr QSize kGalleryIcon(28, 20);
// The sample objects are laid out on this canvas and scaled to the icon.
constexpr QSizeF kSampleCanvas(40, 26);

// Caption sources; tr() runs on them when the language changes.
struct Caption {
    // A prefix of the label's object name, not the whole of it, so "lbWidth" serves both
    // lbWidthFigures and lbWidthText.
    const char* name;
    // The untranslated source text. Its QT_TRANSLATE_NOOP context must be the one captionFor()
    // passes to translate(), or the lookup finds no translation.
    const char* text;
};
// The first matching prefix wins, so a longer name must stand before a shorter one that begins it.
// "lbTextStyle" comes before "lbText": cmbTextStyle's label gets "Text style", while lbTextContent
// passes over that entry and gets "Text". In the reverse order both would read "Text".
constexpr Caption kCaptions[] = {
    {"lbThickness", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Line thickness")},
    {"lbPenThickness", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Pen thickness")},
    {"lbTransparency", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Transparency")},
    {"lbLineStyle", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Line style")},
    {"lbPenStyle", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Pen style")},
    {"lbFillStyle", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Fill style")},
    {"lbBrushStyle", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Brush style")},
    {"lbWidth", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Width")},
    {"lbHeight", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Height")},
    {"lbX", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Position X")},
    {"lbY", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Position Y")},
    {"lbBegin", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Begin:")},
    {"lbEnd", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "End:")},
    {"lbSprayRadius", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Spray radius")},
    {"lbFillRadius", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Fill radius")},
    {"lbEraserRadius", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Eraser radius")},
    {"lbPhase", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Phase")},
    {"lbRotation", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Character rotation")},
    {"lbTextStyle", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Text style")},
    {"lbText", QT_TRANSLATE_NOOP("tessaly::ToolOptionPages", "Text")},
};

// Walks the table from the top and returns the translation of the first entry whose name begins
// the given one. An unknown name gives an empty string, which retranslate() takes as "leave this
// label alone".
QString captionFor(const QString& name)
{
    for (const Caption& c : kCaptions)
        if (name.startsWith(QLatin1String(c.name)))
            return QCoreApplication::translate("tessaly::ToolOptionPages", c.text);
    return QString();
}

QIcon swatch(ColourValue colour)
{
    QPixmap pixmap(kGalleryIcon);
    pixmap.fill(toQColor(colour));
    QPainter p(&pixmap);
    p.setPen(Qt::darkGray);
    // A 1-pixel outline reaches one pixel beyond the rectangle's width and height, so the 28 x 20
    // pixmap needs a 27 x 19 rectangle to keep its right and bottom edges visible.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

QIcon objectIcon(const VectorObject& object)
{
    QPixmap pixmap(kGalleryIcon);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The two factors differ: 28 / 40 = 0.7 across and 20 / 26, about 0.77, down. The canvas
    // centre (20, 13) lands on the icon's centre (14, 10), and shapes come out slightly taller
    // than laid out.
    p.scale(kGalleryIcon.width() / kSampleCanvas.width(), kGalleryIcon.height() / kSampleCanvas.height());
    object.draw(p);
    return QIcon(pixmap);
}

// Supplies the look shared by the gallery samples. The shadow's offset and radius are set here,
// but whether it is drawn, like the geometry and the line style, is left to makeGalleryIcons().
VectorObject sampleObject(ObjectKind kind)
{
    VectorObject o(kind);
    o.penColour = colourValue(0, 0, 160);
    o.brushColour = colourValue(120, 160, 230);
    o.penWidth = 2;
    o.shadow.offsetX = o.shadow.offsetY = 2;
    o.shadow.radius = 1;
    o.shapeWidth = o.shapeHeight = 7;
    return o;
}

// A control's handler that changes one field of a tool's options through the
// editor's setter for them.
template <typename Options, typename Value>
std::function<void(Value)> fieldSetter(DrawingEditor& editor, const Options& (DrawingEditor::*get)() const,
                                       void (DrawingEditor::*set)(const Options&), Value Options::*field)
{
    // The options are read again at each call, not when the handler is made, so changing one field
    // keeps whatever the others have become since. The editor is held by reference and must
    // outlive the control that owns the handler. The value is passed on unchecked; its limits come
    // from the control's range.
    return [&editor, get, set, field](Value value) {
        Options options = (editor.*get)();
        options.*field = value;
        (editor.*set)(options);
    };
}

} // namespace

// Used by refresh() to show a value without reporting it. With both widgets blocked, the handler
// from addTrack() does not run, so the value is not sent back to the editor. The widgets clamp a
// value outside their range.
void ToolOptionPages::TrackEdit::setValue(int value)
{
    const QSignalBlocker b1(slider);
    const QSignalBlocker b2(spin);
    slider->setValue(value);
    spin->setValue(value);
}

void ToolOptionPages::TrackEdit::setEnabled(bool enabled)
{
    slider->setEnabled(enabled);
    spin->setEnabled(enabled);
}

// The order of the build calls fixes each page's index in the stack, from 0 for the selection page
// to 9 for the effects page, and showPageFor() relies on it. A new page must therefore be built at
// the place its ToolPage number gives it.
ToolOptionPages::ToolOptionPages(DrawingEditor& editor, QWidget* parent)
    : QStackedWidget(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("spEditorPageControl"));
    // Pages in the order of their numbers.
    buildSelectionPage();
    buildFiguresPage();
    buildLinePage();
    buildPenPage();
    buildSprayPage();
    buildFillPage();
    buildEraserPage();
    buildObjectsPage();
    buildTextPage();
    buildEffectsPage();
    retranslate();
    makeGalleryIcons();
    refresh();
    connect(&m_editor, &DrawingEditor::panelsChanged, this, &ToolOptionPages::refresh);
    // The figure gallery draws its samples in the shape of the current tool, so a tool change
    // needs new icons as well as another page.
    connect(&m_editor, &DrawingEditor::toolChanged, this, [this](Tool tool) {
        showPageFor(tool);
        makeGalleryIcons();
    });
    showPageFor(m_editor.tool());
}

void ToolOptionPages::showPageFor(Tool tool)
{
    const ToolPage page = toolInfo(tool).page;
    // The page number is used directly as the stack index. Tools without a page of their own show
    // the objects page, so the stack never keeps the page of the previous tool.
    setCurrentIndex(page == ToolPage::None ? int(ToolPage::ObjectsSelection) : int(page));
}

// The gate that control handlers ask before they touch the editor. During refresh() it just says
// no, since the values come from the editor itself. With PanelsLocked set it also queues a
// refresh(), because by then the widget already shows the value that is being turned down.
bool ToolOptionPages::accepts()
{
    if (m_filling)
        return false;
    if (m_editor.state().PanelsLocked) {
        refuse();
        return false;
    }
    return true;
}

// Puts the controls back to the editor's values, but from the event loop, so the widget that is
// still sending its signal finishes first. The flag merges several refusals into one refresh. It
// is cleared before refresh() runs, so a later refusal can queue another. With this object as
// context, the timer does nothing once the widget is gone.
void ToolOptionPages::refuse()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshQueued = false;
        refresh();
    });
}

// Hands back the page's layout and its grid through the reference arguments. Adding the page to
// the stack gives it the next free index, so the moment of the call decides its number.
QWidget* ToolOptionPages::newPage(const char* name, QVBoxLayout*& layout, QGridLayout*& grid)
{
    auto* page = new QWidget(this);
    page->setObjectName(QLatin1String(name));
    layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    // The grid is made without a parent and gets one from addLayout(). The add functions ask it
    // for parentWidget(), so they may be called only once it is part of the page's layout.
    grid = new QGridLayout();
    layout->addLayout(grid); // galleries are inserted above it
    addWidget(page);
    return page;
}

// The label starts without text. Its object name is the key for captionFor(), and the entry in
// m_labels is what lets retranslate() find it, so a label made in another way would stay blank.
QLabel* ToolOptionPages::addLabel(QGridLayout* grid, int row, int column, const char* name)
{
    auto* label = new QLabel(grid->parentWidget());
    label->setObjectName(QLatin1String(name));
    grid->addWidget(label, row, column);
    m_labels.append(label);
    return label;
}

// Makes a caption, a slider and a spin box for one value and keeps the two equal. The object names
// come from one stem: "Phase" gives lbPhase, tbPhase and sePhase, and the first of these selects
// the caption.
ToolOptionPages::TrackEdit ToolOptionPages::addTrack(QGridLayout* grid, int row, const char* name, IntRange range,
                                                     std::function<void(int)> changed)
{
    TrackEdit t;
    auto* parent = grid->parentWidget();
    addLabel(grid, row, 0, (QByteArray("lb") + name).constData());
    t.slider = new QSlider(Qt::Horizontal, parent);
    t.slider->setObjectName(QLatin1String("tb") + QLatin1String(name));
    t.slider->setRange(range.min, range.max);
    t.spin = new QSpinBox(parent);
    t.spin->setObjectName(QLatin1String("se") + QLatin1String(name));
    t.spin->setRange(range.min, range.max);
    // Narrow enough for the page's fixed width.
    t.slider->setMinimumWidth(60);
    t.spin->setMaximumWidth(64);
    // The row fills columns 0 to 3: caption, slider over two columns, spin box. The transparency
    // number labels therefore go into column 4.
    grid->addWidget(t.slider, row, 1, 1, 2);
    grid->addWidget(t.spin, row, 3);
    // Takes a copy of the two pointers, so it must be made after both widgets exist. The partner
    // is brought level with its signals blocked; otherwise it would call this handler again and
    // report the change twice. This happens before accepts(), so slider and spin box agree even
    // when the change is refused, until refresh() restores the editor's value.
    auto apply = [this, t, changed](int value) {
        {
            const QSignalBlocker b1(t.slider);
            const QSignalBlocker b2(t.spin);
            t.slider->setValue(value);
            t.spin->setValue(value);
        }
        if (accepts())
            changed(value);
    };
    connect(t.slider, &QSlider::valueChanged, this, apply);
    connect(t.spin, qOverload<int>(&QSpinBox::valueChanged), this, apply);
    return t;
}

// Adds the box alone. Callers place a caption beside it with addLabel(), because two such pairs
// share one grid row.
QSpinBox* ToolOptionPages::addSpin(QGridLayout* grid, int row, int column, const char* name, IntRange range,
                                   std::function<void(int)> changed)
{
    auto* spin = new QSpinBox(grid->parentWidget());
    spin->setObjectName(QLatin1String(name));
    spin->setRange(range.min, range.max);
    spin->setMaximumWidth(72);
    grid->addWidget(spin, row, column);
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this, changed](int v) {
        if (accepts())
            changed(v);
    });
    return spin;
}

QComboBox* ToolOptionPages::addCombo(QGridLayout* grid, int row, const char* name, int entries,
                                     std::function<void(int)> changed)
{
    // Skips the three letters "cmb" to name the label: "cmbPenStyle" gives "lbPenStyle". A name
    // with a prefix of another length would miss its caption.
    addLabel(grid, row, 0, (QByteArray("lb") + (name + 3)).constData());
    auto* combo = new QComboBox(grid->parentWidget());
    combo->setObjectName(QLatin1String(name));
    for (int i = 0; i < entries; ++i)
        combo->addItem(QString());
    grid->addWidget(combo, row, 1, 1, 3);
    // Connected only after the entries are in, because adding the first one moves the current
    // index from -1 to 0 and would report a choice nobody made. The entries stay blank until
    // retranslate().
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, changed](int v) {
        if (accepts())
            changed(v);
    });
    return combo;
}

// Spans two columns, so two boxes fit in one row when placed at columns 0 and 2.
QCheckBox* ToolOptionPages::addCheck(QGridLayout* grid, int row, int column, const char* name,
                                     std::function<void(bool)> changed)
{
    auto* check = new QCheckBox(grid->parentWidget());
    check->setObjectName(QLatin1String(name));
    grid->addWidget(check, row, column, 1, 2);
    connect(check, &QCheckBox::toggled, this, [this, changed](bool on) {
        if (accepts())
            changed(on);
    });
    return check;
}

// Makes a row of buttons whose ids are the entry numbers from 0 up. Those ids go to the editor as
// preset numbers and also index the preset arrays in makeGalleryIcons(), so both must count alike.
QButtonGroup* ToolOptionPages::addGallery(QVBoxLayout* layout, const char* name, int entries,
                                          std::function<void(int)> chosen)
{
    auto* row = new QHBoxLayout();
    // Ten icons of 28 pixels with nine gaps of 1 take 289 pixels, before the buttons' own margins.
    row->setSpacing(1);
    auto* group = new QButtonGroup(this);
    group->setObjectName(QLatin1String(name));
    group->setExclusive(false); // "no entry" must be showable
    for (int i = 0; i < entries; ++i) {
        auto* button = new QToolButton(layout->parentWidget());
        button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        button->setCheckable(true);
        button->setIconSize(kGalleryIcon);
        button->setAutoRaise(true);
        group->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->insertLayout(0, row); // galleries head their page
    // A checkable button has already toggled itself when this arrives, and in a group that is not
    // exclusive the formerly chosen entry stays checked too. A refused click therefore needs a
    // refresh(), whose highlight() sets the row right. When accepts() has queued one already, the
    // second refuse() does nothing.
    connect(group, &QButtonGroup::idClicked, this, [this, chosen](int id) {
        if (accepts())
            chosen(id);
        else
            refuse();
    });
    return group;
}

// Checks the button whose id equals the entry and unchecks the others, so a number that no button
// has, such as -1, leaves the row without a choice.
void ToolOptionPages::highlight(QButtonGroup* gallery, int entry)
{
    for (QAbstractButton* b : gallery->buttons()) {
        const QSignalBlocker block(b);
        b->setChecked(gallery->id(b) == entry);
    }
}

// --- pages -----------------------------------------------------------------------------

void ToolOptionPages::buildSelectionPage()
{
    QVBoxLayout* layout;
    QGridLayout* grid;
    newPage("tabSelection", layout, grid);
    m_selectionGallery = addGallery(layout, "galSelection", kSelectionGallerySize,
                                    [this](int e) { m_editor.ApplySelectionShape(e); });
    // The buttons start as children of the stack; adding them to the page's layout moves them to
    // the page, which then owns them.
    auto* deselect = new QPushButton(this);
    deselect->setObjectName(QStringLiteral("btnDeselect"));
    auto* invert = new QPushButton(this);
    invert->setObjectName(QStringLiteral("btnInvertSelection"));
    m_deselect = deselect;
    m_invert = invert;
    layout->addWidget(deselect);
    layout->addWidget(invert);
    layout->addStretch(1);
    connect(deselect, &QPushButton::clicked, this, [this] { m_editor.clearAreaSelection(); });
    connect(invert, &QPushButton::clicked, this, [this] {
        m_editor.invertAreaSelection();
    });
}

void ToolOptionPages::buildFiguresPage()
{
    QVBoxLayout* layout;
    QGridLayout* grid;
    newPage("tabFigures", layout, grid);
    m_figureGallery = addGallery(layout, "galFigures", int(kFigureGallery.size()),
                                 [this](int e) { m_editor.ApplyFigurePreset(e); });
    // The generic parameter lets one helper serve int and bool fields alike: fieldSetter() takes
    // the value type from the member pointer, and that must fit the control's signal.
    const auto set = [this](auto field) {
        return fieldSetter(m_editor, &DrawingEditor::figures, &DrawingEditor::setFigures, field);
    };
    // "Keep aspect ratio" copies each size into the other.
    const auto setSize = [this](int FigureOptions::*field) {
        // The edited field is written first, then both if the flag is set. With sizes 40 and 30,
        // entering 50 in either box makes both 50; without the flag only the edited one changes.
        // Both go to the editor in a single call.
        return [this, field](int v) {
            FigureOptions f = m_editor.figures();
            f.*field = v;
            if (f.keepAspectRatio)
                f.width = f.height = v;
            m_editor.setFigures(f);
        };
    };
    m_figThickness = addTrack(grid, 0, "ThicknessFigures", OptionRange::Thickness, set(&FigureOptions::thickness));
    m_figLineStyle = addCombo(grid, 1, "cmbLineStyleFigures", kPenStyleEntries, set(&FigureOptions::lineStyle));
    m_figFillStyle = addCombo(grid, 2, "cmbFillStyleFigures", kBrushStyleEntries, set(&FigureOptions::fillStyle));
    m_figTransparency =
        addTrack(grid, 3, "TransparencyFigures", OptionRange::Transparency, set(&FigureOptions::transparency));
    // Shows a number that refresh() writes. The name must begin with "lbTransparencyValue", or
    // retranslate() would put the "Transparency" caption over it.
    m_figTransparencyShown = addLabel(grid, 3, 4, "lbTransparencyValueFigures");
    addLabel(grid, 4, 0, "lbWidthFigures");
    m_figWidth = addSpin(grid, 4, 1, "seWidthFigures", OptionRange::ObjectSize, setSize(&FigureOptions::width));
    addLabel(grid, 4, 2, "lbHeightFigures");
    m_figHeight = addSpin(grid, 4, 3, "seHeightFigures", OptionRange::ObjectSize, setSize(&FigureOptions::height));
    m_figKeepAspect = addCheck(grid, 5, 0, "chkKeepAspectRatio", [this](bool on) { m_editor.setKeepAspectRatio(on); });
    addLabel(grid, 6, 0, "lbXFigures");
    m_figX = addSpin(grid, 6, 1, "seXFigures", kPosition, set(&FigureOptions::x));
    addLabel(grid, 6, 2, "lbYFigures");
    m_figY = addSpin(grid, 6, 3, "seYFigures", kPosition, set(&FigureOptions::y));
    m_figClearLine = addCheck(grid, 7, 0, "chkClearLineType", set(&FigureOptions::clearLine));
    m_figShadow = addCheck(grid, 7, 2, "chkShadowFigures", set(&FigureOptions::shadow));
    layout->addStretch(1);
}

void ToolOptionPages::buildLinePage()
{
    QVBoxLayout* layout;
    QGridLayout* grid;
    newPage("tabLine", layout, grid);
    m_lineGallery = addGallery(layout, "galLine", int(kLineGallery.size()), [this](int e) { m_editor.ApplyLinePreset(e); });
    const auto set = [this](auto field) {
        return fieldSetter(m_editor, &DrawingEditor::line, &DrawingEditor::setLine, field);
    };
    m_lineThickness = addTrack(grid, 0, "ThicknessLine", OptionRange::Thickness, set(&LineOptions::thickness));
    m_lineTransparency = addTrack(grid, 1, "TransparencyLine", OptionRange::Transparency, set(&LineOptions::transparency));
    m_lineTransparencyShown = addLabel(grid, 1, 4, "lbTransparencyValueLine");
    m_lineStyle = addCombo(grid, 2, "cmbLineStyleLine", kPenStyleEntries, set(&LineOptions::lineStyle));
    m_lineBrushStyle = addCombo(grid, 3, "cmbBrushStyleLine", kBrushStyleEntries, set(&LineOptions::brushStyle));
    // The label becomes lbBeginArrow, which captionFor() matches by the prefix "lbBegin"; the end
    // arrow below works the same way.
    m_lineBegin = addCombo(grid, 4, "cmbBeginArrow", kArrowEntries, set(&LineOptions::beginArrow));
    m_lineEnd = addCombo(grid, 5, "cmbEndArrow", kArrowEntries, set(&LineOptions::endArrow));
    addLabel(grid, 6, 0, "lbXLine");
    m_lineX = addSpin(grid, 6, 1, "seXLine", kPosition, set(&LineOptions::x));
    addLabel(grid, 6, 2, "lbYLine");
    m_lineY = addSpin(grid, 6, 3, "seYLine", kPosition, set(&LineOptions::y));
    m_lineShadow = addCheck(grid, 7, 0, "chkShadowLine", set(&LineOptions::shadow));
    layout->addStretch(1);
}

void ToolOptionPages::buildPenPage()
{
    QVBoxLayout* layout;
    QGridLayout* grid;
    newPage("tabPen", layout, grid);
    m_penGallery = addGallery(layout, "galPen", kPenGallerySize, [this](int e) { m_editor.ApplyPenPreset(e); });
    const auto set = [this](auto field) {
        return fieldSetter(m_editor, &DrawingEditor::pen, &DrawingEditor::setPen, field);
    };
    // The word order of the name matters: "PenThickness" finds the caption "Pen thickness",
    // whereas "ThicknessPen" would match "lbThickness" and read "Line thickness".
    m_penThickness = addTrack(grid, 0, "PenThickness", OptionRange::Thickness, set(&PenOptions::thickness));
    m_penTransparency = addTrack(grid, 1, "TransparencyPen", OptionRange::Transparency, set(&PenOptions::transparency));
    m_penTransparencyShown = addLabel(grid, 1, 4, "lbTransparencyValuePen");
    m_penStyle = addCombo(grid, 2, "cmbPenStyle", kPenStyleEntries, set(&PenOptions::penStyle));
    addLabel(grid, 3, 0, "lbXPen");
    m_penX = addSpin(grid, 3, 1, "seXPen", kPosition, set(&PenOptions::x));
    addLabel(grid, 3, 2, "lbYPen");
    m_penY = addSpin(grid, 3, 3, "seYPen", kPosition, set(&PenOptions::y));
    m_penShadow = addCheck(grid, 4, 0, "chkShadowPen", set(&PenOptions::shadow));
    layout->addStretch(1);
}

void ToolOptionPages::buildSprayPage()
{
    QVBoxLayout* layout;
    QGridLayout* grid;
    newPage("tabSpray", layout, grid);
    m_sprayGallery = addGallery(layout, "galSpray", int(kSprayGallery.size()), [this](int e) { m_editor.ApplySprayPreset(e); });
    m_sprayRadius = addTrack(grid, 0, "SprayRadius", OptionRange::SprayRadius,
                             fieldSetter(m_editor, &DrawingEditor::spray, &DrawingEditor::setSpray, &SprayOptions::radius));
    m_sprayProgressive =
        addCheck(grid, 1, 0, "chkProgressiveSpraying",
                 fieldSetter(m_editor, &DrawingEditor::spray, &DrawingEditor::setSpray, &SprayOptions::progressive));
    layout->addStretch(1);
}

void ToolOptionPages::buildFillPage()
{
    QVBoxLayout* layout;
    QGridLayout* grid;
    newPage("tabFill", layout, grid);
    m_fillGallery = addGallery(layout, "galFill", int(kFillGallery.size()), [this](int e) { m_editor.ApplyFillPreset(e); });
    // The name selects the caption "Fill radius", while the value itself goes into the tolerance
    // field.
    m_fillTolerance = addTrack(grid, 0, "FillRadius", OptionRange::FillTolerance,
                               fieldSetter(m_editor, &DrawingEditor::fill, &DrawingEditor::setFill, &FillOptions::tolerance));
    layout->addStretch(1);
}

void ToolOptionPages::buildEraserPage()
{
    QVBoxLayout* layout;
    QGridLayout* grid;
    newPage("tabEraser", layout, grid);
    m_eraserGallery = addGallery(layout, "galEraser", kEraserGallerySize, [this](int e) { m_editor.ApplyEraserPreset(e); });
    m_eraserRadius =
        addTrack(grid, 0, "EraserRadius", OptionRange::EraserRadius,
                 fieldSetter(m_editor, &DrawingEditor::eraser, &DrawingEditor::setEraser, &EraserOptions::radius));
    layout->addStretch(1);
}

void ToolOptionPages::buildObjectsPage()
{
    QVBoxLayout* layout;
    QGridLayout* grid;
    newPage("tabObjectsSelection", layout, grid);
    m_objectsNote = new QLabel(this);
    m_objectsNote->setObjectName(QStringLiteral("lbObjectsSelectionNote"));
    m_objectsNote->setWordWrap(true);
    layout->addWidget(m_objectsNote);
    layout->addStretch(1);
}

void ToolOptionPages::buildTextPage()
{
    QVBoxLayout* layout;
    QGridLayout* grid;
    newPage("tabText", layout, grid);
    m_textGallery = addGallery(layout, "galText", kTextGallerySize, [this](int e) { m_editor.ApplyTextPreset(e); });
    const auto set = [this](auto field) {
        return fieldSetter(m_editor, &DrawingEditor::text, &DrawingEditor::setTextOptions, field);
    };
    addLabel(grid, 0, 0, "lbTextContent");
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edText"));
    grid->addWidget(m_text, 0, 1, 1, 3);
    // textEdited reports typing by the user but not setText(), so the text that refresh() writes
    // is not sent back to the editor.
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& s) {
        if (accepts())
            m_editor.setText(s);
    });
    // Goes through the same call as the text gallery, so entry numbers here and button ids there
    // must mean the same style. retranslate() names both from one list.
    m_textStyle = addCombo(grid, 1, "cmbTextStyle", kTextStyleEntries, [this](int v) { m_editor.ApplyTextPreset(v); });
    m_textPhase = addTrack(grid, 2, "Phase", OptionRange::TextAngle, set(&TextOptions::phase));
    m_textRotation = addTrack(grid, 3, "Rotation", OptionRange::TextAngle, set(&TextOptions::rotation));
    // Needs a handler of its own because two fields change together, while fieldSetter() writes
    // only one.
    m_textTransparency = addTrack(grid, 4, "TransparencyText", OptionRange::Transparency, [this](int v) {
        TextOptions t = m_editor.text();
        t.transparency = v;
        t.transparencyMoved = true; // the label showed 255 until now
        m_editor.setTextOptions(t);
    });
    m_textTransparencyShown = addLabel(grid, 4, 4, "lbTransparencyValueText");
    addLabel(grid, 5, 0, "lbWidthText");
    m_textWidth = addSpin(grid, 5, 1, "seWidthText", OptionRange::ObjectSize, set(&TextOptions::width));
    addLabel(grid, 5, 2, "lbHeightText");
    m_textHeight = addSpin(grid, 5, 3, "seHeightText", OptionRange::ObjectSize, set(&TextOptions::height));
    addLabel(grid, 6, 0, "lbXText");
    m_textX = addSpin(grid, 6, 1, "seXText", kPosition, set(&TextOptions::x));
    addLabel(grid, 6, 2, "lbYText");
    m_textY = addSpin(grid, 6, 3, "seYText", kPosition, set(&TextOptions::y));
    m_textShadow = addCheck(grid, 7, 0, "chkShadowText", set(&TextOptions::shadow));
    m_textFront = addCheck(grid, 7, 2, "chkFrontPosition", set(&TextOptions::frontPosition));
    m_textStretch = addCheck(grid, 8, 0, "chkStretch", [this](bool on) { m_editor.setTextStretch(on); });
    layout->addStretch(1);
}

void ToolOptionPages::buildEffectsPage()
{
    QVBoxLayout* layout;
    QGridLayout* grid;
    newPage("tabEffects", layout, grid);
    m_effectsNote = new QLabel(this);
    m_effectsNote->setObjectName(QStringLiteral("lbEffectsNote"));
    m_effectsNote->setWordWrap(true);
    layout->addWidget(m_effectsNote);
    layout->addStretch(1);
    m_effectsLayout = layout;
}

// The stretch is the last item, so count() - 1 is its index and inserting there pushes it down. At
// first the layout holds the grid, the note and the stretch: the first widget goes in at 2, the
// next at 3, which keeps the order of the calls. The page becomes the widget's parent.
void ToolOptionPages::addToEffectsPage(QWidget* widget)
{
    // Before the closing stretch.
    m_effectsLayout->insertWidget(m_effectsLayout->count() - 1, widget);
}

// --- texts, icons, refresh ------------------------------------------------------------

void ToolOptionPages::retranslate()
{
    for (QLabel* label : m_labels) {
        // These names also begin with "lbTransparency", so captionFor() would find a caption for
        // them and overwrite the number.
        if (label->objectName().startsWith(QLatin1String("lbTransparencyValue")))
            continue; // shows a number
        const QString caption = captionFor(label->objectName());
        if (!caption.isEmpty())
            label->setText(caption);
    }
    // A text's place in its list is the entry number kept in the options and used as the combo's
    // index. Moving a text would give stored values the wrong name.
    const QStringList penStyles = {tr("Solid"), tr("Dash"), tr("Dash dot"), tr("Dot"), tr("Dash dot dot")};
    const QStringList brushStyles = {tr("Clear"), tr("Solid"), tr("Cross"), tr("Diagonal cross"),
                                     tr("Forward diagonal"), tr("Backward diagonal"), tr("Horizontal"), tr("Vertical")};
    const QStringList arrows = {tr("No"), tr("External"), tr("Internal")};
    const QStringList textStyles = {tr("Normal"), tr("Circular"), tr("Angular"), tr("Vertical"), tr("Arc")};
    // Renames the entries in place instead of clearing the combo, so the current choice survives a
    // language change. It stops at the shorter of the two lengths; entries without a text keep
    // what they had.
    auto fill = [](QComboBox* combo, const QStringList& texts) {
        for (int i = 0; i < texts.size() && i < combo->count(); ++i)
            combo->setItemText(i, texts[i]);
    };
    for (QComboBox* c : {m_figLineStyle, m_lineStyle, m_penStyle})
        fill(c, penStyles);
    for (QComboBox* c : {m_figFillStyle, m_lineBrushStyle})
        fill(c, brushStyles);
    fill(m_lineBegin, arrows);
    fill(m_lineEnd, arrows);
    fill(m_textStyle, textStyles);

    const QStringList selectionShapes = {tr("Rectangle"), tr("Ellipse"), tr("Polygon"), tr("Lasso"), tr("Magic wand")};
    // The selection, eraser and text galleries get no icons from makeGalleryIcons(), so the text
    // is what their buttons show. value() gives an empty string for an id beyond the list.
    for (QAbstractButton* b : m_selectionGallery->buttons())
        b->setText(selectionShapes.value(m_selectionGallery->id(b)));
    const QStringList eraserShapes = {tr("Square"), tr("Circle"), tr("Scatter")};
    for (QAbstractButton* b : m_eraserGallery->buttons())
        b->setText(eraserShapes.value(m_eraserGallery->id(b)));
    for (QAbstractButton* b : m_textGallery->buttons())
        b->setText(textStyles.value(m_textGallery->id(b)));
    m_deselect->setText(tr("Deselect"));
    m_invert->setText(tr("Invert selection"));
    m_figKeepAspect->setText(tr("Keep aspect ratio"));
    m_figClearLine->setText(tr("Clear line type"));
    for (QCheckBox* c : {m_figShadow, m_lineShadow, m_penShadow, m_textShadow})
        c->setText(tr("Shadow effect"));
    m_sprayProgressive->setText(tr("Progressive spraying"));
    m_textFront->setText(tr("Front position"));
    m_textStretch->setText(tr("Stretch"));
    m_objectsNote->setText(tr("Several objects can be selected at once (Shift + click). Changing the options of a "
                              "drawing tool then gives all of them the same values."));
    m_effectsNote->setText(tr("Select the area of the picture that the graphic effects are to change."));
}

// Qt sends LanguageChange when a translator is installed or removed. The base class receives the
// event in either case, as it may have work of its own to do.
void ToolOptionPages::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QStackedWidget::changeEvent(event);
}

void ToolOptionPages::makeGalleryIcons()
{
    for (QAbstractButton* b : m_penGallery->buttons()) {
        const int e = m_penGallery->id(b);
        VectorObject o = sampleObject(ObjectKind::Polyline);
        o.penStyle = penStyleForEntry(penPresetStyle(e));
        // Odd entries are drawn with a shadow and even ones without: 1 and 3 have it, 0 and 2 do
        // not.
        o.shadow.enabled = e % 2 == 1;
        // A zigzag in sample canvas units, within 40 x 26. The box below is given by hand and must
        // follow these points: it starts at their smallest values, 4 and 6, and ends one past the
        // largest, 34 and 18.
        o.points = {QPoint(4, 18), QPoint(14, 6), QPoint(24, 18), QPoint(34, 6)};
        o.rect = o.baseRect = {4, 6, 35, 19};
        b->setIcon(objectIcon(o));
    }
    // When the current tool draws no figures, the samples fall back to rectangles. Below, ellipse
    // and rounded rectangle have their own kind and other figure tools appear as a plain box.
    const Tool figureTool = isFigureTool(m_editor.tool()) ? m_editor.tool() : Tool::Rectangle;
    const ObjectKind figureKind = figureTool == Tool::Ellipse     ? ObjectKind::Ellipse
                                  : figureTool == Tool::RoundRect ? ObjectKind::RoundedBox
                                                                  : ObjectKind::Box;
    for (QAbstractButton* b : m_figureGallery->buttons()) {
        // The id is a valid index because buildFiguresPage() made as many buttons as the array has
        // presets. The line, spray and fill galleries below rest on the same rule.
        const FigurePreset& p = kFigureGallery[size_t(m_figureGallery->id(b))];
        VectorObject o = sampleObject(figureKind);
        o.rect = {6, 4, 34, 22};
        // clearLine wins over the preset's pen style. A negative style is drawn as entry 0, so -1
        // never reaches penStyleForEntry().
        o.penStyle = p.clearLine ? PenStyle::Clear : penStyleForEntry(std::max(0, p.penStyle));
        o.brushStyle = brushStyleForEntry(p.brushStyle);
        o.shadow.enabled = p.shadow;
        b->setIcon(objectIcon(o));
    }
    for (QAbstractButton* b : m_lineGallery->buttons()) {
        const LinePreset& p = kLineGallery[size_t(m_lineGallery->id(b))];
        VectorObject o = sampleObject(ObjectKind::Line);
        o.rect = {5, 13, 35, 13};
        o.penStyle = penStyleForEntry(p.lineStyle);
        o.beginShape = arrowForEntry(p.beginArrow);
        o.endShape = arrowForEntry(p.endArrow);
        o.shadow.enabled = p.shadow;
        b->setIcon(objectIcon(o));
    }
    for (QAbstractButton* b : m_sprayGallery->buttons())
        b->setIcon(swatch(kSprayGallery[size_t(m_sprayGallery->id(b))]));
    for (QAbstractButton* b : m_fillGallery->buttons())
        b->setIcon(swatch(kFillGallery[size_t(m_fillGallery->id(b))]));
}

void ToolOptionPages::refresh()
{
    // Makes accepts() turn down any handler that still runs while the controls are filled, in
    // addition to the signal blockers. It is cleared only at the very end, so an early return
    // added in between would leave every later change ignored.
    m_filling = true;
    const DrawingEditor& e = m_editor;
    const auto setSpin = [](QSpinBox* s, int v) {
        const QSignalBlocker b(s);
        s->setValue(v);
    };
    const auto setCombo = [](QComboBox* c, int v) {
        const QSignalBlocker b(c);
        c->setCurrentIndex(v);
    };
    const auto setCheck = [](QCheckBox* c, bool v) {
        const QSignalBlocker b(c);
        c->setChecked(v);
    };

    highlight(m_selectionGallery, int(e.selectionShape()));

    const FigureOptions& f = e.figures();
    m_figThickness.setValue(f.thickness);
    setCombo(m_figLineStyle, f.lineStyle);
    setCombo(m_figFillStyle, f.fillStyle);
    m_figTransparency.setValue(f.transparency);
    // The label shows the result of shownTransparency(), while the slider and spin box hold the
    // stored value.
    m_figTransparencyShown->setNum(shownTransparency(f.transparency));
    setSpin(m_figWidth, f.width);
    setSpin(m_figHeight, f.height);
    setSpin(m_figX, f.x);
    setSpin(m_figY, f.y);
    setCheck(m_figKeepAspect, f.keepAspectRatio);
    setCheck(m_figClearLine, f.clearLine);
    setCheck(m_figShadow, f.shadow);
    // Thickness and line style share one condition, taken from the options, so they are greyed out
    // or enabled together whenever the options are shown again.
    m_figThickness.setEnabled(f.lineControlsEnabled());
    m_figLineStyle->setEnabled(f.lineControlsEnabled());
    highlight(m_figureGallery, e.state().presetIndexes[DrawingState::FigureGallery]);

    const LineOptions& l = e.line();
    m_lineThickness.setValue(l.thickness);
    m_lineTransparency.setValue(l.transparency);
    m_lineTransparencyShown->setNum(shownTransparency(l.transparency));
    setCombo(m_lineStyle, l.lineStyle);
    setCombo(m_lineBrushStyle, l.brushStyle);
    setCombo(m_lineBegin, l.beginArrow);
    setCombo(m_lineEnd, l.endArrow);
    setSpin(m_lineX, l.x);
    setSpin(m_lineY, l.y);
    setCheck(m_lineShadow, l.shadow);
    highlight(m_lineGallery, e.state().presetIndexes[DrawingState::LineGallery]);

    const PenOptions& p = e.pen();
    m_penThickness.setValue(p.thickness);
    m_penTransparency.setValue(p.transparency);
    m_penTransparencyShown->setNum(shownTransparency(p.transparency));
    setCombo(m_penStyle, p.penStyle);
    setSpin(m_penX, p.x);
    setSpin(m_penY, p.y);
    setCheck(m_penShadow, p.shadow);
    highlight(m_penGallery, e.state().presetIndexes[DrawingState::PenGallery]);

    m_sprayRadius.setValue(e.spray().radius);
    setCheck(m_sprayProgressive, e.spray().progressive);
    // Found from the current spray colour rather than from a stored index like the pen's, so the
    // highlight follows the colour however it was set. The fill gallery works the same way.
    highlight(m_sprayGallery, matchSprayPreset(e.colours().sprayColour));
    m_fillTolerance.setValue(e.fill().tolerance);
    highlight(m_fillGallery, matchFillPreset(e.colours().fillColour));
    m_eraserRadius.setValue(e.eraser().radius);
    highlight(m_eraserGallery, e.state().presetIndexes[DrawingState::EraserGallery]);

    const TextOptions& t = e.text();
    // Written only when it differs, because setText() moves the cursor to the end. Typing "b"
    // between the letters of "ac" would otherwise throw the cursor behind the "c" at the next
    // refresh.
    if (m_text->text() != t.text) {
        const QSignalBlocker b(m_text);
        m_text->setText(t.text);
    }
    setCombo(m_textStyle, t.textStyle);
    m_textPhase.setValue(t.phase);
    m_textRotation.setValue(t.rotation);
    m_textTransparency.setValue(t.transparency);
    // Asks the text options themselves, unlike the other pages, because the number shown also
    // depends on whether the slider has been moved yet.
    m_textTransparencyShown->setNum(t.shownTransparency());
    setSpin(m_textWidth, t.width);
    setSpin(m_textHeight, t.height);
    setSpin(m_textX, t.x);
    setSpin(m_textY, t.y);
    setCheck(m_textShadow, t.shadow);
    setCheck(m_textFront, t.frontPosition);
    setCheck(m_textStretch, t.stretch);
    highlight(m_textGallery, e.state().presetIndexes[DrawingState::TextGallery]);
    m_filling = false;
}

} // namespace tessaly
