// The combo strike: the combo record the server sends (double_hit), the
// level-up request, whether the next level can be taken, and the main
// screen's combo button, told of every new record; the combo suit worn in its
// own package: its summary, its bonus on combo damage and whether a worn
// piece can be raised a tier now (the equipment badge, kept as a flag and
// recomputed when the suit, the fragments or the combo record change).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class LianJiModel;

// The combo skill page as the controller pushes to it.
class ComboSkillPageApi {
 public:
  virtual ~ComboSkillPageApi() = default;
  // A new combo record arrived: redraw from it.
  virtual void update_left_panel() = 0;
};

class LianJiController : public BaseController {
  CLIENT_CLASS(LianJiController, BaseController, "qvgame.LianJi.LianJiController")

 public:
  static LianJiController* instance();
  void ctor(int);
  void dtor() override;

  void double_hit(const core::NetMessage& m);
  // The live record (empty before the first double_hit), and its level (0 then).
  core::Value getDoubleHitData() const;
  static int64_t getDoubleHitLevel();
  void send_up_doublehit();
  // True when the next combo level can be taken now: below the cap, the
  // character requirement met and the crystals there.
  bool checkRedDotSkill() const;
  // True when the requirement (a require_lv) is NOT met.
  static bool judge_level_enough(int64_t requireLv);
  // The combo level cap: the main screen's cap of kind 2, at most the profession's last row.
  static int64_t maxLevel();
  // The profession's combo row of a level (nil when there is none).
  static core::Value levelRow(int64_t level);

  // The equipment badge, as last computed.
  bool checkRedDotEquip() const { return equipRed_; }
  void updateEquipState();
  // True when the combo can be cast on the player's rage.
  static bool checkIsFullNuQi();

  struct SuitAttr {
    std::string text;
    bool active = false;
    int64_t itemType = 0;  // the reference piece, 0 without one
    int stage = 10;
  };
  static SuitAttr getSuitAttr();
  // The complete suit's bonus on combo damage, in per cent (0 otherwise).
  static double getSuitEquipExtraAttr();
  // The tier of the piece worn at a grid, 0 when the grid is empty.
  static double getDoubleHitStageByPos(int64_t grid);
  // The worn combo-suit pieces, grid -> item type, and the record worn at a grid (nil when empty).
  static std::map<int64_t, int64_t> wornTypes();
  static core::Value pieceAt(int64_t grid);
  // The profession's combo-magic row in force at a combo level: the highest
  // level not above it (nil below the first).
  static core::Value magicRowFor(int64_t comboLevel);
  static int64_t chang_pos(int64_t index);
  // The tier-1 piece a slot tile shows greyed where nothing is worn (widget 1 to 10).
  static int64_t firstPieceOf(int64_t widgetIndex);
  // The name of a suit tier 1 to 10 ("一阶" ...), empty for others.
  static std::string tierName(int64_t tier);
  static int64_t getPos(int64_t itemType);

 private:
  LianJiModel* model() const;
  void onCountChange(const core::Value& e);
  void onUpdateItem(const core::Value& e);
  bool equipRed_ = false;
};

}  // namespace game
