// The drawing editor driven through its operations and mouse events:
// undo steps of strokes, new objects and bursts of panel changes, applying
// panels to several objects, merging, the floating piece, Delete, and the
// recording flag after mouse-up.
#include "document/AnimationDocument.h"
#include "document/SeeThrough.h"
#include "document/TextCurveLayout.h"
#include "document/TestObjects.h"
#include "editor/tools/DrawingEditor.h"
#include "support/DocumentFixture.h"
#include "support/WaitUntil.h"
#include "undo/UndoJournal.h"

#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

using namespace tessaly;

namespace {

// Drives a DrawingEditor over a two-frame, 60 by 40 document through its option setters and mouse
// events. Results are checked in four places: the objects on the canvas, the stored layer of the
// frame, the strip picture and the undo journal. Edits happen on the canvas first and reach the
// layer and the strip later, at the end of a stroke, when a timer fires or on an explicit commit,
// so a check of the layer or strip depends on that having happened. Document, journal and editor
// are members, so each test starts with fresh ones.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::fillDocument(doc, 2, 60, 40);
        FrameParams p = doc.params(0);
        // A white background gives erased and cut areas a known colour; the eraser, Delete and
        // floating piece tests look for 0xFFFFFF where pixels were removed.
        p.GIF_Background = RgbTriple{255, 255, 255};
        doc.setParams(0, p);
        // The editor works on the canvas, so frame 0 has to be loaded there before the first mouse
        // event.
        doc.loadFrameLayer(0);
        // The fixed seed repeats the same dots on every run. The engine sits behind a shared
        // pointer so that copies of the function object advance one sequence instead of each
        // restarting it.
        auto engine = std::make_shared<std::mt19937>(7);
        editor.setRandomSource([engine] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine); });
    }

    // Sends a whole stroke with one stop halfway: from (10, 10) to (30, 25) the moves are (20,
    // 17.5) and (30, 25). Tests that need two distant positions with nothing between them send the
    // events themselves.
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {})
    {
        editor.mouseDown(from, Qt::LeftButton, modifiers);
        editor.mouseMove((from + to) / 2, Qt::LeftButton, modifiers);
        editor.mouseMove(to, Qt::LeftButton, modifiers);
        editor.mouseUp(to, Qt::LeftButton, modifiers);
        editor.mouseLeft();
    }

    // Counts what can be undone now, so tests compare it before and after an action to see how
    // many steps that action recorded.
    int steps() const { return int(journal.UndoList().size()); }
    void setThickness(int thickness)
    {
        // setFigures takes the whole page, so the current one is read first. A default-built
        // FigureOptions would also carry a position and size of its own.
        FigureOptions figures = editor.figures();
        figures.thickness = thickness;
        editor.setFigures(figures);
    }
    // These are the canvas's objects. The stored ones are in doc.layer(n).objects() and can lag
    // behind during a burst of panel changes.
    VectorObjectList& objects() { return doc.canvas().objects(); }
    // Masks off the alpha byte, so comparisons see colour only; transparency is checked through
    // alphaAt. It reads the stored picture of frame 0, which does not show canvas edits that have
    // yet to be written back.
    QRgb stripPixel(int x, int y) const { return doc.picture(0).pixel(x, y) & 0xFFFFFF; }

    AnimationDocument doc;
    UndoJournal journal;
    // Declared last because its initialiser uses doc and journal. Members are built in order of
    // declaration and destroyed in reverse, so the editor is gone before the two it works on.
    DrawingEditor editor{EditContext{doc, journal}};
};

} // namespace

// Quick panel changes share one undo step for as long as EditorVectTimer runs. When it fires, the
// canvas objects go to the layer and the strip, and the next change opens a new step.
TEST_F(Drawing, ARectangleAndThreeQuickThicknessChangesAreTwoSteps)
{
    editor.chooseTool(Tool::Rectangle);
    drag({10, 10}, {30, 25});
    ASSERT_EQ(objects().count(), 1);
    EXPECT_EQ(steps(), 1) << "drawing records one step";
    EXPECT_EQ(doc.layer(0).objects().count(), 1) << "the new object reaches the layer";
    EXPECT_TRUE(objects().at(0).selected);
    EXPECT_EQ(editor.figures().width, 20);
    EXPECT_EQ(editor.figures().height, 15);

    for (int thickness : {4, 6, 8})
        setThickness(thickness);
    EXPECT_EQ(steps(), 2) << "one step for the burst";
    EXPECT_EQ(objects().at(0).penWidth, 8);
    EXPECT_TRUE(editor.EditorVectTimer().isActive());
    EXPECT_EQ(doc.layer(0).objects().at(0).penWidth, 2) << "the layer catches up when the timer fires";

    // Shortening the interval of the running timer spares the test the full wait. The timer cannot
    // fire before waitUntil lets events through, so the change to 9 still falls into the open
    // burst.
    editor.EditorVectTimer().setInterval(5);
    setThickness(9); // still in the burst
    ASSERT_TRUE(test::waitUntil([&] { return !editor.EditorVectTimer().isActive(); }));
    EXPECT_EQ(doc.layer(0).objects().at(0).penWidth, 9);
    // The box runs from (10, 10) to (30, 25), so this pixel is five rows above the bottom edge.
    // The original outline of 2 would not reach it; the one of 9 does.
    EXPECT_EQ(stripPixel(18, 20), 0xFF0000u) << "the strip shows the thick red outline";

    setThickness(3);
    EXPECT_EQ(steps(), 3) << "a change after the second is a new step";
}

