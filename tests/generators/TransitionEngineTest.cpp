// The transition engine over every effect: exact ends, a real middle, sizes,
// seeds; and what a few families draw at their midpoint.
#include "document/ProgrammingError.h"
#include "generators/transitions/TransitionEffects.h"
#include "generators/transitions/TransitionEngine.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::transitions;

namespace {

// Two pictures that differ in every pixel: the start's red is below 128,
// the end's above.
QImage startPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixelColor(x, y, QColor((x * 5 + y * 3) % 128, (x * 11) % 256, (y * 17) % 256));
    return picture;
}

QImage endPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixelColor(x, y, QColor(128 + (x * 7 + y) % 128, (y * 13) % 256, 200, 255));
    return picture;
}

QImage argb(const QImage& picture) { return picture.convertToFormat(QImage::Format_ARGB32); }

std::string nameOf(int effect) { return std::to_string(effect) + " " + effectName(effect).toStdString(); }

} // namespace

TEST(TransitionEffects, NamesAreNumberedFromOneAndFoundCaseInsensitively)
{
    const QStringList names = effectNames();
    ASSERT_EQ(names.size(), kEffectCount);
    EXPECT_EQ(names.front(), QStringLiteral("Cross Fade"));
    EXPECT_EQ(names.back(), QStringLiteral("Expanding Sweep with Word"));
    QStringList distinct = names;
    EXPECT_EQ(distinct.removeDuplicates(), 0) << "every name picks one effect";
    for (int i = 1; i <= kEffectCount; ++i)
        EXPECT_EQ(effectByName(effectName(i)), i) << nameOf(i);
    EXPECT_EQ(effectByName(QStringLiteral("  push LEFT to right ")), 17);
    EXPECT_EQ(effectByName(QStringLiteral("No such wipe")), 0);
    EXPECT_THROW(effectRecipe(0), ProgrammingError);
    EXPECT_THROW(effectRecipe(kEffectCount + 1), ProgrammingError);
    EXPECT_THROW(render(0, 50, startPicture(4, 4), endPicture(4, 4)), ProgrammingError);
}

