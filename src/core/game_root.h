// The house's game controller on "GameData": the sum of its parts. Each part lives in the
// folder of its area, keeps that area's state and operations, and binds those operations
// for messages; the root only runs the lifecycle and the creation's order. To add a part
// or an operation, see docs/shape.md.
//
// This is the one game header that includes other game folders' headers: it is the list
// of the parts. A part's own header includes only the engine and its folder.
#pragma once
#include "cat/rides/rides_part.h"
#include "cat/rooms/rooms_part.h"
#include "core/guide/guide_part.h"
#include "core/needs/needs_part.h"
#include "core/start/house_start.h"
#include "core/tick/tick_part.h"
#include "economy/lottery/lottery_part.h"
#include "economy/offers/offers_part.h"
#include "economy/shops/shops_part.h"
#include "economy/sign_in/sign_in_part.h"
#include "economy/tasks/tasks_part.h"
#include "economy/timed_reward/timed_reward_part.h"
#include "economy/wallet_part.h"
#include "engine/core/component.h"
#include "media/adverts/adverts_part.h"
#include "media/audio/audio_settings_part.h"
#include "media/host_bridge_part.h"
#include "media/photos/photos_part.h"
#include "minigames/minigames_part.h"

namespace mp {

class GameRoot : public engine::Component,
                 // core
                 public HouseStart,
                 public GuidePart,
                 public NeedsPart,
                 public TickPart,
                 // cat
                 public RoomsPart,
                 public RidesPart,
                 // economy
                 public WalletPart,
                 public ShopsPart,
                 public TasksPart,
                 public SignInPart,
                 public LotteryPart,
                 public TimedRewardPart,
                 public OffersPart,
                 // media
                 public AudioSettingsPart,
                 public HostBridgePart,
                 public AdvertsPart,
                 public PhotosPart,
                 // minigames
                 public MiniGamesPart {
  MP_COMPONENT(GameRoot)

 public:
  GameRoot();
  ~GameRoot() override;

  static GameRoot* inst;

  void configure(const engine::Fields& f) override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void onApplicationPause(bool ispause) override;
  void onScreenSizeChanged() override;

  // The parts register their operations on the root.
  using engine::Component::bind;
  using engine::Component::bindWithArgument;

 private:
  bool created_ = false;
};

}  // namespace mp
