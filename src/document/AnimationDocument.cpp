// Document operations that keep the strip, the layers and the canvas in step.
#include "document/AnimationDocument.h"

#include "document/SeeThrough.h"

#include "document/ProgrammingError.h"

#include <algorithm>

namespace tessaly {

AnimationDocument::AnimationDocument(QObject* parent)
    : QObject(parent)
{
    // Single shot, so one pause in editing gives one commit; the next edit has to start the timer
    // again through scheduleCanvasCommit.
    m_commitTimer.setSingleShot(true);
    m_commitTimer.setInterval(kCommitDelayMs);
    connect(&m_commitTimer, &QTimer::timeout, this, [this] { commitCanvas(); });
}

AnimationDocument::~AnimationDocument() = default;

// Valid frames run from 0 to frameCount() - 1, so an empty document has none. Insertion points may
// also equal frameCount(); the methods that take one call checkIndex with one more instead. `what`
// names the calling method for the message.
void AnimationDocument::checkFrame(int index, const char* what) const
{
    checkIndex(index, frameCount(), what);
}

QImage AnimationDocument::picture(int index) const
{
    checkFrame(index, "AnimationDocument::picture");
    return m_strip[size_t(index)].picture.image();
}

// The reference points into the strip and holds only until frames are inserted, removed or moved.
// The same goes for params() and readSource().
const StoredPicture& AnimationDocument::storedPicture(int index) const
{
    checkFrame(index, "AnimationDocument::storedPicture");
    return m_strip[size_t(index)].picture;
}

const FrameParams& AnimationDocument::params(int index) const
{
    checkFrame(index, "AnimationDocument::params");
    return m_strip[size_t(index)].params;
}

void AnimationDocument::setParams(int index, const FrameParams& params)
{
    checkFrame(index, "AnimationDocument::setParams");
    // Equal values end here without a signal, so a listener that writes the same values back
    // starts no loop.
    if (m_strip[size_t(index)].params == params)
        return;
    m_strip[size_t(index)].params = params;
    emit frameParamsChanged(index);
}

// Changes the strip only. The frame's layer keeps its pixels, and the next commit of this frame
// overwrites the picture with the flattened layer.
void AnimationDocument::setStripPicture(int index, const QImage& picture)
{
    checkFrame(index, "AnimationDocument::setStripPicture");
    // A picture with see-through pixels keeps them, as flattening makes it.
    m_strip[size_t(index)].picture = StoredPicture(picture);
    emit framePictureChanged(index);
}

void AnimationDocument::setStripPicture(int index, const StoredPicture& picture)
{
    checkFrame(index, "AnimationDocument::setStripPicture");
    m_strip[size_t(index)].picture = picture;
    emit framePictureChanged(index);
}

const std::shared_ptr<const ReadFrameSource>& AnimationDocument::readSource(int index) const
{
    checkFrame(index, "AnimationDocument::readSource");
    return m_strip[size_t(index)].source;
}

// Unlike the other setters of a strip entry, this one emits nothing, as neither the picture nor
// the parameters change.
void AnimationDocument::setReadSource(int index, std::shared_ptr<const ReadFrameSource> source)
{
    checkFrame(index, "AnimationDocument::setReadSource");
    m_strip[size_t(index)].source = std::move(source);
}

// `index` is the place where a new frame is to go, so frameCount() is allowed. Place 3 takes the
// values of frame 2, place 0 those of the present frame 0, and an empty document gives the
// defaults.
FrameParams AnimationDocument::paramsFromNeighbour(int index) const
{
    FrameParams result;
    if (isEmpty())
        return result;
    checkIndex(index, frameCount() + 1, "AnimationDocument::paramsFromNeighbour");
    const int neighbour = index > 0 ? index - 1 : 0;
    result.copyNeighbourValues(m_strip[size_t(neighbour)].params);
    return result;
}

const LayerView& AnimationDocument::layer(int index) const
{
    checkIndex(index, layerCount(), "AnimationDocument::layer");
    return *m_layers[size_t(index)];
}

LayerView& AnimationDocument::layer(int index)
{
    checkIndex(index, layerCount(), "AnimationDocument::layer");
    return *m_layers[size_t(index)];
}

// --- selection ---------------------------------------------------------------

void AnimationDocument::applySelection(QList<int> indexes, int current)
{
    // The stored selection is always sorted, free of duplicates and includes the current frame:
    // {4, 1, 4} with current 2 becomes {1, 2, 4}. The comparison with the old selection below
    // relies on that fixed order. A current of -1 adds nothing.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (current >= 0 && !indexes.contains(current)) {
        indexes.append(current);
        std::sort(indexes.begin(), indexes.end());
    }
    // Both comparisons are made before the fields change, and both fields are set before the first
    // signal, so a slot of currentChanged already sees the new selection.
    const bool currentMoved = current != m_current;
    const bool selectionMoved = indexes != m_selection;
    m_current = current;
    m_selection = indexes;
    if (currentMoved)
        emit currentChanged(m_current);
    if (selectionMoved)
        emit selectionChanged();
}

