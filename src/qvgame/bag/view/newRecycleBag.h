// The recycle tab of the bag window. It lists the bag pieces the recycle
// rules find not worth keeping and the player's recycle settings allow
// (honour medals even when the settings do not), 16 to a page; the pieces
// the settings allow start selected, a tap toggles a piece, and the award
// grid previews what the selection gives. The recycle button sends the
// selected pieces in requests of at most 200; the server's result comes back
// as item synchronisation and a successful result rebuilds the tab.
//
// The three job checks and their level lists are kept between openings in
// the client flags (4 + job: 1 ticked, 2 cleared; 7 + job: the level); they
// do not narrow the list.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class newRecycleBag : public BaseView {
  CLIENT_CLASS(newRecycleBag, BaseView, "qvgame.bag.view.newRecycleBag")

 public:
  static constexpr int kCols = 4;
  static constexpr int kPageCells = 16;
  static constexpr int kAwardPages = 2;
  static constexpr int kChunk = 200;
  static constexpr double kRefreshDelay = 0.3;
  static constexpr double kPreviewDelay = 0.1;

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/newRecycleBag.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;
  void onShow() override;

  // The recycle test of the rules, offered to the guide and the views.
  bool checkIsCanRecycle(const core::Value& record) const;
  // Listed pieces again, the selection back to what the settings allow, the
  // visible page redrawn and the preview recomputed.
  void updateTheRecycleShow();
  void closeBag();

  // A tap on listed cell k (from 1).
  void onCell(int64_t k);
  void onRecycle();
  void onHelp();
  void onSet();
  // The job check of job j (1 to 3) tapped: its tick flips.
  void onJobCheck(int j);
  // The level button of job j tapped: its level list opens or closes.
  void onLevelButton(int j);
  // Entry i (from 1) of the open level list chosen.
  void onLevelChosen(int i);
  void onOutside();

  // Recomputes the preview over the selection: pairs (reward id, count),
  // summed by reward id.
  void getRecycleAward();
  // The award of one selected piece, pair by reward of its recycling row;
  // nothing when the item type has no row.
  static std::optional<std::vector<std::pair<int64_t, int64_t>>> pieceAward(const core::Value& record);

  const std::vector<core::Value>& listed() const { return listed_; }
  bool isSelected(int64_t itemId) const { return selection_.count(itemId) != 0; }
  size_t selectedCount() const { return selection_.size(); }
  const std::vector<std::pair<int64_t, int64_t>>& award() const { return award_; }
  bool ticked(int j) const { return ticked_.at(j); }
  int64_t level(int j) const { return level_.at(j); }
  std::optional<int> openList() const { return openList_; }
  int pageCount() const;
  // The level text of a stored level.
  static std::string levelName(int64_t level);

 private:
  void recomputeListed();
  void selectAllowed();
  void redraw();
  void drawCell(qv::Widget* cell, int64_t k);
  void drawAward(qv::Widget* cell, int64_t k);
  void fillPage(bool award, qv::Widget* page, int index);
  void previewLater();
  void onUpdateItem();
  void buildLevelList();
  void drawJob(int j);

  std::vector<core::Value> listed_;
  std::map<int64_t, core::Value> selection_;
  std::vector<std::pair<int64_t, int64_t>> award_;
  std::map<int, bool> ticked_;
  std::map<int, int64_t> level_;
  std::optional<int> openList_;
  std::vector<size_t> levelEntries_;  // indexes of RecycleLevel offered by the level list
  bool built_ = false;
  core::TimerId refreshTimer_ = core::kNoTimer;
  core::TimerId previewTimer_ = core::kNoTimer;
};

}  // namespace game
