// The ingot phantom's window and phantom page, and its three pop-ups: a new
// phantom, a lucky drop, and a piggy bank to put into a free slot.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "core/base/Value.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class YuanBaoBaseView : public BaseBigView {
  CLIENT_CLASS(YuanBaoBaseView, BaseBigView, "qvgame.YuanBaoHuanLing.view.YuanBaoBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
  void onChangePage(int, BaseView*) override {}
};

// The seven phantoms, the selected one's gate, allowance and look, the
// activation button, the player's ingot and lucky figures and piggy banks.
class YuanBaoHuanLingPage : public BaseView {
  CLIENT_CLASS(YuanBaoHuanLingPage, BaseView, "qvgame.YuanBaoHuanLing.view.YuanBaoHuanLingPage")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void select(int64_t n);
  void draw();
  void onAct(const qv::EventArgs&);
  void onPiggy(int64_t slot);
  int64_t selected() const { return selected_; }
  // The tile of phantom n while it is in view, else nullptr.
  qv::Widget* tile(int64_t n) const;
  // The look id playing in the middle, 0 for none.
  int64_t lookShown() const { return look_ && !look_->isDestroyed() ? lookShown_ : 0; }

 private:
  // The most phantom rows the list takes.
  static constexpr int64_t kMostPhantoms = 100;
  void onTileAdd(const qv::EventArgs& a);
  void onTileRemove(const qv::EventArgs& a);
  void drawTile(int64_t n, qv::Widget* tile);
  int64_t selected_ = 1;
  // The tiles that exist now, by phantom number.
  std::map<int64_t, qv::Widget*> tiles_;
  // The selected phantom's look playing in the middle, and its look id.
  core::EffectShows::EffectPtr look_;
  int64_t lookShown_ = 0;
  // The piggy-bank item each slot shows, 0 for an empty slot.
  std::array<int64_t, 3> piggies_{};
};

// The phantom skins: a strip of one tile per skin (tiles are made as they
// scroll into view), and the chosen skin's pictures, cost, attributes,
// skill, power and look, with its activate-or-raise and wear buttons.
class YuanBaoLegendPage : public BaseView {
  CLIENT_CLASS(YuanBaoLegendPage, BaseView, "qvgame.YuanBaoHuanLing.view.YuanBaoLegendPage")

 public:
  static constexpr int kAttrRows = 5;
  // Tiles in view at once: a choice past them scrolls the strip to show it last.
  static constexpr size_t kTilesInView = 5;
  static constexpr float kLeftArrowGreyUpTo = 94, kRightArrowGreyFrom = 98;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void select(size_t index);
  // Every tile in view and the chosen skin drawn again.
  void draw();
  void onRaise(const qv::EventArgs&);
  void onWear(const qv::EventArgs&);
  size_t selected() const { return selected_; }
  // The tiles that exist now, by list position from 1.
  const std::map<size_t, qv::Widget*>& tiles() const { return tiles_; }
  // How often the success effect played: once for each activation or rise asked.
  int successes() const { return successes_; }
  int64_t lookShown() const { return look_ && !look_->isDestroyed() ? lookShown_ : 0; }

 private:
  void onTileAdd(const qv::EventArgs& a);
  void onTileRemove(const qv::EventArgs& a);
  void drawTile(size_t index, qv::Widget* tile);
  void drawSelected();
  void drawWorn();
  void drawArrows();
  std::vector<int64_t> skins_;
  std::set<int64_t> materials_;  // what the skins' levels cost: a change of one redraws
  std::map<size_t, qv::Widget*> tiles_;
  size_t selected_ = 1;
  // The selected skin's look on the figure node, and its look id.
  core::EffectShows::EffectPtr look_;
  int64_t lookShown_ = 0;
  int successes_ = 0;
};

class HuanLingGetNew : public BaseView, public NewPhantomApi {
  CLIENT_CLASS(HuanLingGetNew, BaseView, "qvgame.YuanBaoHuanLing.view.HuanLingGetNew")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& args) override;
  void deactive() override;
  // The new phantom level.
  void updateViewInfo() override;
  // A newly gained phantom skin: its title and look, no allowance or lucky badges.
  void updateHuaHuaNew(int64_t skinId) override;
  // 1 the new-level variant, 2 the skin variant.
  int showType() const { return showType_; }
  // The look id playing, 0 for none.
  int64_t lookShown() const { return look_ && !look_->isDestroyed() ? lookShown_ : 0; }

 private:
  void showLook(int64_t look);
  int showType_ = 1;
  core::EffectShows::EffectPtr look_;
  int64_t lookShown_ = 0;
};

class LuckyCriticalTip : public BaseView, public LuckyNoticeApi {
  CLIENT_CLASS(LuckyCriticalTip, BaseView, "qvgame.YuanBaoHuanLing.view.LuckyCriticalTip")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void updateViewInfo(int64_t tier, int64_t itemType) override;
};

class PiggyBankGetNew : public BaseView, public PiggyOfferApi {
  CLIENT_CLASS(PiggyBankGetNew, BaseView, "qvgame.YuanBaoHuanLing.view.PiggyBankGetNew")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void updateViewInfo(const core::Value& record) override;
  void onPut(const qv::EventArgs&);

 private:
  core::Value record_;
};

}  // namespace game
