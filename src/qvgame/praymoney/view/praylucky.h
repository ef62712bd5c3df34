// The prayer window: the coin altar on the left, the ingot altar on the
// right, each with its price, yield, today's gain and count, one and ten
// prayers, and the countdown to its critical prayer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/praymoney/praymoneyController.h"

namespace game {

// The price text of a prayer as the window shows it.
std::string prayPriceText(const PrayPrice& p);
// Prayers still to go before the critical one, for a count done today
// (0: the next prayer is the critical one).
inline int64_t prayToCritical(int64_t done) { return praymoneyConst::PrayBaoJTimes - done % praymoneyConst::PrayBaoJTimes - 1; }

class praylucky : public BaseView, public PrayWindowApi {
  CLIENT_CLASS(praylucky, BaseView, "qvgame.praymoney.view.praylucky")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/praylucky.ui"); }
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  void pray(int64_t kind, bool ten);
  void playBjEffect() override;
  int64_t pendingCriticals() const { return showBJNum_; }
  int64_t keptPrice(int64_t kind) const {
    return kind == praymoneyConst::PrayGoldId ? prayBindGoldNeedGold_ : prayMoneyNeedGold_;
  }
  bool criticalPlaying() const { return bjPlaying_; }
  // The altar's last prayer effect has finished.
  bool prayEffectDone(int64_t kind) const { return kind == praymoneyConst::PrayGoldId ? goldEffectDone_ : coinEffectDone_; }

 private:
  void drawAltar(int64_t kind);
  void drawCritical();
  void onRecord(const core::Value& rec);
  void nextEffect();
  void prayEffect(int64_t kind);
  int64_t goldCount_ = 0, coinCount_ = 0;
  // The price of the next single prayer at each altar (0 until a row was read).
  int64_t prayBindGoldNeedGold_ = 0, prayMoneyNeedGold_ = 0;
  int64_t showBJNum_ = 0;
  bool bjPlaying_ = false;
  bool goldEffectDone_ = true, coinEffectDone_ = true;
  // Effects ending after the window has gone find it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
