// The window's own cards over the game: notices the player must read (a store kept aside,
// no sound, the save working again), cards with buttons (a save that cannot be written,
// the test store's purchase confirmation) and the word that the game is paused. Notices
// sit low in the middle, clear of the need icons, the head and the wallet along the top.
// While a card with buttons is open it takes the mouse and Escape.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/text.h"

namespace desktop {

class Overlay {
 public:
  struct Button {
    std::string label;
    std::function<void()> action;
  };
  explicit Overlay(const engine::GlyphMetrics& metrics) : metrics_(metrics) {}

  // A notice that fades away by itself after `seconds`, drawn as a ribbon at the bottom;
  // notices come one after the other.
  void notice(std::string text, double seconds = 6.0);
  // A card in the middle with buttons; the last button is what Escape does.
  void dialog(std::string title, std::string body, std::vector<Button> buttons);
  bool modal() const { return !dialogs_.empty(); }
  // Whether the overlay moves by itself (a notice fading), so a paused window redraws.
  bool animating() const { return !notices_.empty(); }
  // The paused game says so in the middle of the window, in these words.
  void setPaused(std::string words) { paused_ = std::move(words); }

  void update(double dt);
  // Pointer in screen pixels (origin bottom left); true when the overlay took it.
  bool click(glm::vec2 screen, glm::ivec2 screenSize);
  bool back();
  // Appends the cards to the frame's interface, over everything else.
  void draw(engine::DrawList& list) const;

 private:
  struct Dialog {
    std::string title, body;
    std::vector<Button> buttons;
  };
  struct Notice {
    std::string text;
    double left;
  };
  struct Layout {
    float scale;
    glm::vec2 origin;  // the reference canvas's bottom left on the screen
  };
  struct Lines {
    std::vector<std::vector<std::pair<char32_t, engine::GlyphBox>>> lines;
    std::vector<float> widths;
  };
  Lines wrap(const std::string& s, float width, int size, bool bold) const;
  Layout layoutFor(glm::ivec2 screen) const;
  glm::vec4 buttonRect(const Dialog& d, size_t i) const;  // canvas units x, y, w, h
  void text(engine::DrawList& list, const Layout& l, const std::string& s, glm::vec2 centre, float width, int size,
            bool bold, glm::vec4 colour) const;
  void sprite(engine::DrawList& list, const Layout& l, const std::string& name, glm::vec4 rect, glm::vec4 colour,
              float slice) const;

  const engine::GlyphMetrics& metrics_;
  std::deque<Dialog> dialogs_;
  std::deque<Notice> notices_;
  std::string paused_;
};

}  // namespace desktop
