/*
 * Builds the arena window's tabs, its 3V3 page and the two prize windows, drawing from
 * kuafuActController and sending the player's choices as network messages. kuafuActBaseView holds
 * kuafuActBattle, which holds kuafuActPage3V3, and that page's menu buttons open the prize
 * windows. Button handlers check what they can locally, then show a tip or send a request; the
 * redraw follows when an arena event arrives. The page draws own-team rows from a copy taken by
 * refreshTeam, so that copy has to be current before refreshList runs. Rows are numbered from 1
 * and kept in rows_ so that an event can refill them in place.
 */
#include "qvgame/kuafuAct/view/kuafuActViews.h"

#include <algorithm>

#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Common.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/kuafuAct/constData/kuafuActConst.h"
#include "qvgame/kuafuAct/kuafuActController.h"
#include "qvgame/tip/TipController.h"

namespace game {

// The names registered here are the ones the tab configurations refer to through uiName, so
// renaming a view means changing its PAGECONFIG entry as well. The two tab pages give no order,
// while the main window and the prize windows set their own.
CLIENT_REGISTER_VIEW("qvgame.kuafuAct.view.kuafuActBaseView", kuafuActBaseView);
CLIENT_REGISTER_UI("kuafuActBaseView", {.filename = "qvgame.kuafuAct.view.kuafuActBaseView",
                                        .ctrl = "kuafuActController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.kuafuAct.view.kuafuActBattle", kuafuActBattle);
CLIENT_REGISTER_UI("kuafuActBattle", {.filename = "qvgame.kuafuAct.view.kuafuActBattle", .ctrl = "kuafuActController"});
CLIENT_REGISTER_VIEW("qvgame.kuafuAct.view.kuafuActPage3V3", kuafuActPage3V3);
CLIENT_REGISTER_UI("kuafuActPage3V3", {.filename = "qvgame.kuafuAct.view.kuafuActPage3V3", .ctrl = "kuafuActController"});
CLIENT_REGISTER_VIEW("qvgame.kuafuAct.view.kuafu3V3DanView", kuafu3V3DanView);
CLIENT_REGISTER_UI("kuafu3V3DanView", {.filename = "qvgame.kuafuAct.view.kuafu3V3DanView",
                                       .ctrl = "kuafuActController", .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.kuafuAct.view.kuafu3V3TaskView", kuafu3V3TaskView);
CLIENT_REGISTER_UI("kuafu3V3TaskView", {.filename = "qvgame.kuafuAct.view.kuafu3V3TaskView",
                                        .ctrl = "kuafuActController", .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace K = kuafuActConst;
const qv::ColourValue kGreen(0.36f, 0.76f, 0.36f), kRed(0.85f, 0.25f, 0.25f);
// Falls back to an empty controller when none is registered, so callers can read through the
// reference without a null check.
kuafuActController& ctrl() {
  static kuafuActController none;
  kuafuActController* c = kuafuActController::instance();
  return c ? *c : none;
}
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
// Green marks a condition that is met and red one that is not; a missing widget is ignored.
void setColoured(qv::Widget* w, const std::string& text, bool green) {
  if (!w) return;
  w->setText(text);
  w->setTextColour(green ? kGreen : kRed);
}
void setShown(qv::Widget* w, bool on) {
  if (w) w->setVisible(on);
}
void tip(const std::string& text) { TipController::instance().showTip(text); }
int64_t rebirths() { return MainPlayData::instance().getmetemLevel(); }
int64_t self() { return MainPlayData::instance().playerId; }
std::string ownGuildName() {
  GuildController* g = GuildController::instance();
  return g ? g->getGuildName().value_or("") : "";
}
// Formats a rebirth level for display, so 20 becomes "20转".
std::string zhuan(int64_t lv) { return std::to_string(lv) + "转"; }
// The checks every way into a fight shares, with its own rebirth level.
bool mayFight(int64_t level) {
  // The checks stop at the first failure, so one click gives one tip: arena closed, then too few
  // rebirths, then no fights left today. Joining, quick matching and creating a team each pass
  // their own level.
  if (!kuafuActController::open_3V3()) {
    tip("跨服战场未开启");
    return false;
  }
  if (rebirths() < level) {
    tip("转生等级不足" + zhuan(level));
    return false;
  }
  if (!ctrl().get_times_red()) {
    tip("今日比赛次数已达上限");
    return false;
  }
  return true;
}
void onClick(BaseView& v, qv::Widget* w, std::function<void()> f) {
  if (!w) return;
  // The old handler is removed first because rows are refilled again and again; without this, one
  // click would run the action once for every refill.
  v.unbindEvent(w, "Clicked");
  v.bindEvent(w, "Clicked", [f](BaseView&, const qv::EventArgs&) { f(); });
}
// Fills a list with one clone of its row template per row, numbered from 1.
template <class F>
void fillList(BaseView& v, const char* list, const char* templ, int count, F fill) {
  auto* l = dynamic_cast<qv::ListView*>(v.widget(list));
  qv::Widget* t = v.widget(templ);
  if (!l || !t) return;
  // The template stays in the layout as the source of the clones, so it is hidden here and each
  // clone has to be made visible again.
  t->setVisible(false);
  // This drops the earlier row widgets, so callers clear their own row pointers before they call.
  l->removeAllItems();
  for (int n = 1; n <= count; ++n) {
    qv::Widget* row = t->clone("row" + std::to_string(n));
    row->setVisible(true);
    // The row joins the list before fill runs, so fill works on a widget that is already in place.
    l->pushBackCustomItem(row);
    fill(row, n);
  }
}
}  // namespace

// ---------------------------------------------------------------- the window

void kuafuActBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin6.ui");
  v.set("TITLE_NAME", "跨服活动");
  v.setTyped("PAGECONFIG", PageConfig{{.tilte = "3\nV\n3", .uiName = "kuafuActBattle"}});
}

void kuafuActBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  // Index 0 means that no page is selected yet; a selection made earlier is kept.
  if (curSelcetIndex() == 0) selectPage(1);
}

void kuafuActBaseView::changePage(int index1, int index2) {
  // The outer page is selected first, then looked up in pageUIs for the inner selection. If it has
  // no entry, or is not a BaseBigView, index2 is ignored.
  selectPage(index1);
  auto it = pageUIs().find(index1);
  if (it == pageUIs().end()) return;
  if (auto* page = dynamic_cast<BaseBigView*>(it->second.lock().get())) page->selectPage(index2);
}

void kuafuActBattle::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossTabWin.ui");
  v.setTyped("PAGECONFIG", PageConfig{{.tilte = "巅峰对决", .uiName = "kuafuActPage3V3", .red_dot = K::RED_TAB}});
}

void kuafuActBattle::active(const ViewArgs& args) {
  bossBasePage::active(args);
  if (curSelcetIndex() == 0) selectPage(1);
}

// ---------------------------------------------------------------- the arena page

void kuafuActPage3V3::ctor(const ViewOptions&) { zs_Lv_ = K::ARENA_METE_COMBO_ID[0]; }

// Judged from the copy in myteam_, so the answer is as fresh as the last refreshTeam.
bool kuafuActPage3V3::leader() const { return hasTeam_ && myteam_ && myteam_->owner_id == self(); }

void kuafuActPage3V3::active(const ViewArgs& args) {
  BaseView::active(args);
  // Both boxes start unchecked because refreshTeam sets them for a team leader only.
  for (const char* box : {"chk_zs", "chk_guild"})
    if (auto* c = dynamic_cast<qv::Checkbox*>(widget(box))) c->setChecked(false);
  addGlobalEventHandler(core::Event::ArenaInfoUpdate, [this](const Value&) { refreshRecord(); });
  addGlobalEventHandler(core::Event::ArenaTeamMyTeamUpdate, [this](const Value&) { refreshTeam(); });
  // With a team of one's own the list shows its members, so a change in the open teams needs no
  // redraw.
  addGlobalEventHandler(core::Event::ArenaTeamListUpdate, [this](const Value&) {
    if (!hasTeam_) refreshList();
  });
  // An update names one team. Without an own team, just the rows whose button carries that id are
  // refilled; for the own team everything is redrawn, since the leader or the conditions may have
  // changed.
  addGlobalEventHandler(core::Event::ArenaTeamUpdate, [this](const Value& id) {
    const int64_t teamId = id.asInt();
    if (!hasTeam_) {
      // fillRow writes rows_[n] during this loop, which is harmless because the key already exists
      // and nothing is inserted.
      for (auto& [n, row] : rows_)
        if (qv::Widget* b = row->getChild("btn_action"); b && b->getIntParam("id") == teamId) fillRow(row, n);
    } else if (myteam_ && myteam_->team_id == teamId) {
      refreshTeam();
    }
  });
  onClick(*this, widget("btn_action_1"), [this] { quickMatch(); });
  onClick(*this, widget("btn_action_2"), [this] { createOrMatch(); });
  onClick(*this, widget("menuBtn1"), [] {
    TipController::instance().showTextTips(core::Common::lang(kuafuActController::settings().get("lang").asInt()));
  });
  onClick(*this, widget("menuBtn2"), [] { ctrl().open_dan_view(); });
  onClick(*this, widget("menuBtn3"), [] { ctrl().open_task_view(); });
  onClick(*this, widget("levelBtn"), [this] {
    TipController::SelectTip s;
    s.align = 1;
    s.parent = widget("levelBtn");
    s.showTab.assign(K::ARENA_METE_COMBO_VALUE().begin(), K::ARENA_METE_COMBO_VALUE().end());
    // The selection tip may call back after this page has gone, so it holds a weak pointer and a
    // late choice is dropped.
    std::weak_ptr<BaseView> me = weak_from_this();
    s.callFunc = [me](int i) {
      if (auto v = me.lock()) static_cast<kuafuActPage3V3&>(*v).pickLevel(i);
    };
    TipController::instance().showGlobalSelectTip(s);
  });
  onClick(*this, widget("chk_zs"), [this] { clickZs(); });
  // The box and its label are bound separately because a click on the box has already changed its
  // state, while a click on the label has not; clickGuild needs to know which it was.
  onClick(*this, widget("chk_guild"), [this] { clickGuild(false); });
  onClick(*this, widgetAt("chk_guild/lab"), [this] { clickGuild(true); });
  // The handlers above are in place before the query goes out. The two refreshes below draw what
  // the controller already holds, so the page is not blank while it waits.
  ctrl().query_arena_team();
  refreshRecord();
  refreshTeam();
  core::NodeBindRedDot(K::RED_DAN, widget("menuBtn2"));
  core::NodeBindRedDot(K::RED_TASK, widget("menuBtn3"));
}

void kuafuActPage3V3::refreshRecord() {
  const ArenaRecord& r = ctrl().get_arena_info();
  const ArenaLevel l = kuafuActModel::levels(r.level);
  if (qv::Widget* icon = widget("icon_level")) icon->setPicture("ui/duanwei/" + std::to_string(l.dan) + ".png");
  for (int i = 1; i <= 3; ++i)
    if (qv::Widget* s = widget("star_" + std::to_string(i)))
      s->setPicture(l.stars >= i ? "common_star.png" : "common_star_bg.png");
  setText(widget("lab_duanwei"), kuafuActModel::danName(l.dan) + std::to_string(l.tier) + "段");
  // Clamped at zero, so a count of used fights above the maximum never shows as a negative
  // remainder.
  const int64_t left = std::max<int64_t>(0, K::ARENA_MAX_TIMES - r.times);
  setColoured(widget("lab_val_1"), std::to_string(left) + "/" + std::to_string(K::ARENA_MAX_TIMES), left > 0);
  const int64_t fights = r.wons + r.losts;
  // Whole percent, rounded down: 2 wins and 1 loss give 200 / 3 = 66%. With no fights it shows 0%
  // and avoids a division by zero.
  setText(widget("lab_val_2"), std::to_string(fights == 0 ? 0 : r.wons * 100 / fights) + "%");
  setText(widget("lab_val_3"), std::to_string(r.cwins));
  setText(widget("lab_val_4"), std::to_string(r.hwins));
}

// Takes a fresh copy of the own team, sets hasTeam_ and myteam_ together, then updates the
// buttons, the leader's conditions and the rows. The other methods rely on the two agreeing:
// hasTeam_ true means myteam_ can be dereferenced.
void kuafuActPage3V3::refreshTeam() {
  const ArenaTeam* t = ctrl().get_myteam();
  myteam_ = t ? std::optional<ArenaTeam>(*t) : std::nullopt;
  hasTeam_ = myteam_.has_value();
  const bool lead = leader();
  // Quick match is for players without a team. The second button creates a team for them and
  // starts the match for a leader, so an ordinary member finds both disabled.
  setWidgetEnabled(widget("btn_action_1"), !hasTeam_);
  setText(widgetAt("btn_action_2/lab"), hasTeam_ ? "队伍匹配" : "创建小队");
  setWidgetEnabled(widget("btn_action_2"), !hasTeam_ || lead);
  setShown(widget("chk"), lead);
  if (lead) {
    // A required level of 0 means no level condition; the level picker is enabled only while there
    // is one.
    const bool zsOn = myteam_->req_zs_lv > 0;
    if (auto* c = dynamic_cast<qv::Checkbox*>(widget("chk_zs"))) c->setChecked(zsOn);
    for (const char* n : {"levelBtn", "levelBtn/selectBtn", "levelBtn/level"}) setWidgetEnabled(widgetAt(n), zsOn);
    if (auto* c = dynamic_cast<qv::Checkbox*>(widget("chk_guild"))) c->setChecked(myteam_->check_guild);
    // With the condition off, the button shows the level that would be sent if it were switched
    // on.
    setText(widgetAt("levelBtn/level"), zhuan(zsOn ? myteam_->req_zs_lv : zs_Lv_));
  }
  refreshList();
}

void kuafuActPage3V3::refreshList() {
  // Cleared first because fillList removes the widgets these pointers refer to.
  rows_.clear();
  // The same list serves both cases: one row per member with a team, one row per open team
  // without.
  const int count = static_cast<int>(hasTeam_ ? myteam_->ids.size() : ctrl().get_arena_team_list().size());
  fillList(*this, "stage_list", "stage_row", count, [this](qv::Widget* row, int n) { fillRow(row, n); });
}

// Fills one row either as an open team or as a member of the own team, and shows the matching half
// of the template. It is also called for rows that already exist, so everything that depends on
// the case is set again.
void kuafuActPage3V3::fillRow(qv::Widget* row, int n) {
  rows_[n] = row;
  setShown(row, true);
  setShown(row->getChild("team_req"), !hasTeam_);
  setShown(row->getChild("member_info"), hasTeam_);
  qv::Widget* btn = row->getChild("btn_action");
  // Unbound before the early returns below, so a row whose entry has gone does not keep the action
  // of its former entry.
  if (btn) unbindEvent(btn, "Clicked");
  const size_t i = static_cast<size_t>(n - 1);
  if (!hasTeam_) {
    const auto& list = ctrl().get_arena_team_list();
    if (i >= list.size()) return;
    const ArenaTeamEntry& e = list[i];
    if (qv::Widget* icon = row->getChild("icon")) icon->setPicture("head_a" + std::to_string(e.owner_look) + ".png");
    setText(row->getChild("lab_leader"), e.owner_name);
    setColoured(row->getChild("lab_count"), std::to_string(e.num) + "/" + std::to_string(K::ARENA_TEAM_MAX_NUM),
                e.num < K::ARENA_TEAM_MAX_NUM);
    // Green when the player has enough rebirths: a team asking for 30 shows "30转" in red to a
    // player with 20. A requirement of 0 shows as "无".
    setColoured(row->getChild("lab_level"), e.req_zs_lv == 0 ? "无" : zhuan(e.req_zs_lv), e.req_zs_lv <= rebirths());
    // An empty guild name means that the team takes players of any guild; otherwise it has to
    // equal the player's own guild name.
    setColoured(row->getChild("lab_guild"), e.guild_name.empty() ? "无" : e.guild_name,
                e.guild_name.empty() || e.guild_name == ownGuildName());
    if (btn) {
      setShown(btn, true);
      setText(btn->getChild("lab"), "加入队伍");
      // The id is a team id here and a role id in the member case below; rowAction tells them
      // apart by hasTeam_.
      btn->setIntParam("id", static_cast<int>(e.team_id));
    }
  } else {
    // The member lists are parallel but may differ in length, so each is checked before it is
    // read. A missing name or combat value shows as empty text, while a missing look ends the
    // filling.
    if (i >= myteam_->looks.size()) return;
    if (qv::Widget* icon = row->getChild("icon")) icon->setPicture("head_a" + std::to_string(myteam_->looks[i]) + ".png");
    setText(row->getChild("lab_uname"), i < myteam_->names.size() ? myteam_->names[i] : "");
    // Each member's own profession, from his look code (job x 10 + sex).
    setText(row->getChild("lab_prof"), std::string(GameConsts::JOB_NAME(myteam_->looks[i] / 10)));
    setText(row->getChild("lab_combat"), i < myteam_->combats.size() ? std::to_string(myteam_->combats[i]) : "");
    const int64_t id = i < myteam_->ids.size() ? myteam_->ids[i] : 0;
    const bool own = id == self();
    if (btn) {
      // A member sees a button on his own row only, the leader on every row. On his own row the
      // leader dissolves the team, a member leaves it, and on the others the leader removes that
      // member.
      setShown(btn, own || leader());
      setText(btn->getChild("lab"), own ? (leader() ? "解散队伍" : "离开队伍") : "踢出队伍");
      btn->setIntParam("id", static_cast<int>(id));
    }
  }
  if (btn) {
    // The handler keeps the id by value, so it acts on the entry that was drawn even if the list
    // changes before the row is refilled.
    const int64_t id = btn->getIntParam("id");
    onClick(*this, btn, [this, id] { rowAction(id); });
  }
}

// With a team the id is a member, without one it is the team to join. Rights are checked again
// here, so a click by someone who is no longer the leader on another member's row sends nothing.
void kuafuActPage3V3::rowAction(int64_t id) {
  auto& net = core::Network::instance();
  if (hasTeam_) {
    if (id == self()) {
      if (leader()) net.sendMsg("arena_team_dissolve", {});
      else net.sendMsg("arena_team_leave", {});
    } else if (leader()) {
      net.sendMsg("arena_team_kick_user", {Value(id)});
    }
    return;
  }
  if (!mayFight(kuafuActController::req_zs_level_3V3())) return;
  // The three tips use the same conditions that fillRow colours red. When the team is no longer in
  // the list they are skipped and the join request is sent all the same.
  if (const ArenaTeamEntry* e = ctrl().get_arena_team(id)) {
    if (e->req_zs_lv > rebirths()) return tip("转生等级不足" + zhuan(e->req_zs_lv));
    if (!e->guild_name.empty() && e->guild_name != ownGuildName()) return tip("与队长不是同行会");
    if (e->num >= K::ARENA_TEAM_MAX_NUM) return tip("该小队已满员");
  }
  net.sendMsg("arena_team_join", {Value(id)});
}

void kuafuActPage3V3::quickMatch() {
  if (!mayFight(kuafuActController::quick_match_zs_level_3V3())) return;
  // Asks the controller rather than hasTeam_, which is only as recent as the last refreshTeam.
  if (ctrl().hasMyteam()) return tip("您已有所属小队");
  core::Network::instance().sendMsg("arena_team_start_match", {});
}

void kuafuActPage3V3::createOrMatch() {
  if (hasTeam_) {
    if (!leader()) return;
    // A team can be matched only when it is full; the tip names the size needed.
    if (static_cast<int64_t>(myteam_->ids.size()) < K::ARENA_TEAM_MAX_NUM)
      return tip("您的小队不足" + std::to_string(K::ARENA_TEAM_MAX_NUM) + "人");
    core::Network::instance().sendMsg("arena_team_start_match", {});
    return;
  }
  if (!mayFight(kuafuActController::create_zs_level_3V3())) return;
  if (ctrl().hasMyteam()) return tip("您已有所属小队");
  core::Network::instance().sendMsg("arena_team_create", {Value(int64_t{0}), Value(false)});
}

void kuafuActPage3V3::sendCondition(bool zsOn, bool guildOn) {
  // Both conditions travel together, so a caller changing one has to pass the current state of the
  // other. A level of 0 switches the level condition off.
  core::Network::instance().sendMsg("arena_team_modify_condition", {Value(zsOn ? zs_Lv_ : int64_t{0}), Value(guildOn)});
}

void kuafuActPage3V3::pickLevel(int entry) {
  // Entries count from 1: entry 1 picks ARENA_METE_COMBO_ID[0], the level the page starts with.
  // Any entry outside the list is ignored.
  if (entry < 1 || entry > static_cast<int>(K::ARENA_METE_COMBO_ID.size())) return;
  zs_Lv_ = K::ARENA_METE_COMBO_ID[static_cast<size_t>(entry - 1)];
  auto* guild = dynamic_cast<qv::Checkbox*>(widget("chk_guild"));
  // Picking a level also means that the condition is on.
  sendCondition(true, guild && guild->isChecked());
}

void kuafuActPage3V3::clickZs() {
  auto* zs = dynamic_cast<qv::Checkbox*>(widget("chk_zs"));
  auto* guild = dynamic_cast<qv::Checkbox*>(widget("chk_guild"));
  if (!zs) return;
  // The box shows the server's answer, not the click.
  const bool wanted = zs->isChecked();
  // If the click has just ticked the box, wanted is true and the box goes back to unticked until
  // refreshTeam sets it from the team.
  zs->setChecked(!wanted);
  sendCondition(wanted, guild && guild->isChecked());
}

void kuafuActPage3V3::clickGuild(bool fromLabel) {
  auto* zs = dynamic_cast<qv::Checkbox*>(widget("chk_zs"));
  auto* guild = dynamic_cast<qv::Checkbox*>(widget("chk_guild"));
  if (!guild) return;
  // The guild condition makes no sense without a guild, so the box is cleared and nothing is sent.
  if (GuildController::getUserGuildID() == 0) {
    tip("还未加入行会");
    guild->setChecked(false);
    return;
  }
  bool wanted;
  // A click on the label leaves the box as it was, so the wish is the opposite of what it shows. A
  // click on the box has already flipped it, so its state is the wish and is then turned back.
  if (fromLabel) {
    wanted = !guild->isChecked();
  } else {
    wanted = guild->isChecked();
    guild->setChecked(!wanted);
  }
  sendCondition(zs && zs->isChecked(), wanted);
}

// ---------------------------------------------------------------- the prize windows

Value kuafu3V3PrizeView::rows() const {
  // danWindow is the one switch between the two prize windows: it picks the table here, the claim
  // flags, the condition, the look of a row and the message sent.
  const Value list = kuafuActController::settings().get(danWindow() ? "dan_prize" : "day_prize");
  // A missing table reads as empty, which gives a window without rows.
  return list.isTable() ? list : Value::array();
}

bool kuafu3V3PrizeView::conditionMet(const Value& row) const {
  // A dan prize needs the arena level to have reached req_level; a daily prize needs the progress
  // of its task type to have reached req_value.
  if (danWindow()) return row.get("req_level").asInt() <= ctrl().get_arena_info().level;
  return ctrl().get_task_pro(row.get("req_type").asInt()) >= row.get("req_value").asInt();
}

bool kuafu3V3PrizeView::claimed(int n) const { return kuafuActModel::prizeClaimed(flag_, n); }

bool kuafu3V3PrizeView::claimable(int n) const {
  const Value row = rows().get(int64_t{n});
  // A row number outside the table gives no table entry, so it is not claimable.
  return row.isTable() && !claimed(n) && conditionMet(row);
}

void kuafu3V3PrizeView::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, widget("closeBtn"), [this] { close(); });
  // After a claim or a fight the marks change but the number of rows does not, so the existing
  // rows are refilled. flag_ has to be updated first because claimed reads it.
  addGlobalEventHandler(core::Event::ArenaInfoUpdate, [this](const Value&) {
    const ArenaRecord& r = ctrl().get_arena_info();
    flag_ = danWindow() ? r.flag1 : r.flag2;
    for (auto& [n, row] : rows_) fillRow(row, n);
  });
  refresh();
}

