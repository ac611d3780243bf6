// The game's sounds, made by code: soft pops, chimes, a coin jingle, splashes and bubbles,
// a yawn, a meow, a purr and two calm music loops. A clip name picks its sound by the
// words in it, so every clip the game lists sounds like what it is for.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

enum class SoundKind {
  Pop,
  Click,
  Chime,
  Coin,
  Splash,
  Bubbles,
  Yawn,
  Meow,
  Purr,
  Whoosh,
  Boing,
  Crunch,
  Knock,
  MusicHouse,
  MusicPlay
};

// The kind of sound a clip name asks for (a soft pop when no word matches).
SoundKind soundKindFor(const std::string& clipName);
bool isMusic(SoundKind kind);

struct SynthClip {
  int rate = 44100;
  std::vector<int16_t> samples;  // stereo, interleaved
  float seconds() const { return samples.empty() ? 0.0f : samples.size() / 2.0f / rate; }
};

// The clip for a name; the same name always gives the same sound.
SynthClip synthesize(const std::string& clipName, int rate = 44100);
SynthClip synthesize(SoundKind kind, uint32_t variation, int rate = 44100);

}  // namespace desktop
