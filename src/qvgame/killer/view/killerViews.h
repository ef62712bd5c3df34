// The kill-god window and its pages: the level page (stage and stars, the
// level's attributes and fight power, the energy bar, the worn signets, the
// level-up, and the entries of the energy exchange and the signet talent),
// the signet page (the six slots' signets and the upgrade of the chosen one)
// and the divine-rune page (the six slots of a rune type with inlay and
// level-up, the replacement of a premium attribute, the decompose of the runes
// the player leaves chosen, and the compose of a menu entry).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "platform/engine/Node.h"
#include "core/uiutil/WidgetKit.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/killer/killerRules.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class killerBaseView : public BaseBigView {
  CLIENT_CLASS(killerBaseView, BaseBigView, "qvgame.killer.view.killerBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
  void onChangePage(int, BaseView*) override {}
  static constexpr int kRuneTab = 5;
};

class killerGod : public BaseView, public KillerPageApi {
  CLIENT_CLASS(killerGod, BaseView, "qvgame.killer.view.killerGod")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  // The stars and stage, the attributes and fight power, the requirement and the energy bar.
  void updateView() override;
  void drawEnergy();
  // The six worn signets; an empty slot shows its own numbered placeholder.
  void drawSignets();
  void onUp(const qv::EventArgs&);
  int shownStars() const { return shownStars_; }
  bool energyFullShown() const { return fullEffect_ && fullEffect_->isVisible(); }

 private:
  int shownStars_ = 0;
  engine::Node* fullEffect_ = nullptr;  // the energy-full effect, made the first time the bar fills
};

// The signet page: an accordion of the six slots, each listing its signets
// from level 2 up to one above the worn one, and the upgrade panel of the
// chosen slot's worn signet to the next level.
class killerSignet : public BaseView, public KillerPageApi {
  CLIENT_CLASS(killerSignet, BaseView, "qvgame.killer.view.killerSignet")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  // The record or a count changed: the panel and the slots' marks are drawn again.
  void updateView() override;
  void buildMenu();
  void onFirst(int entry, bool expanded);
  void clickLevel(int secondId);
  void drawUpgrade();
  void checkBadges();
  void onUp();
  int64_t selected() const { return firstIndex_; }
  int selectedLevel() const { return secondIdx_; }
  const std::string& blockingTip() const { return tipsTxt_; }
  int64_t target() const { return target_; }
  int rebuilds() const { return rebuilds_; }

 private:
  // A signet changed: the menu is built again half a second after the last change.
  void scheduleRebuild();
  int64_t wornLevel(int64_t slot) const;
  int firstIndex_ = 1;
  int secondIdx_ = 101;
  std::string tipsTxt_;
  int64_t target_ = 0;
  int rebuilds_ = 0;
  core::TimerId rebuild_ = core::kNoTimer;
  core::WidgetKit::ListMenuOps ops_;
};

class killerShenWenBaseView : public BaseView, public KillerPageApi {
  CLIENT_CLASS(killerShenWenBaseView, BaseView, "qvgame.killer.view.killerShenWenBaseView")

 public:
  static constexpr int kFjCells = 8, kReplaceRows = 6, kReplaceCells = 5, kComposeMaterials = 3;
  static constexpr int64_t kComposeBadge = 1922;  // the formula entries' badges, from the first
  static constexpr int64_t kInlayBadge = 1940, kComposeTabBadge = 1921, kDecomposeTabBadge = 1930;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {
    picks_.clear();
    fjPage_ = 1;
  }
  void updateView() override;
  void addAllGlobalEventHandler() override;
  // The pages of the rune tab, in tab order.
  static constexpr int kInlayPage = 1, kReplacePage = 2, kDecomposePage = 3, kComposePage = 4;
  // A page chosen from outside (a jump link's page number).
  void doExt(int page);
  void showPanel(int panel);
  // The rune type whose six slots the page shows.
  void showType(int64_t type);
  // The arrows' step to the previous (-1) or next (1) rune type.
  void stepType(int64_t step);
  int panel() const { return panel_; }
  int64_t runeType() const { return page_; }
  const killerRules::RunePicks& picks() const { return picks_; }
  void onSlot(int64_t part);
  void onLevelUp(const qv::EventArgs&);
  // The selected slot's change list.
  void onChange(const qv::EventArgs&);
  void onCompose(const qv::EventArgs&);
  // The compose page: a formula of the menu (the count back to 1), the count's
  // + and -, the lucky charm's check box and a tap on the charm's text.
  void onComposeMenu(int64_t index);
  void onComposeAdd(const qv::EventArgs&);
  void onComposeSub(const qv::EventArgs&);
  void onCheckBox(bool ticked);
  void onCharmText();
  int64_t composeIndex() const { return firstIndex_; }
  int64_t composeNum() const { return initNum_; }
  int64_t composeBound() const { return combineNum_; }
  bool charmsUsed() const { return useXyf_; }
  void onFjCell(int cell);
  // The decompose page shows its runes kFjCells at a time; every rune it would
  // destroy is on one of its pages.
  void onFjPage(int delta);
  int fjPage() const { return fjPage_; }
  int fjPages() const;
  // The decompose limits: each opens its drop-down of choices; a choice
  // keeps a new limit and chooses every rune offered afresh.
  void onFilter(const qv::EventArgs&);
  void onStarFilter(const qv::EventArgs&);
  void openFilter(bool stars);
  void chooseFilter(bool stars, int index);
  void onDecompose(const qv::EventArgs&);
  // The replacement's lists: 1 the worn runes with premium attributes, 2 the
  // stored runes of the main rune's type; a cell chooses its rune.
  void onReplaceList(int list);
  void onReplaceCell(int cell);
  int replaceList() const { return rpList_; }
  core::Value chosenMain() const;
  core::Value chosenSecondary() const;
  void onReplaceAttr(bool secondary, int row);
  void onReplace(const qv::EventArgs&);
  int64_t secondaryId() const { return secondaryId_; }

