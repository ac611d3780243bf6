// The rooms' part of GameRoot: which of the five rooms and the bathtub the kitten is in,
// the panels, toolbars and highlights that go with it, the need icons that lead there,
// and the refusals to go and play.
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "cat/rooms/refuse_type.h"
#include "engine/core/part.h"

namespace engine {
class Component;
class Fields;
class Object;
}  // namespace engine

namespace mp {

class GameRoot;

class RoomsPart : public engine::PartOf<GameRoot, RoomsPart> {
 public:
  void SelectRoom(int room);
  void SelectToolBar(int rid);
  void ManagerUI(int index);
  // A panel above the main screen and the tool bar is open (a mini-game, a shop, a dialog).
  bool panelOpen() const;
  void CloseMainAll();
  void GoToLivingRoom();
  void GoToEatingRoom();
  void GoToSleepRoom();
  void GoToWcRoom();
  void GoToPlayRoom();
  void WaitGoToPlayRoom();
  void GoToBathtub();
  void BatheToWC();
  // The camera's room view, in its rig: where every room is seen from, also after a bath
  // and a ride; and where that puts the camera in the world.
  void roomCameraView();
  glm::vec3 roomCameraPosition() const;
  void EndBatheToWC();
  void PlayEndToLive();
  void happyplayend();
  void EndSpecialState();
  void CloseHint();
  void moveTool();
  void GoToShit();
  // The five need-icon handlers.
  void OnPlayIcon();
  void OnEatIcon();
  void OnSleepIcon();
  void OnBatheIcon();
  void OnShitIcon();
  // Shows selection mark i and hides the other four.
  void ShowSelectState(int i);
  void OnCompleteClose();
  // The shortcuts to the play room and the mini-games (the task list) refuse a kitten
  // that is hungry, dirty, needs the toilet or is sleepy, in that order.
  std::optional<RefuseType> PlayRefusal(bool toMiniGame) const;
  void RefusePlay(RefuseType type);
  // A tap the busy kitten cannot follow (a need icon, a main-screen button, an entry of a
  // bar): the tooltip says why nothing happens, naming a waiting gift box. True when the
  // kitten is busy and the tap is to be dropped.
  bool refusedWhileBusy();
  // The same words, for a refusal the caller has already decided on.
  void sayKittenBusy();

  // 0 living room, 1 kitchen, 2 bedroom, 3 bathroom, 4 play room, 30 bathtub.
  int roomid() const { return roomid_; }
  // The arrival from a mini-game puts the kitten back in the living room.
  void roomid(int room) { roomid_ = room; }
  int uid() const { return uid_; }  // the panel last asked for
  // The bubbles raised on the kitten and not yet washed off in this bath, and of them the
  // bubbles on its head.
  int PaoPaoCount() const { return PaoPaoCount_; }
  void PaoPaoCount(int n) { PaoPaoCount_ = n; }
  int PaoPaoHead() const { return PaoPaoHead_; }
  void PaoPaoHead(int n) { PaoPaoHead_ = n; }
  engine::Object& Rooms(int i) const { return *Rooms_.at(i); }
  engine::Object& Select_State(int i) const { return *Select_State_.at(i); }
  // The sliding tool panel the scene field "tools_loop" names.
  engine::Object* tools_loop() const { return tools_loop_; }
  // The bathroom's and the kitchen's running water.
  engine::Object* wc_water_uv() const { return wc_water_uv_; }
  engine::Object* cf_water_uv() const { return cf_water_uv_; }
  void tools_loop(engine::Object* panel) { tools_loop_ = panel; }

 protected:
  void configureRooms(const engine::Fields& f);
  void bindRoomOperations();
  void bindRoomsScene();

 private:
  void showRoomsTooltip(RefuseType type);
  int roomid_ = 0;
  int uid_ = 0;
  int PaoPaoCount_ = 0;
  int PaoPaoHead_ = 0;
  bool tooltra = false;
  std::array<engine::Object*, 13> UI_Interface{};
  std::array<engine::Object*, 2> ToolBars{};
  std::array<engine::Object*, 5> Rooms_{};
  std::array<engine::Object*, 5> Select_State_{};
  engine::Component* openlivingdoor = nullptr;  // the OpenLivingDoor on "GameData" once the rooms have it
  // Set in the scene file (object paths, resolved at creation); the rooms find the water
  // themselves as the kitten enters.
  engine::Object* wc_water_uv_ = nullptr;
  engine::Object* cf_water_uv_ = nullptr;
  engine::Object* tools_loop_ = nullptr;
  std::string wc_water_uvPath, cf_water_uvPath, tools_loopPath;
};

}  // namespace mp
