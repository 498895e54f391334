// The 249 named transition effects: each is one family of drawing code with a
// few parameters. Effect numbers run from 1 (Cross Fade) to 249; 0 is "no
// effect" and is never drawn.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace tessaly::transitions {

inline constexpr int kEffectCount = 249;

enum class Family : uint8_t {
    Fade,      // whole-picture blends through black
    Threshold, // a per-pixel threshold map: a pixel shows the end picture once progress passes it
    Rect,      // a rectangle that grows or shrinks, its content revealed, stretched or slid
    Strip,     // column or row mappings: pushes, squeezes, cubes, page flips, rolls
    Word,      // letters of a word drawn at a scale that depends on progress
};

enum class FadeKind : uint8_t { Cross, Out, In, OutThenIn };

enum class ThresholdKind : uint8_t {
    Linear,        // a: direction (0 left to right, 1 right to left, 2 top down, 3 bottom up); b: softness 0..2
    Diagonal,      // a: corner (0 top left, 1 top right, 2 bottom left, 3 bottom right)
    Curved,        // a: 0..3 edges (L, R, T, B), 4..7 corners (TL, TR, BL, BR)
    Crisscross,    // a: edge mask (1 left, 2 right, 4 top, 8 bottom, 16 opposite corners); b: bounce
    CenterShape,   // a: Shape; b: 0 out from the centre, 1 in to the centre, 2 in and out
    ExpandShape,   // a: Shape, a grid of shapes growing from their centres
    RandomShape,   // a: Shape, shapes appearing in cells in random order
    Puzzle,        // random jigsaw pieces
    Random,        // a: cell class (0 pixels, 1 boxes, 2 big boxes)
    Speckled,      // a: direction as Linear
    Bars,          // a, b: bar sets (BarSet codes, b 0xFF for none); c: 1 wide bars, 0 shreds; d: random delays
    Blinds,        // a: 0 horizontal strips, 1 vertical; b: 0 together, 1 low side first, 2 high side first;
                   // c: 0 even strips, 1 uneven, 2 wide
    Sweep,         // a: SweepKind; b: counter-clockwise
    Twist,         // a: 0 in, 1 out, 2 multiple in, 3 multiple out
    Spiral,        // b: counter-clockwise
    Zigzag,        // a: 0 from horizon, 1 from vertical centre, 2 to horizon, 3 to vertical centre
    Arrow,         // a: direction as Linear
    BowTie,        // a: 0 horizontal, 1 vertical
    DiagonalCross, // a: 0 from the centre, 1 to the centre
    Pacman,        // a: 0 from left, 1 from right, 2 three rows, 3 four rows, 4/5/6 two/four/six rows at once
    WordMap,       // a: 0 random boxes, 1 random letters, 2 half sweep, 3 full sweep, 4 expanding sweep
};

enum class Shape : uint8_t { Rect, Triangle, Circle, Diamond, Heart, Star5, Star6, Explosion, Bolt, Cross };

enum class SweepKind : uint8_t { Full, Half, Diagonal, Starburst, RotRect, RotStar, Expanding, RotTriangle };

// A set of bars: orientation (rows advance along x, columns along y) and
// where each bar starts.
enum BarOrigin : uint8_t { Low, High, Alternate, LowThenHigh, HighThenLow, FromCenter, ToCenter };
inline constexpr uint8_t kRows = 0;
inline constexpr uint8_t kColumns = 8;
inline constexpr uint8_t kNoBars = 0xFF;

// Rect family. Anchor of each axis: 0 low edge, 1 centre, 2 high edge, 3 the
// axis does not change. Content: the moving picture is revealed in place,
// stretched into the rectangle or slid with it. Enter: the end picture grows
// over the start; leave: the start picture shrinks away over the end.
enum class RectContent : uint8_t { Reveal, Stretch, Slide };
enum class RectSplit : uint8_t { None, Halves, Stacked, Quarters, QuartersInward };

enum class StripKind : uint8_t { Push, PushSlide, Squeeze, Cube, PageFlip, BuildUp, Unroll };
// Strip directions: 0 towards the right (from the left), 1 towards the left,
// 2 downwards (from the top), 3 upwards.

enum class WordKind : uint8_t { ExpandingLetters, WipeFromCenter, WipeToCenter, WipeInAndOut };

struct EffectRecipe {
    const char* name;
    Family family;
    uint8_t kind; // FadeKind, ThresholdKind, StripKind or WordKind; RectContent for Rect
    uint8_t a = 0;
    uint8_t b = 0;
    uint8_t c = 0;
    uint8_t d = 0;
};

// Effect `number` (1..kEffectCount); ProgrammingError outside.
const EffectRecipe& effectRecipe(int number);
// The English name as the effect list shows it.
QString effectName(int number);
// The name in the interface language, for lists a user reads; tessaly-cli
// and effectByName keep to the English one.
QString translatedEffectName(int number);
// Every name, effect 1 first.
QStringList effectNames();
// The number of the effect with this name (case-insensitive), 0 when none has it.
int effectByName(const QString& name);
// Whether the effect draws from seeded random numbers.
bool usesRandomness(int number);

} // namespace tessaly::transitions
