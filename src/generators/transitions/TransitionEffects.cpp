// The effect table: the English names in list order, each with its family and
// parameters (see TransitionEffects.h for what the parameters mean).
#include "generators/transitions/TransitionEffects.h"

#include "document/ProgrammingError.h"

#include <QCoreApplication>

#include <array>

namespace tessaly::transitions {

namespace {

// The function-style cast accepts both plain ints and scoped enums, which do not convert to
// integers by themselves. It also makes the narrowing to a byte explicit, which the braced returns
// below need. A value above 255 would wrap silently, so every parameter code has to fit one byte;
// the largest in use is kNoBars, 255.
constexpr uint8_t u8(auto v) { return uint8_t(v); }

// Only the kind is stored; a to d keep their default of 0. renderFade later casts the byte back to
// FadeKind and picks the split from it, so a fade has nothing else to tune.
constexpr EffectRecipe fade(const char* n, FadeKind k) { return {n, Family::Fade, u8(k)}; }
// What a to d mean depends entirely on k, and the compiler cannot check that they suit it. An
// omitted argument is a real 0, not "unset": leaving out b gives a Linear wipe softness 0, but in
// a Bars row it would mean rows(Low), which is also 0. That is why Bars rows with a single bar set
// pass kNoBars explicitly.
constexpr EffectRecipe thr(const char* n, ThresholdKind k, int a = 0, int b = 0, int c = 0, int d = 0)
{
    // The values are matched to EffectRecipe's fields by position. As kind and a to d are all
    // uint8_t, reordering them in the struct would still compile and quietly change the meaning of
    // the rows built here and in the helpers below.
    return {n, Family::Threshold, u8(k), u8(a), u8(b), u8(c), u8(d)};
}
// ax, ay: anchors (0 low, 1 centre, 2 high, 3 unchanged axis).
constexpr EffectRecipe rect(const char* n, RectContent content, int ax, int ay, bool leave,
                          RectSplit split = RectSplit::None)
{
    // The content goes into the kind byte, the anchors into a and b, leave into c as 0 or 1, and
    // the split into d. "Expand in from Sides" thus becomes kind 1 (Stretch), a 0, b 3, c 0, d 1
    // (Halves): anchored at the low edge in x, unchanged in y, entering, in two halves.
    return {n, Family::Rect, u8(content), u8(ax), u8(ay), u8(leave), u8(split)};
}
// The direction is the way the motion goes, not the side it comes from, so "Push Left and Slide
// out" has 1 while "Build up from Left" has 0. The flag is set to 1 only by the "3D" rows of
// PageFlip and Cube; other strips leave it at 0.
constexpr EffectRecipe strip(const char* n, StripKind k, int direction, int flag = 0)
{
    // The direction lands in a and the flag in b; c and d stay 0.
    return {n, Family::Strip, u8(k), u8(direction), u8(flag)};
}
// This is for the word effects that have no fixed threshold map. Those whose map does not change
// with progress, such as "Half Sweep with Word", are Threshold rows of kind WordMap instead, so
// that their map can be cached.
constexpr EffectRecipe word(const char* n, WordKind k) { return {n, Family::Word, u8(k)}; }

using T = ThresholdKind;
using RC = RectContent;
using RS = RectSplit;
using SK = StripKind;
using SW = SweepKind;
using SH = Shape;

// A bar set packs the orientation and the origin into one number. kRows is 0, so the result is
// just the origin: rows(High) is 1.
constexpr int rows(BarOrigin o) { return kRows | o; }
// kColumns is bit 3, above the origins 0 to 6, so the two parts never overlap: cols(FromCenter) is
// 8 | 5 = 13. The largest code is cols(ToCenter), 14, well clear of kNoBars. A BarOrigin of 8 or
// more would run into the column bit.
constexpr int cols(BarOrigin o) { return kColumns | o; }

// A row's position is its effect number minus one, so inserting, removing or moving a row
// renumbers the effects after it; append new ones and raise kEffectCount with them. Too many rows
// fail to compile, but too few are filled up silently with a null name and the Cross Fade recipe.
// The name is at once the list text, the key for effectByName and the source text for
// translations, so a changed spelling affects all three.
const std::array<EffectRecipe, kEffectCount> kEffects = {{
    fade("Cross Fade", FadeKind::Cross),
    fade("Fade Out", FadeKind::Out),
    fade("Fade In", FadeKind::In),
    fade("Fade Out then In", FadeKind::OutThenIn),
    thr("Wipe Left to Right", T::Linear, 0),
    thr("Wipe Left to Right 2", T::Linear, 0, 1),
    thr("Wipe Right to Left", T::Linear, 1),
    thr("Wipe Right to Left 2", T::Linear, 1, 1),
    thr("Wipe Top to Bottom", T::Linear, 2),
    thr("Wipe Top to Bottom 2", T::Linear, 2, 1),
    thr("Wipe Bottom to Top", T::Linear, 3),
    thr("Wipe Bottom to Top 2", T::Linear, 3, 1),
    rect("Slide from Top Left", RC::Slide, 0, 0, false),
    rect("Slide from Top Right", RC::Slide, 2, 0, false),
    rect("Slide from Bottom Left", RC::Slide, 0, 2, false),
    rect("Slide from Bottom Right", RC::Slide, 2, 2, false),
    strip("Push Left to Right", SK::Push, 0),
    rect("Slide Out Left to Right", RC::Slide, 2, 3, true),
    strip("Push Right to Left", SK::Push, 1),
    rect("Slide Out Right to Left", RC::Slide, 0, 3, true),
    strip("Push Top to Bottom", SK::Push, 2),
    rect("Slide Out Top to Bottom", RC::Slide, 3, 2, true),
    strip("Push Bottom to Top", SK::Push, 3),
    rect("Slide Out Bottom to Top", RC::Slide, 3, 0, true),
    thr("Random Points", T::Random, 0),
    thr("Random Boxes", T::Random, 1),
    thr("Wipe Out from Center", T::CenterShape, u8(SH::Rect), 0),
    thr("Wipe In to Center", T::CenterShape, u8(SH::Rect), 1),
    rect("Expand Out from Center", RC::Stretch, 1, 1, false),
    rect("Expand In to Center", RC::Stretch, 1, 1, true),
    rect("Expand from Left", RC::Stretch, 0, 3, false),
    rect("Expand from Right", RC::Stretch, 2, 3, false),
    rect("Expand from Top", RC::Stretch, 3, 0, false),
    rect("Expand from Bottom", RC::Stretch, 3, 2, false),
    rect("Expand from Top Left", RC::Stretch, 0, 0, false),
    rect("Expand from Top Right", RC::Stretch, 2, 0, false),
    rect("Expand from Bottom Left", RC::Stretch, 0, 2, false),
    rect("Expand from Bottom Right", RC::Stretch, 2, 2, false),
    rect("Expand in from Left", RC::Stretch, 0, 1, false),
    rect("Expand in from Right", RC::Stretch, 2, 1, false),
    rect("Expand in from Top", RC::Stretch, 1, 0, false),
    rect("Expand in from Bottom", RC::Stretch, 1, 2, false),
    rect("Expand in to Vertical Center", RC::Stretch, 1, 3, true),
    rect("Expand in to Horizon", RC::Stretch, 3, 1, true),
    rect("Expand in from Sides", RC::Stretch, 0, 3, false, RS::Halves),
    rect("Expand in from Top and Bottom", RC::Stretch, 3, 0, false, RS::Stacked),
    rect("Expand out from Horizon", RC::Stretch, 3, 1, false),
    rect("Expand out from Vertical Center", RC::Stretch, 1, 3, false),
    rect("Wipe from Top Left", RC::Reveal, 0, 0, false),
    rect("Wipe from Top Right", RC::Reveal, 2, 0, false),
    rect("Wipe from Bottom Left", RC::Reveal, 0, 2, false),
    rect("Wipe from Bottom Right", RC::Reveal, 2, 2, false),
    rect("Wipe in from Top and Bottom", RC::Reveal, 3, 0, false, RS::Stacked),
    rect("Wipe from Horizon", RC::Reveal, 3, 1, false),
    rect("Wipe in from Sides", RC::Reveal, 0, 3, false, RS::Halves),
    rect("Wipe out from Vertical Center", RC::Reveal, 1, 3, false),
    strip("Build up from Left", SK::BuildUp, 0),
    strip("Build up from Right", SK::BuildUp, 1),
    strip("Build up from Top", SK::BuildUp, 2),
    strip("Build up from Bottom", SK::BuildUp, 3),
    strip("Unroll from Left", SK::Unroll, 0),
    strip("Unroll from Right", SK::Unroll, 1),
    strip("Unroll from Top", SK::Unroll, 2),
    strip("Unroll from Bottom", SK::Unroll, 3),
    rect("Slide in from Left", RC::Slide, 0, 3, false),
    rect("Slide in from Right", RC::Slide, 2, 3, false),
    rect("Slide in from Top", RC::Slide, 3, 0, false),
    rect("Slide in from Bottom", RC::Slide, 3, 2, false),
    rect("Shrink to Top Left", RC::Stretch, 0, 0, true),
    rect("Shrink to Top Right", RC::Stretch, 2, 0, true),
    rect("Shrink to Bottom Left", RC::Stretch, 0, 2, true),
    rect("Shrink to Bottom Right", RC::Stretch, 2, 2, true),
    rect("Shrink to Center", RC::Stretch, 0, 0, true, RS::QuartersInward),
    rect("Quarters Wipe in to Center", RC::Reveal, 0, 0, false, RS::Quarters),
    rect("Quarters Expand to Center", RC::Stretch, 0, 0, false, RS::Quarters),
    rect("Quarters Slide in to Center", RC::Slide, 0, 0, false, RS::Quarters),
    thr("Curved Wipe from Left", T::Curved, 0),
    thr("Curved Wipe from Right", T::Curved, 1),
    thr("Curved Wipe from Top", T::Curved, 2),
    thr("Curved Wipe from Bottom", T::Curved, 3),
    thr("Curved Wipe from Top Left", T::Curved, 4),
    thr("Curved Wipe from Top Right", T::Curved, 5),
    thr("Curved Wipe from Bottom Left", T::Curved, 6),
    thr("Curved Wipe from Bottom Right", T::Curved, 7),
    thr("Bars in from Left", T::Bars, rows(Low), kNoBars, 1, 1),
    thr("Bars in from Right", T::Bars, rows(High), kNoBars, 1, 1),
    thr("Bars from Top", T::Bars, cols(Low), kNoBars, 1, 1),
    thr("Bars from Bottom", T::Bars, cols(High), kNoBars, 1, 1),
    thr("Bars Left then Right", T::Bars, rows(LowThenHigh), kNoBars, 1, 0),
    thr("Bars Right then Left", T::Bars, rows(HighThenLow), kNoBars, 1, 0),
    thr("Bars Top then Bottom", T::Bars, cols(LowThenHigh), kNoBars, 1, 0),
    thr("Bars Bottom then Top", T::Bars, cols(HighThenLow), kNoBars, 1, 0),
    thr("Bars from both Sides", T::Bars, rows(Alternate), kNoBars, 1, 0),
    thr("Bars from Top and Bottom", T::Bars, cols(Alternate), kNoBars, 1, 0),
    thr("Shredded from Left", T::Bars, rows(Low), kNoBars, 0, 1),
    thr("Shredded from Right", T::Bars, rows(High), kNoBars, 0, 1),
    thr("Shredded from Top", T::Bars, cols(Low), kNoBars, 0, 1),
    thr("Shredded from Bottom", T::Bars, cols(High), kNoBars, 0, 1),
    thr("Shredded from Top and Left", T::Bars, cols(Low), rows(Low), 0, 1),
    thr("Shredded from Top and Right", T::Bars, cols(Low), rows(High), 0, 1),
    thr("Shredded from Bottom and Left", T::Bars, cols(High), rows(Low), 0, 1),
    thr("Shredded from Bottom and Right", T::Bars, cols(High), rows(High), 0, 1),
    thr("Shredded from Horizon and Left", T::Bars, cols(FromCenter), rows(Low), 0, 1),
    thr("Shredded from Horizon and Right", T::Bars, cols(FromCenter), rows(High), 0, 1),
    thr("Shredded from Top and Vertical Center", T::Bars, cols(Low), rows(FromCenter), 0, 1),
    thr("Shredded from Bottom and Vertical Center", T::Bars, cols(High), rows(FromCenter), 0, 1),
    thr("Shredded from Center", T::Bars, rows(FromCenter), cols(FromCenter), 0, 1),
    thr("Shredded to Center", T::Bars, rows(ToCenter), cols(ToCenter), 0, 1),
    thr("Shredded in to Horizon", T::Bars, cols(ToCenter), kNoBars, 0, 1),
    thr("Shredded in to Vertical Center", T::Bars, rows(ToCenter), kNoBars, 0, 1),
    thr("Shredded out from Horizon", T::Bars, cols(FromCenter), kNoBars, 0, 1),
    thr("Shredded out from Vertical Center", T::Bars, rows(FromCenter), kNoBars, 0, 1),
    thr("Expanding Rectangles", T::ExpandShape, u8(SH::Rect)),
    thr("Expanding Triangles", T::ExpandShape, u8(SH::Triangle)),
    thr("Expanding Circles", T::ExpandShape, u8(SH::Circle)),
    thr("Expanding Diamonds", T::ExpandShape, u8(SH::Diamond)),
    thr("Circular Wipe from Center", T::CenterShape, u8(SH::Circle), 0),
    thr("Circular Wipe to Center", T::CenterShape, u8(SH::Circle), 1),
    thr("Crisscross Wipe from Top Left", T::Crisscross, 1 | 4),
    thr("Crisscross Wipe from Top Right", T::Crisscross, 2 | 4),
    thr("Crisscross Wipe from Bottom Left", T::Crisscross, 1 | 8),
    thr("Crisscross Wipe from Bottom Right", T::Crisscross, 2 | 8),
    thr("Crisscross Wipe Bounce from Top Left", T::Crisscross, 1 | 4, 1),
    thr("Crisscross Wipe Bounce from Top Right", T::Crisscross, 2 | 4, 1),
    thr("Crisscross Wipe Bounce from Bottom Left", T::Crisscross, 1 | 8, 1),
    thr("Crisscross Wipe Bounce from Bottom Right", T::Crisscross, 2 | 8, 1),
    thr("Crisscross Wipe from Left Right and Top", T::Crisscross, 1 | 2 | 4),
    thr("Crisscross Wipe from Left Right and Bottom", T::Crisscross, 1 | 2 | 8),
    thr("Crisscross Wipe from Left Top and Bottom", T::Crisscross, 1 | 4 | 8),
    thr("Crisscross Wipe from Top Left Right and Bottom", T::Crisscross, 1 | 2 | 4 | 8),
    thr("Crisscross Wipe from Right Top and Bottom", T::Crisscross, 2 | 4 | 8),
    thr("Crisscross Wipe from Bottom Left Top Right", T::Crisscross, 16),
    thr("Wipe diagonal from Top Left", T::Diagonal, 0),
    thr("Wipe diagonal from Top Right", T::Diagonal, 1),
    thr("Wipe diagonal from Bottom Left", T::Diagonal, 2),
    thr("Wipe diagonal from Bottom Right", T::Diagonal, 3),
    thr("Diagonal Sweep Clockwise", T::Sweep, u8(SW::Diagonal), 0),
    thr("Diagonal Sweep Counter-Clockwise", T::Sweep, u8(SW::Diagonal), 1),
    thr("Half Sweep Clockwise", T::Sweep, u8(SW::Half), 0),
    thr("Half Sweep Counter-Clockwise", T::Sweep, u8(SW::Half), 1),
    thr("Starburst Clockwise", T::Sweep, u8(SW::Starburst), 0),
    thr("Starburst Counter-Clockwise", T::Sweep, u8(SW::Starburst), 1),
    thr("Rotational Rectangle Clockwise", T::Sweep, u8(SW::RotRect), 0),
    thr("Rotational Rectangle Counter-Clockwise", T::Sweep, u8(SW::RotRect), 1),
    thr("Rotational Star Clockwise", T::Sweep, u8(SW::RotStar), 0),
    thr("Rotational Star Counter-Clockwise", T::Sweep, u8(SW::RotStar), 1),
    thr("Speckled Wipe from Left", T::Speckled, 0),
    thr("Speckled Wipe from Right", T::Speckled, 1),
    thr("Speckled Wipe from Top", T::Speckled, 2),
    thr("Speckled Wipe from Bottom", T::Speckled, 3),
    strip("Push Left and Slide out", SK::PushSlide, 1),
    strip("Push Right and Slide out", SK::PushSlide, 0),
    strip("Push up and Slide out", SK::PushSlide, 3),
    strip("Push down and Slide out", SK::PushSlide, 2),
    strip("Push and Squeeze Left", SK::Squeeze, 1),
    strip("Push and Squeeze Right", SK::Squeeze, 0),
    strip("Push and Squeeze up", SK::Squeeze, 3),
    strip("Push and Squeeze down", SK::Squeeze, 2),
    thr("Horizontal Blinds", T::Blinds, 0, 0, 0),
    thr("Vertical Blinds", T::Blinds, 1, 0, 0),
    thr("Uneven Blinds from Left", T::Blinds, 1, 1, 1),
    thr("Uneven Blinds from Right", T::Blinds, 1, 2, 1),
    thr("Uneven Blinds from Top", T::Blinds, 0, 1, 1),
    thr("Uneven Blinds from Bottom", T::Blinds, 0, 2, 1),
    thr("Wide Bars from the Left", T::Blinds, 1, 1, 2),
    thr("Wide Bars from the Right", T::Blinds, 1, 2, 2),
    thr("Wide Bars from the Top", T::Blinds, 0, 1, 2),
    thr("Wide Bars from the Bottom", T::Blinds, 0, 2, 2),
    thr("Spiralling Rectangle Clockwise", T::Spiral, 0, 0),
    thr("Spiralling Rectangle Counter-Clockwise", T::Spiral, 0, 1),
    thr("Arrow Wipe from Left", T::Arrow, 0),
    thr("Arrow Wipe from Right", T::Arrow, 1),
    thr("Arrow Wipe from Top", T::Arrow, 2),
    thr("Arrow Wipe from Bottom", T::Arrow, 3),
    thr("Horizontal Bow Tie Wipe", T::BowTie, 0),
    thr("Vertical Bow Tie Wipe", T::BowTie, 1),
    thr("Diagonal Cross from Center", T::DiagonalCross, 0),
    thr("Diagonal Cross to Center", T::DiagonalCross, 1),
    thr("Zigzag Wipe from Horizon", T::Zigzag, 0),
    thr("Zigzag Wipe from Vertical Center", T::Zigzag, 1),
    thr("Diamond Wipe from Center", T::CenterShape, u8(SH::Diamond), 0),
    thr("Diamond Wipe to Center", T::CenterShape, u8(SH::Diamond), 1),
    thr("Diamond Wipe In and Out", T::CenterShape, u8(SH::Diamond), 2),
    thr("Rotational Triangular Wipe", T::Sweep, u8(SW::RotTriangle), 0),
    thr("Random Big Boxes", T::Random, 2),
    strip("Page Flip", SK::PageFlip, 0, 0),
    strip("3D Page Flip", SK::PageFlip, 0, 1),
    strip("Reverse Page Flip", SK::PageFlip, 1, 0),
    strip("3D Reverse Page Flip", SK::PageFlip, 1, 1),
    thr("Zigzag Wipe To Horizon", T::Zigzag, 2),
    thr("Zigzag Wipe To Vertical Center", T::Zigzag, 3),
    thr("Random Hearts", T::RandomShape, u8(SH::Heart)),
    thr("Random 5 Pointed Stars", T::RandomShape, u8(SH::Star5)),
    thr("Random 6 Pointed Stars", T::RandomShape, u8(SH::Star6)),
    thr("Random Explosions", T::RandomShape, u8(SH::Explosion)),
    thr("Expanding Hearts", T::ExpandShape, u8(SH::Heart)),
    thr("Expanding 5 Pointed Stars", T::ExpandShape, u8(SH::Star5)),
    thr("Expanding 6 Pointed Stars", T::ExpandShape, u8(SH::Star6)),
    thr("Expanding Explosions", T::ExpandShape, u8(SH::Explosion)),
    thr("Expanding Lightning Bolts", T::ExpandShape, u8(SH::Bolt)),
    thr("Heart Wipe from Center", T::CenterShape, u8(SH::Heart), 0),
    thr("Heart Wipe to Center", T::CenterShape, u8(SH::Heart), 1),
    thr("5 Pointed Star Wipe from Center", T::CenterShape, u8(SH::Star5), 0),
    thr("5 Pointed Star Wipe to Center", T::CenterShape, u8(SH::Star5), 1),
    thr("6 Pointed Star Wipe from Center", T::CenterShape, u8(SH::Star6), 0),
    thr("6 Pointed Star Wipe to Center", T::CenterShape, u8(SH::Star6), 1),
    thr("Explosion Wipe from Center", T::CenterShape, u8(SH::Explosion), 0),
    thr("Explosion Wipe to Center", T::CenterShape, u8(SH::Explosion), 1),
    thr("Cross Wipe from Center", T::CenterShape, u8(SH::Cross), 0),
    thr("Cross Wipe to Center", T::CenterShape, u8(SH::Cross), 1),
    thr("Heart Wipe In and Out", T::CenterShape, u8(SH::Heart), 2),
    thr("5 Pointed Star Wipe In and Out", T::CenterShape, u8(SH::Star5), 2),
    thr("6 Pointed Star Wipe In and Out", T::CenterShape, u8(SH::Star6), 2),
    thr("Explosion Wipe In and Out", T::CenterShape, u8(SH::Explosion), 2),
    strip("Cube Rotate from Left", SK::Cube, 0, 0),
    strip("Cube Rotate from Right", SK::Cube, 1, 0),
    strip("Cube Rotate from Top", SK::Cube, 2, 0),
    strip("Cube Rotate from Bottom", SK::Cube, 3, 0),
    thr("Soft Wipe from Left", T::Linear, 0, 2),
    thr("Soft Wipe from Right", T::Linear, 1, 2),
    thr("Soft Wipe from Top", T::Linear, 2, 2),
    thr("Soft Wipe from Bottom", T::Linear, 3, 2),
    thr("Twist In", T::Twist, 0),
    thr("Twist Out", T::Twist, 1),
    thr("Multiple Twist In", T::Twist, 2),
    thr("Multiple Twist Out", T::Twist, 3),
    thr("Random Puzzle Pieces", T::Puzzle),
    thr("Pacman Devours from Left", T::Pacman, 0),
    thr("Pacman Devours from Right", T::Pacman, 1),
    thr("Pacman Devours Three Rows", T::Pacman, 2),
    thr("Pacman Devours Four Rows", T::Pacman, 3),
    thr("Two Simultaneous Rows of Pacman", T::Pacman, 4),
    thr("Four Simultaneous Rows of Pacman", T::Pacman, 5),
    thr("Six Simultaneous Rows of Pacman", T::Pacman, 6),
    thr("Full Sweep Clockwise", T::Sweep, u8(SW::Full), 0),
    thr("Expanding Sweep Clockwise", T::Sweep, u8(SW::Expanding), 0),
    strip("3D Cube Rotate from Left", SK::Cube, 0, 1),
    strip("3D Cube Rotate from Right", SK::Cube, 1, 1),
    strip("3D Cube Rotate from Top", SK::Cube, 2, 1),
    strip("3D Cube Rotate from Bottom", SK::Cube, 3, 1),
    thr("Random Boxes with Word", T::WordMap, 0),
    thr("Random Letters of Word", T::WordMap, 1),
    word("Expanding Letters of Word", WordKind::ExpandingLetters),
    word("Word Wipe from Center", WordKind::WipeFromCenter),
    word("Word Wipe to Center", WordKind::WipeToCenter),
    word("Word Wipe In and Out", WordKind::WipeInAndOut),
    thr("Half Sweep with Word", T::WordMap, 2),
    thr("Full Sweep with Word", T::WordMap, 3),
    thr("Expanding Sweep with Word", T::WordMap, 4),
}};

} // namespace

// The functions here that take an effect number all go through this lookup and so share its range
// check. render also calls it first, before it looks at the pictures, so a bad number is reported
// even for a null start picture. The reference points into the static table and stays valid while
// the program runs.
const EffectRecipe& effectRecipe(int number)
{
    // The check works on the zero-based index: effects 1 and 249 give 0 and 248, which pass, while
    // 0 gives -1 and 250 gives 249, which are both outside. It has to come before the subscript,
    // because std::array's operator[] does no checking of its own.
    checkIndex(number - 1, kEffectCount, "transitions::effectRecipe");
    // The cast relies on the check above: a -1 would turn into the largest size_t value.
    return kEffects[size_t(number - 1)];
}

// The result is the table's own spelling whatever the interface language, so it can be stored and
// passed back to effectByName to get the same number.
QString effectName(int number)
{
    return QString::fromLatin1(effectRecipe(number).name);
}

// The text can change with the installed translators, so it is for display only; effectByName
// compares with the English names and would not find a translated one.
QString translatedEffectName(int number)
{
    // The name is looked up at run time under this context, which must match the one in the
    // translation files exactly. Without a translation Qt returns the source text, so the user
    // then sees the English name. Since the argument is a variable, lupdate cannot collect the
    // names from this call.
    return QCoreApplication::translate("tessaly::TransitionEffects", effectRecipe(number).name);
}

// Position i in the list is effect i + 1, so a caller that shows it must add 1 to the chosen row.
// The list is built anew on each call.
QStringList effectNames()
{
    QStringList names;
    // The table order is kept on purpose: sorting here would break the link between position and
    // effect number.
    for (const EffectRecipe& recipe : kEffects)
        names.append(QString::fromLatin1(recipe.name));
    return names;
}

// A linear search in which the first match wins, so two names that differ only in case would leave
// the later effect out of reach. " wipe left to right 2 " matches index 5 and gives effect 6.
// Callers must test for 0 before using the result, as effectRecipe rejects it.
int effectByName(const QString& name)
{
    // Only white space at the two ends is dropped; inner spaces and hyphens must match the table.
    // An empty name finds nothing, since every row has a name.
    const QString wanted = name.trimmed();
    // Whole names are compared, so "Wipe Left to Right" does not also match "Wipe Left to Right
    // 2".
    for (int i = 0; i < kEffectCount; ++i)
        if (wanted.compare(QLatin1String(kEffects[size_t(i)].name), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// thresholdMapFor asks this to decide whether the seed belongs in the cache key. For false it sets
// the seed to 0, so that runs with different seeds share one map. The answer must agree with what
// the map builder does: a wrong false would make the effect ignore its seed, while a wrong true
// would only cost cache hits.
bool usesRandomness(int number)
{
    const EffectRecipe& recipe = effectRecipe(number);
    // The kind byte is read through a different enum in each family: 3 is Crisscross for a
    // threshold effect but Cube for a strip. The other families must therefore leave before the
    // cast below. They are not random either, as render passes the seed to the threshold branch
    // alone.
    if (recipe.family != Family::Threshold)
        return false;
    switch (ThresholdKind(recipe.kind)) {
    // These four kinds count as random whatever their parameters are.
    case ThresholdKind::Random:
    case ThresholdKind::Speckled:
    case ThresholdKind::RandomShape:
    case ThresholdKind::Puzzle:
        return true;
    // Bars are random only when their delays are: "Bars in from Left" has d 1 and needs the seed,
    // "Bars Left then Right" has d 0 and a fixed order.
    case ThresholdKind::Bars:
        return recipe.d != 0;
    case ThresholdKind::Blinds:
        // This tests for exactly 1 because c is a three-way code, not a flag: the uneven blinds
        // (1) are random, the even (0) and wide (2) ones are not.
        return recipe.c == 1;
    case ThresholdKind::WordMap:
        // Codes 0 and 1 are the random boxes and random letters; 2 to 4 are the sweeps, which do
        // not depend on the seed.
        return recipe.a <= 1;
    // A new ThresholdKind falls in here without a compiler warning and counts as not random. If it
    // draws from the seed it needs its own case above, or its seed is replaced by 0 before the map
    // is built.
    default:
        return false;
    }
}

} // namespace tessaly::transitions
