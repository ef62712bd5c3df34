/*
 * Three pieces of state feed one another here: the listed pieces, the selection keyed by item id,
 * and the award summed over that selection. Cells are drawn from the first two and the award grid
 * from the third, so a change to the list or selection has to be followed by a redraw and a new
 * preview. Item updates and cell draws come in bursts, and each kind has a timer that gathers the
 * follow-up work. Job ticks and levels live in memory while the tab is open and are written to the
 * client flags on deactivation.
 */
#include "qvgame/bag/view/newRecycleBag.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/utils/Arith.h"
#include "core/utils/Common.h"
#include "platform/base/Log.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/model/BagModel.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.bag.view.newRecycleBag", newRecycleBag);
CLIENT_REGISTER_UI("newRecycleBag", {.filename = "qvgame.bag.view.newRecycleBag", .ctrl = "BagController"});

namespace {
using core::Value;
namespace FD = BagConst::ITEM_FIELD_DATA_TYPE;

constexpr const char* kCellPicture = "item_a3.png";
constexpr const char* kSelectPicture = "select_bag.png";
constexpr int64_t kLeastJobLevel = 150;

int64_t idOf(const Value& r) { return r.get("item_id").asInt(); }
int64_t typeOf(const Value& r) { return r.get("item_type").asInt(); }
qv::Widget* jobCheck(const BaseView& v, int j) { return v.widget("sel_btn_" + std::to_string(j)); }
}  // namespace

void newRecycleBag::active(const ViewArgs& args) {
  BaseView::active(args);
  // Settings, handlers and the first selection are set up once per view. Later activations skip
  // this block, so the player's ticks and selection survive them.
  if (!built_) {
    built_ = true;
    const BagController::RecycleCondition condition = BagController::getRecycleCondition();
    for (int j = 1; j <= 3; ++j) {
      ticked_[j] = condition.ticked.at(j);
      level_[j] = condition.level.at(j);
      qv::Widget* check = jobCheck(*this, j);
      if (!check) continue;
      bindEvent(check, "Clicked", [j](BaseView& v, const qv::EventArgs&) { static_cast<newRecycleBag&>(v).onJobCheck(j); });
      if (qv::Widget* label = check->getChild("job"))
        bindEvent(label, "Clicked", [j](BaseView& v, const qv::EventArgs&) { static_cast<newRecycleBag&>(v).onJobCheck(j); });
      if (qv::Widget* lv = check->getChild("selet_lv_btn"))
        bindEvent(lv, "Clicked", [j](BaseView& v, const qv::EventArgs&) { static_cast<newRecycleBag&>(v).onLevelButton(j); });
      drawJob(j);
    }
    // Both steps come before the grids get their page counts, because drawCell reads the list for
    // the piece and the selection for its mark.
    recomputeListed();
    selectAllowed();
    for (bool award : {false, true}) {
      auto* grid = dynamic_cast<qv::ListView*>(widget(award ? "r_gridview" : "l_gridview"));
      if (!grid) continue;
      bindEvent(grid, "ItemAdd", [award](BaseView& v, const qv::EventArgs& e) {
        if (e.item && e.index >= 0) static_cast<newRecycleBag&>(v).fillPage(award, e.item, e.index);
      });
    }
    if (auto* awards = widget("r_gridview")) awards->setTouchEnabled(false);
    if (auto* grid = dynamic_cast<qv::GridView*>(widget("l_gridview"))) grid->setPageCount(pageCount());
    if (auto* grid = dynamic_cast<qv::ListView*>(widget("r_gridview"))) grid->setItemCount(kAwardPages);
    bindEvent(widget("btn_huishou"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<newRecycleBag&>(v).onRecycle(); });
    bindEvent(widget("btn_help"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<newRecycleBag&>(v).onHelp(); });
    bindEvent(widget("btn_set"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<newRecycleBag&>(v).onSet(); });
    bindEvent(widget("event_layer"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<newRecycleBag&>(v).onOutside(); });
    if (auto* list = dynamic_cast<qv::ListView*>(widget("level_list"))) {
      bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
        auto& page = static_cast<newRecycleBag&>(v);
        // The index is checked against the current entries, which buildLevelList replaces each
        // time it runs.
        if (!e.item || e.index < 0 || static_cast<size_t>(e.index) >= page.levelEntries_.size()) return;
        // The line's position is turned into an index of the level table, and the handler gets
        // that index plus 1. With levelEntries_ holding 0 and 2, the second line shows name 2 and
        // passes 3, which onLevelChosen turns back into table index 2.
        const size_t entry = page.levelEntries_[static_cast<size_t>(e.index)];
        if (qv::Widget* lab = e.item->getChild("lab")) lab->setText(BagConst::RecycleLevelName[entry]);
        const int i = static_cast<int>(entry) + 1;
        page.bindEvent(e.item, "Clicked", [i](BaseView& w, const qv::EventArgs&) { static_cast<newRecycleBag&>(w).onLevelChosen(i); });
      });
    }
    addGlobalEventHandler(core::Event::UpdateItem, [this](const Value&) { onUpdateItem(); });
    addGlobalEventHandler(core::Event::RecycleEquipResult, [this](const Value& r) {
      if (r.get("flag").asInt() == 1) updateTheRecycleShow();
    });
  }
  // Runs on each activation, since the player's level decides which entries are offered and may
  // have risen since the last one.
  buildLevelList();
  if (qv::Widget* set = widget("btn_set")) set->setEnabled(!GameData::instance().isKuaFu());
}

