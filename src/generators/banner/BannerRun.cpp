// The banner's run of pictures and the document made of it (see the header).
#include "generators/banner/BannerRun.h"

#include "document/AnimationDocument.h"
#include "document/MemoryBudget.h"
#include "generators/TransitionFrames.h"
#include "generators/transitions/TransitionEffects.h"
#include "import/OpenAnimation.h"
#include "undo/UndoJournal.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <algorithm>

namespace tessaly::banner {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("tessaly::BannerMaster", text);
}

// Zero and numbers outside the transition list both mean no effect. Counting and building both ask
// here, so they agree on which messages get effect pictures.
bool hasEffect(int effect)
{
    return effect >= 1 && effect <= transitions::kEffectCount;
}

// The messages that take part: the first always, the others when they have text.
std::vector<const BannerMessage*> takingPart(const std::vector<BannerMessage>& messages)
{
    // The pointers refer into the caller's vector, which must stay unchanged while they are in
    // use.
    std::vector<const BannerMessage*> result;
    // An empty first message ends the whole banner, even when later messages have text. The
    // empty() test has to come first because front() needs an element.
    if (messages.empty() || isEmptyMessage(messages.front()))
        return result;
    const size_t count = std::min(messages.size(), size_t(kMaxMessages));
    for (size_t k = 0; k < count; ++k)
        if (k == 0 || !isEmptyMessage(messages[k]))
            result.push_back(&messages[k]);
    return result;
}

int messagePictureCount(const BannerMessage& message)
{
    // This has to match what buildBannerRun appends: the text picture, plus the effect's pictures
    // and one background for each effect. A message with only a showing effect gives 1 + 31 = 32
    // pictures, one with both gives 63.
    return 1 + (hasEffect(message.showEffect) ? kEffectPictures + 1 : 0)
        + (hasEffect(message.hideEffect) ? kEffectPictures + 1 : 0);
}

} // namespace

bool isEmptyMessage(const BannerMessage& message)
{
    // A cheap test first, so a blank string needs no parsing. Rich text can still hold formatting
    // and no characters, which only the plain text below reveals.
    if (message.html.trimmed().isEmpty())
        return true;
    QTextDocument text;
    text.setHtml(message.html);
    return text.toPlainText().trimmed().isEmpty();
}

int bannerPictureCount(const std::vector<BannerMessage>& messages)
{
    // Uses the same selection as buildBannerRun, so the total is known before anything is drawn
    // and can serve its memory check.
    int count = 0;
    for (const BannerMessage* message : takingPart(messages))
        count += messagePictureCount(*message);
    return count;
}

BannerRun buildBannerRun(const QImage& background, const std::vector<BannerMessage>& messages,
                         const TextPainter& painter, uint32_t seed)
{
    const std::vector<const BannerMessage*> parts = takingPart(messages);
    if (parts.empty())
        return {{}, tr("Enter text for animation!")};
    if (background.isNull())
        return {{}, tr("The banner has no background.")};
    const int total = bannerPictureCount(messages);
    if (framesMemoryCost(uint64_t(total), uint64_t(background.width()), uint64_t(background.height()))
        > kDocumentMemoryBudget)
        return {{}, tr("The %1 frames of this banner do not fit in memory; choose a smaller size or fewer effects.")
                        .arg(total)};

    // Reduced once, before any text is drawn, so that every background picture and every text
    // picture of the run starts from identical pixels.
    const QImage base = reduceColoursOrdered(background).convertToFormat(QImage::Format_ARGB32);
    std::vector<QImage> list;
    std::vector<int> delays;
    list.reserve(size_t(total));
    for (const BannerMessage* message : parts) {
        const QImage text = painter(base, *message).convertToFormat(QImage::Format_ARGB32);
        const int duration = std::max(0, message->durationMs);
        if (hasEffect(message->showEffect)) {
            // The text goes in last and its index is passed on. The transition pictures land
            // between the two, so the text is still the last entry afterwards.
            list.push_back(base);
            list.push_back(text);
            insertTransitionPictures(list, int(list.size()) - 1, kEffectPictures, message->showEffect, qRgb(0, 0, 0),
                                     seed);
        } else {
            list.push_back(text);
        }
        // resize fills only the new entries, so the delays of earlier messages stay. With a
        // showing effect on the first message, entries 0 to 31 get 40 ms and entry 31, the text,
        // then gets its own duration.
        delays.resize(list.size(), kEffectDelayMs);
        // Taken only after the insertion, which moves the text from index 1 to 31 in a first
        // message with a showing effect.
        const size_t textIndex = list.size() - 1;
        delays[textIndex] = duration;
        if (hasEffect(message->hideEffect)) {
            // The text already in the list is the starting picture of the hiding effect, so only
            // the background is added. In the same example the hiding pictures take 32 to 61 and
            // the background 62.
            list.push_back(base);
            insertTransitionPictures(list, int(list.size()) - 1, kEffectPictures, message->hideEffect, qRgb(0, 0, 0),
                                     seed);
            delays.resize(list.size(), kEffectDelayMs);
            delays.back() = kMessageEndDelayMs;
        }
    }
    BannerRun run;
    run.pictures.reserve(list.size());
    // Both lists have the same length here, as delays is resized after each growth of the list.
    for (size_t i = 0; i < list.size(); ++i)
        run.pictures.push_back({std::move(list[i]), delays[i]});
    return run;
}