TEST_F(Drawing, CtrlKeepsFiguresSquareInTheDirectionOfTheDrag)
{
    editor.chooseTool(Tool::Ellipse);
    drag({40, 30}, {30, 10}, Qt::ControlModifier);
    ASSERT_EQ(objects().count(), 1);
    // The drag is -10 across and -20 down. The longer side, 20, is used for both with their signs
    // kept, so the far corner is (40 - 20, 30 - 20) = (20, 10). The ellipse's rectangle is stored
    // with its corners in ascending order.
    EXPECT_EQ(objects().at(0).rect, (ObjectRect{20, 10, 40, 30}));
    editor.chooseTool(Tool::Line);
    drag({5, 5}, {20, 8}, Qt::ControlModifier);
    EXPECT_EQ(objects().at(1).rect, (ObjectRect{5, 5, 20, 8})) << "lines are not squared";
}

TEST_F(Drawing, TheStepOfANewObjectIsTakenBeforeTheLayerHoldsIt)
{
    // Starts at -1 so that a signal that never came cannot pass for a count of 0. The slot reads
    // the layer at the moment of recording: a count of 0 means the saved state lacks the ellipse,
    // and undoing removes it.
    int objectsWhenRecorded = -1;
    QObject::connect(&journal, &UndoJournal::aboutToRecord, [&] { objectsWhenRecorded = doc.layer(0).objects().count(); });
    editor.chooseTool(Tool::Ellipse);
    drag({5, 5}, {25, 25});
    EXPECT_EQ(objectsWhenRecorded, 0);

    editor.chooseTool(Tool::Line);
    editor.mouseDown({10, 10});
    editor.mouseUp({10, 10});
    EXPECT_EQ(objects().count(), 1) << "a click without a drag draws nothing";
    EXPECT_EQ(steps(), 1);
}

TEST_F(Drawing, TwoSelectedObjectsTakeTheColourAndThePosition)
{
    editor.chooseTool(Tool::Pen);
    drag({5, 5}, {15, 12});
    drag({30, 20}, {40, 30});
    ASSERT_EQ(objects().count(), 2);
    EXPECT_EQ(objects().at(0).kind, ObjectKind::Polyline);
    // Only the last drawn object stays selected after drawing, so both must be selected before the
    // panels can restyle them together.
    editor.selectAllObjects();
    EXPECT_EQ(objects().selectedCount(), 2);

    ColourPanel colours = editor.colours();
    colours.lineColour = colourValue(0, 128, 0);
    editor.setColours(colours);
    PenOptions pen = editor.pen();
    // The position is absolute, not an offset: strokes that began at (5, 5) and (30, 20) both end
    // with their top left corner at (3, 4).
    pen.x = 3;
    pen.y = 4;
    editor.setPen(pen);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(objects().at(i).penColour, colourValue(0, 128, 0));
        EXPECT_EQ(objects().at(i).rect.normalized().topLeft(), QPoint(3, 4));
    }
}

TEST_F(Drawing, ChoosingAToolDoesNotRestyleTheSelectedObjects)
{
    // Nothing is selected yet, so this sets the thickness of the next object, and the rectangle is
    // drawn with 5.
    setThickness(5);
    editor.chooseTool(Tool::Rectangle);
    drag({10, 10}, {30, 30});
    editor.chooseTool(Tool::Cursor);
    // The click falls on the top edge of the box, which selects it.
    editor.mouseDown({20, 10});
    editor.mouseUp({20, 10});
    ASSERT_EQ(objects().selectedCount(), 1);
    FigureOptions figures = editor.figures();
    figures.thickness = 1;
    figures.x = 0;
    editor.setFigures(figures); // "Select an object" is down: nothing restyled
    // Choosing a tool loads the page from the selected object, so the thickness of 1 typed above
    // is replaced by the object's 5 and is not pushed onto the object.
    editor.chooseTool(Tool::Ellipse);
    EXPECT_EQ(objects().at(0).penWidth, 5);
    EXPECT_EQ(objects().at(0).rect.left, 10);
    EXPECT_EQ(editor.figures().thickness, 5) << "the page shows the selected object";
}

