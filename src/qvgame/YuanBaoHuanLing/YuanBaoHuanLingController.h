// The gold-ingot phantom: seven phantoms activated once each by job changes,
// a VIP level or nothing; the picked-up ingots, lucky charges and piggy-bank
// slots of the phantom's module record; the lucky-drop notice; the new
// phantom and new piggy-bank pop-ups; and the ingot drop effect when a boss
// the player owns dies, whose drops are the effect's own (ids of its own,
// kept here, never put into the world's drop table).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "core/net/NetMessage.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

// The pop-ups as the controller fills them.
class NewPhantomApi {
 public:
  virtual ~NewPhantomApi() = default;
  // Shows the player's new phantom level.
  virtual void updateViewInfo() = 0;
  // Shows a newly gained phantom skin.
  virtual void updateHuaHuaNew(int64_t skinId) = 0;
};
class LuckyNoticeApi {
 public:
  virtual ~LuckyNoticeApi() = default;
  virtual void updateViewInfo(int64_t tier, int64_t itemType) = 0;
};
class PiggyOfferApi {
 public:
  virtual ~PiggyOfferApi() = default;
  virtual void updateViewInfo(const core::Value& record) = 0;
};

class YuanBaoHuanLingController : public BaseController {
  CLIENT_CLASS(YuanBaoHuanLingController, BaseController, "qvgame.YuanBaoHuanLing.YuanBaoHuanLingController")

 public:
  static YuanBaoHuanLingController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  void lucky_critical_info(const core::NetMessage& m);

  // --- questions of other features ---
  // Some phantom can be activated now (and the feature is open by level).
  static bool checkRed();
  // A piggy-bank slot is free.
  static bool haveThePiggyPos();
  // The bag added a piggy bank: offered for a free slot.
  static void getNewPiggyBank(const core::Value& record);
  // "picked/cap" and "幸运爆率*n".
  static std::pair<std::string, std::string> getReleaseYBAndBL();

  // --- the feature's own lookups ---
  static core::Value ghostInfo();
  static int64_t ghostKey(int64_t key) { return ghostInfo().get(key).asInt(); }
  static bool getHuanLingIsAct(int64_t n);
  static core::Value phantomRow(int64_t n);
  // Whether the gate of a phantom row is met (job changes or VIP, either suffices).
  static bool gateMet(const core::Value& row);
  static bool gateMet(const core::Value& row, int64_t jobChanges, int64_t vip);
  // The gate as text: "转职2次或VIP1" (empty when none).
  static std::string gateText(const core::Value& row, const std::string& suffixEach = "");
  static int64_t phantomLevel();
  // Piggy-bank capacity value -> item type, as filled on entering a map
  // (nothing before the first entry).
  static std::optional<int64_t> piggyOfValue(int64_t value);
  // Fills the capacity map from the piggy-bank item records; of two with one
  // value the one met last stays.
  static void fillPiggyValues();
  void getNewHuanLing();
  // The skin records changed: a phantom skin gained since the last record
  // (at level 1, after entering a map) opens the new-skin pop-up; the first
  // record after a reset only becomes the base.
  void updateSkillInfo(const std::map<int64_t, int64_t>& levels);
  // The phantom skins (SkinData rows of kind 4), one id each, by their order;
  // built on first use and kept until the reset.
  static const std::vector<int64_t>& phantomSkins();
  // The list position (from 1) of the first phantom skin that can be
  // activated or raised now, or nothing.
  static std::optional<size_t> getSkinJumpIndex();
  // The SkinData row of a skin at a level, or nil.
  static core::Value getLegendConf(int64_t skinId, int64_t level);
  // The player's level of a skin (0 when not owned) and the phantom skin worn (0 for none).
  static int64_t skinLevel(int64_t skinId);
  static int64_t wornSkin();
  // Whether a skin can be activated or raised now.
  static bool canRaiseSkin(int64_t skinId);
  static bool chechGhostSkinRed();

  // --- the ingot drop effect ---
  struct EffectDrop {
    int64_t mapitem_id = 0;
    int x = 0, y = 0;
    int64_t idDroper = 0;
    // The drop record the scene shows (an effect drop, never the world's).
    core::Value record(double serverTime) const;
  };
  // The cells around the boss's cell the drops land on, in order (the ring at distance 2).
  static const std::array<std::pair<int, int>, 16>& effectOffsets();
  // Drops for an increase of `d` ingots: d / 100, or d itself below 100; none for a decrease.
  static int64_t effectDropCount(int64_t d);
  // The effect's drops of the last boss (ids of the effect's own from 100000).
  const std::vector<EffectDrop>& effectDrops() const { return drops_; }
  int effects() const { return effects_; }
  void onBossDie(const core::Value& e);
  void checkIngots(int64_t bossId, int cellX, int cellY);

 private:
  bool isEnter_ = false;
  std::optional<int64_t> blYbNum_;
  core::TimerId check_ = core::kNoTimer;
  std::optional<std::map<int64_t, int64_t>> skinInfo_;
  std::vector<EffectDrop> drops_;
  int effects_ = 0;
};

}  // namespace game
