// scratch: not to keep
#include "document/AnimationDocument.h"
#include "document/FrameComposer.h"
#include "document/SeeThrough.h"
#include "editor/FramesAsSeen.h"
#include "editor/effects/ImageEffects.h"
#include "import/OpenAnimation.h"
#include <gtest/gtest.h>
#include <iostream>
#include <map>
using namespace tessaly;
// Prints one line per frame of a GIF from the resave test data, comparing the frame's own picture,
// the composed frame and the frame as FramesAsSeen returns it. The figures go to standard output
// for a person to read: the sole assertion is that the file opens, so odd numbers do not fail the
// run.
TEST(ZzScratch, Probe)
{
    for (const char* f : {"magick-restore-background.gif"}) {
        AnimationDocument a;
        ASSERT_TRUE(openAnimationFile(a, QStringLiteral(TESSALY_TEST_DATA "/resave/") + f).ok());
        FrameComposer comp(a);
        FramesAsSeen seen(a);
        for (int i = 0; i < a.frameCount(); ++i) {
            std::map<int, int> hist, chist;
            const QImage p = a.picture(i).convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < p.height(); ++y) for (int x = 0; x < p.width(); ++x) hist[qAlpha(p.pixel(x, y))]++;
            const QImage c = comp.composed(i);
            const QImage s = seen.seen(i, a.picture(i));
            int diff = 0, sclear = 0;
            // The loop bounds come from the frame's picture, so both other images must be at least
            // that large. Clear means alpha below 128: 127 counts, 128 does not.
            for (int y = 0; y < p.height(); ++y) for (int x = 0; x < p.width(); ++x) { diff += s.pixel(x, y) != c.pixel(x, y); sclear += qAlpha(s.pixel(x,y)) < 128; }
            for (int y = 0; y < c.height(); ++y) for (int x = 0; x < c.width(); ++x) chist[qAlpha(c.pixel(x, y))]++;
            std::cout << i << " disp " << int(a.params(i).GIF_Action) << " fmt " << a.picture(i).format() << " alpha:";
            // Reads as value, x, count: "0x12" is twelve pixels of alpha 0, not a hexadecimal
            // number. The map keeps the values in ascending order.
            for (auto [k, v] : hist) std::cout << " " << k << "x" << v;
            std::cout << " composed alpha:";
            for (auto [k, v] : chist) std::cout << " " << k << "x" << v;
            std::cout << " seen!=composed " << diff << " seen clear " << sclear << " thr seen " << effects::automaticThreshold(s) << " thr comp " << effects::automaticThreshold(c) << "\n";
        }
    }
}