void AnimationDocument::setCurrentIndex(int index)
{
    checkFrame(index, "AnimationDocument::setCurrentIndex");
    // A commit goes to m_current, so waiting edits must be written while that is still the old
    // frame. The canvas is not loaded here; insertFrame and deleteFrames do that themselves with
    // loadFrameLayer.
    flushCanvasCommit();
    applySelection({index}, index);
}

void AnimationDocument::setSelection(const QList<int>& indexes, int current)
{
    // All indexes are checked before the flush, so a bad list changes nothing.
    checkFrame(current, "AnimationDocument::setSelection");
    for (int i : indexes)
        checkFrame(i, "AnimationDocument::setSelection");
    flushCanvasCommit();
    applySelection(indexes, current);
}

// --- layer operations ----------------------------------------------------------

std::unique_ptr<LayerView> AnimationDocument::newLayerLikeCanvas() const
{
    auto layer = std::make_unique<LayerView>();
    layer->setDisplaySettings(m_canvas.displaySettings());
    return layer;
}

// Brings the layer of one frame up to date. Which of the three cases applies is told by the counts
// alone: a missing last layer, a missing layer in between, or equal counts, where the existing
// layer is overwritten with the canvas.
void AnimationDocument::ensureFrameLayer(int index)
{
    checkFrame(index, "AnimationDocument::ensureFrameLayer");
    const auto& entry = m_strip[size_t(index)];
    // With 3 frames and 2 layers, index 2 comes here and gets its layer at the end. Index 0 or 1
    // goes to the next branch, where the new layer pushes the later ones up.
    if (index >= layerCount()) {
        // A frame appended to the strip: its layer is made from the strip picture.
        // Appending at any other position would break the index pairing.
        if (index != layerCount())
            throw ProgrammingError("AnimationDocument::ensureFrameLayer: layer " + std::to_string(index)
                                   + " would not land at its frame's index");
        auto layer = newLayerLikeCanvas();
        layer->setBackground(entry.params.GIF_Background);
        layer->setStoredPixels(entry.picture);
        m_layers.push_back(std::move(layer));
    } else if (layerCount() < frameCount()) {
        // A frame inserted into the strip: its layer starts as a copy of the canvas.
        auto layer = std::make_unique<LayerView>(m_canvas);
        layer->setStoredPixels(entry.picture);
        // From insertStripEntry until this line, the layers from `index` on belong to frames one
        // place further along; the insertion restores the pairing.
        m_layers.insert(m_layers.begin() + index, std::move(layer));
    } else {
        // The layer's old objects go first, as appendCopies only adds to what is there. Copies are
        // taken so that later edits on the canvas do not reach the layer.
        LayerView& layer = *m_layers[size_t(index)];
        layer.objects().clear();
        layer.setPixelsOf(m_canvas);
        if (!m_canvas.objects().isEmpty())
            layer.objects().appendCopies(m_canvas.objects());
    }
}

void AnimationDocument::loadFrameLayer(int index)
{
    checkFrame(index, "AnimationDocument::loadFrameLayer");
    const LayerView& source = layer(index);
    // The canvas is replaced without a commit, so callers flush waiting edits before they come
    // here.
    m_canvas.objects().clear();
    m_canvas.setPixelsOf(source);
    if (!source.objects().isEmpty())
        m_canvas.objects().appendCopies(source.objects());
    // The background comes from the first frame whichever frame is loaded. The strip cannot be
    // empty here, since checkFrame has accepted an index.
    m_canvas.setBackground(m_strip.front().params.GIF_Background);
    emit canvasChanged();
}

