// The animated-text effect subset: every transition effect except those that
// move or squeeze whole pictures, need a picture of their own or turn around
// the centre; they are named here as the effect list names them.
#include "generators/animtext/AnimTextEffects.h"

#include "generators/transitions/TransitionEffects.h"

#include <algorithm>
#include <unordered_set>

namespace tessaly::animtext {

namespace {

// Derives the offered effects by subtraction: the names here are turned into effect numbers, and
// every number from 1 to kEffectCount that is not among them is offered. The list is built once,
// on first use, and the other functions look effects up in it. Entries count from 1 because entry
// 0 stands for no effect, so an entry and its index in the list differ by one.
constexpr const char* kLeftOut[] = {
    "Fade Out", "Fade In", "Fade Out then In", "Slide from Top Left", "Slide from Top Right",
    "Slide from Bottom Left", "Slide from Bottom Right", "Push Left to Right", "Slide Out Left to Right",
    "Push Right to Left", "Slide Out Right to Left", "Expand Out from Center", "Expand In to Center",
    "Expand from Left", "Expand from Right", "Expand from Top Left", "Expand from Top Right",
    "Expand from Bottom Left", "Expand from Bottom Right", "Expand in from Left", "Expand in from Right",
    "Expand in to Vertical Center", "Expand in from Sides", "Expand out from Vertical Center", "Slide in from Left",
    "Slide in from Right", "Shrink to Top Left", "Shrink to Top Right", "Shrink to Bottom Left",
    "Shrink to Bottom Right", "Quarters Expand to Center", "Quarters Slide in to Center", "Half Sweep Clockwise",
    "Half Sweep Counter-Clockwise", "Starburst Clockwise", "Starburst Counter-Clockwise",
    "Rotational Rectangle Clockwise", "Rotational Rectangle Counter-Clockwise", "Rotational Star Clockwise",
    "Rotational Star Counter-Clockwise", "Push Left and Slide out", "Push Right and Slide out",
    "Push and Squeeze Left", "Push and Squeeze Right", "Push and Squeeze up", "Push and Squeeze down",
    "Wide Bars from the Left", "Wide Bars from the Right", "Wide Bars from the Top", "Wide Bars from the Bottom",
    "Spiralling Rectangle Clockwise", "Spiralling Rectangle Counter-Clockwise", "Random Big Boxes", "3D Page Flip",
    "Reverse Page Flip", "3D Reverse Page Flip", "Zigzag Wipe To Horizon", "Zigzag Wipe To Vertical Center",
    "Random Hearts", "Random 5 Pointed Stars", "Heart Wipe from Center", "Heart Wipe to Center",
    "5 Pointed Star Wipe from Center", "5 Pointed Star Wipe to Center", "6 Pointed Star Wipe from Center",
    "6 Pointed Star Wipe to Center", "Cross Wipe from Center", "Cross Wipe to Center", "Heart Wipe In and Out",
    "5 Pointed Star Wipe In and Out", "6 Pointed Star Wipe In and Out", "Explosion Wipe In and Out",
    "Cube Rotate from Left", "Cube Rotate from Right", "Cube Rotate from Top", "Cube Rotate from Bottom",
    "Twist In", "Twist Out", "Pacman Devours from Right", "Pacman Devours Three Rows", "Pacman Devours Four Rows",
    "Two Simultaneous Rows of Pacman", "Four Simultaneous Rows of Pacman", "Six Simultaneous Rows of Pacman",
    "Full Sweep Clockwise", "Expanding Sweep Clockwise", "3D Cube Rotate from Left", "3D Cube Rotate from Right",
    "3D Cube Rotate from Top", "3D Cube Rotate from Bottom", "Random Boxes with Word", "Expanding Letters of Word",
    "Word Wipe from Center", "Word Wipe to Center", "Word Wipe In and Out", "Half Sweep with Word",
    "Full Sweep with Word", "Expanding Sweep with Word",
};

std::vector<int> makeList()
{
    std::unordered_set<int> leftOut;
    // Names are matched through effectByName, so the order of the table has no influence on the
    // result and a name given twice has the effect of one.
    for (const char* name : kLeftOut)
        leftOut.insert(transitions::effectByName(QLatin1String(name)));
    std::vector<int> list;
    // Counting upwards keeps the list in ascending effect order, which the entry numbers depend
    // on: leaving out one more effect shifts the entry of every later one down by one.
    for (int effect = 1; effect <= transitions::kEffectCount; ++effect)
        if (!leftOut.count(effect))
            list.push_back(effect);
    return list;
}

} // namespace

const std::vector<int>& animTextEffects()
{
    // A function-local static is initialised once, even when threads race for the first call, and
    // the reference handed out stays valid while the program runs normally.
    static const std::vector<int> list = makeList();
    return list;
}

bool isAnimTextEffect(int effect)
{
    // Entry 0 (no effect) and -1 (not offered) both fail this test, so 0 is not counted as an
    // effect.
    return animTextEffectEntry(effect) > 0;
}

int animTextEffectEntry(int effect)
{
    if (effect == 0)
        return 0;
    const std::vector<int>& list = animTextEffects();
    const auto found = std::find(list.begin(), list.end(), effect);
    // If the list began 1, 2, 4, effect 4 would be found at index 2 and get entry 3, while effect
    // 3 would get -1.
    return found == list.end() ? -1 : int(found - list.begin()) + 1;
}

} // namespace tessaly::animtext