void newRecycleBag::onShow() {
  BaseView::onShow();
  if (!built_) return;
  buildLevelList();
  if (qv::Widget* set = widget("btn_set")) set->setEnabled(!GameData::instance().isKuaFu());
}

void newRecycleBag::deactive() {
  MainPlayData& me = MainPlayData::instance();
  for (int j = 1; j <= 3; ++j) {
    // A job has no entry until active has loaded it. Skipping it keeps operator[] from creating a
    // cleared tick and a zero level and saving them over the stored flags.
    if (!ticked_.count(j)) continue;
    // Job 2, for example, is stored in flags 6 and 9. A level of zero or below is saved as
    // kLeastJobLevel.
    me.setClienModuleTag(4 + j, Value(int64_t{ticked_[j] ? 1 : 2}));
    me.setClienModuleTag(7 + j, Value(level_[j] > 0 ? level_[j] : kLeastJobLevel));
  }
  core::TimerManager::instance().removeTimer(refreshTimer_);
  core::TimerManager::instance().removeTimer(previewTimer_);
  // The ids must be reset as well as the timers removed: onUpdateItem starts no new refresh while
  // refreshTimer_ holds an id.
  refreshTimer_ = previewTimer_ = core::kNoTimer;
}

// Rounds up, so 100 grids would need (100 + 15) / 16 = 7 pages. The count follows the bag's fixed
// size and not the listed pieces, so it stays put when the list shrinks; cells past its end are
// drawn empty.
int newRecycleBag::pageCount() const {
  return static_cast<int>((BagConst::BAG_GRID_NUM + kPageCells - 1) / kPageCells);
}

// A level that is not in the table gets the first entry's name, because the index starts at 0. The
// text is empty only when the name table has no entry at the index found.
std::string newRecycleBag::levelName(int64_t level) {
  size_t index = 0;
  for (size_t i = 0; i < BagConst::RecycleLevel.size(); ++i)
    if (BagConst::RecycleLevel[i].first == level) index = i;
  return index < BagConst::RecycleLevelName.size() ? BagConst::RecycleLevelName[index] : "";
}

bool newRecycleBag::checkIsCanRecycle(const Value& record) const {
  BagController* bag = BagController::instance();
  return bag && bag->checkIsCanRecycle(record);
}

// Rebuilds the list only. The selection is left alone, so callers that want the default choice
// must call selectAllowed afterwards.
void newRecycleBag::recomputeListed() {
  listed_.clear();
  BagController* bag = BagController::instance();
  if (!bag) return;
  for (const Value& r : bag->getCanRecycleInfo())
    if (checkIsCanRecycle(r) || BagController::judge_is_medal_equip(typeOf(r))) listed_.push_back(r);
}

// Throws away the player's taps and selects what the rules allow. Medals that are listed in spite
// of the settings fail this test and start unselected.
void newRecycleBag::selectAllowed() {
  selection_.clear();
  for (const Value& r : listed_)
    if (checkIsCanRecycle(r)) selection_[idOf(r)] = r;
}

// The order matters: the selection is picked from the new list, the cells show the new selection,
// and the preview sums it.
void newRecycleBag::updateTheRecycleShow() {
  recomputeListed();
  selectAllowed();
  redraw();
  getRecycleAward();
}

void newRecycleBag::redraw() {
  if (auto* grid = dynamic_cast<qv::ListView*>(widget("l_gridview"))) grid->refreshItems();
}