void AnimationDocument::flattenFrameToStrip(int index)
{
    checkFrame(index, "AnimationDocument::flattenFrameToStrip");
    // The layer must exist already, which is why commitCanvas calls ensureFrameLayer first.
    LayerView& flattening = layer(index);
    m_strip[size_t(index)].picture = StoredPicture(flattening.flattened());
    // The layer gives its decoded pixels back to the store: the canvas holds
    // the ones being edited. Without objects it is the strip picture itself.
    if (flattening.objects().isEmpty())
        flattening.setStoredPixels(m_strip[size_t(index)].picture);
    else
        flattening.compact();
    emit framePictureChanged(index);
}

void AnimationDocument::commitCanvas()
{
    // Stopped first, so that a flush from a slot of the signals below finds nothing waiting and
    // does not start a second commit.
    m_commitTimer.stop();
    if (m_current < 0 || isEmpty())
        return;
    // Sent before the canvas is copied, so that what a listener still puts on the canvas becomes
    // part of this commit.
    emit canvasAboutToBeCommitted(m_current);
    ensureFrameLayer(m_current);
    flattenFrameToStrip(m_current);
}

// Starting a running timer begins its delay anew: a burst of edits gives a single commit,
// kCommitDelayMs after the last one. Without a current frame there is nowhere to commit to.
void AnimationDocument::scheduleCanvasCommit()
{
    if (m_current >= 0)
        m_commitTimer.start();
}

// Operations that change the current frame or shift frame numbers call this first. Without a
// waiting commit it does nothing, so the frame is not flattened again for no reason.
void AnimationDocument::flushCanvasCommit()
{
    if (m_commitTimer.isActive())
        commitCanvas();
}

// Only announces the change. The commit to layer and strip is a separate step through
// scheduleCanvasCommit.
void AnimationDocument::canvasEdited()
{
    emit canvasChanged();
}

void AnimationDocument::clearDocument()
{
    // Waiting edits are thrown away here, not committed, as their frame is about to go. The
    // animation settings stay as they are. The signals come once everything is empty, and
    // `cleared` stands in for currentChanged and selectionChanged, which are not sent.
    m_commitTimer.stop();
    m_strip.clear();
    m_layers.clear();
    m_canvas.clear();
    m_current = -1;
    m_selection.clear();
    emit cleared();
    emit canvasChanged();
}

// Moves the strip and the layers over and leaves the source empty. A source that is out of step is
// refused before either document has changed.
void AnimationDocument::takeContentsOf(AnimationDocument& source)
{
    if (&source == this)
        return;
    if (source.layerCount() != source.frameCount())
        throw ProgrammingError("AnimationDocument::takeContentsOf: strip and layers of the source out of step");
    // No commit may fire on the source while its entries are being moved out.
    source.m_commitTimer.stop();
    // Room first, so that nothing can fail once this document is emptied.
    std::vector<StripEntry> strip;
    std::vector<std::unique_ptr<LayerView>> layers;
    strip.reserve(source.m_strip.size());
    layers.reserve(source.m_layers.size());
    clearDocument();
    // The swap comes after clearDocument, so the reserved but empty vectors take the place of the
    // cleared ones and the push_back calls below need no new room.
    m_strip.swap(strip);
    m_layers.swap(layers);
    setAnimation(source.m_animation);
    m_flags = source.m_flags;
    for (size_t i = 0; i < source.m_strip.size(); ++i) {
        const int index = frameCount();
        emit frameAboutToBeInserted(index);
        // Picture and layer both arrive between the two signals, so a slot of frameInserted finds
        // the counts equal again.
        m_strip.push_back(std::move(source.m_strip[i]));
        source.m_layers[i]->setDisplaySettings(m_canvas.displaySettings());
        m_layers.push_back(std::move(source.m_layers[i]));
        emit frameInserted(index);
    }
    // Copied before the source is cleared, because that resets both. The selection is applied
    // last, when all its indexes exist here.
    const int current = source.m_current;
    const QList<int> selection = source.m_selection;
    source.clearDocument();
    if (current >= 0 && current < frameCount())
        applySelection(selection, current);
}

