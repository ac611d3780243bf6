/*
 * Turns a clip name into 16-bit stereo samples by arithmetic alone. The lower-cased name picks a
 * kind through an ordered word search, while a hash of the name as written supplies the variation
 * number. Each kind then adds its sines and filtered noise into a one-channel float buffer, where
 * overlapping parts may go beyond full scale. The last step levels that buffer to its peak and
 * interleaves it, so gains inside a kind only set the balance between its parts.
 */
#include "desktop/sound_synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

namespace desktop {

namespace {

// Oscillators here count phase in whole cycles, and this turns cycles into radians at the sine.
constexpr float kTwoPi = 6.2831853f;

// Small deterministic noise, so the same clip sounds the same every run.
struct Noise {
  // The state must start non-zero: shifts and exclusive-ors keep zero at zero, and next() would
  // then return -1 for good.
  uint32_t s;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The low 24 bits divided by 2^23 give 0 up to just under 2, so the result lies from -1 up to
    // just under 1.
    return (s & 0xffffff) / static_cast<float>(0x800000) - 1.0f;
  }
};

// FNV-1a in 32 bits, relying on unsigned wrap-around. It hashes the name with its case kept, so
// "Coin" and "coin" share a kind but can get different variation numbers.
uint32_t hashName(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Equal temperament, twelve steps to the octave: 0 gives 440 Hz, 12 gives 880 Hz and -12 gives 220
// Hz.
float noteHz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// The working buffer of one clip. Its length is fixed at construction, and notes add to what is
// there, so they may overlap in any order.
struct Mono {
  int rate;
  std::vector<float> v;
  Mono(int r, float seconds) : rate(r), v(static_cast<size_t>(seconds * r), 0.0f) {}
  // A soft bell-like note: sine plus a quiet octave, quick attack and exponential decay.
  void bell(float at, float hz, float length, float gain, float decay = 6.0f, bool wrap = false) {
    size_t start = static_cast<size_t>(at * rate), n = static_cast<size_t>(length * rate);
    for (size_t i = 0; i < n; ++i) {
      size_t k = start + i;
      // A note running past the end is cut off, or with wrap carries on at the start, so that a
      // loop's last notes ring over its beginning without a gap at the seam.
      if (k >= v.size()) {
        if (!wrap) break;
        k %= v.size();
      }
      float t = static_cast<float>(i) / rate;
      // The 6 ms rise avoids a click at the start. A decay of 6 leaves about 0.25% of the level
      // after one second, so a note with a small decay and a short length would end audibly
      // abruptly.
      float env = std::min(1.0f, t / 0.006f) * std::exp(-decay * t);
      v[k] +=
          gain * env *
          (std::sin(kTwoPi * hz * t) + 0.25f * std::sin(kTwoPi * 2 * hz * t) + 0.08f * std::sin(kTwoPi * 3 * hz * t));
    }
  }
  // A pad note for the music: slow attack and release, warm triangle-ish tone.
  void pad(float at, float hz, float length, float gain) {
    size_t start = static_cast<size_t>(at * rate), n = static_cast<size_t>(length * rate);
    for (size_t i = 0; i < n; ++i) {
      // Pads wrap round in every case, so the buffer must not be empty.
      size_t k = (start + i) % v.size();
      float t = static_cast<float>(i) / rate;
      // Rises over 0.25 s and falls over the last 0.4 s. A note shorter than 0.65 s never reaches
      // full level, because the two ramps overlap.
      float env = std::min(1.0f, t / 0.25f) * std::min(1.0f, (length - t) / 0.4f);
      env = std::max(env, 0.0f);
      float ph = hz * t;
      v[k] += gain * env *
              (std::sin(kTwoPi * ph) + 0.2f * std::sin(kTwoPi * 2 * ph + 0.3f) + 0.1f * std::sin(kTwoPi * 0.5f * ph));
    }
  }
};

// The gain is the peak level of the clip after levelling. The width makes the right side louder
// than the left rather than delaying it: gain 0.35 with width 0.3 peaks at 0.245 on the left and
// 0.455 on the right.
SynthClip toStereo(const Mono& m, float gain, float width = 0.0f) {
  SynthClip c;
  c.rate = m.rate;
  c.samples.resize(m.v.size() * 2);
  // Starting above zero keeps the division below defined for a silent or empty buffer.
  float peak = 1e-6f;
  for (float x : m.v) peak = std::max(peak, std::abs(x));
  // Every clip is brought to its own loudness, however its parts happened to add up.
  float k = gain / peak;
  for (size_t i = 0; i < m.v.size(); ++i) {
    float x = m.v[i] * k;
    float l = x * (1.0f - width), r = x * (1.0f + width);
    // The clamp comes before the conversion because a float outside the 16-bit range has no
    // defined result there.
    c.samples[2 * i] = static_cast<int16_t>(std::clamp(l, -1.0f, 1.0f) * 32000.0f);
    c.samples[2 * i + 1] = static_cast<int16_t>(std::clamp(r, -1.0f, 1.0f) * 32000.0f);
  }
  return c;
}

// Matches anywhere in the name, not at word boundaries, so a short word also hits inside longer
// ones: "ice" is found in "voice".
bool has(const std::string& s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (s.find(w) != std::string::npos) return true;
  return false;
}

// A voice-like tone: harmonics of a moving pitch shaped by two vowel formants.
void voice(Mono& m, float at, float length, const std::function<float(float)>& pitch, float f1, float f2, float gain,
           float breath) {
  // The fixed seed gives each call the same breath noise, whatever the clip is called.
  Noise noise{0x9e3779b9u};
  size_t start = static_cast<size_t>(at * m.rate), n = static_cast<size_t>(length * m.rate);
  float phase = 0;
  for (size_t i = 0; i < n && start + i < m.v.size(); ++i) {
    float t = static_cast<float>(i) / m.rate, u = t / length;
    float hz = pitch(u);
    // Phase is summed sample by sample. Computing it as pitch times time would make it jump
    // whenever the pitch moves.
    phase += hz / m.rate;
    // The half sine is back at zero at u = 0.91, and the minimum holds it there; without it the
    // sine would turn negative and the tone would swell again.
    float env = std::sin(3.14159f * std::min(1.0f, u * 1.1f)) * (1.0f - 0.3f * u);
    float s = 0;
    for (int h = 1; h <= 12; ++h) {
      float fh = hz * h;
      // Harmonics near either formant are strong. At 380 Hz with formants 700 and 1100, the second
      // harmonic, 760 Hz, weighs about 0.93 from the first and 0.34 from the second.
      float w = std::exp(-std::pow((fh - f1) / 220.0f, 2.0f)) + 0.7f * std::exp(-std::pow((fh - f2) / 400.0f, 2.0f));
      s += w * std::sin(kTwoPi * phase * h) / std::sqrt(static_cast<float>(h));
    }
    m.v[start + i] += gain * env * (s + breath * noise.next());
  }
}

}  // namespace

// The first matching group wins, so the order of the tests is part of the result. "shuijiao"
// contains "shui" and must meet the yawn test before the splash one; "chime" contains "chi" and
// must be caught before the crunch test.
SoundKind soundKindFor(const std::string& name) {
  std::string s;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes beyond ASCII can have.
  for (char c : name) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (has(s, {"music", "bgm", "song", "theme"}))
    return has(s, {"play", "game", "fun", "mini", "1"}) ? SoundKind::MusicPlay : SoundKind::MusicHouse;
  if (has(s, {"meow", "miao", "mew"})) return SoundKind::Meow;
  if (has(s, {"purr", "hulu"})) return SoundKind::Purr;
  if (has(s, {"yawn", "sleep", "dahaqian", "shuijiao"})) return SoundKind::Yawn;
  if (has(s, {"bubble", "paomo", "foam", "soap"})) return SoundKind::Bubbles;
  if (has(s, {"swing", "qiuqian", "whoosh", "slide", "fly"})) return SoundKind::Whoosh;
  if (has(s, {"water", "splash", "shower", "bath", "xizao", "fish", "shui"})) return SoundKind::Splash;
  if (has(s, {"coin", "gold", "jinbi", "money", "pay", "buy", "gem", "stone"})) return SoundKind::Coin;
  if (has(s, {"chime", "reward", "finish", "done", "task", "level", "success", "star", "got", "gift", "prize",
              "lottery", "complete", "sign", "flower", "alarm", "microwave", "start"}))
    return SoundKind::Chime;
  if (has(s, {"jump", "boing", "tiao", "trampoline", "ball"})) return SoundKind::Boing;
  if (has(s, {"eat", "crunch", "food", "chi", "juice", "ice", "litter"})) return SoundKind::Crunch;
  if (has(s, {"door", "knock", "fridge", "wc", "toilet"})) return SoundKind::Knock;
  if (has(s, {"click", "button", "btn", "tap", "press", "camera", "tv", "piece", "panel"})) return SoundKind::Click;
  return SoundKind::Pop;
}

// Must list the same kinds as the music case of synthesize.
bool isMusic(SoundKind k) { return k == SoundKind::MusicHouse || k == SoundKind::MusicPlay; }

SynthClip synthesize(const std::string& clipName, int rate) {
  return synthesize(soundKindFor(clipName), hashName(clipName), rate);
}

SynthClip synthesize(SoundKind kind, uint32_t var, int rate) {
  // A little variation by name, so two clips of one kind are not the same sound.
  float tweak = 1.0f + ((var % 7) - 3) * 0.03f;
  // Setting the lowest bit keeps the seed from being zero. All noise in a clip comes from this one
  // stream, so an added or removed draw changes every later one.
  Noise noise{var | 1u};
  switch (kind) {
    case SoundKind::Pop:
    case SoundKind::Click: {
      Mono m(rate, 0.12f);
      float f0 = (kind == SoundKind::Click ? 1200.0f : 850.0f) * tweak;
      float ph = 0;
      for (size_t i = 0; i < m.v.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // The pitch drops quickly towards 35% of f0; after 25 ms it is at about 59%.
        float hz = f0 * (0.35f + 0.65f * std::exp(-t * 40.0f));
        ph += hz / rate;
        m.v[i] = std::sin(kTwoPi * ph) * std::exp(-t * (kind == SoundKind::Click ? 55.0f : 35.0f));
      }
      return toStereo(m, 0.5f);
    }
    case SoundKind::Chime: {
      Mono m(rate, 1.4f);
      int root = static_cast<int>(var % 3) * 2;  // C, D or E major
      // With root 0 these are C, E, G and the C above, counted from A4 and raised an octave when
      // played. The last bell starts at 0.27 s and ends at 1.27 s, inside the 1.4 s buffer.
      const int notes[] = {3, 7, 10, 15};
      for (int i = 0; i < 4; ++i) m.bell(i * 0.09f, noteHz(notes[i] + root + 12), 1.0f, 0.5f, 4.5f);
      return toStereo(m, 0.55f, 0.1f);
    }
    case SoundKind::Coin: {
      Mono m(rate, 0.6f);
      m.bell(0.0f, noteHz(14) * tweak, 0.5f, 0.6f, 9.0f);
      m.bell(0.07f, noteHz(19) * tweak, 0.5f, 0.6f, 7.0f);
      m.bell(0.14f, noteHz(26) * tweak, 0.4f, 0.3f, 10.0f);
      return toStereo(m, 0.55f);
    }
    case SoundKind::Splash: {
      Mono m(rate, 0.8f);
      float lp = 0, lp2 = 0;
      for (size_t i = 0; i < m.v.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float x = noise.next();
        // The smoothing factor falls from 0.30 to 0.05, so the splash starts bright and grows
        // dull. It applies per sample, so another rate shifts the tone.
        float cut = 0.05f + 0.25f * std::exp(-t * 6.0f);
        lp += cut * (x - lp);
        lp2 += 0.02f * (lp - lp2);
        float env = std::min(1.0f, t / 0.01f) * std::exp(-t * 5.0f);
        // Subtracting the slower filter takes out the low rumble and leaves a band of noise.
        m.v[i] = (lp - lp2) * env;
      }
      for (int b = 0; b < 4; ++b) m.bell(0.1f + 0.12f * b, (700.0f + 150.0f * b) * tweak, 0.1f, 0.08f, 30.0f);
      return toStereo(m, 0.45f, 0.15f);
    }
    case SoundKind::Bubbles: {
      Mono m(rate, 1.0f);
      for (int b = 0; b < 9; ++b) {
        // The start is drawn before the pitch. Bubbles start about 0.1 s apart, shifted by up to
        // 0.04 s, and the last ends by 0.95 s.
        float at = 0.05f + 0.1f * b + 0.04f * noise.next();
        float hz = 500.0f + 500.0f * (0.5f + 0.5f * noise.next());
        size_t start = static_cast<size_t>(std::max(0.0f, at) * rate), n = static_cast<size_t>(0.06f * rate);
        float ph = 0;
        for (size_t i = 0; i < n && start + i < m.v.size(); ++i) {
          float t = static_cast<float>(i) / rate;
          ph += hz * (1.0f + t * 25.0f) / rate;  // a bubble's pitch rises as it pops
          m.v[start + i] += std::sin(kTwoPi * ph) * std::exp(-t * 60.0f) * 0.5f;
        }
      }
      return toStereo(m, 0.4f, 0.2f);
    }
    case SoundKind::Yawn: {
      Mono m(rate, 1.4f);
      // The pitch slides from 380 Hz through 340 Hz halfway to about 220 Hz. The variation number
      // plays no part, so every yawn is alike.
      voice(
          m, 0.0f, 1.35f, [](float u) { return 380.0f - 160.0f * u + 40.0f * std::sin(u * 3.14f); }, 700.0f, 1100.0f,
          0.35f, 0.05f);
      return toStereo(m, 0.45f);
    }
    case SoundKind::Meow: {
      Mono m(rate, 0.7f);
      float base = 520.0f * tweak;
      // The pitch arches up by about half and is back by u = 0.71, where the minimum stops the
      // sine from dipping below the base; the slow slide goes on to 85% of it.
      voice(
          m, 0.0f, 0.65f,
          [base](float u) { return base * (1.0f + 0.5f * std::sin(std::min(u * 1.4f, 1.0f) * 3.14159f) - 0.15f * u); },
          900.0f, 1700.0f, 0.4f, 0.02f);
      return toStereo(m, 0.5f);
    }
    case SoundKind::Purr: {
      Mono m(rate, 1.6f);
      float lp = 0;
      for (size_t i = 0; i < m.v.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        lp += 0.03f * (noise.next() - lp);
        float flutter = 0.5f + 0.5f * std::sin(kTwoPi * 24.0f * t);
        // The 1.6 here repeats the buffer's length and must change with it, or the fade-out misses
        // the end.
        float env = std::min(1.0f, t / 0.2f) * std::min(1.0f, (1.6f - t) / 0.3f);
        m.v[i] = env * flutter * (lp * 3.0f + 0.3f * std::sin(kTwoPi * 48.0f * t));
      }
      return toStereo(m, 0.4f);
    }
    case SoundKind::Whoosh: {
      Mono m(rate, 0.7f);
      float lp = 0;
      for (size_t i = 0; i < m.v.size(); ++i) {
        float t = static_cast<float>(i) / rate, u = t / 0.7f;
        // Brightness and loudness follow the same arc, both highest halfway, which gives the feel
        // of something passing by.
        float cut = 0.02f + 0.12f * std::sin(u * 3.14159f);
        lp += cut * (noise.next() - lp);
        m.v[i] = lp * std::sin(u * 3.14159f);
      }
      return toStereo(m, 0.35f, 0.3f);
    }
    case SoundKind::Boing: {
      Mono m(rate, 0.45f);
      float ph = 0;
      for (size_t i = 0; i < m.v.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float hz = (220.0f + 300.0f * t + 40.0f * std::sin(kTwoPi * 14.0f * t)) * tweak;
        ph += hz / rate;
        m.v[i] = std::sin(kTwoPi * ph) * std::exp(-t * 7.0f);
      }
      return toStereo(m, 0.45f);
    }
    case SoundKind::Crunch: {
      Mono m(rate, 0.5f);
      for (int b = 0; b < 4; ++b) {
        // Four bursts of 50 ms start at 0.02, 0.13, 0.24 and 0.35 s. The filter restarts for each,
        // but the noise runs on, so no two are copies.
        size_t start = static_cast<size_t>((0.02f + 0.11f * b) * rate), n = static_cast<size_t>(0.05f * rate);
        float lp = 0;
        for (size_t i = 0; i < n && start + i < m.v.size(); ++i) {
          float t = static_cast<float>(i) / rate;
          lp += 0.35f * (noise.next() - lp);
          m.v[start + i] += lp * std::exp(-t * 70.0f);
        }
      }
      return toStereo(m, 0.35f);
    }
    case SoundKind::Knock: {
      Mono m(rate, 0.3f);
      m.bell(0.0f, 180.0f * tweak, 0.25f, 0.8f, 22.0f);
      m.bell(0.0f, 420.0f * tweak, 0.1f, 0.3f, 40.0f);
      return toStereo(m, 0.45f);
    }
    case SoundKind::MusicHouse:
    case SoundKind::MusicPlay: {
      // Calm loops: a pentatonic tune over four chords, repeated with small changes.
      bool play = kind == SoundKind::MusicPlay;
      float beat = play ? 0.4f : 0.6f;
      int beats = 32;
      // 32 beats make 8 bars of four: 19.2 s for the house loop and 12.8 s for the play loop.
      Mono m(rate, beat * beats);
      const int chords[4][3] = {
          {-9, -5, -2}, {-14, -10, -7}, {-7, -3, 0}, {-12, -8, -5}};  // C, G/B-ish, F, A minor-ish
      for (int bar = 0; bar < 8; ++bar) {
        const int* c = chords[bar % 4];
        // The play loop is raised by two semitones here and in both tune lines below; all three
        // must agree or the tune leaves the chords.
        for (int k = 0; k < 3; ++k) m.pad(bar * 4 * beat, noteHz(c[k] - 12 + (play ? 2 : 0)), 4 * beat, 0.12f);
      }
      const int scale[] = {3, 5, 7, 10, 12, 15, 17};
      // Fixed seeds: the variation number is not used, so each music kind has a single tune
      // whatever the clip is called.
      Noise tune{play ? 77u : 31u};
      int step = 3;
      for (int b = 0; b < beats; ++b) {
        // Leaves out a bit over a fifth of the beats. A rest also skips the draw for the next
        // step, so changing this limit alters the whole tune after it.
        if (tune.next() < -0.55f) continue;  // rests keep it calm
        // Moves at most two places along the scale, so the tune has no wide leaps. The bounds 0
        // and 6 are the ends of the seven-note scale and must follow its length.
        step = std::clamp(step + static_cast<int>(std::lround(tune.next() * 2.0f)), 0, 6);
        m.bell(b * beat, noteHz(scale[step] + (play ? 2 : 0)), beat * 2.5f, 0.22f, play ? 3.5f : 2.5f, true);
        // An extra soft note half a beat after each odd beat that is not a rest, two places up the
        // scale; from step 5 the index comes round to the lowest note.
        if (play && (b % 2 == 1))
          m.bell(b * beat + beat * 0.5f, noteHz(scale[(step + 2) % 7] + 2), beat, 0.1f, 6.0f, true);
      }
      return toStereo(m, 0.32f, 0.05f);
    }
  }
  // Every listed kind returns above; any other value gets a clip without samples, whose length is
  // 0 seconds.
  return {};
}

}  // namespace desktop
