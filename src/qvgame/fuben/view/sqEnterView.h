// The two-map entry reached by talking to its NPC: the player picks one of
// two maps (the first by default), sees the awards of the profession and
// enters by the dialogue event of the pick (the first map is the second
// event, the second map the first). The maps open on the fifth server day;
// before it the button says how many days are left and sends nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class sqEnterView : public BaseEnterView {
  CLIENT_CLASS(sqEnterView, BaseEnterView, "qvgame.fuben.view.sqEnterView")

 public:
  static constexpr int64_t kOpenDay = 5;
  static constexpr int64_t kFirstMapEvent = 2, kSecondMapEvent = 1;
  // "n天后开启" before the opening day, empty from it on.
  static std::string waitText(int64_t serverDay);

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseEnterView::deactive(); }
  void update(int64_t npcId) override;

  // Picks a map (1 or 2).
  void pick(int map);
  void enter();
  void showAwardTip(size_t index);
  int64_t choice() const { return choice_; }
  const std::vector<int64_t>& awards() const { return awards_; }

 private:
  int64_t npcId_ = 0, choice_ = kFirstMapEvent;
  std::vector<int64_t> awards_;
  bool sent_ = false;
};

}  // namespace game
