// The house's start-up part of GameRoot: the scene's roots, the objects the scene file
// names, the configuration, the language switch and the lock on the kitten's actions.
#pragma once
#include <string>

#include "engine/core/part.h"

namespace engine {
class Fields;
class Object;
class Text;
}  // namespace engine

namespace mp {

class GameRoot;
class CatController;

class HouseStart : public engine::PartOf<GameRoot, HouseStart> {
 public:
  // The interface root "Canvas" and what lies below it; an EngineError naming the path.
  engine::Object& canvas() const;  // "Canvas"
  engine::Object& canvasAt(const std::string& path) const;
  engine::Text& canvasText(const std::string& path) const;
  engine::Object& mainGame() const;    // "MainGame"
  engine::Object& mainCamera() const;  // "CameraRig/Main Camera"
  CatController& cat() const;          // the kitten's controller on "GameData"
  // The object a scene field names by its path; none for an empty path.
  engine::Object* namedObject(const std::string& path) const;
  // The scene field "MainGameObject", when it names one.
  engine::Object* MainGameObject() const { return MainGameObject_; }

  // The height full-screen backgrounds are stretched to.
  float lashenheight() const { return lashenheight_; }
  bool isLockAction() const { return actionLock; }
  void isLockAction(bool value) { actionLock = value; }

  void testLangu();
  void ReadItem();

 protected:
  void configureStart(const engine::Fields& f);
  // Creation's first steps: the stretch height, the roots, the configuration.
  void bindHouseRoots();
  // The full-screen backgrounds are stretched to the screen.
  void stretchBackgrounds();
  // A resized window: the stretch height follows the new shape, and the backgrounds it.
  void refitToScreen();

 private:
  void showPair(const std::string& chinese, const std::string& english, bool c);
  void measureStretch();

  engine::Object* UIRoot = nullptr;      // "Canvas"
  engine::Object* MainGame = nullptr;    // "MainGame"
  engine::Object* _GameData = nullptr;   // "GameData"
  engine::Object* MainCamera = nullptr;  // "CameraRig/Main Camera"
  CatController* catController = nullptr;
  float lashenheight_ = 0;
  bool actionLock = true;
  // Set in the scene file (an object path, resolved at creation) and only read; the
  // house's objects below its root unless the scene names others.
  static std::string houseObjectsPath();
  std::string MainGameObjectPath = houseObjectsPath();
  engine::Object* MainGameObject_ = nullptr;
  std::string ConfigAsset = "config.xml";
};

}  // namespace mp