TEST_F(Drawing, MovingSeveralObjectsKeepsTheirDistance)
{
    editor.chooseTool(Tool::Rectangle);
    drag({5, 5}, {15, 15});
    drag({30, 5}, {40, 15});
    editor.chooseTool(Tool::Cursor);
    editor.selectAllObjects();
    const int before = steps();
    drag({9, 9}, {13, 12}); // inside the first box, clear of its grips
    // The drag is 4 right and 3 down. The first box goes from (5, 5, 15, 15) to (9, 8, 19, 18) and
    // the second, which was not under the mouse, moves by the same amount: 30 + 4 = 34.
    EXPECT_EQ(objects().at(0).rect, (ObjectRect{9, 8, 19, 18}));
    EXPECT_EQ(objects().at(1).rect, (ObjectRect{34, 8, 44, 18}));
    EXPECT_EQ(steps(), before + 1);
    // The flag must be down again after mouse-up, and the whole drag, with its two moves, adds
    // just one step.
    EXPECT_FALSE(editor.state().ObjectChanged);
    EXPECT_EQ(doc.layer(0).objects().at(1).rect.left, 34) << "the move reaches the layer";
}

// The suppression flag is checked while the button is still held as well as after release. Left
// on, it would keep later edits out of the journal.
TEST_F(Drawing, MouseUpLeavesRecordingEnabled)
{
    editor.chooseTool(Tool::Eraser);
    drag({10, 10}, {20, 10});
    EXPECT_FALSE(journal.UndoSuppressed());
    EXPECT_EQ(steps(), 1);
    // Erasing sets alpha to 0 in the layer; the strip has no such hole and shows the frame's
    // background colour there instead.
    EXPECT_EQ(doc.layer(0).alphaAt(15, 10), 0) << "the stroke is in the layer";
    EXPECT_EQ(stripPixel(15, 10), 0xFFFFFFu) << "and the strip shows the background";

    // Grips and moves switch recording off only inside the operations.
    editor.chooseTool(Tool::Rectangle);
    drag({30, 10}, {50, 30});
    editor.chooseTool(Tool::Cursor);
    editor.mouseDown({30, 20});
    editor.mouseMove({32, 22});
    EXPECT_FALSE(journal.UndoSuppressed());
    editor.mouseUp({32, 22});
    EXPECT_FALSE(journal.UndoSuppressed());
}

TEST_F(Drawing, AFastEraserStrokeErasesTheWholeWayBetweenMousePositions)
{
    editor.chooseTool(Tool::Eraser);
    editor.setEraser({4, int(EraserShape::Square)});
    // Two mouse positions far apart, as a quick stroke delivers them.
    editor.mouseDown({5, 20}, Qt::LeftButton);
    // The positions are 50 pixels apart and the eraser is only 4 wide, so erasing just where
    // events arrive would leave most of the row untouched. The move has to cover the line from the
    // previous position.
    editor.mouseMove({55, 20}, Qt::LeftButton);
    editor.mouseUp({55, 20}, Qt::LeftButton);
    for (int x = 5; x <= 55; ++x)
        EXPECT_EQ(doc.layer(0).alphaAt(x, 20), 0) << "x " << x;
    EXPECT_EQ(steps(), 1) << "one stroke, one step";
}

TEST_F(Drawing, AFastSprayStrokeSpraysTheWholeWayBetweenMousePositions)
{
    // Every dot of a dab lands on its centre, so the dabs show where they were made.
    editor.setRandomSource([] { return 0.0f; });
    editor.chooseTool(Tool::Spray);
    editor.setSpray({3, false});
    // One level stroke and one slanted one, since a slanted line must also be filled along its
    // rows. Columns are the loop variable below, so each stroke needs a width other than zero.
    const struct {
        QPoint from, to;
    } strokes[] = {{{5, 20}, {55, 20}}, {{5, 2}, {45, 38}}};
    for (const auto& stroke : strokes) {
        editor.mouseDown(stroke.from, Qt::LeftButton);
        editor.mouseMove(stroke.to, Qt::LeftButton);
        editor.mouseUp(stroke.to, Qt::LeftButton);
        // Read after mouse-up, because the stroke is in the stored layer only then.
        const QImage bitmap = doc.layer(0).bitmap();
        const QPoint d = stroke.to - stroke.from;
        // Rows follow the straight line between the ends. For the stroke from (5, 2) to (45, 38),
        // column 15 gives 2 + 36 * 10 / 40 = 11.
        for (int x = stroke.from.x(); x <= stroke.to.x(); ++x) {
            // The row of the line at this column, and one either side of it.
            const int y = stroke.from.y() + int(std::lround(double(d.y()) * (x - stroke.from.x()) / d.x()));
            bool sprayed = false;
            // Allows one row of difference in rounding between the editor and this test. The
            // slanted stroke covers rows 2 to 38, so the neighbours stay within rows 1 to 39 of
            // the 40 high picture.
            for (int dy = -1; dy <= 1; ++dy)
                sprayed = sprayed || (bitmap.pixel(x, y + dy) & 0xFFFFFF) == 0x0000FFu;
            EXPECT_TRUE(sprayed) << "x " << x << " of the stroke to (" << stroke.to.x() << ", " << stroke.to.y() << ")";
        }
    }
    EXPECT_EQ(steps(), 2) << "one step per stroke";
}

