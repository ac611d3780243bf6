// The loading screen's caption and its progress count.
#include "core/start/start_loading.h"

#include "core/start/app_cache.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace mp {

void StartLoading::configure(const engine::Fields& f) {
  sliderPath_ = f.require("LoadSlider").get<std::string>();
  textPath_ = f.require("LoadingText").get<std::string>();
  wordPath_ = f.require("loadingword").get<std::string>();
}

void StartLoading::awake() {
  LoadSlider = &world().at(sliderPath_).require<engine::Slider>();
  LoadingText = &world().at(textPath_).require<engine::Text>();
  loadingword = &world().at(wordPath_).require<engine::Image>();
}

void StartLoading::start() {
  CheckLanguage();
  // Nothing to collect here: objects of the old scene were freed when it ended.
  LoadAsync();
}

void StartLoading::CheckLanguage() {
  loadingword->setSprite(AppCache::isChinese(world()) ? "LoadWord/loading_word_c" : "LoadWord/loading_word");
}

void StartLoading::LoadAsync() {
  load_ = world().scenes().loadAsync(AppCache::NextSceneName);
  load_->allowSceneActivation = false;
  counter_ = 70;
  target_ = 100;
  phase_ = Phase::Reading;
  world().scheduler().startRoutine(*this, [this] { return stepLoad(); });
}

void StartLoading::show(int percent, float slider) {
  LoadingText->setText(std::to_string(percent) + "%");
  LoadSlider->setValue(slider);
}

// One frame of the load. While reading the bar follows the real progress; once the
// scene is read it falls back to 70 % and counts up one per frame, so even a fast load
// shows a moving bar before the scene appears.
bool StartLoading::stepLoad() {
  switch (phase_) {
    case Phase::Reading: {
      const float progress = load_->progress();
      if (progress < 0.9f) {
        show(static_cast<int>(progress * 100.0f), progress);
        return true;
      }
      show(70, 0.7f);
      phase_ = Phase::Counting;
      return true;
    }
    case Phase::Counting:
      if (counter_ < target_) {
        ++counter_;
        show(counter_, static_cast<float>(counter_) / 100.0f);
        return true;
      }
      // The start screen's music has played through the loading screen; the next scene
      // brings its own "GameMusic", and two of them would play over each other.
      for (engine::Object* root : world().roots())
        if (root->name() == "GameMusic" && world().isPersistent(*root)) root->destroy();
      load_->allowSceneActivation = true;
      phase_ = Phase::Done;
      return false;
    case Phase::Done:
      return false;
  }
  return false;
}

}  // namespace mp

using mp::StartLoading;
MP_REGISTER_COMPONENT(StartLoading)
