// The Save As dialog: player buttons by frame count, Apply from the built GIF
// every time, and what closing resets.
#include "output/ui/GifPlayerView.h"
#include "output/ui/SaveAsForm.h"
#include "support/DocumentFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// The name must be the object name of a QPushButton inside the form, because the pointer findChild
// returns is used at once.
bool enabled(const SaveAsForm& form, const char* name)
{
    return form.findChild<QPushButton*>(QLatin1String(name))->isEnabled();
}

} // namespace

// One form is prepared twice, first with a single-frame preview and then with a three-frame one,
// so the second half also checks that prepare brings back buttons the first call had disabled.
TEST(SaveAsForm, PlayerButtonsFollowTheFrameCount)
{
    AnimationDocument one;
    test::fillDocument(one, 1, 30, 20);
    SaveAsPreview preview;
    ASSERT_TRUE(preview.build(one));
    SaveAsForm form;
    form.prepare(&preview, 256, QStringLiteral("Save animation as..."));
    for (const char* name : {"btnPlay", "btnStop", "btnRewind", "btnBackOneFrame", "btnForwardOneFrame", "btnFastForward"})
        EXPECT_FALSE(enabled(form, name)) << name;
    // The unoptimised size comes from the built GIF, so it is already shown before Apply runs.
    EXPECT_EQ(form.unoptimizedSizeText(), SaveAsPreview::SizeText(preview.unoptimizedSize()));
    form.Apply();
    EXPECT_TRUE(preview.applied());
    EXPECT_EQ(form.player()->frameCount(), 1);

    AnimationDocument three;
    test::fillDocument(three, 3, 30, 20);
    SaveAsPreview animated;
    ASSERT_TRUE(animated.build(three));
    form.prepare(&animated, 256, QStringLiteral("Save animation as..."));
    EXPECT_TRUE(form.player()->isPlaying());
    EXPECT_FALSE(enabled(form, "btnPlay"));
    EXPECT_TRUE(enabled(form, "btnStop"));
    // Fast forward both stops playback and jumps to the last frame. Frame indexes start at 0, so
    // with three frames that is 2, where stepping forward is disabled and stepping back is
    // allowed.
    form.findChild<QPushButton*>(QStringLiteral("btnFastForward"))->click();
    EXPECT_FALSE(form.player()->isPlaying());
    EXPECT_EQ(form.player()->currentFrame(), 2);
    EXPECT_TRUE(enabled(form, "btnPlay"));
    EXPECT_FALSE(enabled(form, "btnForwardOneFrame"));
    EXPECT_TRUE(enabled(form, "btnBackOneFrame"));
}

TEST(SaveAsForm, ApplyNeverStacksAndClosingResetsTheChoices)
{
    AnimationDocument doc;
    test::fillDocument(doc, 4, 40, 30);
    SaveAsPreview preview;
    ASSERT_TRUE(preview.build(doc));
    SaveAsForm form;
    form.prepare(&preview, 256, QStringLiteral("Save animation as..."));
    // With 256 colours preselected, prepare applies nothing, so there is no optimised size to show
    // and the label holds a dash.
    EXPECT_EQ(form.optimizedSizeText(), QStringLiteral("-"));

    auto* colours = form.findChild<QComboBox*>(QStringLiteral("cmbColorsCount"));
    colours->setCurrentIndex(7); // black and white
    form.findChild<QComboBox*>(QStringLiteral("cmbDithering"))->setCurrentIndex(1);
    form.findChild<QCheckBox*>(QStringLiteral("chkCropTransAreas"))->setChecked(true);
    form.findChild<QCheckBox*>(QStringLiteral("chkCreateGlobalColorMap"))->setChecked(true);
    form.Apply();
    const QString first = form.optimizedSizeText();
    // This is a copy, so the comparison after the second Apply is against the first run's bytes
    // and not against whatever the preview holds by then.
    const std::vector<uint8_t> once = preview.result();
    form.Apply();
    // Identical text and bytes show that the second Apply did not take the first one's output as
    // its input.
    EXPECT_EQ(form.optimizedSizeText(), first);
    EXPECT_EQ(preview.result(), once);
    EXPECT_EQ(form.player()->frameCount(), 4);

    // Rejecting puts dithering, cropping and the global colour map back to their defaults,
    // although all three were set and applied above.
    form.reject();
    EXPECT_EQ(form.options().ditherEntry, 0);
    EXPECT_FALSE(form.options().crop);
    EXPECT_FALSE(form.options().createGlobalColourMap);
    EXPECT_EQ(form.options().colourEntry, 7) << "closing leaves the colour count; the next document sets it";
}

