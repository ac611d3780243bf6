// The start screen's sound player (declared with the other sound players).
#pragma once
#include "host/audio/game_sound.h"
