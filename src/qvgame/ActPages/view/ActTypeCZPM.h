// The recharge ranking: the first place in its own panel, the later places in
// a list, each with its name (or "虚位以待"), its rewards and condition; the
// player's recharge and place; a way to the recharge window; and the player's
// own figure wearing the weapon and clothes of the first prize.
#pragma once

#include <string>

#include "core/base/Value.h"
#include "qvgame/rank/model/RankModel.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeCZPM : public BaseActView2 {
  CLIENT_CLASS(ActTypeCZPM, BaseActView2, "qvgame.ActPages.view.ActTypeCZPM")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZPM.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseActView2::active(args); }
  void deactive() override { BaseActView2::deactive(); }
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  int64_t rankType() const { return rankType_; }

  // The name shown at a place: its entry's (escaped), "虚位以待" without one; place 4 shows none.
  static std::string nameAt(const RankList* list, int64_t place);
  // The player's place in the list (0: not in it).
  static int64_t orderOf(const RankList* list, int64_t playerId);
  // Cents as yuan: whole yuan without decimals, else two of them.
  static std::string yuanText(int64_t cents);

 protected:
  void drawEntry(qv::Widget* w, int64_t place);
  void drawList();
  // The figure of the page: the player's own, wearing the first prize.
  virtual void drawFigure();
  // The recharge the page shows as the player's, in cents.
  virtual int64_t ownRechargeCents() const;
  // After the leaderboard of the page's rank type arrived and was drawn.
  virtual void onBoardArrived() {}
  const RankList* board() const;
  int64_t rankType_ = 0;
  float wingBaseY_ = 0, weaponBaseX_ = 0, weaponBaseY_ = 0;
};

// The same ranking whose figure is the first-place player's, asked of the
// server (a silhouette until it arrives), and whose recharge is the record's.
class ActTypeCZPMT : public ActTypeCZPM {
  CLIENT_CLASS(ActTypeCZPMT, ActTypeCZPM, "qvgame.ActPages.view.ActTypeCZPMT")

 public:
  static constexpr int64_t kSilhouette = 2010001;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZPM.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { ActTypeCZPM::active(args); }
  void deactive() override { ActTypeCZPM::deactive(); }
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  // Draws the first place's worn weapon and body, once the engine has them.
  void updateEquipView() override;
  int64_t askedId() const { return asked_; }
  // Asks the server for the record of the first place `roleId` (the figure's source) unless asked already.
  void askFirstPlace(int64_t roleId);

  // The sex of a look (its last digit; a look of none counts as 1).
  static int64_t sexOf(int64_t look) { return (look > 0 ? look : 1) % 10; }
  // The wing picture id of a wing level and a wing appearance (0: none).
  static int64_t wingShown(int64_t winglevel, int64_t wingSkin);
  // The weapon id: the item's animation plus the sex; an appearance above 0 stands as it is.
  static int64_t weaponId(int64_t animation, int64_t sex, int64_t skin);
  // The body id: the item's animation (plus the sex when the item suits both), the bare
  // body of the sex without an item; an appearance above 0 plus the sex.
  static int64_t bodyId(bool worn, int64_t animation, int64_t genderRequire, int64_t sex, int64_t skin);

 protected:
  void drawFigure() override {}
  int64_t ownRechargeCents() const override { return recharge_; }
  void onBoardArrived() override;

 private:
  void drawWing();
  int64_t recharge_ = 0, asked_ = 0;
  core::Value first_;
};

}  // namespace game
