// The combo strike: the combo record the server sends (double_hit), the
// level-up request, whether the next level can be taken, and the main
// screen's combo button, told of every new record. The combo suit is not
// kept yet, so its attributes read as an inactive suit.
#pragma once

#include <cstdint>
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
  // The combo level cap: the last row of the profession.
  static int64_t maxLevel();
  // The profession's combo row of a level (nil when there is none).
  static core::Value levelRow(int64_t level);

  struct SuitAttr {
    std::string text;
    bool active = false;
    int64_t itemType = 0;
    int stage = 1;
  };
  static SuitAttr getSuitAttr() { return {}; }

 private:
  LianJiModel* model() const;
};

}  // namespace game
