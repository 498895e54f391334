// A frame drawn with the Editor page's tools: a shaded ellipse, a line with
// an arrowhead and text on a circle, checked in the strip picture. With
// TESSALY_SCREENSHOT_DIR set, the editor window is also saved there as
// drawing.png (the picture in docs/ is made this way under Xvfb).
#include "document/AnimationDocument.h"
#include "editor/tools/DrawingEditor.h"
#include "editor/ui/AnimationDisplay.h"
#include "editor/ui/EditorPage.h"
#include "editor/ui/InterfaceForm.h"
#include "undo/UndoJournal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace tessaly;

TEST(DrawingScreenshot, ShapeArrowAndCircularTextShareOneFrame)
{
    AnimationDocument doc;
    UndoJournal journal;
    QImage picture(320, 220, QImage::Format_RGB888);
    picture.fill(QColor(250, 246, 232));
    FrameParams params;
    params.Width = params.GIF_WinWidth = 320;
    params.Height = params.GIF_WinHeight = 220;
    params.GIF_DelayTime = 30;
    params.GIF_Background = RgbTriple{232, 246, 250};
    doc.appendFrame(picture, params);
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);

    InterfaceForm form(doc, journal);
    form.resize(1150, 720);
    form.show();
    form.pages()->setCurrentIndex(InterfaceForm::EditorTab);
    QApplication::processEvents();
    AnimationDisplay* display = form.animationDisplay();
    DrawingEditor& editor = form.editorPage()->editor();
    auto drag = [&](QPointF a, QPointF b) {
        QTest::mousePress(display->viewport(), Qt::LeftButton, {}, display->mapFromBitmap(a));
        QTest::mouseMove(display->viewport(), display->mapFromBitmap((a + b) / 2));
        QTest::mouseMove(display->viewport(), display->mapFromBitmap(b));
        QTest::mouseRelease(display->viewport(), Qt::LeftButton, {}, display->mapFromBitmap(b));
        editor.mouseLeft();
    };

    // A filled ellipse with a soft shadow.
    QTest::mouseClick(form.editorPage()->toolButton(Tool::Ellipse), Qt::LeftButton);
    ColourPanel colours = editor.colours();
    colours.lineColour = colourValue(30, 60, 150);
    colours.brushColour = colourValue(120, 170, 240);
    editor.setColours(colours);
    FigureOptions figures = editor.figures();
    figures.thickness = 3;
    editor.setFigures(figures);
    editor.ApplyFigurePreset(8); // solid outline, no fill, shadow
    figures = editor.figures();
    figures.fillStyle = 1;
    editor.setFigures(figures);
    drag({20, 20}, {120, 90});

    // A line with an outward arrow at its end.
    QTest::mouseClick(form.editorPage()->toolButton(Tool::Line), Qt::LeftButton);
    colours = editor.colours();
    colours.lineColour = colourValue(200, 40, 40);
    editor.setColours(colours);
    LineOptions line = editor.line();
    line.thickness = 3;
    editor.setLine(line);
    editor.ApplyLinePreset(6);
    drag({30, 170}, {150, 120});

    // Text on a circle.
    QTest::mouseClick(form.editorPage()->toolButton(Tool::Text), Qt::LeftButton);
    colours = editor.colours();
    colours.fontColour = colourValue(0, 0, 128);
    editor.setColours(colours);
    FontData font = editor.textFont();
    font.weight = 700;
    font.height = -15;
    editor.setTextFont(font);
    editor.setText(QStringLiteral("TEXT ON A CIRCLE * TESSALY * "));
    editor.ApplyTextPreset(1);
    drag({175, 25}, {305, 155});
    doc.canvas().objects().selectAll(false);
    emit editor.canvasRepaint();
    QApplication::processEvents();

    ASSERT_EQ(doc.canvas().objects().count(), 3);
    const QImage strip = doc.picture(0);
    auto count = [&](QRect area, QRgb colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += (strip.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    };
    EXPECT_GT(count(QRect(50, 40, 40, 30), qRgb(120, 170, 240)), 800) << "the ellipse's fill";
    EXPECT_GT(count(QRect(135, 115, 18, 18), qRgb(200, 40, 40)), 15) << "the arrowhead at the line's end";
    // Text sits on the ring of the circle, not in its middle.
    int ring = 0, middle = 0;
    for (int y = 25; y < 155; ++y)
        for (int x = 175; x < 305; ++x) {
            const QRgb p = strip.pixel(x, y);
            if (qBlue(p) > 90 && qRed(p) < 90 && qGreen(p) < 90)
                (std::hypot(x - 240, y - 90) > 40 ? ring : middle)++;
        }
    EXPECT_GT(ring, 150);
    EXPECT_EQ(middle, 0);

    const QByteArray dir = qgetenv("TESSALY_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        display->requestZoom(200.0);
        QApplication::processEvents();
        ASSERT_TRUE(form.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("drawing.png"))));
    }
}
