// The callers of the operation dialog (see the header).
#include "editor/ui/OperationDialogs.h"

#include "document/AnimationDocument.h"
#include "document/SeeThrough.h"
#include "editor/EffectCommands.h"
#include "editor/ShownSizes.h"
#include "editor/commands/CommandIds.h"
#include "editor/dialogs/PaletteSwatches.h"
#include "editor/effects/ImageEffects.h"
#include "editor/ui/ExtDialogsForm.h"
#include "editor/ui/InfoForm.h"
#include "editor/ui/dialogs/BlurPage.h"
#include "editor/ui/dialogs/InsertPage.h"
#include "editor/ui/dialogs/NewPage.h"
#include "editor/ui/dialogs/PalettePage.h"
#include "editor/ui/dialogs/PreviewView.h"
#include "editor/ui/dialogs/PublishPage.h"
#include "editor/ui/dialogs/RotatePage.h"
#include "editor/ui/dialogs/ShadowPage.h"
#include "editor/ui/dialogs/SizePage.h"
#include "editor/ui/dialogs/TransColorPage.h"
#include "editor/ui/dialogs/VideoPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QMessageBox>
#include <QSignalBlocker>
#include <algorithm>

namespace tessaly {

namespace {

// Restores the cursor however the resize ends.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each one set must be restored exactly once; the
    // constructor and destructor form that pair.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// With objects the flattened canvas is used. Without them it is the bitmap alone, including its
// alpha if the canvas has any.
QImage canvasPicture(const LayerView& canvas, bool withObjects)
{
    if (withObjects)
        return canvas.flattened();
    return canvas.hasAlpha() ? canvas.bitmapWithAlpha() : canvas.bitmap();
}

// `colours` (a palette form, which has no alpha) with the alpha of `shape`,
// a picture of the same size: the previews then show see-through pixels
// over the checker rather than the colour the bitmap keeps under them.
QImage withAlphaOf(const QImage& colours, const QImage& shape)
{
    // Without alpha to take over, the colours are returned unchanged. The same goes for different
    // sizes, because the loop reads both pictures at the same coordinates.
    if (!shape.hasAlphaChannel() || colours.size() != shape.size())
        return colours;
    // Both pictures need this layout: four bytes a pixel with the alpha in the top byte, and
    // colours not multiplied by it, so the alpha can be swapped without touching the colour.
    QImage out = colours.convertToFormat(QImage::Format_ARGB32);
    const QImage alpha = shape.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* from = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
        // Keeps the colour bits of one picture and the alpha bits of the other: 0xFF336699 with a
        // shape pixel of 0x00FFFFFF becomes 0x00336699.
        for (int x = 0; x < out.width(); ++x)
            line[x] = (line[x] & 0x00FFFFFFu) | (from[x] & 0xFF000000u);
    }
    return out;
}

} // namespace

// Creates no form yet; the dialog and the question are made when first needed. The window is the
// parent and deletes this object. The three default preview renderers set here can be replaced
// through `setPreviewRenderers()`.
OperationDialogs::OperationDialogs(CommandRegistry& commands, QWidget* window)
    : QObject(window)
    , m_commands(commands)
    , m_window(window)
{
    // The previews keep the picture's size: the shadow is clipped, the
    // quick rotation leaves out the antialiasing.
    m_renderShadow = [](const QImage& picture, const QList<double>& values) {
        effects::ShadowOptions options;
        // The positions are those of the shadow page's `values()`: intensity, radius, distance.
        // `QList::value()` gives 0 for an entry that is missing.
        options.intensity = int(values.value(0));
        options.radius = values.value(1);
        options.distance = int(values.value(2));
        options.enlarge = false;
        return effects::softShadow(picture, options);
    };
    m_renderBlur = [](const QImage& picture, const QList<double>& values) {
        return effects::gaussianBlur(picture, values.value(0));
    };
    // Looks the background up at each call and not once here, so the preview follows the
    // document's present canvas colour.
    m_renderRotate = [this](const QImage& picture, const QList<double>& values) {
        return effects::rotatedFast(picture, values.value(0), document().canvas().background().toQColor());
    };
}

OperationDialogs::~OperationDialogs() = default;

AnimationDocument& OperationDialogs::document() const
{
    return m_commands.context().document;
}

// Uses forms made elsewhere in place of those created on demand. The dialog is connected here
// because `dialog()` connects only one it has created itself. A null dialog means the next use
// creates one.
void OperationDialogs::setForms(ExtDialogsForm* dialog, InfoForm* question)
{
    m_dialog = dialog;
    m_question = question;
    if (m_dialog)
        connectDialog();
}

