// A sound source on an object: one clip played, looped, paused or stopped, and one-shots
// on top of it. Its playing stops when it is disabled, its object goes inactive or is
// destroyed.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
  MP_COMPONENT(AudioSource)
 public:
  // Scene fields: "clip", "loop", "volume", "pitch", "playOnAwake", "mute".
  void configure(const Fields& fields) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Plays the clip from its start (a clip already playing starts over). A disabled source
  // stays silent: that is how the game switches its music off.
  void play();
  void stop();  // the clip and the one-shots
  void pause();
  void unPause();
  // Plays a clip once over whatever plays, at the source's volume times volumeScale.
  void playOneShot(const std::string& clip, float volumeScale = 1.0f);
  // The clip (not paused) or a one-shot is sounding; a clip that does not loop ends after
  // its length.
  bool isPlaying() const;

  const std::string& clip() const { return clip_; }
  void setClip(std::string clip) { clip_ = std::move(clip); }
  // Loop and pitch take effect at the next play; volume and mute at once.
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void setVolume(float volume);
  float pitch() const { return pitch_; }
  void setPitch(float pitch) { pitch_ = pitch; }
  bool mute() const { return mute_; }
  void setMute(bool mute);

  bool playOnAwake = true;

 private:
  std::string clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  uint32_t voice_ = 0;
};

}  // namespace engine
