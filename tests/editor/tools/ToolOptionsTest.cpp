// The galleries set the controls their tables name, the highlight finds the
// entry the controls equal, and the index tables and the transparency label.
#include "editor/tools/ToolOptions.h"

#include <gtest/gtest.h>

using namespace tessaly;

TEST(Galleries, FigurePresetNineClearsTheLineAndDisablesItsControls)
{
    FigureOptions f;
    // A value other than the default shows whether entry 9 leaves the field alone. Entry 6 sets it
    // to 0 further down.
    f.lineStyle = 3;
    applyFigurePreset(f, 9);
    EXPECT_TRUE(f.clearLine);
    EXPECT_TRUE(f.shadow);
    EXPECT_EQ(f.fillStyle, 5);
    EXPECT_EQ(f.lineStyle, 3) << "clear-line entries leave the line style";
    EXPECT_FALSE(f.lineControlsEnabled());
    // Applied on top of entry 9 without a reset between, so entry 6 itself has to switch the
    // clear-line flag off and bring the line controls back.
    applyFigurePreset(f, 6);
    EXPECT_FALSE(f.clearLine);
    EXPECT_EQ(f.lineStyle, 0);
    EXPECT_EQ(f.fillStyle, 2);
    EXPECT_TRUE(f.lineControlsEnabled());
}

TEST(Galleries, EveryEntrySetsItsRowAndIsHighlightedAfterwards)
{
    for (int e = 0; e < kPenGallerySize; ++e) {
        PenOptions p;
        applyPenPreset(p, e);
        // Entries come in pairs with one pen style, and the odd one of each pair has the shadow.
        // Entry 5 gives 5 / 2 = 2, so style 3 with shadow.
        EXPECT_EQ(p.penStyle, (std::array{0, 1, 3, 2, 4})[size_t(e / 2)]) << e;
        EXPECT_EQ(p.shadow, e % 2 == 1) << e;
        // The round trip holds only while no two entries set the same values, since a match
        // returns a single index. A duplicate row added to a gallery would fail here.
        EXPECT_EQ(matchPenPreset(p), e);
    }
    for (int e = 0; e < int(kFigureGallery.size()); ++e) {
        FigureOptions f;
        applyFigurePreset(f, e);
        // The expected values come from the table itself, so this checks that a row is carried
        // over and matched, whatever it holds. The fixed numbers for entries 6 and 9 are in the
        // test above.
        EXPECT_EQ(f.clearLine, kFigureGallery[size_t(e)].clearLine) << e;
        EXPECT_EQ(f.fillStyle, kFigureGallery[size_t(e)].brushStyle) << e;
        EXPECT_EQ(matchFigurePreset(f), e);
    }
    for (int e = 0; e < int(kLineGallery.size()); ++e) {
        LineOptions l;
        applyLinePreset(l, e);
        EXPECT_EQ(l.brushStyle, 1) << "every line entry sets brush style 1";
        EXPECT_EQ(l.beginArrow, kLineGallery[size_t(e)].beginArrow);
        EXPECT_EQ(l.endArrow, kLineGallery[size_t(e)].endArrow);
        EXPECT_EQ(matchLinePreset(l), e);
    }
    // A fill entry is just a colour, so there are no options to apply before matching.
    for (int e = 0; e < int(kFillGallery.size()); ++e)
        EXPECT_EQ(matchFillPreset(kFillGallery[size_t(e)]), e);
    EXPECT_EQ(kFillGallery[5], 0x000080u) << "maroon as 0xBBGGRR";
    EXPECT_EQ(kSprayGallery[1], 0x00FF00u) << "lime";
    EXPECT_EQ(matchSprayPreset(colourValue(1, 2, 3)), -1);

    PenOptions none;
    // 10 is one past the last entry and -1 one before the first. Untouched options equal entry 0:
    // style 0 without shadow.
    applyPenPreset(none, 10);
    applyPenPreset(none, -1);
    EXPECT_EQ(matchPenPreset(none), 0) << "bad entries change nothing";
}

