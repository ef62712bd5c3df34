// The star lodge window (the character window's lodge tab) and its pages:
// the lodge level-up, the star equipment upgrade and the decompose of
// surplus pieces; and the essence exchange pop-up.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/XingXiu/XingXiuController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class XingXiuBaseView : public BaseBigView3 {
  CLIENT_CLASS(XingXiuBaseView, BaseBigView3, "qvgame.XingXiu.view.XingXiuBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  // From outside: show page `index`.
  void doExt(int index) { selectPage(index); }
};

class XingXiu : public BaseView {
  CLIENT_CLASS(XingXiu, BaseView, "qvgame.XingXiu.view.XingXiu")

 public:
  static constexpr int kCells = 7;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/XingXiu.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void addAllGlobalEventHandler() override;
  void onLeft();
  void onRight();
  void onLevelUp();
  int currentType() const { return type_; }
  // Whether the bar's glow shows: while the essence pays for the next level.
  bool progressGlows() const;

 private:
  void refresh();
  void drawProgress();
  void drawCell(int i);
  int type_ = 1;
  // The bar's glow, made the first time the essence suffices and kept with the page.
  engine::Node* glow_ = nullptr;
};

class XingXiuUp : public BaseView {
  CLIENT_CLASS(XingXiuUp, BaseView, "qvgame.XingXiu.view.XingXiuUp")

 public:
  static constexpr int kGroups = 5;
  static constexpr int kRows = 7;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/XingXiuUp.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void addAllGlobalEventHandler() override;
  void chooseGroup(int group);
  void chooseRow(int row);
  void onCompose();
  int group() const { return group_; }
  // The chosen piece's item id (0 for none); the choice follows the piece, not its row.
  int64_t chosenId() const { return chosenId_; }
  const std::string& refusal() const { return refusal_; }

 private:
  void rebuild();
  void drawRows();
  void drawDetail();
  const XingXiuController::MenuEntry* chosen() const;
  std::vector<std::vector<XingXiuController::MenuEntry>> menu_;
  int group_ = 1;
  int64_t chosenId_ = 0;
  std::string refusal_;
  core::TimerId refresh_ = core::kNoTimer;
};

class XingXiuFJ : public BaseView {
  CLIENT_CLASS(XingXiuFJ, BaseView, "qvgame.XingXiu.view.XingXiuFJ")

 public:
  static constexpr int kCandidates = 12;
  static constexpr int kYields = 4;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/XingXiuFJ.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void addAllGlobalEventHandler() override;
  void toggle(int tile);
  void onDecompose();
  void onStage();
  void chooseStage(int index);
  // The pieces chosen now, by item id.
  std::vector<int64_t> selectedIds() const;
  const std::vector<core::Value>& candidates() const { return candidates_; }

 private:
  void rebuild();
  void drawLists();
  std::vector<core::Value> candidates_;
  // The pieces the player put back: kept by id across rebuilds.
  std::set<int64_t> deselected_;
  int64_t threshold_ = 0;
};

class XingXiuExchange : public BaseView {
  CLIENT_CLASS(XingXiuExchange, BaseView, "qvgame.XingXiu.view.XingXiuExchange")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/XingXiuExchange.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void refresh();
  void onExchange();
};

}  // namespace game
