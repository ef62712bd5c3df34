// The god equipment window and its page: the weapon and clothes entries, the
// selected entry's worn piece and the piece its next tier makes, what the
// tier asks (level and legend fragments), and the level-up press with its
// checks, confirmations and a lock that the server's answer, its refusal or
// a timeout lifts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/managers/TimerManager.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/ShenZhuang/ShenZhuangController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class ShenZhuangBaseView : public BaseMidView {
  CLIENT_CLASS(ShenZhuangBaseView, BaseMidView, "qvgame.ShenZhuang.view.ShenZhuangBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseMidView::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

class ShenZhuangView : public BaseView, public ShenZhuangPage {
  CLIENT_CLASS(ShenZhuangView, BaseView, "qvgame.ShenZhuang.view.ShenZhuangView")

 public:
  // How long a request may wait for its answer before the button frees itself.
  static constexpr double kAnswerSeconds = 5;
  static constexpr int64_t kPanelGlow = 99926;
  static constexpr int64_t kSuccessEffect = 99934;
  // The role picture bobs this far, this fast, resting this long at each end.
  // The power panel stands this far below the middle panel's top.
  static constexpr float kFightDrop = 24;
  static constexpr float kBobDistance = 10, kBobSeconds = 0.3f, kBobRest = 0.05f;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ShenZhuangView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void refresh() override;
  void selectEntry(int64_t entry);
  void onLevelUp();
  int64_t selected() const { return selected_; }
  bool upgrading() const { return upgrading_; }
  bool autoBuy() const;
  bool glows() const { return glow_ && !glow_->isDestroyed(); }
  // The role picture of the selected entry's tier: ui/role/<pos>_<tier>.png for
  // the weapon, ui/role/<pos>_<tier>_<sex>.png for the clothes.
  std::string rolePicture() const;
  // Upgrades whose answer played the success effect.
  int successes() const { return successes_; }

 private:
  // An item update redraws with the power rolling up to its new value; an
  // opening or a selection sets it at once.
  void draw(bool rise);
  void drawEntries();
  void drawDetail(bool rise);
  void drawRole();
  void send();
  void unlock();
  int64_t selected_ = 1;
  bool upgrading_ = false;
  bool isAct_ = false;  // an upgrade was sent and its success effect is due
  int successes_ = 0;
  std::string rolePicture_;
  core::TimerId answerTimer_ = 0;
  core::EffectShows::EffectPtr glow_;  // the middle panel's glow
};

// The hot-blood page: ten slots, the selected slot's piece with its
// attributes, its own skill and the two hot-blood set skills, and the
// upgrade panel (the worn piece, the piece it consumes, the piece it makes).
// The upgrade asks as the god page does, and is locked until answered.
class RXShenZhuangView : public BaseView, public ShenZhuangPage {
  CLIENT_CLASS(RXShenZhuangView, BaseView, "qvgame.ShenZhuang.view.RXShenZhuangView")

 public:
  static constexpr double kAnswerSeconds = 5;
  static constexpr int64_t kSuccessEffect = 99934;
  // The set boxes: the two-piece set's figure (body and weapon models by sex)
  // with its glow in front, the ten-piece set's ring of small sparks.
  static constexpr int64_t kSetBodyModel = 1020590, kSetWeaponModel = 1010590;
  static constexpr int64_t kSetFrontEffect = 400005, kSetSparkEffect = 400006;
  static constexpr int kSetSparks = 13;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/RXShenZhuangView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void refresh() override;
  void selectEntry(int64_t entry);
  void switchPanel();
  void onLevelUp();
  int64_t selected() const { return selected_; }
  int panel() const { return panel_; }
  bool upgrading() const { return upgrading_; }
  int successes() const { return successes_; }
  // The body and weapon models the two-piece set box stands.
  std::pair<int64_t, int64_t> setFigure() const { return {setBody_, setWeapon_}; }

 private:
  void drawEntries();
  void drawAttributes();
  void drawUpgrade();
  void drawWays();
  void drawSetBoxes();
  void send(int64_t consumedId);
  void unlock();
  int64_t selected_ = 1;
  int panel_ = 1;
  bool upgrading_ = false;
  int64_t sentFrom_ = 0;  // the worn hot-blood type when the upgrade was sent
  int successes_ = 0;
  core::TimerId answerTimer_ = 0;
  int64_t setBody_ = 0, setWeapon_ = 0;
};

// The god equipment's suits: the ten-piece god set and the two hot-blood set skills.
class TipShenZhuangSuitView : public BaseView {
  CLIENT_CLASS(TipShenZhuangSuitView, BaseView, "qvgame.ShenZhuang.view.TipShenZhuangSuitView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/TipShenZhuangSuitView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

}  // namespace game