namespace {

// Characters of a straight text object that the painter places in its box.
int placedCharacters(const VectorObject& o)
{
    // The result has an entry for each character that found room, so a box too narrow for its text
    // gives a smaller count than the text has letters.
    return int(placeTextAlongCurve(o.text, o.font.toQFont(0), o.mappedCurve(0), CurveTextOptions{}).size());
}

} // namespace

TEST_F(Drawing, ANewTextBoxGrowsWithItsTextUntilTheUserSizesIt)
{
    doc.clearDocument();
    // A frame of 400 by 100 replaces the small one to give the text box room to grow to the right.
    test::fillDocument(doc, 1, 400, 100);
    editor.chooseTool(Tool::Text);
    editor.mouseDown({10, 10}, Qt::LeftButton);
    editor.mouseUp({10, 10}, Qt::LeftButton);
    ASSERT_EQ(objects().count(), 1);
    // The reference is read again after each setter, so the test also relies on the setters
    // changing this object in place.
    VectorObject& text = objects().at(0);
    ASSERT_EQ(text.kind, ObjectKind::Text);

    editor.setText(QStringLiteral("Hello Save"));
    EXPECT_EQ(placedCharacters(text), 9) << "every character of \"Hello Save\" shows (the space takes no glyph)";
    EXPECT_EQ(text.rect.left, 10) << "the box grows to the right, where it was placed";
    EXPECT_EQ(editor.text().width, text.rect.normalized().width()) << "the page shows the grown box";

    // A font change that follows keeps the grown box.
    TextOptions options = editor.text();
    // The options were read after the box grew, so they carry the grown width. Handing that same
    // width back does not count as the user sizing the box; the 40 further down differs and does.
    options.shadow = true;
    editor.setTextOptions(options);
    EXPECT_EQ(placedCharacters(text), 9);

    // Once the page's width is set, the box keeps the user's size.
    options = editor.text();
    options.width = 40;
    editor.setTextOptions(options);
    EXPECT_EQ(text.rect.normalized().width(), 40);
    editor.setText(QStringLiteral("Hello Save and more"));
    EXPECT_EQ(text.rect.normalized().width(), 40) << "a box the user sized does not grow";
}

TEST_F(Drawing, ATextBoxDrawnByDraggingKeepsItsSize)
{
    editor.chooseTool(Tool::Text);
    // Dragging from x 5 to x 25 gives a width of 20, which counts as a size chosen by the user,
    // unlike the box placed by a click.
    drag({5, 5}, {25, 25});
    ASSERT_EQ(objects().count(), 1);
    editor.setText(QStringLiteral("Hello Save"));
    EXPECT_EQ(objects().at(0).rect.normalized().width(), 20);
}

TEST_F(Drawing, FillAndSprayPaintTheCanvasAndRecordOneStepPerStroke)
{
    editor.chooseTool(Tool::Fill);
    editor.ApplyFillPreset(3); // lime
    editor.mouseDown({1, 1});
    editor.mouseUp({1, 1});
    // The fill starts near one corner and is checked at the opposite one, so it must have spread
    // over the picture.
    EXPECT_EQ(stripPixel(59, 39), 0x00FF00u);
    EXPECT_EQ(steps(), 1);

    editor.chooseTool(Tool::Spray);
    editor.setSpray({3, false});
    drag({20, 20}, {22, 20});
    EXPECT_EQ(steps(), 2);
    EXPECT_TRUE(editor.state().sprayPointList.isEmpty()) << "the dab's points are discarded at mouse-up";

    editor.setSpray({3, true});
    // With the canvas alpha at 0, a dot that changed only the colour would stay invisible. The
    // count of opaque pixels below therefore shows that the dots write alpha too.
    doc.canvas().alphaForWriting().fill(0);
    QSignalSpy ticks(&editor.EditorSprayTimer(), &QTimer::timeout);
    // The button goes down and the mouse stays still, so further paint can come only from the
    // timer, not from moves.
    editor.mouseDown({30, 20});
    ASSERT_TRUE(test::waitUntil([&] { return ticks.count() > 0; })) << "the spray timer paints while the button is down";
    editor.mouseUp({30, 20});
    EXPECT_FALSE(editor.EditorSprayTimer().isActive());
    int opaque = 0;
    // The window of 7 by 7 pixels is the radius of 3 around (30, 20). Where the dots fall is
    // random, so one opaque pixel is enough.
    for (int y = 17; y <= 23; ++y)
        for (int x = 27; x <= 33; ++x)
            opaque += doc.canvas().alphaAt(x, y) == 255;
    EXPECT_GT(opaque, 0) << "progressive dots show even on an erased spot";
}

