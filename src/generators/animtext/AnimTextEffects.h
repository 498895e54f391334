// The effects animated text offers for showing and hiding its text (a subset
// of the transition effects) and the choices of how long the text stays.
#pragma once

#include <QStringList>
#include <array>
#include <vector>

namespace tessaly::animtext {

// Transition effect numbers (1..249) of the showing and hiding lists, in the
// transition list's order. List entry 0 is "No"; entry k > 0 is effect
// animTextEffects()[k - 1].
const std::vector<int>& animTextEffects();
// Whether `effect` (a transition effect number) is one of them.
bool isAnimTextEffect(int effect);
// The list entry of `effect`: 0 for none (0), -1 when it is not offered.
int animTextEffectEntry(int effect);

// "How long?": the time the text picture shows, in milliseconds, per entry.
inline constexpr std::array<int, 12> kDurationsMs{500,  1000, 2000, 3000, 4000,  5000,
                                                  6000, 7000, 8000, 9000, 10000, 15000};
inline constexpr int kDefaultDurationEntry = 3; // "3 sec"

} // namespace tessaly::animtext
