/*
 * Runs the dialog that sets which kinds of equipment the bag recycles, with a limit for the cells
 * of the main list. Both lists are drawn from stored settings: a cell id gives the switch key, and
 * the key five above it holds the limit. Taps end in onSwitch or onLevel, which write the setting
 * first and then have the BagController update its recycle display. active must fill secondCells_
 * before it sets the second list's count, because the rows are looked up there.
 */
#include "qvgame/set/view/setRecycleView.h"

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.set.view.setRecycleView", setRecycleView);
CLIENT_REGISTER_UI("setRecycleView", {.filename = "qvgame.set.view.setRecycleView", .ctrl = "BagController",
                                      .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::MODAL});

namespace {
using core::Value;

// Position matters: entry 0 is row 1, and the row number goes into the cell ids and so into the
// stored keys. A reorder would put names on other rows' settings.
const char* const kRowNames[setRecycleView::kRows] = {"转生装备", "五行装备", "坐骑装备", "翅膀装备",
                                                      "杀神印记", "神      装", "诅咒戒指"};
const char* const kJobNames[3] = {"战士", "法师", "道士"};
const char* const kLegendNames[3] = {"热血", "神装", "副装"};
struct SecondRow {
  int64_t cellId;
  int featureId;
  const char* name;
};
// Ids 71 and 81 lie past the main list, whose row 7 ends at id 63, with limits up to the place of
// 68.
constexpr SecondRow kSecondRows[] = {{71, 902, "官职装备"}, {81, 1450, "青龙神魂"}};

// The stored value of a settings key, or nothing.
std::optional<int64_t> stored(int64_t key) {
  setController* set = setController::instance();
  if (!set) return std::nullopt;
  const Value v = set->getSetData().get(core::Key(key));
  if (!v.isNumber()) return std::nullopt;
  return v.asInt();
}
}  // namespace

// Ids step by ten per row with columns 1 to 3, so row 2, column 3 is id 13. Its limit sits at
// switchKey(13) + 5, the place of id 18, which no column uses.
int64_t setRecycleView::switchKey(int64_t cellId) { return setConst::BAG_RECYCLE_START_INDEX + cellId; }

std::string setRecycleView::limitText(int row, int64_t value) {
  // In row 1 a value of 800 reads "800级" and 2000 reads "2转".
  if (row == 1) return value < 1000 ? std::to_string(value) + "级" : std::to_string(value / 1000) + "转";
  return std::to_string(value) + "阶";
}

// Each text is paired with its value, so a choice by position finds the right number. Row 1 takes
// the config entries whose start day has come: on day 5 an entry for day 5 is offered and one for
// day 6 is not. Other rows stop at the shorter of their two tables, and a row missing from either
// gives an empty list.
std::vector<std::pair<std::string, int64_t>> setRecycleView::limitChoices(int row) {
  std::vector<std::pair<std::string, int64_t>> out;
  if (row == 1) {
    const Value entries = ConfigManager::getRecycleSerDayLimmit();
    const int64_t day = GameData::instance().getServerStartDay();
    for (size_t i = 1; entries.isTable() && i <= entries.size(); ++i) {
      const Value e = entries.get(static_cast<int64_t>(i));
      if (e.get("start_days").asInt() > day) continue;
      const int64_t v = e.get("equip_level_max").asInt();
      out.emplace_back(limitText(1, v), v);
    }
    return out;
  }
  const auto texts = setConst::BAG_RECYCLE_SHOW_TAB().find(row);
  const auto values = setConst::BAG_RECYCLE_VALUE_TAB().find(row);
  if (texts == setConst::BAG_RECYCLE_SHOW_TAB().end() || values == setConst::BAG_RECYCLE_VALUE_TAB().end()) return out;
  for (size_t i = 0; i < texts->second.size() && i < values->second.size(); ++i)
    out.emplace_back(texts->second[i], values->second[i]);
  return out;
}

std::vector<int64_t> setRecycleView::secondListCells() {
  std::vector<int64_t> out;
  for (const SecondRow& r : kSecondRows)
    if (TransportUtil::instance().is_open_sys(Value(r.featureId))) out.push_back(r.cellId);
  return out;
}

void setRecycleView::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  if (auto* list = dynamic_cast<qv::ListView*>(widget("setList"))) {
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      if (e.item && e.index >= 0) static_cast<setRecycleView&>(v).fillRow(e.item, e.index);
    });
    // Dropping to 0 first makes the list add its rows afresh, now that the handler is bound.
    list->setItemCount(0);
    list->setItemCount(kRows);
  }
  secondCells_ = secondListCells();
  if (auto* list = dynamic_cast<qv::ListView*>(widget("setList2"))) {
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      if (e.item && e.index >= 0) static_cast<setRecycleView&>(v).fillSecondRow(e.item, e.index);
    });
    list->setItemCount(0);
    list->setItemCount(static_cast<int>(secondCells_.size()));
  }
}