TEST_F(Drawing, MergingKeepsTheFramesTransparentColour)
{
    FrameParams p = doc.params(0);
    const QColor key = doc.picture(0).pixelColor(0, 0);
    p.GIF_FlagTranspColor = true;
    p.GIF_TranspColor = RgbTriple::fromQColor(key);
    doc.setParams(0, p);
    QImage seeThrough = doc.layer(0).bitmapWithAlpha();
    // Guards the test: if no pixel had the key colour, nothing would be see-through and the checks
    // after the merge would prove nothing.
    ASSERT_GT(makeColourSeeThrough(seeThrough, key.rgb()), 0);
    doc.layer(0).setBitmapWithAlpha(seeThrough);
    // Flattening and reloading bring strip and canvas in line with the layer that was just changed
    // directly, so the merge starts from the transparent pixels.
    doc.flattenFrameToStrip(0);
    doc.loadFrameLayer(0);

    editor.chooseTool(Tool::Rectangle);
    FigureOptions solid = editor.figures();
    solid.fillStyle = 1;
    editor.setFigures(solid);
    ColourPanel colours = editor.colours();
    colours.brushColour = colourValue(0, 0, 255);
    editor.setColours(colours);
    drag({10, 10}, {20, 20});
    editor.chooseTool(Tool::Ellipse);
    drag({30, 10}, {50, 30});
    editor.MergeAllObjects();

    EXPECT_TRUE(objects().isEmpty());
    EXPECT_TRUE(doc.layer(0).objects().isEmpty());
    EXPECT_TRUE(doc.params(0).GIF_FlagTranspColor);
    EXPECT_EQ(doc.params(0).GIF_TranspColor, RgbTriple::fromQColor(key));
    // Pixel (2, 35) is outside both shapes. A see-through pixel still stores a colour, and here it
    // has to remain exactly the key that GIF_TranspColor names.
    EXPECT_EQ(doc.layer(0).bitmap().pixelColor(2, 35), key) << "untouched pixels keep their colour exactly";
    EXPECT_EQ(doc.layer(0).alphaAt(2, 35), 0) << "and their alpha";
    EXPECT_EQ(qAlpha(doc.canvas().displayImage().pixel(2, 35)), 0) << "and stay transparent on the canvas";
    EXPECT_EQ(stripPixel(15, 15), 0x0000FFu) << "the box is in the picture";
    EXPECT_EQ(doc.layer(0).alphaAt(15, 15), 255);
}

TEST_F(Drawing, MergingATranslucentObjectOverSeeThroughPixelsTakesNoTintFromTheirHiddenColour)
{
    // Every pixel see-through, hiding white.
    QImage hidden(60, 40, QImage::Format_ARGB32);
    hidden.fill(qRgba(255, 255, 255, 0));
    doc.layer(0).setBitmapWithAlpha(hidden);
    auto box = std::make_unique<VectorObject>(ObjectKind::Box);
    box->rect = {10, 10, 30, 30};
    box->brushStyle = BrushStyle::Solid;
    box->brushColour = box->penColour = colourValue(0, 0, 255);
    // The value acts as opacity: 160 of 255 comes out as an alpha of about 160 in the merged
    // pixel.
    box->transparency = 160;
    doc.layer(0).objects().append(std::move(box));
    doc.flattenFrameToStrip(0);
    // Taken before the merge, as the reference for how the frame looked while the box was still an
    // object.
    const QRgb flattened = doc.picture(0).pixel(20, 20);
    doc.loadFrameLayer(0);

    editor.MergeAllObjects();
    ASSERT_TRUE(doc.layer(0).objects().isEmpty());
    const QRgb merged = doc.layer(0).bitmapWithAlpha().pixel(20, 20);
    // Blending as if the hidden white were opaque would give a red and green of 255 - 160 = 95.
    // With nothing visible underneath, the colour must be pure blue, and only the alpha tells that
    // the box is translucent.
    EXPECT_EQ(merged & 0xFFFFFFu, 0x0000FFu) << "blue, not blue mixed with the hidden white";
    EXPECT_NEAR(qAlpha(merged), 160, 2);
    EXPECT_NEAR(qAlpha(flattened), qAlpha(merged), 2) << "the merge looks as the frame did with the object";
    EXPECT_NEAR(qRed(flattened), qRed(merged), 2);
    EXPECT_EQ(doc.layer(0).alphaAt(2, 2), 0) << "pixels the object leaves stay see-through";
}

