// The tutorial guide's part of GameRoot: the saved guide step, and the guide that leads a
// new player through one round of care. Each frame the step's work moves the finger and
// the highlight over the thing to tap, keeps the right room and need icons on screen and
// sets the kitten's wish; a tap on the highlight runs the step's action.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/part.h"

namespace engine {
class Object;
}

namespace mp {

class AnimationController;
class GameRoot;

class GuidePart : public engine::PartOf<GameRoot, GuidePart> {
 public:
  // The guide step, cached after the first read.
  int getGuideStep();
  void updateGuideStep(int step);
  bool GUIDE_IS_OVER();

  // Set-up at creation: the guide layer while the guide runs, else the house's effects.
  void testGuide();
  // The frame work while the step is below 18; false when it ends the frame early.
  bool GuideFrame();
  // The tap on the guide's highlight.
  void GuideButten();
  // Next step (sub-step 0), and next sub-step; both are called after delays.
  void GuideStepAdd();
  void GuideIntAdd();
  // The sub-step inside the step; 0 at every start of a step and of the house.
  int GuideStep() const { return GuideStep_; }

 protected:
  void bindGuideOperations();
  void bindGuideScene();

 private:
  // The frame work and the tap of each step; a frame that returns false ends the frame.
  void guideTouchFrame();
  void guideTouchTap();
  void guideEatFrame(int step);
  void guideEatTap(int step);
  void guideFoodFrame(int step);
  void guideFoodTap(int step);
  void guideToiletFrame(int step);
  void guideToiletTap(int step);
  void guideBathFrame();
  void guideBathTap();
  void guideSleepFrame();
  void guideSleepTap();
  bool guidePotionFrame();
  void guidePotionTap();
  void guidePlayWishFrame();
  void guidePlayWishTap();
  bool guideToyFrame();
  void guideToyTap();
  void guideGiftFrame();
  void guideGiftTap();

  // The pointers: the highlight of the given size around a spot of the guide layer, and
  // the finger at its lower right corner (turned 180°: at its upper left, pointing down).
  void guidePointAt(glm::vec2 spot, glm::vec2 size, bool turned = false);
  // An interface object below "Canvas", highlighted with a margin around it.
  void guidePointAtPanel(const char* path, bool turned = false);
  // A thing of the house below "MainGame", highlighted at the given size.
  void guidePointAtHouse(const char* path, glm::vec2 size, bool turned = false);
  // A thing of the bathroom, by its path below the bathroom's branch.
  void guidePointAtBathroom(const char* path, glm::vec2 size);
  // Where an object shows on the guide layer: an interface object's centre, or the centre
  // of a 3D object (of its collider, when it has one) as the camera sees it.
  glm::vec2 guideSpot(const engine::Object& thing) const;
  void guideHidePointers();
  // The highlight takes taps only where the step's tap does something; elsewhere the
  // player's touch goes through it to the sponge, the shower or the ball.
  void guideTakeTaps(bool take);
  void guideHideRoomPanels();
  // Shows the need icons whose bit is set (bit 0 play ... bit 4 toilet), hides the others.
  void guideShowIcons(unsigned mask);
  void guideIcon(int i, bool shown);
  void guideWish(int wish);
  AnimationController& guideAnimation();
  // The kitchen, the bathroom or the bedroom is brought back after a restart.
  void guideKeepKitchen();
  void guideKeepBathroom();
  // The dim backgrounds keep a hole around the shown highlight, and the finger bobs.
  void guideLayoutBackgrounds();
  void guideBackgrounds(bool bg, bool bathe, bool rinse);

  int cat1_newplay_step = -1;
  int GuideStep_ = 0;
  int guideFoamPeak_ = 0;  // the most bubbles the kitten wore in the guide's bath
  engine::Object* GuidesUI = nullptr;
  engine::Object* FingerGuide = nullptr;
  engine::Object* GuidePoint = nullptr;
  engine::Object* guidePotion_ = nullptr;
  engine::Object* guideBg_[4] = {};  // BG, BatheBg, LinYuBg, LinYuBg2
};

}  // namespace mp