TEST(Galleries, HighlightNeedsEveryColumn)
{
    LineOptions l;
    applyLinePreset(l, 3);
    l.brushStyle = 0;
    EXPECT_EQ(matchLinePreset(l), -1) << "entries 3..9 also need brush style 1";
    applyLinePreset(l, 1);
    // Applying entry 1 put the brush style back to 1, so it has to be cleared again.
    l.brushStyle = 0;
    EXPECT_EQ(matchLinePreset(l), 1) << "entries 0..2 do not";

    FigureOptions f;
    applyFigurePreset(f, 8);
    f.shadow = false;
    // Entry 8 without its shadow has the same values as entry 0, so the highlight moves there
    // instead of going out.
    EXPECT_EQ(matchFigurePreset(f), 0);
    f.fillStyle = 6;
    EXPECT_EQ(matchFigurePreset(f), -1);
}

TEST(Galleries, TextEntriesWidenAndHeightenTheBox)
{
    // Heights expected for a box that starts at 10 with 12 as the last argument of
    // applyTextPreset. They act as minimums, as the taller box at the end shows.
    struct Case {
        int entry;
        int height;
    } cases[] = {{0, 24}, {1, 49}, {2, 49}, {3, 128}, {4, 49}};
    for (const Case& c : cases) {
        TextOptions t;
        // These start away from the values expected afterwards, so a preset that left one alone
        // would fail.
        t.height = 10;
        t.phase = 40;
        t.rotation = 10;
        t.frontPosition = false;
        applyTextPreset(t, c.entry, 12);
        EXPECT_EQ(t.textStyle, c.entry);
        EXPECT_EQ(t.width, 128);
        EXPECT_EQ(t.height, c.height) << c.entry;
        EXPECT_EQ(t.phase, 0);
        EXPECT_EQ(t.rotation, 0);
        EXPECT_TRUE(t.frontPosition);
    }
    TextOptions tall;
    tall.height = 300;
    applyTextPreset(tall, 3, 12);
    EXPECT_EQ(tall.height, 300) << "a taller box stays";
}

TEST(ToolOptions, IndexTablesAndTransparencyLabel)
{
    EXPECT_EQ(shownTransparency(100), 255);
    // Half of 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(shownTransparency(50), 127);
    EXPECT_EQ(shownTransparency(0), 0);
    TextOptions t;
    EXPECT_EQ(t.shownTransparency(), 255) << "until the slider is first moved";
    // The slider starts at 0, which by itself would show 0. The flag holds the label at 255 until
    // a move makes the slider count.
    t.transparencyMoved = true;
    EXPECT_EQ(t.shownTransparency(), 0);

    // The entry order is not the obvious one: DashDot comes before Dot, so an index can't be
    // swapped for a style without the table.
    EXPECT_EQ(penStyleForEntry(2), PenStyle::DashDot);
    EXPECT_EQ(penStyleForEntry(3), PenStyle::Dot);
    EXPECT_EQ(brushStyleForEntry(0), BrushStyle::Clear);
    EXPECT_EQ(brushStyleForEntry(1), BrushStyle::Solid);
    EXPECT_EQ(brushStyleForEntry(3), BrushStyle::DiagonalCross);
    EXPECT_EQ(brushStyleForEntry(6), BrushStyle::Horizontal);
    EXPECT_EQ(arrowForEntry(1), LineEndShape::OutwardArrow);
    EXPECT_EQ(arrowForEntry(2), LineEndShape::InwardArrow);
    EXPECT_EQ(curveForEntry(2), TextCurve::Angular);
    // The two directions must undo each other for each entry, or a style read back from an object
    // would select the wrong line in its list.
    for (int e = 0; e < kPenStyleEntries; ++e)
        EXPECT_EQ(entryForPenStyle(penStyleForEntry(e)), e);
    for (int e = 0; e < kBrushStyleEntries; ++e)
        EXPECT_EQ(entryForBrushStyle(brushStyleForEntry(e)), e);
    // Values past an end move to that end: 0 rises to the lowest thickness, 1, and 999 drops to
    // 255.
    EXPECT_EQ(OptionRange::Thickness.clamp(0), 1);
    EXPECT_EQ(OptionRange::FillTolerance.clamp(999), 255);
}
