// The bath's two hand tools. The sponge (move3d) follows the pointer while it is held
// and raises foam where it touches the kitten; the shower head (movelinyu) slides along
// above the tub with its water running while it is held. Let go, each goes back to its
// rest pose.
#pragma once
#include <string>

#include "cat/bathing/tool_drag.h"
#include "engine/core/component.h"

namespace mp {

// What both tools do: a press on the tool starts a drag that moves it each physics step
// while the button is held, and letting go puts it back at `fixedposition`.
class BathTool : public engine::Component {
 public:
  void configure(const engine::Fields& f) override;
  void awake() override;
  void update() override;
  void fixedUpdate() override;

  // How much nearer the camera than at the press the tool is carried.
  float depthOffset = 0.6f;
  engine::Object* _trans = nullptr;
  engine::Object* _MainGame = nullptr;
  engine::Object* fixedposition = nullptr;  // the rest pose
  const ToolDrag& drag() const { return drag_; }

 protected:
  // The shower keeps the pointer's height at the press.
  virtual bool keepsHeight() const = 0;
  // One step of the drag to the followed point.
  virtual void carry(glm::vec3 followed) = 0;
  virtual void putAway() {}
  // The object a scene field names; an EngineError naming the field when it is missing.
  engine::Object& named(const std::string& path, const char* field) const;

 private:
  void release();
  ToolDrag drag_;
  std::string fixedpositionPath_;
};

class move3d : public BathTool {
  MP_COMPONENT(move3d)

 protected:
  bool keepsHeight() const override { return false; }
  void carry(glm::vec3 followed) override;
};

class movelinyu : public BathTool {
  MP_COMPONENT(movelinyu)

 public:
  // The head slides between these x of the bath's frame, at a fixed height and depth.
  static constexpr float kMinX = -0.5f;
  static constexpr float kMaxX = -0.12f;
  static constexpr float kHeight = 1.109f;
  static constexpr float kDepth = -0.86f;

  movelinyu() { depthOffset = 0.45f; }
  void configure(const engine::Fields& f) override;
  void awake() override;

  engine::Object* frame = nullptr;  // the bath's frame the head's places are given in
  engine::Object* water = nullptr;  // "huasa" below the head, with the "Particle System"
  bool isopenwater = false;         // the water's sound runs

 protected:
  bool keepsHeight() const override { return true; }
  void carry(glm::vec3 followed) override;
  void putAway() override;

 private:
  std::string framePath_;
};

}  // namespace mp