 private:
  void drawInlay();
  void drawCompose();
  // Filling lists the decomposable runes afresh with every one chosen; a
  // redraw after a tap keeps the player's choice.
  void drawDecompose(bool fill = true);
  void drawReplace();
  void drawAttrPanel(bool secondary, const core::Value& rune, const std::vector<RuneAttr>& attrs, const std::vector<RuneAttr>& mine);
  // The worn runes that carry premium attributes, by slot.
  std::vector<core::Value> mains() const;
  // The stored runes that may give an attribute to the main rune: its rune
  // type, best quality, most premium attributes and highest star first.
  std::vector<core::Value> secondaries() const;
  // The secondary's attribute may take the place of the chosen main attribute.
  bool secondaryAllowed(const std::vector<RuneAttr>& mine, const RuneAttr& a) const;
  // Where to get rune essence and coins.
  static constexpr int64_t kEssenceWay = 104, kCoinsWay = 1;
  static constexpr int64_t kRuneWays = 136;  // the jump list of where runes come from
  static constexpr int64_t kEssenceItem = 104;  // rune essence as the currency the decompose gains
  int panel_ = 0;  // the page shown, from kInlayPage to kComposePage
  static constexpr int kBaseRows = 4, kPremiumRows = 6;  // the attribute rows of the inlay page
  int64_t page_ = 1;   // rune type 1 to 3
  int64_t part_ = -1;  // selected part 1 to 6; 0 none can be, -1 to be chosen when the rune type is drawn
  int upState_ = 0;    // the selected rune's level-up: 0 can, 1 essence short, 2 coins short, 3 highest level
  killerRules::RunePicks picks_;
  int fjPage_ = 1;
  // The compose page: the formula, the count, its upper bound and the lucky charm.
  int64_t firstIndex_ = 1, initNum_ = 1, combineNum_ = 0;
  bool useXyf_ = false;
  // The replacement's choice: the list shown, the runes by id, the attributes by their ordinals.
  int rpList_ = 1;
  int64_t mainId_ = 0, secondaryId_ = 0, mainOrdinal_ = 0, secOrdinal_ = 0;
};

// The rune change list of a slot: the worn rune first, marked current, then
// every stored rune of the slot, best first, each with its wear button.
class ShenWenChange : public BaseView {
  CLIENT_CLASS(ShenWenChange, BaseView, "qvgame.killer.view.ShenWenChange")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateViewInfo(const core::Value& worn);
  void onWear(int64_t itemId);
  const std::vector<core::Value>& shown() const { return shown_; }

 private:
  int64_t slot_ = 0;
  std::vector<core::Value> shown_;
};

// The new-rune offer: a rune just come into the store that beats the one
// worn in its open slot (or fills an empty one), with its put-on button.
class ShenWenGetNew : public BaseView, public RuneOfferApi {
  CLIENT_CLASS(ShenWenGetNew, BaseView, "qvgame.killer.view.ShenWenGetNew")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateViewInfo(const core::Value& record) override;
  void onWear(const qv::EventArgs&);
  int64_t offered() const { return itemId_; }
  int64_t offeredType() const { return itemType_; }
  // Each premium line past the first makes the pop-up one line taller.
  void growPremium(int lines);

 private:
  static constexpr float kLineHeight = 24.f;
  static constexpr const char* kAbovePremium[] = {"gn_title", "gn_name", "gn_fight", "gn_quality", "gn_base", "gn_premium_cap",
                                                  "closeBtn", "itemBG"};
  int64_t itemId_ = 0, itemType_ = 0, slot_ = 0;
  std::map<std::string, std::pair<float, float>> baseLayout_;  // widget ("" the pop-up) -> y and height at one line
};

}  // namespace game
