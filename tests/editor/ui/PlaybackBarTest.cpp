// The playback bar and the canvas on the offscreen platform: zoom buttons,
// slider and label; the buttons' state; the track bar under the mouse; the
// checker behind a transparent colour; the player replacing the canvas.
#include "editor/PlaybackController.h"
#include "editor/ZoomControl.h"
#include "editor/ui/AnimationDisplay.h"
#include "editor/ui/PlaybackBar.h"
#include "support/DocumentFixture.h"

#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::fillDocument;

namespace {

// The editor's right-hand area as the form builds it.
struct EditorArea {
    // Members are destroyed in reverse order, so the window and the widgets in it go first, while
    // the controller, the zoom control and the document they refer to still exist. Keep the window
    // declared after those three.
    AnimationDocument doc;
    PlaybackController player{doc};
    ZoomControl zoom;
    QWidget window;
    // Plain pointers without a delete: adding both widgets to the window's layout makes them
    // children of the window, which destroys them.
    AnimationDisplay* display = nullptr;
    PlaybackBar* bar = nullptr;

    explicit EditorArea(int frames, int width = 40, int height = 30)
    {
        fillDocument(doc, frames, width, height);
        display = new AnimationDisplay(doc);
        display->setPlaybackController(&player);
        bar = new PlaybackBar(player, zoom);
        // The bar does not know the display. This connection carries a new zoom percentage across,
        // and the tests that read zoomPercent() after a click or a slider move depend on it.
        QObject::connect(bar, &PlaybackBar::zoomChanged, display, &AnimationDisplay::setZoomPercent);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(display, 1);
        layout->addWidget(bar);
        window.resize(500, 400);
        // Showing the window makes the layout give the widgets their real sizes. Image rectangles,
        // scroll ranges and handle positions read by the tests depend on those sizes.
        window.show();
    }
    template <typename T>
    T* child(const char* name) const
    {
        // The search goes by object name through nested children too. A missing widget is recorded
        // with EXPECT, because ASSERT cannot be used in a function that returns a value; the
        // caller then gets null.
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString zoomLabel() const { return child<QLabel>("lbZoom")->text(); }
    QColor displayPixel(QPoint viewportPos) const
    {
        // grab() paints the viewport at once, without waiting for the event loop, so the pixel
        // shows the current state. The position is in viewport coordinates, as imageRect() is.
        return display->viewport()->grab().toImage().pixelColor(viewportPos);
    }
};

TEST(PlaybackBarZoom, DecreaseReachesFivePercentThenDisablesItself)
{
    EditorArea area(2);
    auto* dec = area.child<QToolButton>("btnZoomDec");
    EXPECT_EQ(area.zoomLabel(), "100 %");
    EXPECT_EQ(dec->toolTip(), "Decrease");
    // Each click takes off 5 points: 100 - 19 * 5 = 5.
    for (int i = 0; i < 19; ++i)
        dec->click();
    EXPECT_EQ(area.zoomLabel(), "5 %");
    EXPECT_TRUE(dec->isEnabled());
    EXPECT_DOUBLE_EQ(area.display->zoomPercent(), 5.0);
    // The twentieth click finds no lower step. It leaves the zoom at 5 % and turns the button off,
    // so the button is disabled by the refused click and not on arrival at 5 %.
    dec->click();
    EXPECT_FALSE(dec->isEnabled());
    EXPECT_EQ(area.zoomLabel(), "5 %");
    // The slider counts tenths of a percent, so 5 % is 50.
    EXPECT_EQ(area.child<QSlider>("tbZoom")->value(), 50);

    auto* actual = area.child<QToolButton>("btnZoom100");
    EXPECT_EQ(actual->toolTip(), "Actual size");
    // Leaving the low end must also bring the Decrease button back, or the user could not zoom out
    // again.
    actual->click();
    EXPECT_EQ(area.zoomLabel(), "100 %");
    EXPECT_TRUE(dec->isEnabled());
    EXPECT_DOUBLE_EQ(area.display->zoomPercent(), 100.0);
}

TEST(PlaybackBarZoom, IncreaseReaches495AndTheSliderAloneReachesTheLimits)
{
    EditorArea area(2);
    auto* inc = area.child<QToolButton>("btnZoomInc");
    EXPECT_EQ(inc->toolTip(), "Increase");
    // 100 + 79 * 5 = 495. The eightieth click would land on 500, which the button refuses,
    // although the slider accepts it below.
    for (int i = 0; i < 79; ++i)
        inc->click();
    EXPECT_EQ(area.zoomLabel(), "495 %");
    EXPECT_TRUE(inc->isEnabled());
    inc->click();
    EXPECT_FALSE(inc->isEnabled());
    EXPECT_EQ(area.zoomLabel(), "495 %");

    auto* slider = area.child<QSlider>("tbZoom");
    slider->setValue(5000);
    EXPECT_EQ(area.zoomLabel(), "500 %");
    EXPECT_FALSE(inc->isEnabled());
    // A slider value of 10 is 1 %, below what the button reaches. Here Decrease goes off without
    // having been clicked, and Increase, disabled since the refused click, comes back.
    slider->setValue(10);
    EXPECT_EQ(area.zoomLabel(), "1 %");
    EXPECT_FALSE(area.child<QToolButton>("btnZoomDec")->isEnabled());
    EXPECT_TRUE(inc->isEnabled());
    // A value that is not a whole percent keeps its decimal in the label: 1255 tenths are 125.5 %.
    slider->setValue(1255);
    EXPECT_EQ(area.zoomLabel(), "125.5 %");
}

TEST(PlaybackBarButtons, HintsAndEnablingFollowTheController)
{
    // A single frame leaves nothing to play or step through, so all six buttons and the track bar
    // start disabled.
    EditorArea area(1);
    const std::pair<const char*, const char*> hints[] = {
        {"btnPlay", "Play the current animation"},       {"btnStop", "Stop the currently playing animation"},
        {"btnBackOneFrame", "Go to the previous frame"}, {"btnRewind", "Go to the first frame"},
        {"btnFastForward", "Go to the last frame"},      {"btnForwardOneFrame", "Go to the next frame"},
    };
    for (const auto& [name, hint] : hints) {
        auto* button = area.child<QToolButton>(name);
        EXPECT_EQ(button->toolTip(), hint);
        EXPECT_FALSE(button->isEnabled()) << name << " with one frame";
        // The policy is tested as a bit mask, since Qt::StrongFocus and similar values contain the
        // TabFocus bit together with others.
        EXPECT_NE(button->focusPolicy() & Qt::TabFocus, 0) << name;
    }
    EXPECT_FALSE(area.child<QSlider>("TrackBar")->isEnabled());

    // The document grows to three frames with no call to the bar, which has to notice the change
    // by itself. The track bar counts from zero, so its maximum becomes 2.
    area.doc.appendFrame(area.doc.picture(0), area.doc.params(0));
    area.doc.appendFrame(area.doc.picture(0), area.doc.params(0));
    auto* play = area.child<QToolButton>("btnPlay");
    auto* stop = area.child<QToolButton>("btnStop");
    auto* track = area.child<QSlider>("TrackBar");
    EXPECT_TRUE(play->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(track->isEnabled());
    EXPECT_EQ(track->maximum(), 2);

    play->click();
    EXPECT_TRUE(area.player.isPlaying());
    EXPECT_FALSE(play->isEnabled());
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_TRUE(area.display->showsPlayer());

    // click() does nothing on a disabled button, so this also needs Fast Forward to be enabled
    // during playback. Jumping ends playback, gives the view back to the canvas and selects the
    // last frame.
    area.child<QToolButton>("btnFastForward")->click();
    EXPECT_FALSE(area.player.isPlaying());
    EXPECT_FALSE(area.display->showsPlayer());
    EXPECT_EQ(area.doc.currentIndex(), 2);
    EXPECT_EQ(track->value(), 2);
    EXPECT_TRUE(play->isEnabled());
}

// Centre of the track bar's handle for `position`, in its own coordinates.
QPoint handleCentre(QSlider* slider)
{
    // initFrom() fills in just the general widget state. The range and position must be copied by
    // hand, because the style places the handle from them and QSlider's own initStyleOption() is
    // protected.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

TEST(PlaybackBarTrackBar, PressingDuringPlaybackStopsAndShowsTheFrameUnderTheThumb)
{
    EditorArea area(6);
    auto* track = area.child<QSlider>("TrackBar");
    area.player.play();
    // The ticks are called directly, so the player reaches position 3 without waiting for real
    // time. The document's current frame stays at 0, as playing moves the thumb but not the
    // selection.
    area.player.tick();
    area.player.tick();
    area.player.tick();
    ASSERT_EQ(track->value(), 3); // the thumb follows the player
    ASSERT_EQ(area.doc.currentIndex(), 0);

    // The press lands on the middle of the handle, where the slider already has the value 3.
    // Selecting frame 3 therefore has to follow from the press, not from a change of value.
    QTest::mousePress(track, Qt::LeftButton, {}, handleCentre(track));
    EXPECT_FALSE(area.player.isPlaying());
    EXPECT_TRUE(area.player.mouseDownOnTrackBar());
    EXPECT_EQ(area.doc.currentIndex(), 3);
    EXPECT_FALSE(area.display->showsPlayer());
    // Selecting the frame must also load it into the canvas; the index alone would leave the old
    // picture there for editing.
    EXPECT_EQ(area.doc.canvas().bitmap(), area.doc.layer(3).bitmap());

    // Dragging the thumb selects the frames it passes.
    const QPoint end(track->width() - 2, handleCentre(track).y());
    // Two pixels from the right edge is far enough to push the thumb to its maximum, 5. The height
    // stays that of the handle, so the drag runs straight along the groove.
    QTest::mouseMove(track, end);
    QTest::mouseRelease(track, Qt::LeftButton, {}, end);
    EXPECT_FALSE(area.player.mouseDownOnTrackBar());
    EXPECT_EQ(track->value(), 5);
    EXPECT_EQ(area.doc.currentIndex(), 5);

    // Keys move it too and select.
    track->setFocus();
    // Home goes to the minimum, frame 0. A key must select without setting the mouse flag, which
    // belongs to a held button.
    QTest::keyClick(track, Qt::Key_Home);
    EXPECT_EQ(area.doc.currentIndex(), 0);
    EXPECT_FALSE(area.player.mouseDownOnTrackBar());
}

TEST(AnimationDisplayPainting, CheckerShowsWhereTheFrameIsTransparent)
{
    EditorArea area(2, 40, 30);
    // Left half of frame 1 see-through, hiding its transparent colour.
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(QColor(0, 128, 0));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(x, y, qRgba(255, 0, 255, 0));
    FrameParams p = area.doc.params(1);
    p.GIF_FlagTranspColor = true;
    p.GIF_TranspColor = RgbTriple{255, 0, 255};
    p.GIF_Background = RgbTriple{0, 0, 200};
    area.doc.setParams(1, p);
    // The layer takes the picture with its alpha, and flattening then writes it to the strip that
    // picture(1) is read from at the end. Without the second call the strip would keep the old
    // frame.
    area.doc.layer(1).setBitmapWithAlpha(picture);
    area.doc.flattenFrameToStrip(1);
    FrameParams p0 = area.doc.params(0);
    p0.GIF_Background = RgbTriple{0, 0, 200}; // blue, green, red: red 200
    p0.GIF_Action = DisposalBackground;
    area.doc.setParams(0, p0);
    // Frame 1 is selected after the edits, so that the canvas loads the changed layer.
    area.player.click(PlaybackController::ForwardOneFrame);
    ASSERT_EQ(area.doc.currentIndex(), 1);

    area.child<QSlider>("tbZoom")->setValue(2000); // 200 %: 80 x 60 on screen
    const QRect r = area.display->imageRect();
    ASSERT_EQ(r.size(), QSize(80, 60));
    // Two neighbouring squares of the checker differ; both are checker colours.
    const QColor a = area.displayPixel(r.topLeft() + QPoint(2, 2));
    // At 200 % the see-through half covers screen columns 0 to 39, so both samples lie in it: x =
    // 2 is bitmap column 1 and x = 10 is column 5.
    const QColor b = area.displayPixel(r.topLeft() + QPoint(10, 2));
    // The test accepts either colour first and then asks that the two samples differ, so it does
    // not fix the phase of the pattern.
    const QList<QColor> checker{QColor(Qt::white), QColor(204, 204, 204)};
    EXPECT_TRUE(checker.contains(a)) << a.name().toStdString();
    EXPECT_TRUE(checker.contains(b)) << b.name().toStdString();
    EXPECT_NE(a, b);
    // Screen column 60 is bitmap column 30, past the 20 see-through ones, so the picture's green
    // must cover the checker.
    EXPECT_EQ(area.displayPixel(r.topLeft() + QPoint(60, 30)), QColor(0, 128, 0));
    // The strip keeps the pixels see-through, with their colour.
    EXPECT_EQ(area.doc.picture(1).pixel(3, 3), qRgba(255, 0, 255, 0));

    // The player is opaque: frame 0 restores to background, so the same area
    // shows frame 0's background colour.
    area.player.play();
    ASSERT_TRUE(area.display->showsPlayer());
    EXPECT_EQ(area.displayPixel(area.display->imageRect().topLeft() + QPoint(2, 2)), QColor(200, 0, 0));
    area.player.click(PlaybackController::Stop);
    EXPECT_TRUE(checker.contains(area.displayPixel(r.topLeft() + QPoint(2, 2))));
}

TEST(AnimationDisplayGeometry, CentresSmallPicturesAndScrollsLargeOnes)
{
    EditorArea area(2, 40, 30);
    const QSize view = area.display->viewport()->size();
    QRect r = area.display->imageRect();
    // The picture is far smaller than the viewport in both directions, so their centres coincide
    // and there is nothing to scroll.
    EXPECT_EQ(r.center(), QRect(QPoint(0, 0), view).center());
    EXPECT_EQ(area.display->horizontalScrollBar()->maximum(), 0);

    // The zoom is set on the display directly, and 2000 % is beyond the slider's 500 %: 40 * 20 =
    // 800 and 30 * 20 = 600.
    area.display->setZoomPercent(2000.0);
    r = area.display->imageRect();
    EXPECT_EQ(r.size(), QSize(800, 600));
    // The viewport is measured again here, because scroll bars that appear can take room from it
    // and make the earlier size stale.
    EXPECT_EQ(area.display->horizontalScrollBar()->maximum(), 800 - area.display->viewport()->width());
    EXPECT_EQ(area.display->verticalScrollBar()->maximum(), 600 - area.display->viewport()->height());
    area.display->horizontalScrollBar()->setValue(100);
    EXPECT_EQ(area.display->imageRect().left(), -100);
    // A bitmap pixel maps back to itself through the view.
    const QPointF pixel(17.5, 12.5);
    // At twenty times the size 17.5 becomes 350 and 12.5 becomes 250, so scaling leaves no
    // fraction to lose. The horizontal scroll of 100 is still in force and has to cancel out.
    EXPECT_EQ(area.display->mapToBitmap(area.display->mapFromBitmap(pixel)), pixel);
}

TEST(AnimationDisplayGeometry, ToolGetsBitmapPositionsExceptWhilePlaying)
{
    // The tool is declared before the area, so it outlives the display that is given its address.
    struct Recorder : CanvasTool {
        QList<QPointF> presses;
        void mousePress(AnimationDisplay&, QMouseEvent&, QPointF at) override { presses.append(at); }
    } tool;
    EditorArea area(2, 40, 30);
    area.display->setTool(&tool);
    area.display->setZoomPercent(200.0);
    const QRect r = area.display->imageRect();
    // The click is 20 and 10 screen pixels inside the image. At 200 % that is bitmap position (10,
    // 5), which is what the tool must receive.
    QTest::mouseClick(area.display->viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(20, 10));
    ASSERT_EQ(tool.presses.size(), 1);
    EXPECT_EQ(tool.presses[0], QPointF(10, 5));

    area.player.play();
    // The same click during playback must not reach the tool, so the count stays at 1.
    QTest::mouseClick(area.display->viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(20, 10));
    EXPECT_EQ(tool.presses.size(), 1);
}

} // namespace
