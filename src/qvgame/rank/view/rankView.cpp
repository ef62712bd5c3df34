/*
 * Shows one ranking at a time. selectTab asks RankController for the player's own place and the
 * first ten places, then draws what is already held; later data comes in through updataInfo and
 * updataMyRank, which drop anything for a ranking that is not selected. A redraw runs splitRows
 * before fillCards and rebuildList, because those two read the top_ and rows_ it fills. List items
 * get their content in fillRow, on the list's ItemAdd event, and the spare item past the last row
 * can ask for a further page.
 */
#include "qvgame/rank/view/rankView.h"
#include "qvgame/chengwei/chengweiController.h"

#include <algorithm>

#include "config/ActivityHallData.h"
#include "core/managers/ConfigManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/utils/Color.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/tip/TipController.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.rank.view.rankView", rankView);
CLIENT_REGISTER_UI("rankView", {.filename = "qvgame.rank.view.rankView", .ctrl = "RankController",
                                .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
namespace RT = RankConst::RANK_TYPE;

RankController* ctrl() { return RankController::instance(); }

// Each number takes the first "%d" still left: "%d转%d级" with 2 and 35 gives "2转35级". Surplus
// numbers are dropped, and surplus placeholders stay in the text.
std::string fill(std::string pattern, std::initializer_list<int64_t> numbers) {
  for (int64_t n : numbers) {
    const size_t at = pattern.find("%d");
    if (at == std::string::npos) break;
    pattern.replace(at, 2, std::to_string(n));
  }
  return pattern;
}

// A null parent or a missing child is passed over, so a layout without that widget does no harm to
// the caller.
void setText(qv::Widget* parent, const std::string& name, const std::string& text) {
  if (qv::Widget* w = parent ? parent->getChild(name) : nullptr) w->setText(text);
}

void setColour(qv::Widget* parent, const std::string& name, const core::Color::Colour3B& c) {
  if (qv::Widget* w = parent ? parent->getChild(name) : nullptr) w->setTextColour(core::Color::rgb(c.r, c.g, c.b));
}

// The noble rank's name at `level` for the main player's job (the table's rows
// of a level may be kept per job).
std::string nobleName(int64_t level) {
  // Jobs above 3 are looked up as job 3.
  const int64_t job = std::min<int64_t>(MainPlayData::instance().job, 3);
  const Value rows = ConfigManager::getConfig("NobleData", Value(level));
  if (!rows.isTable()) return {};
  std::string first;
  // The rows are counted from 1, not from 0.
  for (size_t i = 1; i <= rows.size(); ++i) {
    const Value r = rows.get(static_cast<int64_t>(i));
    if (!r.isTable()) continue;
    const Value j = r.get("job");
    // The first name found is the fallback when no row carries the player's job, for instance when
    // a level has a single row without one.
    if (first.empty()) first = std::string(r.get("name").asView());
    if (j.isNumber() && j.asInt() == job) return std::string(r.get("name").asView());
  }
  return first;
}
}  // namespace

// The type decides which number counts: types up to RANK_TYPE_PRIEST_COMBAT_POWER use the level
// and ignore the value, the rest use the value alone. A level packs the rebirth in its thousands,
// so 2035 reads "2转35级" and 80 reads "80级".
std::string rankValueText(int64_t type, int64_t level, int64_t value) {
  if (type <= RT::RANK_TYPE_PRIEST_COMBAT_POWER) {
    const int64_t rebirth = level / 1000;
    return rebirth > 0 ? fill("%d转%d级", {rebirth, level % 1000}) : fill("%d级", {level});
  }
  if (type == RT::RANK_TYPE_WINGS) return std::to_string(rideController::getJieByBigLevel(value)) + "阶翅膀";
  if (type == RT::RANK_TYPE_HORSE_LEVEL) return std::to_string(rideController::getJieByBigLevel(value)) + "阶坐骑";
  if (type == RT::RANK_TYPE_PET_LEVEL) return std::to_string(core::divUp(value, 10)) + "阶宠物";
  if (type == RT::RANK_TYPE_OFFICIAL) {
    const Value rec = ConfigManager::getGuanZhiName(value);
    const Value name = rec.get("name");
    return name.isString() ? std::string(name.asView()) : std::string();
  }
  // Level 0 has no noble name and gives an empty text, which is also what an empty card shows for
  // this ranking.
  if (type == RT::RANK_TYPE_NOBLE_LEVEL) return value > 0 ? nobleName(value) : std::string();
  return std::to_string(value);
}

// Zero and negative orders count as unranked too.
std::string rankOwnPlaceText(int64_t order) {
  return order >= 1 && order < RankConst::kUnrankedFrom ? std::to_string(order) : std::string("尚未入榜");
}

void rankView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/rankView.ui");
  v.set("UI_BASE_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "排  行  榜");
}

void rankView::ctor(const ViewOptions&) {
  for (int place = 1; place <= 3; ++place) {
    if (qv::Widget* card = widget("card" + std::to_string(place)))
      bindEvent(card, "Clicked", [place](BaseView& v, const qv::EventArgs&) { static_cast<rankView&>(v).tapCard(place); });
  }
  auto* tabs = dynamic_cast<qv::ListView*>(widget("tabList"));
  if (!tabs) return;
  // The item list and tabs_ are emptied together, since selectTab finds the widget of page n at
  // tabs_[n - 1].
  tabs->removeAllItems();
  tabs_.clear();
  qv::Widget* templ = tabs->getItemTemplate();
  const auto& captions = RankConst::RANK_BTN();
  for (size_t i = 0; i < captions.size() && templ; ++i) {
    // Pages count from 1 and captions from 0. The handler captures the page by value, so each tab
    // keeps its own number.
    const int page = static_cast<int>(i) + 1;
    qv::Widget* tab = templ->clone("tab" + std::to_string(page));
    tab->setVisible(true);
    tab->setIntParam("page", page);
    setText(tab, "title", captions[i]);
    tabs->pushBackCustomItem(tab);
    tabs_.push_back(tab);
    bindEvent(tab, "Clicked", [page](BaseView& v, const qv::EventArgs&) { static_cast<rankView&>(v).selectTab(page); });
  }
  if (auto* list = dynamic_cast<qv::ListView*>(widget("list"))) {
    // This is where list items get their text: rebuildList only sets the count, and fillRow does
    // the rest for each item the list reports.
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      if (e.item && e.index >= 0) static_cast<rankView&>(v).fillRow(e.item, e.index);
    });
  }
}

