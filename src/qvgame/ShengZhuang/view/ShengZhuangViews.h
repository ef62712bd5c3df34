// The holy equipment window and its pages: divine power (one tab per type,
// activation, attributes, stars, the level-up), the god souls (set tabs,
// slots locked by divine power, the raise of a worn piece) and the Azure
// Dragon showcase (the eight level-15 pieces, the suit and the armour page).
#pragma once

#include <cstdint>
#include <string>

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class ShengZhuangBaseView : public BaseBigView {
  CLIENT_CLASS(ShengZhuangBaseView, BaseBigView, "qvgame.ShengZhuang.view.ShengZhuangBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // A one- or two-digit page: n < 10 is the tab alone; 10 and above the tab
  // floor(n / 10) and, on a page that offers it, its entry n mod 10.
  bool selectPage(int n) override;
};

class ShenLiView : public BaseView {
  CLIENT_CLASS(ShenLiView, BaseView, "qvgame.ShengZhuang.view.ShenLiView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ShenLiView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void selectPage(int type);
  void onTab(int type);
  void onUp();
  void onActivate();
  void onAdd();
  int currentType() const { return curType_; }
  // How often a rise lit the last star with the level-up burst.
  int starBursts() const { return starBursts_; }
  static constexpr int64_t kStarBurst = 79995;

 private:
  void updateTypeView();
  void drawTabRed();
  void drawAttributes(int64_t level);
  void drawStars(int64_t level);
  void drawButtonAndMaterial(int64_t level);
  int curType_ = 1;
  int64_t material_ = 0;
  int64_t lastStar_ = -1;
  int lastType_ = -1;
  int starBursts_ = 0;
};

class SZShenHunView : public BaseView {
  CLIENT_CLASS(SZShenHunView, BaseView, "qvgame.ShengZhuang.view.SZShenHunView")

 public:
  static constexpr int kSlots = 8;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/SZShenHunView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void onTab(int set);
  void onSlot(int slot);
  void onUp();
  int currentSet() const { return set_; }
  int selectedSlot() const { return slot_; }

 private:
  void drawSet();
  void drawSlots();
  void drawRight();
  void drawTabRed();
  int set_ = 1;
  int slot_ = 0;
};

class SZNewShengJiaView : public BaseView {
  CLIENT_CLASS(SZNewShengJiaView, BaseView, "qvgame.ShengZhuang.view.SZNewShengJiaView")

 public:
  static constexpr int kSlots = 8;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/SZNewShengJiaView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  // The figure: the entrance model, then the holy look once it has played.
  void restartFigure();
  void showLook();
  bool lookShown() const;

 private:
  core::TimerId figureTimer_ = core::kNoTimer;
};

// The holy armour's skill shown: a copy of the player's figure casts the
// Azure Dragon's light beside the summoned dragon. The figures live in the
// showcase's own widget, never among the world's actors.
class SZShengJiaSkillShow : public BaseView {
  CLIENT_CLASS(SZShengJiaSkillShow, BaseView, "qvgame.ShengZhuang.view.SZShengJiaSkillShow")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/SZShengJiaSkillShow.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // Presents the cast again: the caster's effect, then the target's at the point it aims at.
  void cast();
  int casts() const { return casts_; }
  // The summon's look drawn beside the caster (0 without a summon row).
  int64_t summonLook() const { return summonLook_; }

 private:
  int casts_ = 0;
  int64_t summonLook_ = 0;
};

}  // namespace game
