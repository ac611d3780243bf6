// The start screen's sound player (declared with the other sound players).
#pragma once
#include "media/audio/game_sound.h"