TEST_F(Drawing, MergeSelectedLeavesTheOthers)
{
    editor.chooseTool(Tool::Rectangle);
    drag({5, 5}, {15, 15});
    drag({30, 5}, {40, 15});
    const int before = steps();
    editor.MergeSelectedObjects(); // the last drawn is selected
    ASSERT_EQ(objects().count(), 1);
    EXPECT_EQ(objects().at(0).rect.left, 5);
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(Drawing, DeleteWithTheSelectionToolClearsTheAreaToTheBackground)
{
    editor.chooseTool(Tool::Select);
    drag({10, 10}, {19, 14});
    // Both ends belong to the area: 19 - 10 + 1 = 10 wide and 14 - 10 + 1 = 5 high.
    EXPECT_EQ(editor.selectionText(), QStringLiteral("10 , 5"));
    EXPECT_TRUE(editor.keyDelete());
    EXPECT_TRUE(editor.areaSelection().isEmpty());
    EXPECT_EQ(stripPixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(stripPixel(19, 14), 0xFFFFFFu);
    // The first column outside the area keeps its own colour, which also shows that the frame was
    // not white to begin with.
    EXPECT_NE(stripPixel(20, 14), 0xFFFFFFu);
    EXPECT_EQ(steps(), 1);
    EXPECT_FALSE(editor.keyDelete()) << "nothing left to delete";
}

TEST_F(Drawing, TheFloatingPieceStaysWithinFourPixelsAndDropsBeyond)
{
    const QRgb original = doc.picture(0).pixel(12, 12) & 0xFFFFFF;
    editor.chooseTool(Tool::Select);
    drag({10, 10}, {19, 19});
    editor.mouseDown({12, 12}); // inside: lifts the piece and moves it
    editor.mouseMove({22, 12});
    editor.mouseUp({22, 12});
    ASSERT_GE(editor.state().FloatingPiece, 0);
    // Copied by value, because the object is gone from the list once the piece is dropped.
    const QRect piece = objects().byHandle(editor.state().FloatingPiece)->rect.normalized();
    EXPECT_EQ(piece, QRect(20, 10, 10, 10));

    // QRect::right() is the last column inside, here 20 + 10 - 1 = 29. The clicks therefore fall
    // on columns 33 and 34.
    editor.mouseDown({piece.right() + 4, 12});
    editor.mouseUp({piece.right() + 4, 12});
    EXPECT_GE(editor.state().FloatingPiece, 0) << "4 pixels outside keeps it lifted";
    editor.mouseDown({piece.right() + 5, 12});
    editor.mouseUp({piece.right() + 5, 12});
    EXPECT_EQ(editor.state().FloatingPiece, -1) << "5 pixels outside drops it";
    EXPECT_TRUE(objects().isEmpty());
    // Writes the canvas back so that the strip, which stripPixel reads, holds the dropped piece.
    doc.commitCanvas();
    EXPECT_EQ(stripPixel(22, 12), original) << "the piece landed where it was moved";
    EXPECT_EQ(stripPixel(12, 12), 0xFFFFFFu) << "its old place shows the background";
}

TEST_F(Drawing, AnotherFrameDoesNotInheritTheFloatingPiece)
{
    // Frame 1 holds an object whose handle the piece will also get.
    doc.layer(1).objects().append(test::filledRect(QRect(30, 10, 20, 20), Qt::black));
    editor.chooseTool(Tool::Select);
    drag({10, 10}, {19, 19});
    editor.mouseDown({12, 12});
    editor.mouseUp({12, 12});
    // Handles repeat between frames, and this makes sure that they really do here. A handle kept
    // after the frame change would point at frame 1's own object, and choosing a tool would merge
    // that object into the picture.
    ASSERT_EQ(editor.state().FloatingPiece, doc.layer(1).objects().at(0).handle);

    doc.setCurrentIndex(1);
    doc.loadFrameLayer(1);
    EXPECT_EQ(editor.state().FloatingPiece, -1);
    EXPECT_TRUE(editor.areaSelection().isEmpty());
    editor.chooseTool(Tool::Rectangle); // would drop a piece into the picture
    EXPECT_EQ(objects().count(), 1) << "frame 1's object stays an object";
}

TEST_F(Drawing, AnEllipticPieceLeavesTheRestOfItsRectangle)
{
    const QRgb corner = doc.picture(0).pixel(10, 10) & 0xFFFFFF;
    editor.chooseTool(Tool::Select);
    editor.ApplySelectionShape(int(SelectionShape::Ellipse));
    drag({10, 10}, {29, 29});
    editor.mouseDown({20, 20});
    editor.mouseUp({20, 20});
    ASSERT_GE(editor.state().FloatingPiece, 0);
    // The corner (10, 10) is in the selection's bounding rectangle but outside its ellipse, while
    // (20, 20) is near the centre, where lifting leaves alpha 0.
    EXPECT_EQ(doc.canvas().bitmap().pixel(10, 10) & 0xFFFFFF, corner) << "outside the ellipse nothing is cut";
    EXPECT_EQ(doc.canvas().alphaAt(20, 20), 0);
}

TEST_F(Drawing, PolylineEndsOnDoubleClickAndRearms)
{
    editor.chooseTool(Tool::Polyline);
    EXPECT_TRUE(editor.state().PolylineArmed);
    for (QPointF p : {QPointF(5, 5), QPointF(25, 5), QPointF(25, 25)}) {
        editor.mouseDown(p);
        editor.mouseUp(p);
    }
    // Armed means ready for a first point: the flag drops while a polyline is being drawn and
    // returns once the double click ends it.
    EXPECT_FALSE(editor.state().PolylineArmed);
    editor.doubleClick({25, 25});
    ASSERT_EQ(objects().count(), 1);
    // The double click lands on the third point again and adds no fourth.
    EXPECT_EQ(objects().at(0).points, (QList<QPoint>{{5, 5}, {25, 5}, {25, 25}}));
    EXPECT_TRUE(editor.state().PolylineArmed);
    EXPECT_EQ(steps(), 1);
}

TEST_F(Drawing, ANewLineOrPolylineStaysWhereItWasDrawnAtTheFirstPanelChange)
{
    editor.chooseTool(Tool::Line);
    drag({30, 25}, {12, 8});
    ASSERT_EQ(objects().count(), 1);
    // Drawn from lower right to upper left, the line keeps its direction in rect, while the page
    // shows the top left corner, (12, 8). If the page still held an older position, the first
    // panel change would move the line there.
    EXPECT_EQ(editor.line().x, 12);
    EXPECT_EQ(editor.line().y, 8);
    editor.ApplyLinePreset(7); // arrows
    LineOptions line = editor.line();
    line.thickness = 5;
    editor.setLine(line);
    EXPECT_EQ(objects().at(0).rect, (ObjectRect{30, 25, 12, 8}));

    editor.chooseTool(Tool::Polyline);
    for (QPointF p : {QPointF(35, 5), QPointF(55, 5), QPointF(55, 15)}) {
        editor.mouseDown(p);
        editor.mouseUp(p);
    }
    editor.doubleClick({55, 15});
    ASSERT_EQ(objects().count(), 2);
    EXPECT_EQ(editor.pen().x, 35);
    EXPECT_EQ(editor.pen().y, 5);
    PenOptions pen = editor.pen();
    pen.thickness = 6;
    editor.setPen(pen);
    EXPECT_EQ(objects().at(1).rect.normalized().topLeft(), QPoint(35, 5));

    editor.chooseTool(Tool::Pen);
    drag({50, 30}, {55, 35});
    ASSERT_EQ(objects().count(), 3);
    // A freehand stroke sets the page's position as well, so a later pen change would not shift
    // it.
    EXPECT_EQ(QPoint(editor.pen().x, editor.pen().y), objects().at(2).rect.normalized().topLeft());
}

TEST_F(Drawing, PresetsWithNothingSelectedRecordNothing)
{
    editor.chooseTool(Tool::Line);
    editor.ApplyLinePreset(7);
    EXPECT_EQ(editor.line().beginArrow, 1);
    EXPECT_EQ(editor.line().endArrow, 1);
    // With no selection the preset goes to the panel and to the pattern for the next object, which
    // is why the line drawn below already has arrows. No object changed, so there is nothing to
    // undo.
    EXPECT_EQ(editor.nextObject().beginShape, LineEndShape::OutwardArrow);
    EXPECT_EQ(editor.state().presetIndexes[DrawingState::LineGallery], 7);
    EXPECT_FALSE(editor.state().NoPresetUndo);
    EXPECT_EQ(steps(), 0);

    drag({5, 20}, {50, 20});
    ASSERT_EQ(objects().count(), 1);
    EXPECT_EQ(objects().at(0).endShape, LineEndShape::OutwardArrow);
    editor.ApplyLinePreset(0);
    EXPECT_EQ(objects().at(0).endShape, LineEndShape::None) << "the selected line follows the preset";
    EXPECT_EQ(steps(), 2);
}

TEST_F(Drawing, HideShowIsAViewOfTheCanvasOnly)
{
    editor.chooseTool(Tool::Rectangle);
    FigureOptions solid = editor.figures();
    solid.fillStyle = 1;
    editor.setFigures(solid);
    drag({10, 10}, {20, 20});
    const QRgb drawn = stripPixel(15, 15);
    editor.setObjectsHidden(true);
    EXPECT_TRUE(editor.objectsHidden());
    // Commits while the objects are hidden, the moment at which hiding could leak into the stored
    // picture.
    doc.commitCanvas();
    EXPECT_EQ(stripPixel(15, 15), drawn) << "hidden objects still reach the saved picture";
    editor.setObjectsHidden(false);
    EXPECT_FALSE(editor.objectsHidden());
}

TEST_F(Drawing, TextToolDrawsTextAlongTheChosenCurve)
{
    editor.chooseTool(Tool::Text);
    // Curve and text are set before the box exists, so the object takes both over when the drag
    // creates it.
    editor.ApplyTextPreset(1); // circular
    editor.setText(QStringLiteral("Round"));
    drag({5, 5}, {55, 38});
    ASSERT_EQ(objects().count(), 1);
    const VectorObject& t = objects().at(0);
    EXPECT_EQ(t.kind, ObjectKind::Text);
    EXPECT_EQ(t.curveShape, TextCurve::Circular);
    EXPECT_EQ(t.text, QStringLiteral("Round"));
    EXPECT_EQ(t.penColour, colourValue(0, 0, 128)) << "the font colour";
    EXPECT_FALSE(t.curvePoints.isEmpty());

    editor.mouseLeft();
    TextOptions options = editor.text();
    options.phase = 90;
    editor.setTextOptions(options);
    EXPECT_EQ(objects().at(0).phase, 90);
    // The box is 50 pixels wide and starts at x 5, so a value of 1.0 shows that curve points are
    // kept relative to the box, not in pixels.
    EXPECT_NEAR(objects().at(0).curvePoints.first().x(), 1.0, 1e-9);
}

TEST_F(Drawing, EachOptionSetterEmitsOneChangeAndStylesTheSelection)
{
    editor.chooseTool(Tool::Rectangle);
    drag({10, 10}, {30, 25});
    ASSERT_EQ(objects().selectedCount(), 1);
    QSignalSpy changes(&editor, &DrawingEditor::panelsChanged);
    const struct {
        const char* name;
        std::function<void()> set;
    } setters[] = {
        {"figures", [&] { FigureOptions o = editor.figures(); o.thickness = 7; editor.setFigures(o); }},
        {"keep aspect ratio", [&] { editor.setKeepAspectRatio(true); }},
        {"line", [&] { LineOptions o = editor.line(); o.endArrow = 2; editor.setLine(o); }},
        {"pen", [&] { PenOptions o = editor.pen(); o.penStyle = 3; editor.setPen(o); }},
        {"spray", [&] { editor.setSpray({9, true}); }},
        {"fill", [&] { editor.setFill({20}); }},
        {"eraser", [&] { editor.setEraser({3, 1}); }},
        {"text", [&] { TextOptions o = editor.text(); o.phase = 45; editor.setTextOptions(o); }},
        {"text font", [&] { FontData f = editor.textFont(); f.weight = 700; editor.setTextFont(f); }},
        {"colours", [&] { ColourPanel c = editor.colours(); c.brushColour = colourValue(1, 2, 3); editor.setColours(c); }},
    };
    // Each entry reads the current options and changes one thing. Clearing the spy in between ties
    // a missing or doubled signal to the setter named in the message.
    for (const auto& s : setters) {
        changes.clear();
        s.set();
        EXPECT_EQ(changes.count(), 1) << s.name;
    }
    // The colours went through the figure page, the chosen tool's.
    const VectorObject& box = objects().at(0);
    EXPECT_EQ(box.penWidth, 7);
    EXPECT_EQ(box.brushColour, colourValue(1, 2, 3));
    // The line and pen pages carry positions of their own. The box staying at (10, 10) shows that
    // pages of tools other than the chosen one do not touch the selected object.
    EXPECT_EQ(box.rect.normalized().topLeft(), QPoint(10, 10));
    EXPECT_EQ(editor.spray().radius, 9);
    EXPECT_EQ(editor.eraser().shape, 1);
    EXPECT_TRUE(editor.figures().keepAspectRatio);
    EXPECT_EQ(steps(), 2) << "the drawing, then one step for the burst of changes";
}