void setRecycleView::fillRow(qv::Widget* row, int index) {
  const int r = index + 1;
  if (r > kRows) return;
  if (qv::Widget* name = row->getChild("item_name")) name->setText(kRowNames[index]);
  for (int c = 1; c <= 3; ++c) {
    qv::Widget* cell = row->getChild("setBtn_" + std::to_string(c));
    if (!cell) continue;
    const int64_t id = (r - 1) * 10 + c;
    if (qv::Widget* label = cell->getChild("name")) label->setText(r == 6 ? kLegendNames[c - 1] : kJobNames[c - 1]);
    // A missing value does not equal 1 and so shows unticked; a missing limit is shown as 0.
    if (auto* box = dynamic_cast<qv::Checkbox*>(cell)) box->setChecked(stored(switchKey(id)) == 1);
    if (qv::Widget* level = cell->getChild("level")) level->setText(limitText(r, stored(switchKey(id) + 5).value_or(0)));
    bindCell(cell, r, id, true);
  }
}

void setRecycleView::fillSecondRow(qv::Widget* row, int index) {
  if (static_cast<size_t>(index) >= secondCells_.size()) return;
  // The index is a place among the open features, not in kSecondRows: with only feature 1450 open,
  // index 0 is cell 81.
  const int64_t id = secondCells_[static_cast<size_t>(index)];
  for (const SecondRow& s : kSecondRows)
    if (s.cellId == id)
      if (qv::Widget* name = row->getChild("item_name")) name->setText(s.name);
  qv::Widget* cell = row->getChild("setBtn_1");
  if (!cell) return;
  if (auto* box = dynamic_cast<qv::Checkbox*>(cell)) box->setChecked(stored(switchKey(id)) == 1);
  bindCell(cell, 0, id, false);
}

void setRecycleView::bindCell(qv::Widget* cell, int row, int64_t id, bool withLevel) {
  // Held weakly, as a handler may outlive the row's widget; with the box gone a tap does nothing.
  // A tap on the box passes on the state it has, while a tap on the name has to flip the box
  // first.
  engine::Weak<qv::Widget> held(cell);
  bindEvent(cell, "Clicked", [id, held](BaseView& v, const qv::EventArgs&) {
    auto* b = dynamic_cast<qv::Checkbox*>(held.get());
    if (b) static_cast<setRecycleView&>(v).onSwitch(id, b->isChecked());
  });
  if (!withLevel) return;
  if (qv::Widget* label = cell->getChild("name")) {
    bindEvent(label, "Clicked", [id, held](BaseView& v, const qv::EventArgs&) {
      auto* b = dynamic_cast<qv::Checkbox*>(held.get());
      if (!b) return;
      b->setChecked(!b->isChecked());
      static_cast<setRecycleView&>(v).onSwitch(id, b->isChecked());
    });
  }
  qv::Widget* levelBtn = cell->getChild("levelBtn");
  if (!levelBtn) return;
  engine::Weak<qv::Widget> anchor(levelBtn);
  auto open = [row, id, anchor](BaseView& v, const qv::EventArgs&) {
    static_cast<setRecycleView&>(v).onLevel(row, id, anchor.get());
  };
  bindEvent(levelBtn, "Clicked", open);
  if (qv::Widget* level = levelBtn->getChild("level")) bindEvent(level, "Clicked", open);
}

void setRecycleView::onSwitch(int64_t cellId, bool checked) {
  if (setController* set = setController::instance()) set->setSetValue(switchKey(cellId), checked ? 1 : 0);
  // Comes after the store, so the bag does not work from the old setting.
  if (BagController* bag = BagController::instance()) bag->updateTheRecycleShow();
}

void setRecycleView::onLevel(int row, int64_t cellId, qv::Widget* anchor) {
  const auto choices = limitChoices(row);
  TipController::SelectTip tip;
  tip.parent = anchor;
  for (const auto& [text, value] : choices) tip.showTab.push_back(text);
  std::weak_ptr<BaseView> self = weak_from_this();
  // Keeps its own copy of the choices, so k matches the list that was shown even if the server day
  // has moved on. The limit is stored and the bag updated even when the view has gone; the list
  // refresh alone needs it.
  tip.callFunc = [self, cellId, choices](int k) {
    if (k < 1 || static_cast<size_t>(k) > choices.size()) return;
    if (setController* set = setController::instance())
      set->setSetValue(switchKey(cellId) + 5, choices[static_cast<size_t>(k - 1)].second);
    if (auto v = self.lock())
      if (auto* list = dynamic_cast<qv::ListView*>(v->widget("setList"))) list->refreshItems();
    if (BagController* bag = BagController::instance()) bag->updateTheRecycleShow();
  };
  TipController::instance().showGlobalSelectTip(tip);
}

}  // namespace game