// Creates and connects the dialog on first use and returns the same one afterwards.
// `connectDialog()` must run once for each form, or every click and value change would be handled
// twice.
ExtDialogsForm& OperationDialogs::dialog()
{
    if (!m_dialog) {
        m_dialog = new ExtDialogsForm(m_window);
        connectDialog();
    }
    return *m_dialog;
}

// The picker is kept as well as passed on, so a dialog created later gets it from
// `connectDialog()`.
void OperationDialogs::setColourPicker(ColourPicker picker)
{
    m_picker = std::move(picker);
    if (m_dialog) {
        m_dialog->newPage()->setColourPicker(*m_picker);
        m_dialog->palettePage()->setColourPicker(*m_picker);
    }
}

// An empty function is allowed; `renderEffectPreview()` then shows the source picture unchanged.
void OperationDialogs::setPreviewRenderers(PreviewRenderer shadow, PreviewRenderer blur, PreviewRenderer rotate)
{
    m_renderShadow = std::move(shadow);
    m_renderBlur = std::move(blur);
    m_renderRotate = std::move(rotate);
}

// Wires the pages to the preview they share. One preview and one renderer serve several pages, so
// the handlers look at `currentPage()` to decide what a click or a new value means. The lambdas
// copy the pointer `d`, as the local variable is gone when they run.
void OperationDialogs::connectDialog()
{
    ExtDialogsForm* d = m_dialog;
    if (m_picker) {
        d->newPage()->setColourPicker(*m_picker);
        d->palettePage()->setColourPicker(*m_picker);
    }
    connect(d->previewDisplay(), &PreviewView::pixelClicked, this, [d](QPoint pixel) {
        if (d->currentPage() == ExtDialogsForm::tbTransColor) {
            // A see-through pixel has no colour to pick; the one it hides
            // would make unrelated visible pixels see-through.
            const QColor colour = d->previewDisplay()->picture().pixelColor(pixel);
            if (colour.alpha() >= kSeeThroughAlpha)
                d->transColorPage()->setColour(QColor(colour.rgb()));
        }
        else if (d->currentPage() == ExtDialogsForm::tbPalette)
            d->palettePage()->pickAt(pixel);
    });
    connect(d->transColorPage(), &TransColorPage::zoomChanged, d->previewDisplay(), &PreviewView::setZoomPercent);
    // The page works on the bitmap's colours; the canvas's alpha plane says
    // which of them are see-through.
    connect(d->palettePage(), &PalettePage::pictureChanged, this, [this, d](const QImage& picture) {
        const LayerView& canvas = document().canvas();
        d->previewDisplay()->setPicture(canvas.hasAlpha() ? withAlphaOf(picture, canvas.bitmapWithAlpha()) : picture);
    });
    // Reports only pictures that come with a replacement, since that is what `applyPalette()`
    // needs.
    connect(d->palettePage(), &PalettePage::pictureChanged, this, [this, d] {
        if (d->palettePage()->hasReplacement())
            emit paletteReplacementMade();
    });
    connect(d->shadowPage(), &ShadowPage::valuesChanged, this, &OperationDialogs::renderEffectPreview);
    connect(d->blurPage(), &BlurPage::valuesChanged, this, &OperationDialogs::renderEffectPreview);
    connect(d->rotatePage(), &RotatePage::angleChanged, this, &OperationDialogs::renderEffectPreview);
    connect(d->rotatePage(), &RotatePage::includeObjectsToggled, this, &OperationDialogs::reloadRotatePreview);
}

// Has three results: no value when there are no objects and nothing was asked, true to make the
// objects raster, false to leave them. Callers use the difference between no value and false to
// decide whether the dialog offers the choice. A question set from outside goes before the form
// created here.
std::optional<bool> OperationDialogs::askAboutObjects(bool objects)
{
    if (!objects)
        return std::nullopt;
    if (m_ask)
        return m_ask();
    if (!m_question)
        m_question = new InfoForm(m_window);
    return m_question->askRasterize();
}

// Runs a command and reports its error, through `m_report` if that is set and otherwise in a
// message box. The result says whether the command ran, independently of whether an error was
// reported.
bool OperationDialogs::runCommand(const QString& id, const CommandInput& input)
{
    const CommandOutcome outcome = m_commands.run(id, input);
    if (!outcome.error.isEmpty()) {
        if (m_report)
            m_report(outcome.error);
        else
            QMessageBox::warning(m_window, dialog().windowTitle(), outcome.error);
    }
    return outcome.ran();
}