// --- frame insertion, deletion, move -------------------------------------------

int AnimationDocument::appendFrame(const QImage& picture, const FrameParams& params)
{
    return appendFrame(StoredPicture(asFramePicture(picture)), params);
}

int AnimationDocument::appendFrame(const StoredPicture& picture, const FrameParams& params)
{
    // Equal counts are what makes ensureFrameLayer take its append branch: after the push_back
    // below, `index` is exactly layerCount(). The current frame and the selection stay as they
    // were.
    if (layerCount() != frameCount())
        throw ProgrammingError("AnimationDocument::appendFrame: strip and layers out of step");
    const int index = frameCount();
    emit frameAboutToBeInserted(index);
    m_strip.push_back({picture, params});
    ensureFrameLayer(index);
    emit frameInserted(index);
    return index;
}

void AnimationDocument::insertStripEntry(int index, const QImage& picture, const FrameParams& params)
{
    checkIndex(index, frameCount() + 1, "AnimationDocument::insertStripEntry");
    // This method leaves the strip one entry ahead of the layers. The caller has to follow with
    // ensureFrameLayer for the same index, and until then a second insertion is refused.
    if (layerCount() != frameCount())
        throw ProgrammingError("AnimationDocument::insertStripEntry: a previous entry has no layer yet");
    // The flush must come before the insertion: with the counts unequal, a commit would take the
    // insert branch of ensureFrameLayer instead of updating the current layer.
    flushCanvasCommit();
    emit frameAboutToBeInserted(index);
    m_strip.insert(m_strip.begin() + index, StripEntry{StoredPicture(asFramePicture(picture)), params});
    emit frameInserted(index);
}

void AnimationDocument::insertFrame(int index, const QImage& picture, const FrameParams& params)
{
    insertFrame(index, StoredPicture(asFramePicture(picture)), params);
}

void AnimationDocument::insertFrame(int index, const StoredPicture& picture, const FrameParams& params)
{
    checkIndex(index, frameCount() + 1, "AnimationDocument::insertFrame");
    if (layerCount() != frameCount())
        throw ProgrammingError("AnimationDocument::insertFrame: strip and layers out of step");
    // Done while m_current still names the frame on the canvas; after the insertion the same
    // number could mean another frame.
    flushCanvasCommit();

    emit frameAboutToBeInserted(index);
    m_strip.insert(m_strip.begin() + index, StripEntry{picture, params});
    auto layer = newLayerLikeCanvas();
    layer->setStoredPixels(picture);
    // The background is the animation's here, whereas a layer made by appendFrame takes it from
    // the parameters of its own frame.
    layer->setBackground(m_animation.background);
    m_layers.insert(m_layers.begin() + index, std::move(layer));
    emit framePictureChanged(index);
    emit frameInserted(index);

    // The new frame becomes the only selected one, and its layer then replaces the canvas, whose
    // edits were flushed above.
    applySelection({index}, index);
    loadFrameLayer(index);
}

void AnimationDocument::deleteFrames(const QList<int>& indexes)
{
    for (int i : indexes)
        checkFrame(i, "AnimationDocument::deleteFrames");
    if (indexes.isEmpty())
        return;
    flushCanvasCommit();

    // Deleting from the highest index down keeps the remaining indexes right. For {1, 3, 1} the
    // order is 3, then 1; going upwards, the old frame 3 would already sit at 2. It also means
    // each frameRemoved carries the index the frame had at that moment.
    QList<int> order = indexes;
    std::sort(order.begin(), order.end(), std::greater<int>());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (int i : order) {
        emit frameAboutToBeRemoved(i);
        m_strip.erase(m_strip.begin() + i);
        m_layers.erase(m_layers.begin() + i);
        emit frameRemoved(i);
    }

    // With no frame left there is no layer to load, so the canvas is cleared and the current index
    // becomes -1.
    if (isEmpty()) {
        m_canvas.clear();
        applySelection({}, -1);
        emit canvasChanged();
        return;
    }
    // The frame that took the place of the first deleted one becomes current.
    const int current = std::min(order.back(), frameCount() - 1);
    // Deleting 3 and 4 of five frames leaves three, so the current index is cut from 3 to 2. If
    // the number stays the same, currentChanged is not sent although another frame now has it, so
    // the layer is loaded in either case.
    applySelection({current}, current);
    loadFrameLayer(current);
}