void newRecycleBag::fillPage(bool award, qv::Widget* page, int index) {
  for (int p = 1; p <= kPageCells; ++p) {
    qv::Widget* cell = page->getChild("c" + std::to_string(p));
    if (!cell) continue;
    // Cell numbers run on across pages: cell 3 of page index 2 is 2 * 16 + 3 = 35.
    const int64_t k = static_cast<int64_t>(index) * kPageCells + p;
    if (award)
      drawAward(cell, k);
    else
      drawCell(cell, k);
  }
}

void newRecycleBag::drawCell(qv::Widget* cell, int64_t k) {
  qv::Widget* icon = cell->getChild("icon");
  qv::Widget* num = cell->getChild("num");
  qv::Widget* mark = cell->getChild("select");
  cell->setPicture(kCellPicture);
  if (k >= 1 && k <= static_cast<int64_t>(listed_.size())) {
    const Value& r = listed_[static_cast<size_t>(k - 1)];
    const int64_t pile = BagModel::pileOf(r);
    if (icon) icon->setPicture(core::UIUtil::getItemIcon(typeOf(r)));
    ItemTiles::drawMarks(icon, r);
    if (num) num->setText(pile > 1 ? std::to_string(pile) : "");
    if (mark) {
      mark->setPicture(kSelectPicture);
      mark->setVisible(isSelected(idOf(r)));
    }
    if (BagController* bag = BagController::instance()) bag->setItemState(typeOf(r), cell, r);
    cell->setTouchEnabled(true);
    // The handler keeps the position and not the record, so onCell looks the piece up in the list
    // as it stands at the time of the tap.
    bindEvent(cell, "Clicked", [k](BaseView& v, const qv::EventArgs&) { static_cast<newRecycleBag&>(v).onCell(k); });
  } else {
    // A cell that held a piece before may now lie past the end of the list, so everything the
    // other branch sets is cleared here, including the click handler with its old position.
    if (icon) icon->setPicture("");
    ItemTiles::drawMarks(icon, Value());
    if (num) num->setText("");
    if (mark) mark->setVisible(false);
    BagController::clearItemState(cell);
    unbindEvent(cell, "Clicked");
    cell->setTouchEnabled(false);
  }
  // A page draws up to 16 cells, and each asks for a preview. Going through the timer avoids
  // summing the whole selection for each cell.
  previewLater();
}

void newRecycleBag::drawAward(qv::Widget* cell, int64_t k) {
  qv::Widget* icon = cell->getChild("icon");
  qv::Widget* num = cell->getChild("num");
  cell->setPicture(kCellPicture);
  const bool has = k >= 1 && k <= static_cast<int64_t>(award_.size());
  const auto pair = has ? award_[static_cast<size_t>(k - 1)] : std::pair<int64_t, int64_t>{0, 0};
  if (icon) icon->setPicture(has ? core::UIUtil::getItemIcon(pair.first) : "");
  if (num) num->setText(has ? std::to_string(pair.second) : "");
}

void newRecycleBag::previewLater() {
  // The timer may fire after the view is gone. The weak pointer then fails to lock and nothing is
  // done.
  std::weak_ptr<BaseView> self = weak_from_this();
  // The pending id is handed in and replaced by the one returned, so the view tracks a single
  // preview timer however many cells are drawn.
  previewTimer_ = core::TimerManager::instance().delayUpdate(previewTimer_, kPreviewDelay, [self](double) {
    if (auto v = self.lock()) {
      auto& page = static_cast<newRecycleBag&>(*v);
      page.previewTimer_ = core::kNoTimer;
      page.getRecycleAward();
    }
  });
}

// Flips the piece in the selection and then updates only its mark, without redrawing the grid. The
// selection stores its own copy of the record, so it does not depend on the list staying
// unchanged.
void newRecycleBag::onCell(int64_t k) {
  if (k < 1 || k > static_cast<int64_t>(listed_.size())) return;
  const Value& r = listed_[static_cast<size_t>(k - 1)];
  const int64_t id = idOf(r);
  const bool now = !isSelected(id);
  if (now)
    selection_[id] = r;
  else
    selection_.erase(id);
  if (auto* grid = dynamic_cast<qv::ListView*>(widget("l_gridview"))) {
    // Reverses the numbering of fillPage: k = 35 gives page 34 / 16 = 2 and child 34 % 16 + 1 = 3.
    // A page that is not available is skipped, and drawCell sets its mark from the selection when
    // it is drawn.
    if (qv::Widget* page = grid->getVisitItem(static_cast<int>((k - 1) / kPageCells)))
      if (qv::Widget* cell = page->getChild("c" + std::to_string((k - 1) % kPageCells + 1)))
        if (qv::Widget* mark = cell->getChild("select")) mark->setVisible(now);
  }
  getRecycleAward();
}