// No value means the dialog was not confirmed. The page outlives the modal call, so its values can
// still be read afterwards.
std::optional<OperationDialogs::NewDocumentValues> OperationDialogs::askNewDocument()
{
    ExtDialogsForm& d = dialog();
    d.prepareShow(425, 325, false, ExtDialogsForm::tbNew);
    d.setWindowTitle(tr("Create new animation"));
    if (d.showModal() != ExtDialogsForm::OK)
        return std::nullopt;
    return NewDocumentValues{d.newPage()->pictureSize(), RgbTriple::fromQColor(d.newPage()->colour())};
}

// False is an answer here (not as a new frame) and differs from no value, which means the dialog
// was not confirmed.
std::optional<bool> OperationDialogs::askPasteAsNewFrame(const QString& caption)
{
    ExtDialogsForm& d = dialog();
    d.prepareShow(310, 170, false, ExtDialogsForm::tbInsert);
    d.setWindowTitle(caption);
    if (d.showModal() != ExtDialogsForm::OK)
        return std::nullopt;
    return d.insertPage()->asNewFrame();
}

std::optional<QString> OperationDialogs::askVideoExport(const QString& caption, bool avi)
{
    ExtDialogsForm& d = dialog();
    // Set at each call because the dialog is reused and the page would otherwise keep the state of
    // the previous export.
    d.videoPage()->gauge()->setVisible(!avi);
    d.prepareShow(426, avi ? 290 : 325, false, ExtDialogsForm::tbVideo);
    d.setWindowTitle(caption);
    if (d.showModal() != ExtDialogsForm::OK)
        return std::nullopt;
    return d.videoPage()->audioFile();
}

bool OperationDialogs::frameSize()
{
    return size(true);
}

bool OperationDialogs::canvasSize()
{
    return size(false);
}

// Does the work for both the frame and the canvas size. The page supplies the command's id along
// with its input, so one run serves either mode.
bool OperationDialogs::size(bool frameMode)
{
    AnimationDocument& doc = document();
    const int current = doc.currentIndex();
    if (doc.isEmpty() || current < 0)
        return false;
    // The flush comes before the objects, frame values and sizes are read, so that the dialog
    // starts from committed canvas changes.
    doc.flushCanvasCommit();
    const std::optional<bool> include = askAboutObjects(!doc.canvas().objects().isEmpty());
    const FrameParams& p = doc.params(current);
    // The sizes the panels show, so the dialog starts from what the canvas shows.
    const QSize base = frameMode ? shownFrameSize(doc, current) : shownCanvasSize(doc);
    ExtDialogsForm& d = dialog();
    // When no size is shown, the picture's own size is used. The answer about objects goes in as
    // two values: whether there was a question, and what was answered.
    d.sizePage()->prepare(frameMode ? SizePage::Mode::Frame : SizePage::Mode::Canvas,
                          base.isEmpty() ? doc.pictureSize(current) : base, QPoint(p.GIF_XPos, p.GIF_YPos),
                          include.has_value(), include.value_or(false), false);
    // `include` is tested for holding an answer, not for being true: after "leave them" the dialog
    // is also 475 high, and 460 only when nothing was asked.
    if (frameMode)
        d.prepareShow(420, include ? 475 : 460, false, ExtDialogsForm::tbResize);
    else
        d.prepareShow(420, 320, false, ExtDialogsForm::tbResize);
    d.setWindowTitle(frameMode ? tr("Frame size and origin") : tr("Canvas size"));
    bool ran = false;
    if (d.showModal() == ExtDialogsForm::OK) {
        const WaitCursor wait;
        ran = runCommand(d.sizePage()->commandId(), d.sizePage()->commandInput());
    }
    // Loads the canvas again after a cancel too. The command may have changed the frames, so the
    // index is clamped: with three frames, 5 becomes 2 and -1 becomes 0. The empty case is
    // excluded first because the upper bound would be -1, below the lower one.
    if (!doc.isEmpty())
        doc.loadFrameLayer(std::clamp(doc.currentIndex(), 0, doc.frameCount() - 1));
    return ran;
}

std::optional<QColor> OperationDialogs::pickTransparentColour()
{
    AnimationDocument& doc = document();
    const int current = doc.currentIndex();
    if (doc.isEmpty() || current < 0)
        return std::nullopt;
    doc.flushCanvasCommit();
    ExtDialogsForm& d = dialog();
    // The picture is taken with its objects, so their colours can be picked as well.
    d.previewDisplay()->setPicture(canvasPicture(doc.canvas(), true));
    d.transColorPage()->prepare(doc.params(current).GIF_TranspColor.toQColor());
    d.prepareShow(425, 450, true, ExtDialogsForm::tbTransColor, 120);
    d.setWindowTitle(tr("Transparency"));
    const bool ok = d.showModal() == ExtDialogsForm::OK;
    // The preview is shared with other pages, so picture and zoom are reset before the result is
    // looked at, which covers a cancel too.
    d.previewDisplay()->setPicture(QImage());
    d.previewDisplay()->setZoomPercent(100);
    if (!ok)
        return std::nullopt;
    return d.transColorPage()->colour();
}