// `to` is the frame's index after the move. Moving 0 to 2 in A B C D gives B C A D.
void AnimationDocument::moveFrame(int from, int to)
{
    checkFrame(from, "AnimationDocument::moveFrame");
    checkFrame(to, "AnimationDocument::moveFrame");
    if (from == to)
        return;
    flushCanvasCommit();

    emit frameAboutToBeMoved(from, to);
    // The frame is taken out before it is put in, so `to` needs no correction for the gap. Layers
    // and strip get the same steps between the two signals and stay paired.
    auto layer = std::move(m_layers[size_t(from)]);
    m_layers.erase(m_layers.begin() + from);
    m_layers.insert(m_layers.begin() + to, std::move(layer));
    StripEntry entry = std::move(m_strip[size_t(from)]);
    m_strip.erase(m_strip.begin() + from);
    m_strip.insert(m_strip.begin() + to, std::move(entry));
    emit frameMoved(from, to);

    // Maps an old index to its new one. For a move from 0 to 2, frame 0 becomes 2, frames 1 and 2
    // become 0 and 1, and frame 3 stays.
    auto follow = [from, to](int i) {
        if (i == from)
            return to;
        if (from < to && i > from && i <= to)
            return i - 1;
        if (to < from && i >= to && i < from)
            return i + 1;
        return i;
    };
    QList<int> selection;
    for (int i : m_selection)
        selection.append(follow(i));
    // The current frame keeps its content and only its number may change, so the canvas is not
    // loaded again.
    applySelection(selection, follow(m_current));
}

// --- long operations ---------------------------------------------------------------

AnimationDocument::BulkOperation::BulkOperation(AnimationDocument& document)
    : m_document(document)
{
    // Operations may nest: the counter lets only the outermost one send busyChanged, true at its
    // start and false at its end. The document must outlive the guard, which holds a reference to
    // it.
    if (m_document.m_bulkDepth++ == 0)
        emit m_document.busyChanged(true);
}

AnimationDocument::BulkOperation::~BulkOperation()
{
    if (--m_document.m_bulkDepth == 0)
        emit m_document.busyChanged(false);
}

bool AnimationDocument::runCommand(const std::function<void()>& command)
{
    // A false result means the command was not run at all; it is not queued for later.
    if (isBusy())
        return false;
    // The guard's destructor lowers the counter even when the command throws, so the document does
    // not stay busy.
    BulkOperation guard(*this);
    command();
    return true;
}

// The setters below all end here: each copies the settings, changes its own values and passes the
// whole on. The comparison in this one place keeps animationChanged from being sent when nothing
// differs.
void AnimationDocument::setAnimation(const AnimationSettings& values)
{
    if (m_animation == values)
        return;
    m_animation = values;
    emit animationChanged();
}

void AnimationDocument::setCanvasSize(int width, int height)
{
    // Width and height travel in one copy, so listeners get a single signal and never see the new
    // width with the old height.
    AnimationSettings values = m_animation;
    values.canvasWidth = width;
    values.canvasHeight = height;
    setAnimation(values);
}

void AnimationDocument::setBackground(RgbTriple colour)
{
    // Changes the animation's settings only. Existing layers and frame parameters keep their
    // background; layers made by insertFrame from now on take this one.
    AnimationSettings values = m_animation;
    values.background = colour;
    setAnimation(values);
}

void AnimationDocument::setRepeatForever(bool repeat)
{
    // The repeat count is kept when this flag changes, so switching the flag back restores the
    // earlier number.
    AnimationSettings values = m_animation;
    values.repeatForever = repeat;
    setAnimation(values);
}

void AnimationDocument::setRepeatCount(int count)
{
    AnimationSettings values = m_animation;
    values.repeatCount = count;
    setAnimation(values);
}

void AnimationDocument::setAnimationComment(const QStringList& lines)
{
    AnimationSettings values = m_animation;
    values.comment = lines;
    setAnimation(values);
}

} // namespace tessaly