// Scales each reward of the recycling row by the merged level, then adds the star material to the
// reward with the same id. The fraction is dropped only at the end.
std::optional<std::vector<std::pair<int64_t, int64_t>>> newRecycleBag::pieceAward(const Value& record) {
  const int64_t t = typeOf(record);
  const Value row = ConfigManager::getRecycleEquipData(Value(t));
  if (!row.isTable()) return std::nullopt;
  const Value exdata = record.get("exdata");
  const int64_t merged = exdata.get(FD::ITEM_FIELD_DATA_MERGED_LEVEL).asInt();
  // Each merged level adds half of the base amount: level 1 gives 1.5 times and level 2 gives 2
  // times.
  const double f = merged > 0 ? 1 + 0.5 * static_cast<double>(merged) : 1;
  const int64_t star = exdata.get(FD::ITEM_FIEDL_DATA_DEPUTY_LEVEL).asInt();
  std::pair<int64_t, int64_t> cost{0, 0};
  if (star > 0) cost = BagController::getUpStarCostMetarilNum(t, star);
  std::vector<std::pair<int64_t, int64_t>> out;
  const Value types = row.get("target_itemtype"), nums = row.get("target_num");
  for (size_t i = 1; i <= types.size(); ++i) {
    const int64_t id = types.get(static_cast<int64_t>(i)).asInt();
    double n = nums.get(static_cast<int64_t>(i)).asNumber() * f;
    // The cost pair holds the count first and the item id second. The count is added after the
    // scaling, so a base of 5 at merged level 1 with 4 star materials gives 7.5 + 4 = 11.5, stored
    // as 11.
    if (star > 0 && id == cost.second) n += static_cast<double>(cost.first);
    // A merged level or star cost past any table holds the count at the top
    // of the range rather than leaving it undefined.
    out.emplace_back(id, n >= 9.2e18 ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(std::floor(n)));
  }
  return out;
}

// Sums the awards in a map, so each reward id appears once and the grid is ordered by id. Two
// pieces that give 10 and 5 of the same reward show as one entry of 15.
void newRecycleBag::getRecycleAward() {
  std::map<int64_t, int64_t> sum;
  for (const auto& [id, r] : selection_) {
    const auto pairs = pieceAward(r);
    if (!pairs) {
      platform::log::write(platform::log::Level::Warn,
                           "EquipmentRecyclingData 表没有 " + std::to_string(typeOf(r)));
      // A type without a recycling row adds nothing to the preview, but the other selected pieces
      // still count.
      continue;
    }
    for (const auto& [reward, n] : *pairs) sum[reward] = core::plusTimes(sum[reward], n, 1);
  }
  award_.assign(sum.begin(), sum.end());
  if (auto* grid = dynamic_cast<qv::ListView*>(widget("r_gridview"))) grid->refreshItems();
}

// Walks the list and not the selection, so a piece must be both listed and selected to be sent,
// and ids go out in list order. With 450 pieces the requests hold 200, 200 and 50.
void newRecycleBag::onRecycle() {
  BagController* bag = BagController::instance();
  if (!bag) return;
  std::vector<std::vector<int64_t>> chunks(1);
  for (const Value& r : listed_) {
    if (isSelected(idOf(r))) chunks.back().push_back(idOf(r));
    if (chunks.back().size() == static_cast<size_t>(kChunk)) chunks.emplace_back();
  }
  for (const auto& chunk : chunks) bag->sendRecycle(chunk);
  // Cleared without waiting for the result, so a second tap does not send the same ids again.
  selection_.clear();
}

void newRecycleBag::onHelp() { TipController::instance().showTextTips(core::Common::lang(162)); }

void newRecycleBag::onSet() {
  // The button's enabled state is refreshed only when the view is activated or shown, so the
  // condition is tested again at the moment of the tap.
  if (GameData::instance().isKuaFu()) return;
  core::UI::instance().open("setRecycleView");
}

void newRecycleBag::closeBag() { core::UI::instance().close("bagBaseView"); }

void newRecycleBag::drawJob(int j) {
  qv::Widget* check = jobCheck(*this, j);
  if (!check) return;
  if (auto* box = dynamic_cast<qv::Checkbox*>(check)) box->setChecked(ticked_[j]);
  if (qv::Widget* lv = check->getChild("selet_lv")) lv->setText(levelName(level_[j]));
  if (qv::Widget* arrow = check->getChild("arrow")) arrow->setRotation(openList_ == j ? 180.f : 0.f);
}

