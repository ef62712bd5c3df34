// The spirit stove window: four stove tabs sharing the stove page (stage,
// stars, attributes, power, the next level's cost and the upgrade) and the
// soul-refining tab (refining stage, its cost, the four bone slots), with
// the soul-bone tip that raises one bone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/shenlu/ShenluController.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class ShenluBaseView : public BaseBigView4 {
  CLIENT_CLASS(ShenluBaseView, BaseBigView4, "qvgame.shenlu.view.ShenluBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView4::deactive(); }
  void close() override;
  void onChangePage(int index, BaseView* page) override;
  std::optional<bool> showPageBtn(int index) override;
  // The first tab whose button carries a badge, 1 when none does.
  int firstBadgedTab();

 private:
  bool destroyed_ = false;
  int askedTab_ = 0;
};

// The shortfall of the stove page: nothing, a short essence or coins (the
// obtain tip opens), or a text that stops the press.
struct StoveShortfall {
  bool shortGoods = false;
  std::string text;
  bool empty() const { return !shortGoods && text.empty(); }
};

class ShenluView : public BaseView, public ShenluPageApi {
  CLIENT_CLASS(ShenluView, BaseView, "qvgame.shenlu.view.ShenluView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void onChangePage(int tab) override;
  void updataInfo(const StoveRecord& rec) override;
  void refresh();
  void onUpLevel();
  void onGuide();
  int tab() const { return tab_; }
  int64_t type() const { return tab_ >= 1 && tab_ <= 4 ? tab_ : 0; }
  const StoveShortfall& shortfall() const { return short_; }
  bool upgradeRequested() const { return requested_; }

 private:
  void drawMiddle();
  void drawAttributes();
  void drawCost();
  void runGuide();
  int tab_ = 1;
  int64_t level_ = 0, essence_ = 0, top_ = 0;
  bool guideTaken_ = false;  // the guide's activation was pressed in this window
  core::Value rows_;
  StoveShortfall short_;
  bool requested_ = false;
};

class shengwu_lh : public BaseView {
  CLIENT_CLASS(shengwu_lh, BaseView, "qvgame.shenlu.view.shengwu_lh")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void onUpLevel();
  void onBone(int64_t bone);
  const std::string& shortfall() const { return short_; }
  int64_t shownLook() const { return look_; }

 private:
  void drawStage();
  void drawCost();
  void drawAttributes();
  void drawPower();
  void drawBones();
  void drawBoneLevels();
  core::Value rows_;
  bool levelUp_ = false;
  int64_t shownStage_ = -1, look_ = 0;
  std::string short_;
};

class shengwu_lg_tip : public BaseView {
  CLIENT_CLASS(shengwu_lg_tip, BaseView, "qvgame.shenlu.view.shengwu_lg_tip")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateView(int64_t bone);
  void onUpLevel();
  int64_t bone() const { return bone_; }
  // The bone's own top level (the length of its own rows).
  int64_t topLevel() const;
  const std::string& shortfall() const { return short_; }

 private:
  void drawLevel();
  void drawAttributes();
  void drawCost();
  int64_t bone_ = 1, needItem_ = 0;
  std::string short_;
};

}  // namespace game