QString replaceDocumentWithBanner(EditContext context, const std::vector<BannerPicture>& pictures,
                                  RgbTriple background)
{
    if (pictures.empty())
        return tr("Enter text for animation!");
    AnimationDocument& doc = context.document;
    // The first picture sets the canvas and the size of every frame, so all pictures must share
    // it.
    const QSize size = pictures.front().picture.size();
    if (framesMemoryCost(pictures.size(), uint64_t(size.width()), uint64_t(size.height())) > kDocumentMemoryBudget)
        return tr("The %1 frames of this banner do not fit in memory; choose a smaller size or fewer effects.")
            .arg(pictures.size());

    // Built apart, so that running out of memory leaves the animation as it was.
    AnimationDocument fresh;
    try {
        fresh.canvas().setDisplaySettings(doc.canvas().displaySettings());
        fresh.flags().DefaultDelay = doc.flags().DefaultDelay;
        AnimationSettings values;
        values.canvasWidth = size.width();
        values.canvasHeight = size.height();
        values.background = background;
        fresh.setAnimation(values);
        for (size_t j = 0; j < pictures.size(); ++j) {
            FrameParams p;
            p.Width = p.GIF_WinWidth = size.width();
            p.Height = p.GIF_WinHeight = size.height();
            // Milliseconds become hundredths by integer division, so 45 ms gives 4. The clamp
            // keeps the value within the 16 bits a GIF delay has.
            p.GIF_DelayTime = std::clamp(pictures[j].delayMs / 10, 0, 65535);
            p.GIF_Action = DisposalBackground;
            p.GIF_Background = background;
            p.GIF_TranspColor = background;
            if (j == 0) {
                p.SamplesPerPixel = 256;
                p.BitsPerSample = 8;
            }
            // Replaces the delay computed above, so a long duration on a final text picture does
            // not reach the document.
            if (j + 1 == pictures.size())
                p.GIF_DelayTime = kLastFrameDelay;
            fresh.appendFrame(pictures[j].picture.convertToFormat(QImage::Format_RGB888), p);
        }
        ActionsAfterLoading(fresh, 0);
    } catch (const std::bad_alloc&) {
        // Only lack of memory becomes an error text; another exception leaves the function, also
        // before doc is changed.
        return tr("There is not enough memory for the banner; the animation is left as it was.");
    }
    fresh.flags().NewAnimation = true;
    fresh.flags().DocumentModified = true;

    // The guard lives until the function returns, so it spans the takeover and the loading of the
    // first frame. The journal is emptied because its steps belong to the frames being replaced.
    UndoJournal::Suppress quiet(context.journal);
    context.journal.clear();
    doc.takeContentsOf(fresh);
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);
    return {};
}

} // namespace tessaly::banner
