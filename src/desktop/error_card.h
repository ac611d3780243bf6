// A card alone in the window until the player closes it: what stopped the game before its
// first scene (a damaged game file, a save that cannot be opened, a second copy running),
// in our own window with our own text, never through a system dialog.
#pragma once
#include <SDL.h>

#include <string>

#include "desktop/app.h"
#include "desktop/font.h"

namespace desktop {

// Waits for the player's click on the button, Escape or the window's close. With
// --screenshot the card is written there and the window closes after --after seconds.
void showCardAndWait(SDL_Window* window, Font& font, const std::string& title, const std::string& body,
                     const std::string& closeLabel, const DesktopArgs& args);

}  // namespace desktop