void kuafu3V3PrizeView::refresh() {
  const ArenaRecord& r = ctrl().get_arena_info();
  flag_ = danWindow() ? r.flag1 : r.flag2;
  rows_.clear();
  fillList(*this, "stage_list", "stage_row", static_cast<int>(rows().size()),
           [this](qv::Widget* row, int n) { fillRow(row, n); });
}

void kuafu3V3PrizeView::fillRow(qv::Widget* row, int n) {
  rows_[n] = row;
  const Value entry = rows().get(int64_t{n});
  // The two marks exclude each other, since claimable requires that the prize has not been
  // claimed.
  setShown(row->getChild("get"), claimed(n));
  setShown(row->getChild("red"), claimable(n));
  // A row shows the first item of its prize; the item list counts from 1.
  const Value first = entry.get("items").get(1);
  const int64_t item = first.get("itemtype").asInt();
  if (danWindow()) {
    const int64_t dan = kuafuActModel::levels(entry.get("req_level").asInt()).dan;
    if (qv::Widget* name = row->getChild("name")) name->setPicture("a_kfact_d" + std::to_string(dan) + ".png");
    if (qv::Widget* icon = row->getChild("icon_level")) icon->setPicture("ui/duanwei/" + std::to_string(dan) + ".png");
  } else {
    const int64_t type = entry.get("req_type").asInt(), target = entry.get("req_value").asInt();
    setText(row->getChild("name"), kuafuActController::get_task_pro_msg(type, ctrl().get_task_pro(type), target));
  }
  if (qv::Widget* tile = row->getChild("item")) {
    core::AwardFormats::setItemIcon(tile, item);
    // An amount is written only above 1, so a single item shows no number.
    if (qv::Widget* num = tile->getChild("num")) num->setText(first.get("num").asInt() > 1 ? first.get("num").toText() : "");
  }
  if (qv::Widget* icon = row->getChild("icon")) {
    icon->setIntParam("index", n);
    icon->setIntParam("item_type", static_cast<int>(item));
    onClick(*this, icon, [this, n] { claim(n); });
  }
}

void kuafu3V3PrizeView::claim(int n) {
  // Checked again at the click, because the row may have been drawn before the state changed. A
  // prize that is claimed or not yet reached opens the item's tip instead.
  if (claimable(n)) {
    core::Network::instance().sendMsg(danWindow() ? "take_arena_dan_prize" : "take_arena_day_prize", {Value(int64_t{n})});
    return;
  }
  TipController::ItemTip t;
  t.item_type = rows().get(int64_t{n}).get("items").get(1).get("itemtype").asInt();
  TipController::instance().showItemCommTips(t);
}

}  // namespace game