// The new tick is kept in memory until deactive stores it. The selection is not rebuilt, so the
// player's own taps stay.
void newRecycleBag::onJobCheck(int j) {
  if (j < 1 || j > 3) return;
  ticked_[j] = !ticked_[j];
  drawJob(j);
  recomputeListed();
  redraw();
}

void newRecycleBag::buildLevelList() {
  levelEntries_.clear();
  const int64_t all = MainPlayData::instance().getAllLevel();
  // The index is bounded by both tables, because an entry needs a name as well as a level. An
  // entry is offered once its second value is at or below the player's total from getAllLevel.
  for (size_t i = 0; i < BagConst::RecycleLevelName.size() && i < BagConst::RecycleLevel.size(); ++i)
    if (BagConst::RecycleLevel[i].second <= all) levelEntries_.push_back(i);
  if (auto* list = dynamic_cast<qv::ListView*>(widget("level_list"))) {
    // levelEntries_ is complete before the count is set, since the ItemAdd handler reads it.
    list->setItemCount(0);
    list->setItemCount(static_cast<int>(levelEntries_.size()));
  }
  if (qv::Widget* view = widget("levelView")) view->setVisible(openList_.has_value());
}

void newRecycleBag::onLevelButton(int j) {
  if (j < 1 || j > 3) return;
  qv::Widget* view = widget("levelView");
  // A second tap on the same job closes the list, while a tap on another job moves the open list
  // to that job.
  if (openList_ == j) {
    openList_.reset();
    if (view) view->setVisible(false);
  } else {
    openList_ = j;
    if (view) {
      // The list hangs below the job's level button.
      qv::Widget* check = jobCheck(*this, j);
      qv::Widget* button = check ? check->getChild("selet_lv_btn") : nullptr;
      qv::Widget* anchor = button ? button : check;
      qv::Widget* parent = view->getParentWidget();
      if (anchor && parent) {
        // Both rectangles are in world coordinates, so subtracting the parent's corner gives a
        // position inside the parent. With the button's bottom edge at 300 there and a list 120
        // high, y becomes 300 - 60 = 240.
        const engine::Rect at = anchor->getWorldRect(), base = parent->getWorldRect();
        view->setPosition(at.getMidX() - base.getMinX(),
                          at.getMinY() - base.getMinY() - view->getContentSize().height / 2);
      }
      view->setVisible(true);
    }
  }
  // All three jobs are redrawn because opening one list may close another, whose arrow has to turn
  // back.
  for (int i = 1; i <= 3; ++i) drawJob(i);
  getRecycleAward();
}

// Takes a position in the full level table, from 1, and not the position of the line in the
// shortened list. Without an open list there is no job to apply it to, so the call does nothing.
void newRecycleBag::onLevelChosen(int i) {
  if (!openList_ || i < 1 || static_cast<size_t>(i) > BagConst::RecycleLevel.size()) return;
  // The job is copied out before openList_ is reset, which would lose it.
  const int j = *openList_;
  level_[j] = BagConst::RecycleLevel[static_cast<size_t>(i - 1)].first;
  openList_.reset();
  if (qv::Widget* view = widget("levelView")) view->setVisible(false);
  for (int n = 1; n <= 3; ++n) drawJob(n);
  recomputeListed();
  redraw();
}

void newRecycleBag::onOutside() {
  if (!openList_) return;
  openList_.reset();
  if (qv::Widget* view = widget("levelView")) view->setVisible(false);
  for (int n = 1; n <= 3; ++n) drawJob(n);
}

// Refreshes the preview at once but rebuilds the list only once per burst. Further updates do not
// push the waiting timer back, so a steady stream of them cannot hold off the refresh.
void newRecycleBag::onUpdateItem() {
  getRecycleAward();
  if (refreshTimer_ != core::kNoTimer) return;
  std::weak_ptr<BaseView> self = weak_from_this();
  refreshTimer_ = core::TimerManager::instance().safeDelayToTime(core::kNoTimer, [self](double) {
    if (auto v = self.lock()) {
      auto& page = static_cast<newRecycleBag&>(*v);
      // Cleared so that the next item update can start a new refresh.
      page.refreshTimer_ = core::kNoTimer;
      // The list is rebuilt but the selection is not reset, which keeps the player's choices
      // through ordinary bag changes.
      page.recomputeListed();
      page.redraw();
      page.getRecycleAward();
    }
  }, kRefreshDelay);
}

}  // namespace game
