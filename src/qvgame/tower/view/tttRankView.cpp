/*
 * Shows the tower ranking held by RankController as ten text rows and a line for the player.
 * Opening the view calls redraw once, which hands each place to rowText and the player's own
 * record to ownText. The query for places 1 to 10 is sent by fubenTTTView.
 */
#include "qvgame/tower/view/tttRankView.h"

#include "core/UIDefine.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/tower/TowerRules.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.tower.view.tttRankView", tttRankView);
CLIENT_REGISTER_UI("tttRankView", {.filename = "qvgame.tower.view.tttRankView", .ctrl = "fubenController"});

namespace {
constexpr int64_t kTowerRank = RankConst::RANK_TYPE::RANK_TYPE_MONSTER_TOWER;
}

// A held place 4 starts with "4. ", a held place 2 starts with the name, and a vacant place 5
// reads "5. 虚位以待  虚位以待".
std::string tttRankView::rowText(int place, const std::optional<RankRow>& row) {
  // The first three places carry their medal instead of the number.
  const std::string head = place > kMedals ? std::to_string(place) + ". " : "";
  if (!row) return head + kVacant + "  " + kVacant;
  return head + row->name + "  " + tower::floorText(row->value);
}

std::string tttRankView::ownText(const std::optional<RankRow>& own) {
  if (!own) return "  " + tower::floorText(0);
  return own->name + "  " + tower::floorText(own->value);
}

void tttRankView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/tttRankView.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }}});
}

void tttRankView::active(const ViewArgs& args) {
  BaseMiniView::active(args);
  // A snapshot of the ranking held when it opens: it asks nothing and does
  // not follow later changes.
  redraw();
}

void tttRankView::redraw() {
  RankController* rank = RankController::instance();
  const RankList* rows = rank ? rank->getRankData(kTowerRank) : nullptr;
  for (int i = 1; i <= kRows; ++i) {
    qv::Widget* w = widget("row" + std::to_string(i));
    if (!w) continue;
    const size_t at = static_cast<size_t>(i - 1);
    // The list may be absent, too short or hold an empty entry, tested in that order. A vacant row
    // is still written, so it does not keep an earlier name.
    const bool has = rows && at < rows->size() && (*rows)[at];
    w->setText(rowText(i, has ? (*rows)[at] : std::nullopt));
  }
  if (qv::Widget* w = widget("myRank")) w->setText(ownText(rank ? rank->getMyRankData(kTowerRank) : std::nullopt));
}

}  // namespace game
