// The jigsaw inside the house: a picture cut into nine pieces handed out one at a time
// in a shuffled order; a piece dropped nearest its own slot snaps in, any other drop on
// the board sends it back. Up to three pictures an opening (dog, cat, fish in turn),
// then a reward of gold and mood that grows with the pictures done.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer.h"

namespace engine {
class Image;
}

namespace mp {

class GameRoot;

class JigsawManager : public engine::Component {
  MP_COMPONENT(JigsawManager)
 public:
  static JigsawManager* inst;

  JigsawManager();
  ~JigsawManager() override;
  void start() override;
  void onDestroy() override;

  std::vector<engine::Object*> Jigsaws;       // the nine slots, then "white"
  int Jigswa_No = 2;                          // 0 dog, 1 cat, 2 fish
  std::vector<int> cur_jigsaw;                // pieces still to come, in order
  engine::Handle<engine::Object> TagPicture;  // the loose piece
  int TagPictureId = 0;
  int CurPictureId = 0;
  std::string ColliderName;
  std::vector<engine::Handle<engine::Object>> got_jigsaws;
  int finish_count = 0;
  int JigsawCount = 0;
  engine::Object* jigsaw_manager = nullptr;  // the "Jigsaw" panel
  engine::Image* TagJigsaw = nullptr;
  engine::Image* ShowJigsawBg = nullptr;
  engine::Object* Finish_btn = nullptr;
  engine::Object* Next_btn = nullptr;

  void ShowJigsaw();
  void GotOneFinish();
  void FinishGotReward();
  // A piece's collider came on over a drop area of the board.
  void PathDistance(engine::Object& cur_collider);
  void CloseJigsaw();

  // Where each piece belongs, in the panel's units, and where loose pieces wait.
  static glm::vec2 slotPosition(int piece);
  static constexpr glm::vec2 kStartSpot{-674.0f, -256.0f};
  // A piece's cell of the board, in the panel's units. The slots sit off the cells' middles
  // where a piece's frame reaches past its cell; its picture covers the cell alone.
  struct Cell {
    glm::vec2 centre, size;
  };
  Cell cellOf(int piece) const;
  // Gold and mood for the pictures done in one opening (1 to 3).
  struct Reward {
    int gold, mood;
  };
  static Reward rewardFor(int pictures);

 private:
  void bindParts();
  void NewPicture();
  void create_piece();
  void removePieces();
  void ShowNextButten();
  void sound(int id);
  void setTexts();
  bool bound_ = false;
};

// A drop area of the board: tells the manager when a dropped piece lands on it.
class JigsawItem : public engine::Component {
  MP_COMPONENT(JigsawItem)
 public:
  void onTriggerEnter2D(engine::Collider2D& other) override;
  int pid = 0;
};

// Drags a piece; its collider is off while it moves, so coming on again is the drop.
class UGUIDrag : public engine::Component, public engine::DragHandler {
  MP_COMPONENT(UGUIDrag)
 public:
  void onBeginDrag(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;

  bool isDrag = false;
  glm::vec3 offset{0.0f};

 private:
  void follow(const engine::PointerEvent& e);
};

}  // namespace mp
