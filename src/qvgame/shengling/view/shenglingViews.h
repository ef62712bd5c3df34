// The holy-spirit window (the six spirits with their holders, levels and
// skills) and the claim pop-up shown at a spirit's NPC (the spirit's skill,
// the player the holy-spirit war ranking gives it to, and the claim).
#pragma once

#include <cstdint>
#include <optional>

#include "core/uiutil/EffectShows.h"
#include "qvgame/shengling/shenglingController.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class shenglingview : public BaseBigView2 {
  CLIENT_CLASS(shenglingview, BaseBigView2, "qvgame.shengling.view.shenglingview")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  void select(int64_t n);
  void drawSpirit();
  int64_t selected() const { return selected_; }
  // The spirit whose effect plays now (0: none).
  int64_t effectShown() const { return effectSpirit_; }

 private:
  int64_t selected_ = 1, effectSpirit_ = 0;
  core::EffectShows::EffectShow effect_{nullptr, nullptr};
};

class shenglingGet : public BaseEnterView {
  CLIENT_CLASS(shenglingGet, BaseEnterView, "qvgame.shengling.view.shenglingGet")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void update(int64_t npcId) override;
  void onClaim();
  std::optional<int64_t> spirit() const { return spirit_; }

 private:
  std::optional<int64_t> spirit_;
  core::EffectShows::EffectShow effect_{nullptr, nullptr};
};

}  // namespace game
