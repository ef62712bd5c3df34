// The martial-soul screens: the outer window (soul level, souls, artifacts),
// the inner soul window (wear attack and defence souls, recycling,
// incubation, stars), their pages, the soul tip and the soul stone notice.
// Pages send requests and redraw only from the server's answers (item
// updates, player attributes, the controller's events).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/WuHun/WuHunController.h"
#include "qvgame/WuHun/WuHunRules.h"
#include "qvgame/boss/view/bossBasePage.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class WuHunBaseView : public BaseBigView {
  CLIENT_CLASS(WuHunBaseView, BaseBigView, "qvgame.WuHun.view.WuHunBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
  void onChangePage(int, BaseView*) override {}
};

class WuHunBasePageView : public bossBasePage {
  CLIENT_CLASS(WuHunBasePageView, bossBasePage, "qvgame.WuHun.view.WuHunBasePageView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { bossBasePage::deactive(); }

 private:
  bool tabsLowered_ = false;
};

// A page of the inner window: told the tab's number on every switch and re-show.
class WuHunTabPage : public BaseView, public TabPageContract {
 public:
  void changPageIndex(const PageRow& row) override { changPageIndex(row.conf); }
  virtual void changPageIndex(int index) = 0;
};

// The soul level: stage and stars, attributes now and next, the power gathered.
class WuHunLevelPage : public BaseView {
  CLIENT_CLASS(WuHunLevelPage, BaseView, "qvgame.WuHun.view.WuHunLevelPage")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void draw();
  void onUp(const qv::EventArgs&);
  int successes() const { return successes_; }

 private:
  int64_t asked_ = -1;  // the level a raise was asked from
  int successes_ = 0;
  int64_t starsDrawn_ = -1;  // the star count the row shows, -1 before the first drawing
  int64_t lookLevel_ = -1, lookEffect_ = 0;  // the level whose look plays, and its effect
  core::EffectShows::EffectPtr look_;

 public:
  int64_t lookEffect() const { return look_ && !look_->isDestroyed() ? lookEffect_ : 0; }
};

// The worn souls of one kind in their twelve slots.
class WuHunWearPage : public WuHunTabPage {
  CLIENT_CLASS(WuHunWearPage, BaseView, "qvgame.WuHun.view.WuHunWearPage")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void changPageIndex(int index) override;
  int64_t kind() const { return kind_; }
  void drawSlots();
  void onSlot(int64_t slot);
  // The quality effect a slot plays, 0 for none.
  int64_t qualityEffect(int64_t slot) const;

 private:
  void drawQualityEffect(int64_t slot, int64_t itemType);
  int64_t kind_ = 0;
  int64_t bagBest_ = 0;
  std::map<int64_t, std::pair<int64_t, core::EffectShows::EffectShow>> qualityEffects_;
};

// Recycling: the bag's spare souls under a quality filter, picked by id.
class WuHunRecyclePage : public WuHunTabPage {
  CLIENT_CLASS(WuHunRecyclePage, BaseView, "qvgame.WuHun.view.WuHunRecyclePage")

 public:
  static constexpr int kTiles = 16;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void changPageIndex(int) override { rebuild(false); }
  void setFilter(size_t index);
  // Opens or closes the drop-down of filters.
  void showFilters(bool open);
  // Takes the candidates again; `fresh` applies the default choice to all.
  void rebuild(bool fresh);
  void toggle(int tile);
  void onRecycle(const qv::EventArgs&);
  const WuHunRules::RecyclePicks& picks() const { return picks_; }
  const std::vector<core::Value>& candidates() const { return candidates_; }
  int confirmHandle() const { return confirm_; }

 private:
  void draw();
  size_t filter_ = 1;
  int page_ = 0;
  int confirm_ = 0;
  std::vector<core::Value> candidates_;
  WuHunRules::RecyclePicks picks_;
};

// Incubation slots with their times, counted on the server's clock.
class WuHunIncubationPage : public WuHunTabPage {
  CLIENT_CLASS(WuHunIncubationPage, BaseView, "qvgame.WuHun.view.WuHunIncubationPage")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void changPageIndex(int) override { drawSlots(); }
  void onUpdate(double dt) override;
  void drawSlots();
  void tickTimes();
  void onSlot(int64_t slot);