TEST(SaveAsForm, PreselectedColourCountIsWhatThePreviewShowsAndStaleOptionsAreMarked)
{
    AnimationDocument doc;
    test::fillDocument(doc, 3, 40, 30);
    SaveAsPreview preview;
    ASSERT_TRUE(preview.build(doc));
    SaveAsForm form;
    // A source of 64 colours preselects "64": the preview shows that at once.
    form.prepare(&preview, 64, QStringLiteral("Save animation as..."));
    auto* colours = form.findChild<QComboBox*>(QStringLiteral("cmbColorsCount"));
    auto* outOfDate = form.findChild<QLabel*>(QStringLiteral("lbOutOfDate"));
    ASSERT_NE(outOfDate, nullptr);
    EXPECT_EQ(colours->currentText(), QStringLiteral("64"));
    EXPECT_TRUE(preview.shows(form.options()));
    // No Apply call precedes this: prepare itself has applied the 64-colour choice, unlike a
    // preselected 256.
    EXPECT_TRUE(preview.applied());
    // The form is never shown in this test, so isVisible would be false for every child.
    // isVisibleTo asks whether the label would appear if the form did.
    EXPECT_FALSE(outOfDate->isVisibleTo(&form));

    // A choice changed after the last Apply: the note says so until Apply.
    form.findChild<QCheckBox*>(QStringLiteral("chkMergeIdenticalFrames"))->setChecked(true);
    EXPECT_TRUE(form.previewOutOfDate());
    EXPECT_TRUE(outOfDate->isVisibleTo(&form));
    form.Apply();
    EXPECT_FALSE(outOfDate->isVisibleTo(&form));

    // The lossy level beside the colour count is a choice like the others.
    auto* lossy = form.findChild<QSpinBox*>(QStringLiteral("spinLossy"));
    ASSERT_NE(lossy, nullptr);
    EXPECT_EQ(lossy->maximum(), 200);
    lossy->setValue(40);
    EXPECT_TRUE(outOfDate->isVisibleTo(&form));
    form.Apply();
    EXPECT_FALSE(outOfDate->isVisibleTo(&form));
    EXPECT_EQ(form.options().lossy, 40);

    // OK with a stale choice applies it before the dialog closes.
    form.findChild<QComboBox*>(QStringLiteral("cmbDithering"))->setCurrentIndex(2);
    EXPECT_TRUE(outOfDate->isVisibleTo(&form));
    // The click goes through the button's own signal, so applying the stale dithering and closing
    // are tested together, with no Apply call from the test.
    form.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(form.chosenOptions().ditherEntry, 2);
    EXPECT_TRUE(preview.shows(form.chosenOptions()));
}

TEST(SaveAsForm, FitInShowsTheBestGifWithinTheLimitAndTheLeversUsed)
{
    // Grainy pictures: far too large for 4 KB without giving something up.
    AnimationDocument doc;
    test::fillDocument(doc, 6, 96, 72);
    uint32_t seed = 7;
    for (int f = 0; f < 6; ++f) {
        QImage picture(96, 72, QImage::Format_RGB888);
        for (int y = 0; y < 72; ++y)
            for (int x = 0; x < 96; ++x) {
                // Unsigned arithmetic wraps by definition, and the seed runs on from frame to
                // frame, so the grain differs between frames but is the same on every run.
                seed = seed * 1664525u + 1013904223u;
                // The top three bits of the seed add 0 to 7 to the red channel. Red peaks at 95 *
                // 2 + 7 = 197 and green at 71 * 3 = 213, so both stay within the 0 to 255 that
                // QColor accepts.
                picture.setPixelColor(x, y, QColor(x * 2 + int(seed >> 29), y * 3, (x + y + f * 9) % 256));
            }
        // The pictures have to be replaced before build, which makes the GIF from the document.
        doc.setStripPicture(f, picture);
    }
    SaveAsPreview preview;
    ASSERT_TRUE(preview.build(doc));
    SaveAsForm form;
    form.prepare(&preview, 256, QStringLiteral("Save animation as..."));
    form.findChild<QCheckBox*>(QStringLiteral("chkFitIn"))->setChecked(true);
    form.findChild<QSpinBox*>(QStringLiteral("spnFitSize"))->setValue(4);
    form.findChild<QComboBox*>(QStringLiteral("cmbFitUnit"))->setCurrentIndex(0); // KB
    EXPECT_TRUE(form.previewOutOfDate());
    form.Apply();
    ASSERT_TRUE(preview.applied()) << preview.error().toStdString();
    EXPECT_FALSE(form.previewOutOfDate());
    // The limit is inclusive and a KB counts as 1024 bytes, so 4096 bytes would still pass.
    EXPECT_LE(preview.optimizedSize(), 4 * 1024);
    EXPECT_EQ(preview.result().size(), size_t(preview.optimizedSize()));
    const QString levers = form.findChild<QLabel*>(QStringLiteral("lbFitLevers"))->text();
    EXPECT_FALSE(levers.isEmpty());
    // This text would mean that no quality was given up, which the grain is there to rule out.
    EXPECT_NE(levers, QStringLiteral("lossless optimisations only"));
    EXPECT_EQ(levers, preview.fitText());
}
