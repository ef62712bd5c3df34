/*
 * Shows the two windows around an arena fight: the wait for opponents and the result. The waiting
 * window fills its own side when it opens and both sides once the match message arrives. The
 * result window opens on an effect with its main part hidden; updateView then fills the texts and
 * rows, and showResult reveals them and starts the closing countdown. Both place the player's side
 * first, whichever camp the server gave it.
 */
#include "qvgame/kuafuAct/view/kuafu3V3Windows.h"

#include <algorithm>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "core/uiutil/EffectShows.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/kuafuAct/kuafuActController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.kuafuAct.view.KuaFu3V3EnterView", KuaFu3V3EnterView);
CLIENT_REGISTER_UI("KuaFu3V3EnterView", {.filename = "qvgame.kuafuAct.view.KuaFu3V3EnterView",
                                         .ctrl = "kuafuActController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.kuafuAct.view.kuafu3V3Jiesuan", kuafu3V3Jiesuan);
CLIENT_REGISTER_UI("kuafu3V3Jiesuan", {.filename = "qvgame.kuafuAct.view.kuafu3V3Jiesuan",
                                       .ctrl = "kuafuActController", .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
std::string head(int64_t look) { return "head_a" + std::to_string(look) + ".png"; }
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
void setShown(qv::Widget* w, bool on) {
  if (w) w->setVisible(on);
}
// Bounds-checked read for the messages' parallel lists, which may differ in length; a missing
// entry gives the fallback.
template <class T>
T at(const std::vector<T>& list, size_t i, T fallback = T()) {
  return i < list.size() ? list[i] : fallback;
}
int64_t self() { return MainPlayData::instance().playerId; }
}  // namespace

ArenaMatch ArenaMatch::of(const core::NetMessage& m) {
  return {m.intList("ids1"), m.intList("ids2"), m.intList("looks1"), m.intList("looks2"), m.textList("names1"),
          m.textList("names2")};
}

ArenaResult ArenaResult::of(const core::NetMessage& m) {
  ArenaResult r;
  r.win_camp = m.get("win_camp").asInt();
  r.score1 = m.get("score1").asInt();
  r.score2 = m.get("score2").asInt();
  r.mvp_id = m.get("mvp_id").asInt();
  r.ids = m.intList("ids");
  r.names = m.textList("names");
  r.camps = m.intList("camps");
  r.combats = m.intList("combats");
  r.kills = m.intList("kills");
  r.deads = m.intList("deads");
  r.stars = m.intList("stars");
  return r;
}

// Camp 1 is the answer both for a role that isn't listed and for one whose camp entry is missing.
int64_t ArenaResult::campOf(int64_t roleId) const {
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == roleId) return at(camps, i, int64_t{1});
  return 1;
}

// ---------------------------------------------------------------- waiting

void KuaFu3V3EnterView::fillSlot(int side, size_t slot, int64_t look, const std::string& name) {
  // Widget paths count sides and slots from 1: side 1 is the player's, side 2 the opponents'. Slot
  // 2 of side 1 is "head_1_2". Filling a slot also hides its "wenhao" widget.
  const std::string base = "head_" + std::to_string(side) + "_" + std::to_string(slot);
  if (qv::Widget* icon = widgetAt(base + "/head/icon")) icon->setPicture(head(look));
  setText(widgetAt(base + "/name"), name);
  setShown(widgetAt(base + "/wenhao"), false);
}

void KuaFu3V3EnterView::active(const ViewArgs& args) {
  BaseView::active(args);
  kuafuActController* c = kuafuActController::instance();
  qv::Widget* cancel = widget("btn_action");
  if (const ArenaTeam* team = c ? c->get_myteam() : nullptr) {
    // In a team only the owner may cancel the match. Without a team, below, the player stands
    // alone in the first slot and may always cancel.
    setWidgetEnabled(cancel, team->owner_id == self());
    for (size_t i = 0; i < team->ids.size() && i < 3; ++i)
      fillSlot(1, i + 1, at(team->looks, i), at(team->names, i));
  } else {
    MainPlayData& me = MainPlayData::instance();
    fillSlot(1, 1, me.look.asInt(), me.playerName.toText());
    setWidgetEnabled(cancel, true);
  }
  if (cancel) {
    // Unbound first, because active() can run again on the same widget and a second binding would
    // send the request twice.
    unbindEvent(cancel, "Clicked");
    bindEvent(cancel, "Clicked", [](BaseView& v, const qv::EventArgs&) {
      core::Network::instance().sendMsg("arena_team_cancel_match", {});
      v.close();
      core::UI::instance().open("kuafuActBaseView");
    });
  }
  if (qv::Widget* close = widget("closeBtn")) {
    unbindEvent(close, "Clicked");
    // Closes the window only. No cancel request is sent, so the matching goes on.
    bindEvent(close, "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  }
}

void KuaFu3V3EnterView::updateView(const ArenaMatch& match) {
  // The server's side 1 and side 2 are turned into own and enemy. If the player's id is in ids2,
  // the second lists fill the left-hand slots of side 1 and the first lists those of side 2; a
  // player found in neither is treated as being in the first.
  const bool second = std::find(match.ids2.begin(), match.ids2.end(), self()) != match.ids2.end();
  const auto& ownLooks = second ? match.looks2 : match.looks1;
  const auto& ownNames = second ? match.names2 : match.names1;
  const auto& ownIds = second ? match.ids2 : match.ids1;
  const auto& enLooks = second ? match.looks1 : match.looks2;
  const auto& enNames = second ? match.names1 : match.names2;
  const auto& enIds = second ? match.ids1 : match.ids2;
  for (size_t i = 0; i < ownIds.size() && i < 3; ++i) fillSlot(1, i + 1, at(ownLooks, i), at(ownNames, i));
  for (size_t i = 0; i < enIds.size() && i < 3; ++i) fillSlot(2, i + 1, at(enLooks, i), at(enNames, i));
  // The teams are found: the matching can no longer be cancelled.
  setWidgetEnabled(widget("btn_action"), false);
}

// ---------------------------------------------------------------- result

void kuafu3V3Jiesuan::active(const ViewArgs& args) {
  BaseView::active(args);
  // The first step runs at once, so the label reads 10 before any timer exists and count_ is left
  // at 9. The timer starts in showResult: nine ticks show 9 down to 1, and the tenth closes the
  // window.
  count_ = 10;
  countdownStep();
  setShown(widget("main"), false);
  setShown(widget("effect"), true);
}

void kuafu3V3Jiesuan::deactive() {
  // The timer id is reset after the removal, so that showResult can start a new timer if the
  // window is used again.
  if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
  timer_ = core::kNoTimer;
}

void kuafu3V3Jiesuan::countdownStep() {
  if (isnil()) return;
  if (count_ <= 0) {
    close();
    return;
  }
  setText(widget("lab_time"), "<font align='center'><font color = '#00ff00'>" + std::to_string(count_) +
                                  "</font>秒后关闭</font>");
  --count_;
}

void kuafu3V3Jiesuan::updateView(const ArenaResult& result) {
  // Stored before the rows are built, since fillRow reads result_ and ownCamp_ and not the
  // argument.
  result_ = result;
  ownCamp_ = result.campOf(self());
  const int64_t enemyCamp = ownCamp_ == 1 ? 2 : 1;
  won_ = result.win_camp == ownCamp_;
  auto score = [&](int64_t camp) { return camp == 1 ? result.score1 : result.score2; };
  // The opponents' marks are the reverse of the player's: a win here shows "lose" on their side.
  setShown(widget("lose_en"), won_);
  setShown(widget("win_en"), !won_);
  setText(widget("score_en"), std::to_string(score(enemyCamp)));
  setShown(widget("win_my"), won_);
  setShown(widget("lose_my"), !won_);
  setText(widget("score_my"), std::to_string(score(ownCamp_)));
  if (auto* list = dynamic_cast<qv::ListView*>(widget("stage_list"))) {
    // Emptied first so that a second result does not add its rows to the old ones. The rows are
    // clones of "stage_row"; without that template the list stays empty.
    list->removeAllItems();
    qv::Widget* templ = widget("stage_row");
    for (size_t n = 0; templ && n < result.ids.size(); ++n) {
      qv::Widget* row = templ->clone("row" + std::to_string(n + 1));
      row->setVisible(true);
      list->pushBackCustomItem(row);
      fillRow(row, n);
    }
  }
  const Value misc = kuafuActController::settings();
  if (misc.isTable()) {
    const int64_t id = misc.get(won_ ? "win_effect" : "lose_effect").asInt();
    qv::Widget* holder = widget("effect");
    // The callback may run after the window is gone, so it holds a weak pointer and checks isnil()
    // as well before touching the view.
    std::weak_ptr<BaseView> self = weak_from_this();
    auto e = holder && id > 0 ? core::EffectShows::addEffect3(
                          holder, id, 0, 0, false,
                          [self] {
                            if (auto v = self.lock())
                              if (!v->isnil()) static_cast<kuafu3V3Jiesuan&>(*v).showResult();
                          },
                          true, 999)
                    : std::nullopt;
    // With no holder, no positive effect id or no effect created, nothing would call back, so the
    // result is shown at once. Otherwise the main part would stay hidden and the countdown would
    // not start.
    if (!e) showResult();
  } else {
    showResult();
  }
}

void kuafu3V3Jiesuan::showResult() {
  // Guards against a second timer when a further result arrives while the window is open; two
  // timers would count down at double speed.
  if (timer_ == core::kNoTimer) {
    std::weak_ptr<BaseView> self = weak_from_this();
    timer_ = core::TimerManager::instance().addTimer(
        [self](double) {
          if (auto v = self.lock()) static_cast<kuafu3V3Jiesuan&>(*v).countdownStep();
        },
        1.0);
  }
  setShown(widget("main"), true);
  setShown(widget("effect"), false);
}

void kuafu3V3Jiesuan::fillRow(qv::Widget* row, size_t n) {
  const bool own = at(result_.camps, n) == ownCamp_;
  const qv::ColourValue colour = own ? qv::ColourValue(0.36f, 0.76f, 0.36f) : qv::ColourValue(0.85f, 0.25f, 0.25f);
  // An mvp_id of 0 means none. It is tested by itself because a missing id in the list also reads
  // as 0 and would match.
  setShown(row->getChild("mvp"), result_.mvp_id != 0 && result_.mvp_id == at(result_.ids, n));
  // Numbers are bounds-checked here and not read through at(), so a missing value shows as blank
  // instead of a false 0.
  const std::pair<const char*, std::string> texts[] = {
      {"name", at(result_.names, n)},
      {"combat", n < result_.combats.size() ? std::to_string(result_.combats[n]) : ""},
      {"kill", n < result_.kills.size() ? std::to_string(result_.kills[n]) : ""},
      {"dead", n < result_.deads.size() ? std::to_string(result_.deads[n]) : ""}};
  for (const auto& [name, text] : texts)
    if (qv::Widget* l = row->getChild(name)) {
      l->setText(text);
      l->setTextColour(colour);
    }
  const int64_t stars = at(result_.stars, n);
  // Lights the stars up to the count: 2 shows star_1 and star_2 and hides star_3. The hiding
  // matters, as the clone may bring them visible.
  for (int s = 1; s <= 3; ++s) setShown(row->getChild("star_" + std::to_string(s)), stars >= s);
}

}  // namespace game
