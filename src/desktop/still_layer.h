// Which of the house's solid shapes have stood still long enough to be kept in a picture
// of their own. A breathing kitten is drawn again each frame over the floor, the rug and
// the wall behind it; with the still shapes kept (colour and depth), only the kitten and
// what can be seen through is drawn there again. Plain bookkeeping; no GL.
#pragma once
#include <vector>

#include "engine/render/draw_list.h"

namespace desktop {

class StillLayer {
 public:
  // Frames a shape must keep its place and look to count as still.
  static constexpr int kStillFrames = 20;
  // Frames at least between two pictures made only to take in shapes that came to rest
  // (a door that swung and stopped): each costs a whole frame's drawing.
  static constexpr int kRefreshFrames = 120;

  // Follows `list` (each frame drawn); true when the picture is to be drawn again now, of
  // the shapes kept() says.
  bool update(const engine::DrawList& list);
  // True while the picture matches the list: each kept shape is where it was drawn.
  bool ready() const { return ready_; }
  // Per shape of the list: in the picture.
  const std::vector<char>& kept() const { return kept_; }
  // The picture is no longer what the window had (a texture painted again, a new target).
  void forget();

 private:
  engine::DrawList last_;
  bool have_ = false;
  std::vector<int> stillFor_;
  std::vector<char> kept_;
  bool ready_ = false;
  int viewStillFor_ = 0, sinceMade_ = 0;
};

}  // namespace desktop
