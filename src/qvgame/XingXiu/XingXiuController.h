// The star lodges: four lodge types whose levels the server reports in
// stars_info (the player's own and other players'), raised one level at a
// time with star essence. Lodge levels unlock the slots of the star
// equipment (seven ordinary slots and one god slot per type); worn pieces
// are upgraded, surplus pieces decomposed, and essence bought a few times a
// day. The pages send the requests; this holds the rules and three cached
// badges. Callable without the controller: every slot then reads locked.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "core/net/NetMessage.h"
#include "qvgame/XingXiu/constData/XingXiuConst.h"
#include "qvgame/mvc/BaseController.h"
#include "core/utils/Arith.h"

namespace game {

class XingXiuModel;

class XingXiuController : public BaseController {
  CLIENT_CLASS(XingXiuController, BaseController, "qvgame.XingXiu.XingXiuController")

 public:
  static XingXiuController* instance();
  void ctor(int);
  void dtor() override;
  void userInfoReset() override { dtor(); }
  void addAllGlobalEventHandler() override;

  void stars_info(const core::NetMessage& m);
  void setXingXiuData(int64_t uid, const std::vector<int64_t>& types, const std::vector<int64_t>& levels);

  // ---- levels ----
  std::map<int64_t, int64_t> getXingXiuData() const;
  // A player's lodge levels as last received; nothing when none arrived.
  std::optional<std::map<int64_t, int64_t>> getXingXiuPlayerData(int64_t uid) const;
  // A player's level of one lodge type; 0 when none is known.
  static int64_t getXingXiuPlayerData(int64_t uid, int64_t type);
  static int64_t getXingXiuLevel(int64_t type);
  // (level, stage, star): ten stars a stage, a full stage shows star 10.
  static std::tuple<int64_t, int64_t, int64_t> getXingXiuLv2(int64_t level);
  static std::tuple<int64_t, int64_t, int64_t> getXingXiuLv(int64_t type) { return getXingXiuLv2(getXingXiuLevel(type)); }
  static int64_t stageOf(int64_t level) { return level <= 0 ? 0 : core::divUp(level, 10); }

  // ---- slots ----
  static int64_t pieceType(int64_t slot, int64_t level = 1, int64_t kind = 2) {
    return 9000000 + kind * 100000 + slot * 1000 + level * 10;
  }
  // (lodge type, level) a piece's item record asks for.
  static std::pair<int64_t, int64_t> requirementOf(int64_t itemType);
  // Whether a slot of a kind (1 god, 2 ordinary) is unlocked, and the refusal's text.
  static std::pair<bool, std::string> checkLockState(int64_t slot, int64_t kind = 2);
  static std::string getLockStr(int64_t slot, int64_t kind = 2);
  static core::Value getXingXiuEquip(int64_t package, int64_t slot);
  struct MenuEntry {
    int64_t package = 0;
    core::Value record;  // nil for the placeholder of an empty group
  };
  // Five groups of worn pieces: the ordinary pieces of lodge types 1 to 4 in slot order, then the god pieces.
  static std::vector<std::vector<MenuEntry>> getEquipEquipItems();

  // ---- rules ----
  static bool checkXingXiuTypeOpen(int64_t type);
  static bool checkXingXiuTypeRed(int64_t type);
  static std::pair<int64_t, int64_t> getMaxOpenXingXiu();
  static bool isReachComposeLv(int64_t target);
  static bool checkEquipPageRed(int64_t group);
  // Whether a worn piece can be upgraded now: recipe, material, lodge stage.
  static bool entryRed(const core::Value& record);
  static std::vector<core::Value> getCanRecycleItems();
  static core::Value getExchangeInfo();
  static int64_t getLeftExchageCnt();
  struct Translate {
    bool ok = true;
    int code = 0;
    std::string tip;
  };
  static Translate isCanTranslate();
  static bool checkExchageRed();
  // The decompose page's threshold: the chosen stage value.
  static int64_t recycleThreshold();

  // ---- badges ----
  bool getStarUpRed() const;
  bool getStarEquipRed() const;
  bool getStarFenJieRed() const;
  void checkStarUpRed();
  void checkStarEquipRed();
  void checkStarFenJieRed();

  XingXiuModel* model() const;

 private:
  void onUpdateItem(const core::Value& e);
  void onCountChange(const core::Value& e);
  void onPlayerData(const core::Value& e);
  void onModuleInfo(const core::Value& e);
  void onEnterGame();
  core::TimerId settingsTimer_ = core::kNoTimer;
};

}  // namespace game
