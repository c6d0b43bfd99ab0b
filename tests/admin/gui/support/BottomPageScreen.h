#pragma once
// What the screen tests of the bottom stack's pages share: the program's
// window placed whole on the virtual screen at interface scale 1.5 (its
// status bar too, and half of its height for the bottom page), and the
// lowest place of a phrase read on the screen (the status bar's buttons lie
// below every other text).

#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

#include <algorithm>
#include <vector>

namespace guitest
{
inline void PlaceWindowForTheBottomPage(ProgramCopy& program)
{
    program.WriteWindowPlace(1040, 640, "1.5");
    program.WriteSetting("Application_Window", "mainStackRatio", "0.5");
}

// `places` must not be empty.
inline ScreenTextBox LowestPlace(const std::vector<ScreenTextBox>& places)
{
    return *std::max_element(places.begin(), places.end(),
                             [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.Y() < b.Y(); });
}
} // namespace guitest