TEST(TransitionEngine, EveryEffectStartsAndEndsExactlyAndChangesInBetween)
{
    // Odd sizes, and an end picture of another size that is stretched to the start's.
    const QImage start = startPicture(37, 23);
    const QImage end = endPicture(37, 23);
    const QImage endOtherSize = endPicture(20, 50);
    const QImage stretchedEnd = argb(endOtherSize.scaled(37, 23, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    for (int effect = 1; effect <= kEffectCount; ++effect) {
        SCOPED_TRACE(nameOf(effect));
        EXPECT_EQ(render(effect, 0, start, end), argb(start));
        EXPECT_EQ(render(effect, 100, start, end), argb(end));
        EXPECT_EQ(render(effect, -5, start, end), argb(start)) << "progress is clamped";
        EXPECT_EQ(render(effect, 250, start, end), argb(end)) << "progress is clamped";
        const QImage middle = render(effect, 50, start, end);
        EXPECT_EQ(middle.size(), start.size());
        EXPECT_NE(middle, argb(start)) << "the middle shows more than the start picture";
        EXPECT_NE(middle, argb(end)) << "the middle shows more than the end picture";
        EXPECT_EQ(render(effect, 100, start, endOtherSize), stretchedEnd);
        EXPECT_EQ(render(effect, 37, start, endOtherSize).size(), start.size());
    }
}

TEST(TransitionEngine, TheSameSeedGivesTheSamePictureAndAnotherSeedAnotherOne)
{
    const QImage start = startPicture(40, 30);
    const QImage end = endPicture(40, 30);
    for (int effect = 1; effect <= kEffectCount; ++effect) {
        SCOPED_TRACE(nameOf(effect));
        const QImage once = render(effect, 40, start, end, 7);
        EXPECT_EQ(render(effect, 40, start, end, 7), once);
        if (!usesRandomness(effect)) {
            EXPECT_EQ(render(effect, 40, start, end, 8), once) << "only scattering effects depend on the seed";
            continue;
        }
        bool differs = false;
        for (uint32_t seed = 8; seed < 12 && !differs; ++seed)
            differs = render(effect, 40, start, end, seed) != once;
        EXPECT_TRUE(differs) << "the seed decides where the pieces fall";
    }
}

TEST(TransitionEngine, TinyAndThinPicturesAndMissingPictures)
{
    for (const QSize size : {QSize(1, 1), QSize(1, 9), QSize(9, 1), QSize(2, 3), QSize(3, 2)})
        for (int effect = 1; effect <= kEffectCount; ++effect)
            for (const double progress : {0.5, 33.3, 50.0, 99.9}) {
                const QImage out = render(effect, progress, startPicture(size.width(), size.height()),
                                          endPicture(size.width(), size.height()), 3);
                ASSERT_EQ(out.size(), size) << nameOf(effect) << " at " << progress;
            }
    EXPECT_TRUE(render(1, 50, QImage(), endPicture(4, 4)).isNull());
    // A missing end picture stands for black.
    QImage black(6, 4, QImage::Format_ARGB32);
    black.fill(0xFF000000u);
    EXPECT_EQ(render(5, 100, startPicture(6, 4), QImage()), black);
}

TEST(TransitionEngine, FamiliesDrawWhatTheirNamesSay)
{
    QImage white(40, 20, QImage::Format_ARGB32), black(40, 20, QImage::Format_ARGB32);
    white.fill(0xFFFFFFFFu);
    black.fill(0xFF000000u);
    const auto at = [](const QImage& picture, int x, int y) { return picture.pixel(x, y) & 0xFFFFFFu; };

    // A hard wipe from the left: the left half turned, the right half not.
    const QImage wipe = render(effectByName(QStringLiteral("Wipe Left to Right")), 50, white, black);
    EXPECT_EQ(at(wipe, 0, 10), 0u);
    EXPECT_EQ(at(wipe, 18, 10), 0u);
    EXPECT_EQ(at(wipe, 21, 10), 0xFFFFFFu);
    EXPECT_EQ(at(wipe, 39, 10), 0xFFFFFFu);

    // Cross fade: every pixel half way.
    const QImage fade = render(1, 50, white, black);
    EXPECT_NEAR(qRed(fade.pixel(5, 5)), 128, 1);
    EXPECT_EQ(fade.pixel(5, 5), fade.pixel(35, 15));

    // Fade out then in is black at its midpoint.
    EXPECT_EQ(render(effectByName(QStringLiteral("Fade Out then In")), 50, white, white), black);

    // Push from the left: the start picture's left half now fills the right half.
    const QImage start = startPicture(40, 20);
    const QImage push = render(effectByName(QStringLiteral("Push Left to Right")), 50, start, black);
    EXPECT_EQ(push.pixel(20, 7), argb(start).pixel(0, 7));
    EXPECT_EQ(push.pixel(39, 7), argb(start).pixel(19, 7));
    EXPECT_EQ(at(push, 19, 7), 0u);

    // Expanding from the centre: the end picture shrunk into the middle.
    const QImage expand = render(effectByName(QStringLiteral("Expand Out from Center")), 50, white, black);
    EXPECT_EQ(at(expand, 20, 10), 0u);
    EXPECT_EQ(at(expand, 2, 1), 0xFFFFFFu);
    EXPECT_EQ(at(expand, 38, 18), 0xFFFFFFu);

    // A circle from the centre turns the middle before the corners.
    const QImage circle = render(effectByName(QStringLiteral("Circular Wipe from Center")), 40, white, black);
    EXPECT_EQ(at(circle, 20, 10), 0u);
    EXPECT_EQ(at(circle, 0, 0), 0xFFFFFFu);
}
