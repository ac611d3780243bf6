// The loading screen "LoadingMini": loads the scene named by AppCache::NextSceneName in
// the background with a progress bar, then counts the rest up one percent per frame.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class AsyncLoad;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace mp {

class StartLoading : public engine::Component {
  MP_COMPONENT(StartLoading)
 public:
  engine::Slider* LoadSlider = nullptr;
  engine::Text* LoadingText = nullptr;
  engine::Image* loadingword = nullptr;

  void CheckLanguage();
  // Starts the routine that runs over the following frames.
  void LoadAsync();

  void configure(const engine::Fields& f) override;
  void awake() override;
  void start() override;

 private:
  enum class Phase { Reading, Counting, Done };
  bool stepLoad();
  void show(int percent, float slider);
  std::string sliderPath_, textPath_, wordPath_;
  std::shared_ptr<engine::AsyncLoad> load_;
  Phase phase_ = Phase::Reading;
  int counter_ = 70;
  int target_ = 100;
};

}  // namespace mp
