// The entry window of a boss NPC: the place (the NPC's title), its level
// requirement and its entry cost (bound gold, or an item with a quick
// purchase), or the entries left today when it costs nothing; free from a
// VIP level when the map says so. The enter button sends the NPC's first
// dialogue event, which the server carries out as the entry; an unmet
// requirement or cost says what is missing and sends nothing. One press is
// one request: the window sends the event and closes, and a second press
// before it has closed sends nothing. The reincarnation temple's guard
// lists the temple's floors instead of the condition line, the floor the
// player's reincarnations reach marked; the server places the player. Away
// from the experience dungeon's map the sweep button and its privilege
// badge give way to one centred enter button.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <string>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class bossEnterView : public BaseEnterView {
  CLIENT_CLASS(bossEnterView, BaseEnterView, "qvgame.boss.view.bossEnterView")

 public:
  static constexpr int kAwards = 3;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseEnterView::deactive(); }
  void update(int64_t npcId) override;

  // What the map asks, from its boss-map record or else its dungeon record;
  // a field the record lacks counts 0.
  struct Terms {
    int64_t item = 0, count = 0, bindGold = 0, freeVip = 0, reqLevel = 0, times = 0;
  };
  static Terms termsOf(int64_t mapId);
  // The player's side of the terms.
  struct Player {
    int64_t level = 0, rebirths = 0, vip = 0, held = 0;
  };
  // The condition line and the refusal of the enter button (empty: it enters).
  struct Verdict {
    std::string line, refusal;
  };
  static Verdict judge(const Terms& t, const Player& p, const std::string& costName);
  // The reincarnation temple's NPC, and its floor marked for a player's
  // reincarnations (from 1: the last floor reached, the first when none is).
  static constexpr int64_t kTempleNpc = 10317;
  static constexpr int64_t kExpMap = 419;
  static int templeFloor(int64_t rebirths);
  int markedFloor() const { return marked_; }

  void enter();
  int64_t npcId() const { return npcId_; }
  int64_t mapId() const { return mapId_; }
  const std::string& refusal() const { return refusal_; }
  int64_t buyItem() const { return buyItem_; }

 private:
  void onItemCount(const core::Value& e);
  void drawFloors(int64_t rebirths);
  void placeButtons();

  int64_t npcId_ = 0, mapId_ = 0, buyItem_ = 0;
  int marked_ = 0;
  // The enter and sweep buttons' places in the skin.
  std::optional<std::pair<engine::Vec2, engine::Vec2>> buttonPlaces_;
  std::string refusal_;
  bool sent_ = false;
};

}  // namespace game