void rankView::active(const ViewArgs& args) {
  BaseBigView2::active(args);
  // The page is 0 until a tab has been chosen, so a view that is activated again keeps its tab and
  // skips the first-time work below.
  if (curSelectPage_ != 0) return;
  RankController::dealGetAndLost();
  selectTab(1);
}

void rankView::deactive() {
  if (RankController* c = ctrl()) c->clearNormalRankData();
  if (chengweiController* titles = chengweiController::instance()) titles->clearShowTitleTab();
}

// Gives 0 for a page without a ranking, as before the first tab is chosen.
int64_t rankView::selectedType() const {
  auto it = RankConst::RNAK_INDEX().find(curSelectPage_);
  return it == RankConst::RNAK_INDEX().end() ? 0 : it->second;
}

// An unknown page is turned away before any tab is marked, so the selection and the marks stay in
// step.
void rankView::selectTab(int page) {
  if (page == curSelectPage_ || !RankConst::RNAK_INDEX().count(page)) return;
  // The tab selected is a switch already on: it takes no tap until another is chosen.
  auto mark = [this](int p, bool selected) {
    if (p >= 1 && static_cast<size_t>(p) <= tabs_.size())
      if (qv::Widget* tab = tabs_[static_cast<size_t>(p - 1)].get()) {
        if (qv::Widget* title = tab->getChild("title"))
          title->setTextColour(selected ? core::Color::COLOR_BTN1_N : core::Color::COLOR_BTN1_S);
        tab->setEnabled(!selected);
      }
  };
  // On the first selection the old page is 0, which the range check in mark ignores.
  mark(curSelectPage_, false);
  mark(page, true);
  // Has to be set before selectedType is called, which reads it; otherwise the queries would ask
  // for the ranking of the tab just left.
  curSelectPage_ = page;
  const int64_t type = selectedType();
  RankController* c = ctrl();
  if (!c) return;
  c->query_my_rank_info(type);
  // Blanked so that the place in the former ranking is not taken for this one's; updataMyRank
  // writes the new place.
  if (qv::Widget* own = widget("myRank")) own->setText("");
  c->query_rank_info(type, 1, 10);
  // Draws the rows the controller already holds, or empty cards and an empty list until a page
  // comes in.
  updataInfo(type);
}

// The place is taken from the position in the list, not from the row's order field. Places 1 to 3
// go into top_, where an empty entry leaves no key; later places go into rows_ from index 0, so
// place 4 is rows_[0]. There an empty entry is kept as an empty optional, which keeps the rows
// after it at their right index.
void rankView::splitRows() {
  top_.clear();
  rows_.clear();
  const RankList* list = ctrl() ? ctrl()->getRankData(selectedType()) : nullptr;
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& row = (*list)[i];
    const int64_t place = static_cast<int64_t>(i) + 1;
    if (place <= 3) {
      if (row) top_[place] = *row;
      continue;
    }
    const size_t at = static_cast<size_t>(place - 4);
    if (rows_.size() <= at) rows_.resize(at + 1);
    rows_[at] = row;
  }
}

void rankView::updataInfo(int64_t type) {
  // A page asked for on one tab may arrive after another was chosen; drawing it would mix two
  // rankings.
  if (type != selectedType()) return;
  splitRows();
  fillCards();
  rebuildList();
}