 private:
  double acc_ = 0;
};

// Stars of the worn souls of high quality.
class WuHunStarPage : public WuHunTabPage {
  CLIENT_CLASS(WuHunStarPage, BaseView, "qvgame.WuHun.view.WuHunStarPage")

 public:
  static constexpr int kEntries = 8;
  // The help text and the material's get-way row.
  static constexpr int64_t kHelpText = 238, kGetWay = 133;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void changPageIndex(int) override { rebuild(); }
  void rebuild();
  void select(size_t index);
  void onUp(const qv::EventArgs&);
  // The list runs on over pages of kEntries cells.
  void turnPage(int by);
  int page() const { return page_; }
  int pages() const;
  size_t selected() const { return selected_; }
  int successes() const { return successes_; }
  const std::vector<core::Value>& list() const { return list_; }

 private:
  void drawCells();
  int page_ = 1;
  int64_t askedId_ = 0, askedStar_ = 0;  // the soul a star was asked for
  int successes_ = 0;
  std::vector<core::Value> list_;
  size_t selected_ = 1;
  std::string refusal_;
};

// The five artifacts: activate, advance and show one.
class WuHunArtifactPage : public BaseView {
  CLIENT_CLASS(WuHunArtifactPage, BaseView, "qvgame.WuHun.view.WuHunArtifactPage")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void select(int64_t type);
  void draw();
  void onAdvance(const qv::EventArgs&);
  void onWear(const qv::EventArgs&);
  int64_t selected() const { return type_; }
  int successes() const { return successes_; }
  // The artifact type whose model plays, 0 for none.
  int64_t modelShown() const { return model_ && !model_->isDestroyed() ? modelType_ : 0; }

 private:
  int successes_ = 0;
  int64_t type_ = 1;
  std::string materialRefusal_, stageRefusal_;
  // The selected artifact's model in the show area, and the type it shows.
  core::EffectShows::EffectPtr model_;
  int64_t modelType_ = 0;
};

// One soul: its attribute sections and the action that fits where it lies.
class WuHunEquipTip : public BaseView, public SoulTipApi {
  CLIENT_CLASS(WuHunEquipTip, BaseView, "qvgame.WuHun.view.WuHunEquipTip")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void updateView(const core::Value& record, int64_t starLv) override;
  void onLeft(const qv::EventArgs&);
  void onRight(const qv::EventArgs&);
  // A tap on a source line (its element value).
  void followSource(const std::string& value);
  const std::vector<std::string>& sources() const { return sources_; }
  static constexpr const char* kSourceValue = "source";

 private:
  core::Value record_;
  std::vector<std::string> sources_;  // the jump links of the source lines, in order
};

// The summed attributes of a set of souls (a player's worn souls).
class WuHunEquipAttrTip : public BaseView, public SoulAttrTipApi {
  CLIENT_CLASS(WuHunEquipAttrTip, BaseView, "qvgame.WuHun.view.WuHunEquipAttrTip")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateView(const std::vector<int64_t>& attributeIds) override;
};

// The bag souls that could take a worn soul's place; the chosen one is worn in its slot.
class WuHunChangeView : public BaseView, public SoulReplaceApi {
  CLIENT_CLASS(WuHunChangeView, BaseView, "qvgame.WuHun.view.WuHunChangeView")

 public:
  // Row 1 is the worn soul; rows 2 to kRows page through the better bag souls.
  static constexpr size_t kRows = 5;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void updateViewInfo(const core::Value& worn) override;
  void onWear(size_t row);
  void turnPage(int by);
  int page() const { return page_; }
  int pages() const;
  const std::vector<core::Value>& entries() const { return entries_; }

 private:
  void drawPage();
  core::Value worn_;
  std::vector<core::Value> entries_;
  int page_ = 1;
};

// The soul stone notice: confirming, or any close, sends the stone flying first.
class WuHunStoneView : public BaseView {
  CLIENT_CLASS(WuHunStoneView, BaseView, "qvgame.WuHun.view.WuHunStoneView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  bool flying() const { return flying_; }

 private:
  bool flying_ = false;
};

}  // namespace game