// Gives the page the bitmap without alpha; the `pictureChanged` handler puts the see-through
// pixels back for the preview. Only the finished picture goes to the command. The page keeps its
// replacement after closing, and `applyPalette()` can carry it to other frames.
bool OperationDialogs::palette()
{
    AnimationDocument& doc = document();
    if (doc.isEmpty() || doc.currentIndex() < 0)
        return false;
    doc.flushCanvasCommit();
    ExtDialogsForm& d = dialog();
    d.previewDisplay()->setZoomPercent(100);
    d.palettePage()->prepare(doc.canvas().bitmap());
    d.prepareShow(418, 740, true, ExtDialogsForm::tbPalette, 390);
    d.setWindowTitle(tr("Palette"));
    bool ran = false;
    if (d.showModal() == ExtDialogsForm::OK) {
        CommandInput input;
        input.picture = d.palettePage()->picture();
        ran = runCommand(CommandId::Palette, input);
    }
    d.previewDisplay()->setPicture(QImage());
    return ran;
}

bool OperationDialogs::publish()
{
    if (document().isEmpty() || document().isBusy())
        return false;
    ExtDialogsForm& d = dialog();
    d.prepareShow(400, 180, false, ExtDialogsForm::tbPublish);
    d.setWindowTitle(tr("Web page"));
    if (d.showModal() != ExtDialogsForm::OK)
        return false;
    CommandInput input;
    // The entries have no names, so the order counts: folder first, then title.
    input.lines = {d.publishPage()->folder(), d.publishPage()->title()};
    return runCommand(CommandId::Publish, input);
}

// Looks at `m_dialog` and not `dialog()`, so that asking does not create the form. Without a form
// no replacement can have been made.
bool OperationDialogs::canApplyPalette() const
{
    return m_dialog && m_dialog->palettePage()->hasReplacement();
}

// Repeats the last colour replacement on the target frames without opening the dialog. It passes
// the old and the new colour and no picture, since the target frames have pictures of their own.
void OperationDialogs::applyPalette(ApplyTo target)
{
    if (!canApplyPalette())
        return;
    CommandInput input;
    input.target = target;
    input.replacedColour = m_dialog->palettePage()->OldPaletteColor();
    input.colour = m_dialog->palettePage()->newPaletteColor();
    runCommand(CommandId::PaletteApply, input);
}

bool OperationDialogs::shadow()
{
    return effect(ExtDialogsForm::tbShadow, CommandId::Shadow);
}

bool OperationDialogs::blur()
{
    return effect(ExtDialogsForm::tbBlur, CommandId::Blur);
}

bool OperationDialogs::rotate()
{
    return effect(ExtDialogsForm::tbRotate, CommandId::Rotate);
}

