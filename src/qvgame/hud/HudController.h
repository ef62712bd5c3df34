// The main screen's controller, as far as the views use it so far: the money
// bar, opened and closed on the next scheduler tick, the later request of a
// tick winning.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class HudController : public BaseController {
  CLIENT_CLASS(HudController, BaseController, "qvgame.hud.HudController")

 public:
  void ctor(int) {}
  void dtor() override;

  // The published controller, or nullptr while it is not created.
  static HudController* instance();

  // The main screen's mode for the map entered: field map (true) or instance.
  void enterFubenMap(bool isField) { fieldMode_ = isField; }
  bool isFieldMode() const { return fieldMode_; }

  // The main screen's own controls shown again after a map entry.
  void setShowStateValue(bool shown) { showState_ = shown; }
  bool showStateValue() const { return showState_; }
  // A monster's owner changed: kept for the list of players that may be attacked.
  void onBelongerUpdate(int64_t monsterId, int64_t ownerId) { belongers_[monsterId] = ownerId; }
  int64_t belongerOf(int64_t monsterId) const {
    auto it = belongers_.find(monsterId);
    return it == belongers_.end() ? 0 : it->second;
  }

  void openMoneyView();
  void closeMoneyView();

  // A skill's automatic-use switch changed, or the whole switch record
  // arrived: the skill bar's toggle slots follow (the bar is not built yet,
  // so there is nothing to refresh).
  void updateSkillOpen(int64_t skillId, int64_t value) {
    (void)skillId;
    (void)value;
  }
  void updateSkillOpenState() {}

  // The lower-left notice lines: kind ("exp", "bag" ...), parameters
  // {id, args} and the text, whose "{0}" takes the first of args. The latest
  // lines are kept for the main screen (which is not drawn yet).
  struct LeftDownTip {
    std::string kind;
    core::Value params;
    std::string text;
  };
  void addLeftDownTips(const std::string& kind, const core::Value& params, const std::string& text);
  const std::deque<LeftDownTip>& leftDownTips() const { return leftDownTips_; }
  // The bag-full mark of the main screen.
  void updateBafFull(bool full) { bagFull_ = full; }
  bool bagFullMark() const { return bagFull_; }

 private:
  core::TimerId moneyTimer_ = core::kNoTimer;
  bool fieldMode_ = true;
  bool showState_ = false;
  std::map<int64_t, int64_t> belongers_;
  std::deque<LeftDownTip> leftDownTips_;
  bool bagFull_ = false;
};

}  // namespace game