void rankView::updataMyRank(int64_t type, int64_t order) {
  if (type != selectedType()) return;
  if (qv::Widget* own = widget("myRank")) own->setText(rankOwnPlaceText(order));
}

void rankView::fillCards() {
  const int64_t type = selectedType();
  for (int place = 1; place <= 3; ++place) {
    qv::Widget* card = widget("card" + std::to_string(place));
    if (!card) continue;
    auto it = top_.find(place);
    // A card without a player has no one to tap.
    card->setEnabled(it != top_.end() && it->second.id != 0);
    qv::Widget* head = card->getChild("head");
    if (qv::Widget* title = card->getChild("titleImg")) title->setVisible(false);
    // The cards are reused from tab to tab, so one without a player has to be cleared of the
    // former name, guild and head.
    if (it == top_.end()) {
      setText(card, "name", "");
      setText(card, "guild", "");
      if (head) head->setVisible(false);
      // Zeros still go through the ranking's own format, so a level ranking shows "0级" here and
      // the noble ranking shows nothing.
      setText(card, "value", rankValueText(type, 0, 0));
      continue;
    }
    const RankRow& r = it->second;
    setText(card, "name", r.name);
    setText(card, "guild", r.guild_name);
    if (head) {
      // The picture name joins job and sex: job 2 with sex 1 gives head_a21.png. A zero in either
      // counts as 1.
      head->setPicture("head_a" + std::to_string(r.profession ? r.profession : 1) + std::to_string(r.sex ? r.sex : 1) +
                       ".png");
      head->setVisible(true);
    }
    setText(card, "value", rankValueText(type, r.level, r.value));
  }
}

void rankView::rebuildList() {
  auto* list = dynamic_cast<qv::ListView*>(widget("list"));
  if (!list) return;
  // Going through 0 drops the old items first, so that the new ones are filled from the present
  // rows_.
  list->setItemCount(0);
  // One item more than there are rows: fillRow finds no row for it, hides it and may use it to ask
  // for the next page.
  list->setItemCount(static_cast<int>(rows_.size()) + 1);
  list->jumpToTop();
}

void rankView::fillRow(qv::Widget* item, int index) {
  const int p = index + 1;  // list position
  const bool has = static_cast<size_t>(index) < rows_.size() && rows_[static_cast<size_t>(index)].has_value();
  if (!has) {
    item->setVisible(false);
    // With the first ten places loaded the list has 7 rows, so the spare item has index 7 and p is
    // 8: 8 % 7 is 1, and (8 + 3 + 9) / 10 asks for page 2. The test p != 1 keeps an empty list,
    // whose only item is the spare one, from asking.
    if (p % 7 == 1 && p != 1 && ctrl()) ctrl()->query_rank_info(selectedType(), (p + 3 + 9) / 10, 10);
    return;
  }
  const RankRow& r = *rows_[static_cast<size_t>(index)];
  setText(item, "place", std::to_string(p + 3));
  setText(item, "name", r.name);
  setText(item, "job", std::string(GameConsts::JOB_NAME(r.profession)));
  // A job outside 1 to 3 takes the nearest icon, so the name always points to one of three
  // pictures.
  if (qv::Widget* icon = item->getChild("jobIcon"))
    icon->setPicture("job_icon_" + std::to_string(std::clamp<int64_t>(r.profession, 1, 3)) + ".png");
  setText(item, "guild", r.guild_name);
  setText(item, "value", rankValueText(selectedType(), r.level, r.value));
  // The colour goes by list position, not by place: place 4 takes entry 1, and place 7 and those
  // after it share entry 4.
  const auto& colour = core::Color::RANK_COLOR[std::min(p, 4)];
  for (const char* name : {"place", "name", "job", "value", "guild"}) setColour(item, name, colour);
  // Only the index is captured; tapRow looks the row up at the time of the tap.
  bindEvent(item, "Clicked", [index](BaseView& v, const qv::EventArgs&) { static_cast<rankView&>(v).tapRow(index); });
  // Shown explicitly, since the branch above hides an item that has no row.
  item->setVisible(true);
}

int64_t rankView::cardPlayer(int place) const {
  auto it = top_.find(place);
  return it == top_.end() ? 0 : it->second.id;
}

void rankView::tapCard(int place) {
  // A non-zero id means that top_ has this place, so at() cannot throw here.
  if (const int64_t id = cardPlayer(place)) TipController::instance().showPlayMenu(id, 6, top_.at(place).name);
}

void rankView::tapRow(int index) {
  // Checked again at the tap, because rows_ may have been rebuilt since the item was bound.
  if (index < 0 || static_cast<size_t>(index) >= rows_.size() || !rows_[static_cast<size_t>(index)]) return;
  const RankRow& row = *rows_[static_cast<size_t>(index)];
  if (row.id) TipController::instance().showPlayMenu(row.id, 6, row.name);
}

}  // namespace game
