/*
 * Draws the arena scene from state that wanfaController keeps and sends the player's presses to
 * the server. active binds the buttons and subscribes to record changes, and refresh then redraws
 * the texts, rows and badges from that state. No press changes the display directly: a challenge,
 * a claim or leaving only sends a message, and the window is redrawn when an arena record change
 * arrives.
 */
#include "qvgame/wanfa/view/jinjiSceneView.h"

#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/wanfa/wanfaController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.wanfa.view.jinjiSceneView", jinjiSceneView);
CLIENT_REGISTER_UI("jinjiSceneView", {.filename = "qvgame.wanfa.view.jinjiSceneView", .ctrl = "wanfaController",
                                      .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
// Null passes through, and a child that is missing or is no Widget also gives null, so callers can
// nest this around widget() and test once.
qv::Widget* child(qv::Widget* parent, const std::string& name) {
  return parent ? dynamic_cast<qv::Widget*>(parent->getChildByName(name)) : nullptr;
}
bool awardReady(int index) {
  switch (index) {
    case 1: return wanfaController::checkJinji1();
    case 2: return wanfaController::checkJinji2();
    default: return wanfaController::checkJinji3();
  }
}
}  // namespace

void jinjiSceneView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/jinjiSceneView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"leaveBtn", [](BaseView&, const qv::EventArgs&) {
                                               core::Network::instance().sendMsg("leave_map");
                                             }}});
}

void jinjiSceneView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int i = 1; i <= kRows; ++i) {
    qv::Widget* b = child(widget("row" + std::to_string(i)), "btn");
    if (!b) continue;
    // The button keeps its row number, not a place: the place is looked up at the press, so the
    // list as it stands then is used. An empty row gives 0 and sends nothing.
    bindEvent(b, "Clicked", [i](BaseView& v, const qv::EventArgs&) {
      const int64_t rank = static_cast<jinjiSceneView&>(v).rowRank(i);
      if (rank > 0) core::Network::instance().sendMsg("arena_challenge", {Value(static_cast<long long>(rank))});
    });
  }
  for (int i = 1; i <= kAwards; ++i) {
    if (qv::Widget* b = widget("award" + std::to_string(i)))
      bindEvent(b, "Clicked", [i](BaseView&, const qv::EventArgs&) {
        core::Network::instance().sendMsg("take_arena_award", {Value(static_cast<long long>(i))});
      });
  }
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() != GameConsts::MODULE_TYPE::MODULE_TYPE_ARENA) return;
    // A record whose place is not the list's (another player's win took it):
    // the list of the new place is asked anew.
    const int64_t rank = wanfaController::get_user_arena_rank_info().get("rank").asInt();
    // With a list sent for place 12 and a record now saying 13, a new list is asked. A list place
    // of 0 means none has arrived and a rank of 0 means unranked; neither asks.
    if (e.get("IntValues").isTable() && wanfaController::arenaListRank != 0 && rank != 0 &&
        rank != wanfaController::arenaListRank)
      wanfaController::queryArena();
    refresh();
  });
  refresh();
}

int64_t jinjiSceneView::rowRank(int row) const {
  const auto& list = wanfaController::arenaOpponents;
  // Row 1 is element 0. The bounds are tested before the index is used, so row 0 or a row past the
  // list gives 0.
  return row >= 1 && row <= static_cast<int>(list.size()) ? list[static_cast<size_t>(row - 1)].rank : 0;
}

void jinjiSceneView::refresh() {
  const Value info = wanfaController::get_user_arena_rank_info();
  const int64_t rank = info.get("rank").asInt();
  if (qv::Widget* t = widget("rankTxt")) t->setText(rank > 0 ? "当前排名：第" + std::to_string(rank) + "名" : "当前排名：暂无排名");
  if (qv::Widget* t = widget("countTxt")) t->setText("今日剩余挑战次数：" + std::to_string(info.get("left").asInt()));
  if (qv::Widget* t = widget("resultTxt")) t->setText(wanfaController::arenaResult);
  const auto& list = wanfaController::arenaOpponents;
  for (int i = 1; i <= kRows; ++i) {
    qv::Widget* row = widget("row" + std::to_string(i));
    if (!row) continue;
    // With three opponents rows 4 and 5 are hidden, and the continue keeps list[i - 1] within the
    // vector.
    const bool shown = i <= static_cast<int>(list.size());
    row->setVisible(shown);
    if (!shown) continue;
    const wanfaController::ArenaOpponent& o = list[static_cast<size_t>(i - 1)];
    if (qv::Widget* w = child(row, "place")) w->setText("第" + std::to_string(o.rank) + "名");
    if (qv::Widget* w = child(row, "name")) w->setText(o.name);
    if (qv::Widget* w = child(row, "combat")) w->setText("战力 " + std::to_string(o.combat));
  }
  for (int i = 1; i <= kAwards; ++i)
    if (qv::Widget* red = child(widget("award" + std::to_string(i)), "red")) red->setVisible(awardReady(i));
}

}  // namespace game