// Common course of the three effects: ask about objects, set up the page and its source picture,
// show the dialog, run the command, clear the previews. False covers an effect that could not
// start, a cancelled dialog and a command that did not run.
bool OperationDialogs::effect(int page, const QString& id)
{
    AnimationDocument& doc = document();
    if (doc.isEmpty() || doc.currentIndex() < 0 || !m_commands.isAvailable(id))
        return false;
    doc.flushCanvasCommit();
    // Read once, so the question about objects and the command later on refer to the same frames.
    const bool selectedFrames = m_selectedFrames && m_selectedFrames();
    const std::optional<bool> include = askAboutObjects(effectFramesHaveObjects(doc, selectedFrames));
    ExtDialogsForm& d = dialog();
    QCheckBox* objectsBox = page == ExtDialogsForm::tbShadow ? d.shadowPage()->includeObjectsBox()
        : page == ExtDialogsForm::tbBlur                     ? d.blurPage()->includeObjectsBox()
                                                             : d.rotatePage()->includeObjectsBox();
    {
        // Without the blocker, setting the box on the rotate page would call
        // `reloadRotatePreview()` before that page is shown. The braces end the block, so the
        // user's own clicks get through.
        const QSignalBlocker quiet(objectsBox);
        objectsBox->setChecked(include.value_or(false));
    }
    // The page is shown first, so that its values render on the right view.
    const bool objects = include.has_value();
    // The rotate page always offers the box; the other two show it only when the frames have
    // objects.
    objectsBox->setVisible(objects || page == ExtDialogsForm::tbRotate);
    switch (page) {
    case ExtDialogsForm::tbShadow:
        // The larger figures make room for the objects box and must follow the same condition as
        // its visibility.
        d.prepareShow(426, objects ? 565 : 540, true, ExtDialogsForm::tbShadow, objects ? 235 : 210);
        d.setWindowTitle(tr("  Shadow"));
        // The source must be in place before `reset()`, because rendering does nothing while it is
        // null.
        m_effectSource = effectSourcePicture(doc, include.value_or(false), true);
        d.shadowPage()->reset();
        break;
    case ExtDialogsForm::tbBlur:
        d.prepareShow(421, objects ? 485 : 475, true, ExtDialogsForm::tbBlur, objects ? 140 : 115);
        d.setWindowTitle(tr("  Blur"));
        m_effectSource = effectSourcePicture(doc, include.value_or(false), true);
        d.blurPage()->reset();
        break;
    default:
        d.prepareShow(424, 490, true, ExtDialogsForm::tbRotate, 160);
        d.setWindowTitle(tr("  Rotate"));
        reloadRotatePreview(include.value_or(false));
        break;
    }
    bool ran = false;
    if (d.showModal() == ExtDialogsForm::OK) {
        CommandInput input;
        // Taken from the box and not from the first answer, as the user may have changed it in the
        // dialog.
        input.includeObjects = objectsBox->isChecked();
        input.selectedFrames = selectedFrames;
        input.values = page == ExtDialogsForm::tbShadow ? d.shadowPage()->values()
            : page == ExtDialogsForm::tbBlur            ? d.blurPage()->values()
                                                        : QList<double>{double(d.rotatePage()->angle())};
        ran = runCommand(id, input);
    }
    // Releases the pictures and also stops the rendering: a value change that arrives later finds
    // no source and returns.
    m_effectSource = QImage();
    m_effectSourceSeen = QImage();
    d.previewDisplay()->setPicture(QImage());
    d.rotatePreview()->setPicture(QImage());
    return ran;
}

// Runs when the rotate dialog is set up and again each time its objects box is toggled. It ends
// with the page's `reset()`, after both sources have been replaced.
void OperationDialogs::reloadRotatePreview(bool includeObjects)
{
    if (!m_dialog || document().isEmpty())
        return;
    // The rotate preview works on the picture in palette form, as the
    // rotation's quick preview needs no more; its see-through pixels stay
    // so. A free angle turns the frame as it is seen, as the command does.
    auto paletteForm = [](const QImage& picture) {
        // The palette form has no alpha, so it is taken from the original picture. A picture
        // without alpha comes back from `withAlphaOf` still in palette form; the last conversion
        // gives both cases the same format.
        return withAlphaOf(toPaletteForm(picture), picture).convertToFormat(QImage::Format_ARGB32);
    };
    m_effectSource = paletteForm(effectSourcePicture(document(), includeObjects));
    m_effectSourceSeen = paletteForm(effectSourcePicture(document(), includeObjects, true));
    m_dialog->rotatePage()->reset();
}

// Draws the preview for the page that is open, from the source prepared for it and the page's
// present values. Before an effect is set up and after it has ended there is no source, and the
// call does nothing.
void OperationDialogs::renderEffectPreview()
{
    if (!m_dialog || m_effectSource.isNull())
        return;
    ExtDialogsForm& d = *m_dialog;
    switch (d.currentPage()) {
    case ExtDialogsForm::tbShadow: {
        const QList<double> values = d.shadowPage()->values();
        d.previewDisplay()->setPicture(m_renderShadow ? m_renderShadow(m_effectSource, values) : m_effectSource);
        break;
    }
    case ExtDialogsForm::tbBlur: {
        const QList<double> values = d.blurPage()->values();
        d.previewDisplay()->setPicture(m_renderBlur ? m_renderBlur(m_effectSource, values) : m_effectSource);
        break;
    }
    case ExtDialogsForm::tbRotate: {
        const int angle = d.rotatePage()->angle();
        // Quarter turns such as 0, 90 or -180 use the plain source, and other angles such as 45
        // use the picture as it is seen. If that one is missing, the plain source serves for them
        // too.
        const QImage& source = angle % 90 == 0 || m_effectSourceSeen.isNull() ? m_effectSource : m_effectSourceSeen;
        const QList<double> values{double(angle)};
        d.rotatePreview()->setPicture(m_renderRotate ? m_renderRotate(source, values) : source);
        break;
    }
    default: break;
    }
}

} // namespace tessaly
