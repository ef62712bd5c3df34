/*
 * Implements the guild window and its dialogs: information, members, guild list, log, finder,
 * applications, donations, war, level-up, halo, impeachment and renaming. A view's active binds
 * its widgets and draws what the controller's model already holds, and several views then send a
 * query. Lists follow one pattern: an update method sets the row count through redraw, and fillRow
 * reads the model again by index. User actions are checked locally, mostly through GuildRules,
 * before a message goes to the server. The controller and the base information may be absent, so
 * methods test them before use.
 */
#include "qvgame/guild/view/GuildViews.h"
#include "qvgame/guild/view/GuildViewUtil.h"

#include <algorithm>

#include "core/managers/ConfigManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/RedDot/RedDotManager.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"

namespace game {

// The short names registered here are the strings that the code below passes to open and close,
// such as "guildDonateTip". They are matched as text, so a change here has to be repeated at each
// of those calls.
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildViewBase", GuildViewBase);
CLIENT_REGISTER_UI("GuildViewBase", {.filename = "qvgame.guild.view.GuildViewBase", .ctrl = "GuildController",
                                     .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildInfoView", GuildInfoView);
CLIENT_REGISTER_UI("GuildInfoView", {.filename = "qvgame.guild.view.GuildInfoView", .ctrl = "GuildController"});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildMemberView", GuildMemberView);
CLIENT_REGISTER_UI("GuildMemberView", {.filename = "qvgame.guild.view.GuildMemberView", .ctrl = "GuildController"});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildListView", GuildListView);
CLIENT_REGISTER_UI("GuildListView", {.filename = "qvgame.guild.view.GuildListView", .ctrl = "GuildController"});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildMessageView", GuildMessageView);
CLIENT_REGISTER_UI("GuildMessageView", {.filename = "qvgame.guild.view.GuildMessageView", .ctrl = "GuildController"});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildListNoneGuild", GuildListNoneGuild);
CLIENT_REGISTER_UI("GuildListNoneGuild", {.filename = "qvgame.guild.view.GuildListNoneGuild",
                                          .ctrl = "GuildController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildCreateView", GuildCreateView);
CLIENT_REGISTER_UI("GuildCreateView", {.filename = "qvgame.guild.view.GuildCreateView", .ctrl = "GuildController",
                                       .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildApplyView", GuildApplyView);
CLIENT_REGISTER_UI("GuildApplyView", {.filename = "qvgame.guild.view.GuildApplyView", .ctrl = "GuildController",
                                      .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.guild.view.guildDonateTip", guildDonateTip);
CLIENT_REGISTER_UI("guildDonateTip", {.filename = "qvgame.guild.view.guildDonateTip", .ctrl = "GuildController",
                                      .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.guild.view.guildNoticeTip", guildNoticeTip);
CLIENT_REGISTER_UI("guildNoticeTip", {.filename = "qvgame.guild.view.guildNoticeTip", .ctrl = "GuildController",
                                      .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildXuanZhanView", GuildXuanZhanView);
CLIENT_REGISTER_UI("GuildXuanZhanView", {.filename = "qvgame.guild.view.GuildXuanZhanView",
                                         .ctrl = "GuildController", .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.guild.view.guildUpLevelTip", guildUpLevelTip);
CLIENT_REGISTER_UI("guildUpLevelTip", {.filename = "qvgame.guild.view.guildUpLevelTip", .ctrl = "GuildController",
                                       .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildHaloTip", GuildHaloTip);
CLIENT_REGISTER_UI("GuildHaloTip", {.filename = "qvgame.guild.view.GuildHaloTip", .ctrl = "GuildController",
                                    .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildImpeachView", GuildImpeachView);
CLIENT_REGISTER_UI("GuildImpeachView", {.filename = "qvgame.guild.view.GuildImpeachView", .ctrl = "GuildController",
                                        .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildRenameView", GuildRenameView);
CLIENT_REGISTER_UI("GuildRenameView", {.filename = "qvgame.guild.view.GuildRenameView", .ctrl = "GuildController",
                                       .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
using namespace guildview;
namespace P = GuildConst::GUILD_POST;
// An unknown post reads as 0, which lets callers compare posts as plain numbers without testing
// for an absent value.
int64_t myPost() { return GuildController::get_user_pos_in_guild().value_or(0); }
// The text goes in as it is. Callers pass names through esc first, while numbers and fixed words
// need no escaping.
std::string font(const std::string& colour, const std::string& text) {
  return "<font color='" + colour + "'>" + text + "</font>";
}
// For a level the table doesn't have, the result is not a table. The views rely on this to tell
// that a guild has reached the top: no row for level + 1 means there is nothing to rise to.
Value levelRow(int64_t level) { return ConfigManager::getConfig("GuildLevelAttrData", Value(level)); }
}  // namespace

// ---------------------------------------------------------------- the guild window

void GuildViewBase::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "帮  会");
  // The position in this list is the tab number, counted from 1. active picks tab 2 for the
  // activities and tab 1 otherwise, so reordering the entries means changing those numbers too.
  v.setTyped("PAGECONFIG", PageConfig{{.tilte = "信\n息", .uiName = "GuildInfoBaseView", .red_dot = 26},
                                      {.tilte = "活\n动", .uiName = "GuildActBaseView", .red_dot = 32},
                                      {.tilte = "技\n能", .uiName = "GuildSkillBaseView", .red_dot = 36},
                                      {.tilte = "仓\n库", .uiName = "guild_warehouse"},
                                      {.tilte = "福\n利", .uiName = "GuildWelfareBaseView", .red_dot = 29}});
}

void GuildViewBase::active(const ViewArgs& args) {
  BaseMidView::active(args);
  if (GuildController::getUserGuildID() <= 0) {
    // Without a guild the guild's entry is the finder.
    core::TimerManager::instance().safeDelayToTime(core::kNoTimer, [](double) {
      // The swap to the finder is put off to a timer call because the window is still inside its
      // own activation here. The return that follows keeps a player without a guild from reaching
      // the page selection.
      core::UI::instance().close("GuildViewBase");
      if (!core::UI::instance().isOpened("GuildListNoneGuild")) core::UI::instance().open("GuildListNoneGuild");
    }, 0);
    return;
  }
  // The guild's link names a page of the information tab, the activities' link one of that tab.
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  // An absent feature equals neither constant, so a window opened without a link lands on tab 1.
  // The page inside the tab comes from the first argument and falls back to 1 when that is missing
  // or not a number.
  const std::optional<int64_t> feature = TransportUtil::instance().followingFeature();
  const int tab = feature == kActivitiesFeature || feature == kContestFeature ? 2 : 1;
  changePage(tab, page);
}

// Selects the tab first and the page within it second, because the group that holds the page is
// looked up among the window's built pages. If the tab can't be selected, the page is not touched.
void GuildViewBase::changePage(int tab, int page) {
  if (curSelcetIndex() != tab && !selectPage(tab)) return;
  auto it = pageUIs().find(tab);
  if (it == pageUIs().end()) return;
  // The cast gives null for a tab that is a single page, such as guild_warehouse, and the page
  // number is then ignored. A page already selected is not selected again.
  if (auto* group = dynamic_cast<BaseBigView*>(it->second.lock().get()); group && group->curSelcetIndex() != page)
    group->selectPage(page);
}

// ---------------------------------------------------------------- information

void GuildInfoView::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, "editBtn", [](BaseView& v) { static_cast<GuildInfoView&>(v).onEdit(); });
  onClick(*this, "btn_jx", [](BaseView&) { core::UI::instance().open("guildDonateTip"); });
  onClick(*this, "btn_ck", [](BaseView&) { core::UI::instance().open("GuildApplyView"); });
  for (const char* name : {"btn_show", "btn_show_expand"})
    onClick(*this, name, [](BaseView&) {
      // Both expand buttons switch the information tab to its second page through the controller,
      // since this page has no hold on the group around it.
      if (GuildController* c = ctrl()) c->changeInfoPage(2);
    });
  onClick(*this, "btn_help", [](BaseView&) { TipController::instance().showTextTips(core::Common::lang(kHelpText)); });
  // The button's place is remembered once, before updataBaseInfo may move it. Taking it again on a
  // later activation could store the moved place, and the button would creep further each time.
  if (qv::Widget* b = widget("btn_jx"); b && !donatePlace_) donatePlace_ = b->getPosition();
  onClick(*this, "btn_up", [](BaseView&) { core::UI::instance().open("guildUpLevelTip"); });
  onClick(*this, "btnHalo", [](BaseView&) { core::UI::instance().open("GuildHaloTip"); });
  onClick(*this, "btn_th", [](BaseView&) { core::UI::instance().open("GuildImpeachView"); });
  if (qv::Widget* b = widget("btn_ck")) core::NodeBindRedDot(GuildController::kApplyBadge, b);
  if (qv::Widget* b = widget("btn_th")) core::NodeBindRedDot(GuildController::kImpeachBadge, b);
  // Hidden until the base information is known: updataBaseInfo returns before the line that shows
  // it when there is none.
  setVisible(*this, "btn_up", false);
  updataBaseInfo();
  // The page is drawn from the held data first, so it isn't blank while this query is under way.
  send("query_guild_base_info");
}

// Draws in two parts. The buttons that depend on the player's post or rights come first and work
// without base information; everything after the early return reads the guild's record.
void GuildInfoView::updataBaseInfo() {
  GuildController* c = ctrl();
  const GuildBaseInfo* b = c ? c->getBaseInfo() : nullptr;
  const int64_t post = myPost();
  // Strictly above the vice leader, so a vice leader gets no edit button. The war declaration in
  // the guild list compares with "at least" and does admit that post.
  setVisible(*this, "editBtn", post > P::GUILD_POST_VICE_LEADER);
  const bool applications = c && c->get_can_select_stage();
  setVisible(*this, "btn_ck", applications);
  // Without the applications button the donation stands midway to its place.
  qv::Widget* donate = widget("btn_jx");
  qv::Widget* apply = widget("btn_ck");
  // With the applications button shown, the donation button returns to its remembered place.
  // Without it, the button takes the mean of both places: 100 and 300 across give 200.
  if (donate && donatePlace_)
    donate->setPosition(applications || !apply ? *donatePlace_ : (*donatePlace_ + apply->getPosition()) * 0.5f);
  setVisible(*this, "btn_th", post != P::GUILD_POST_LEADER);
  if (!b) return;
  // At level 7 this asks for row 8. If it is missing the guild is at the top, and the button below
  // is greyed and reads as full level.
  const bool top = !levelRow(b->level + 1).isTable();
  setVisible(*this, "btn_up", post == P::GUILD_POST_LEADER);
  setText(*this, "btn_up", top ? "已满级" : "升 级");
  if (qv::Widget* up = widget("btn_up")) setWidgetEnabled(up, !top);
  setText(*this, "guildName", b->name);
  setText(*this, "guildLeader", "会长：" + b->leadername);
  setText(*this, "guildLv", std::to_string(b->level) + "级行会");
  // A level of 0 is looked up as 1, so the member limit still comes from a real row.
  const Value cap = levelRow(std::max<int64_t>(1, b->level));
  setText(*this, "guildNum", "成员：" + std::to_string(b->num) + "/" + std::to_string(cap.get("member_num").asInt()));
  // The funds are shown against the price in the next level's row: a guild at level 5 reads row 6.
  // When that row doesn't exist, the full-level word takes the place of the price.
  const Value next = levelRow(std::min<int64_t>(100, b->level + 1));
  setText(*this, "guildMoney", "资金：" + std::to_string(b->money) + "/" +
                                   (next.isTable() ? std::to_string(next.get("spend_money").asInt()) : "满级"));
  setText(*this, "myJob", "职位：" + GuildConst::postName(post));
  // c needs no test here, because b can be non-null only when c is.
  setText(*this, "myDonateNum", "贡献：" + std::to_string(c->getUserGuildDonateNum()));
  drawNotice();
}

// Uses one label for two things: running wars take it over with a countdown line each, and the
// guild's notice returns when none is left to show. It calls itself through warTimer_ once a
// second while there are wars.
void GuildInfoView::drawNotice() {
  GuildController* c = ctrl();
  const GuildBaseInfo* b = c ? c->getBaseInfo() : nullptr;
  qv::Widget* w = widget("notice");
  if (!c || !w) return;
  std::string lines;
  for (const auto& [id, end] : c->model().runningWars(now())) {
    const std::string name = c->getGuildNameById(id);
    // A war whose guild name isn't known yet is left out. If that holds for all of them, lines
    // stays empty and the ordinary notice is shown.
    if (name.empty()) continue;
    if (!lines.empty()) lines += "<br/>";
    // The remaining time is worked out anew from the end time at each call, so a late tick doesn't
    // add up to an error: an end at 1000 read at 940 shows 60 seconds.
    lines += "<font align='center'>距离与" + core::Color::getGreenTxt(Value(esc(name))) + "的战斗结束还有：" +
             core::Color::getGreenTxt(Value(core::Time::getHMSByTime(static_cast<double>(end) - now()))) + "</font>";
  }
  if (!lines.empty()) {
    w->setFontSize(kWarFontSize);
    w->setText(lines);
    // updataBaseInfo calls this method too, so the timer is started just when none is running.
    // Without the test, each refresh would add another ticking timer.
    if (warTimer_ == core::kNoTimer)
      warTimer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<GuildInfoView&>(v).drawNotice(); });
    return;
  }
  // Reached when no war line remains; the countdown is stopped here and its id cleared so that a
  // later war can start it again.
  if (warTimer_ != core::kNoTimer) {
    killTimer(warTimer_);
    warTimer_ = core::kNoTimer;
  }
  const std::string notice = b && !b->notice.empty()
                                 ? b->notice
                                 : "欢迎大家加入行会！无兄弟，不游戏！进来的都是兄弟！团结一心，称霸全服！";
  // The leader's notice is text, never markup.
  w->setFontSize(kNoticeFontSize);
  w->setText(esc(notice));
}

// The rule answers with the reason for a refusal, and an empty text means the notice may be
// changed. It weighs the server's open day, the guild's level and the time kept with the base
// information.
void GuildInfoView::onEdit() {
  GuildController* c = ctrl();
  const GuildBaseInfo* b = c ? c->getBaseInfo() : nullptr;
  if (!b) return;
  const std::string why =
      GuildRules::noticeRefusal(GameData::instance().getServerStartDay(), b->level, now(), b->time);
  if (!why.empty()) return tip(why);
  core::UI::instance().open("guildNoticeTip");
}

// ---------------------------------------------------------------- members

void GuildMemberView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (auto* list = listOf(*this, "memberList"))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<GuildMemberView&>(v).fillRow(e); });
  onClick(*this, "tichuBtn", [](BaseView& v) { static_cast<GuildMemberView&>(v).onExpel(); });
  onClick(*this, "zhuanrangBtn", [](BaseView& v) { static_cast<GuildMemberView&>(v).onTransfer(); });
  onClick(*this, "jiesanBtn", [](BaseView& v) { static_cast<GuildMemberView&>(v).onLeave(); });
  onClick(*this, "s_select_stage", [](BaseView& v) { static_cast<GuildMemberView&>(v).onChoosePost(); });
  // Stores the box's state in the model before the update, because updateMemberList sets the box
  // from the model. In the other order the old state would undo the player's tap.
  auto flip = [](BaseView& v) {
    auto* box = dynamic_cast<qv::Checkbox*>(v.widget("showonlineBtn"));
    if (GuildController* c = ctrl(); c && box) c->model().setOnlyShowOnlie(box->isChecked());
    static_cast<GuildMemberView&>(v).updateMemberList();
  };
  if (qv::Widget* box = widget("showonlineBtn"))
    bindEvent(box, "ValueChanged", [flip](BaseView& v, const qv::EventArgs&) { flip(v); });
  // The filter's words flip its box too.
  if (qv::Widget* label = widget("onlyShowOnlie")) {
    // Touch is switched on for the label so that it can receive the click bound below.
    label->setTouchEnabled(true);
    bindEvent(label, "Clicked", [flip](BaseView& v, const qv::EventArgs&) {
      auto* box = dynamic_cast<qv::Checkbox*>(v.widget("showonlineBtn"));
      if (!box) return;
      box->setChecked(!box->isChecked());
      flip(v);
    });
  }
  // These three appear again through setButtons at the end of updateMemberList. Without a
  // controller that method returns early and they stay hidden.
  for (const char* w : {"tichuBtn", "zhuanrangBtn", "s_select_stage"}) setVisible(*this, w, false);
  updateMemberList();
}

// The post number is part of the picture's name: post 3 gives "a_leader_3.png".
std::string GuildMemberView::postBadge(int64_t post) { return "a_leader_" + std::to_string(post) + ".png"; }

void GuildMemberView::onShow() {
  BaseView::onShow();
  setButtons();
}

// The selection is kept as an id and looked up at each use, since sorting or a refreshed list
// would leave a stored pointer or index on the wrong member. Null means that nobody with this id
// is in the model.
const GuildMember* GuildMemberView::current() const {
  GuildController* c = ctrl();
  return c ? c->model().member(selectedId_) : nullptr;
}

// Sorts the model, then reads the list, settles the selection and redraws. The selection has to be
// settled before the redraw, as fillRow marks the row whose id equals selectedId_; an empty list
// sets it to 0.
void GuildMemberView::updateMemberList() {
  GuildController* c = ctrl();
  if (!c) return;
  c->model().memberSort();
  const auto& list = c->model().getMemberList();
  const bool filter = c->model().getOnlyShowOnlie();
  if (auto* box = dynamic_cast<qv::Checkbox*>(widget("showonlineBtn"))) box->setChecked(filter);
  // With the filter on, the words also carry the online and total counts, for example (3/20). The
  // total is taken from all members and not from the filtered list.
  setText(*this, "onlyShowOnlie", filter ? "仅显示在线会员(" + std::to_string(c->model().onlineCount()) + "/" +
                                               std::to_string(c->model().allMembers().size()) + ")"
                                         : "仅显示在线会员");
  // The selection is a member: it stays on that member while the member is shown.
  if (std::none_of(list.begin(), list.end(), [this](const GuildMember& g) { return g.id == selectedId_; }))
    selectedId_ = list.empty() ? 0 : list.front().id;
  redraw(listOf(*this, "memberList"), list.size());
  setButtons();
}

void GuildMemberView::fillRow(const qv::EventArgs& e) {
  GuildController* c = ctrl();
  if (!c || !e.item || e.index < 0) return;
  const auto& list = c->model().getMemberList();
  // A row may be asked for after the list has shrunk; it is hidden and the list is not read past
  // its end.
  if (static_cast<size_t>(e.index) >= list.size()) return e.item->setVisible(false);
  const GuildMember& g = list[static_cast<size_t>(e.index)];
  e.item->setVisible(true);
  const bool own = g.id == MainPlayData::instance().getPlayerId();
  if (qv::Widget* w = e.item->getChild("name")) w->setText(g.name);
  if (qv::Widget* w = e.item->getChild("level")) w->setText(std::to_string(g.level));
  // Integer division takes the job from the look number: a look of 21 gives job 2.
  if (qv::Widget* w = e.item->getChild("job")) w->setText(std::string(GameConsts::JOB_NAME(g.look / 10)));
  if (qv::Widget* w = e.item->getChild("online"))
    w->setText(g.status == 0 ? "在线" : core::Time::getTimePassDesc(static_cast<double>(g.status)));
  // Officers wear their post's badge; the others read their post's name.
  const bool badge = g.post >= P::GUILD_POST_ELITE;
  if (qv::Widget* w = e.item->getChild("guildJob")) {
    w->setVisible(badge);
    if (badge) w->setPicture(GuildMemberView::postBadge(g.post));
  }
  if (qv::Widget* w = e.item->getChild("guildJobLab")) w->setText(badge ? "" : GuildConst::postName(g.post));
  // The player's own figure comes from the controller, the same source the information page uses,
  // so that the two agree; other members use the value in their row.
  if (qv::Widget* w = e.item->getChild("count")) w->setText(std::to_string(own ? c->getUserGuildDonateNum() : g.offer));
  if (qv::Widget* w = e.item->getChild("select")) w->setVisible(g.id == selectedId_);
  // The handler keeps a copy of the id. A reference to g would be left dangling or point to
  // another member once the model's list changes.
  const int64_t id = g.id;
  // refreshItems and redraws can fill a row again, so the former click is removed before the new
  // one is bound.
  unbindEvent(e.item, "Clicked");
  bindEvent(e.item, "Clicked", [id](BaseView& v, const qv::EventArgs&) { static_cast<GuildMemberView&>(v).selectMember(id); });
}

// Sets the selection, refreshes the marks on the existing rows and adapts the buttons. An id that
// is no longer a member changes nothing.
void GuildMemberView::selectMember(int64_t id) {
  const GuildMember* g = ctrl() ? ctrl()->model().member(id) : nullptr;
  if (!g) return;
  selectedId_ = id;
  if (auto* list = listOf(*this, "memberList")) list->refreshItems();
  setButtons();
  // The player menu is for others; tapping one's own row just selects it.
  if (id != MainPlayData::instance().getPlayerId()) TipController::instance().showPlayMenu(id, 5, g->name);
}

// Offers the actions that the player's post allows on the selected member. Expelling and changing
// a post also exclude the player, and without a selected member the three buttons are hidden.
void GuildMemberView::setButtons() {
  const int64_t mine = myPost();
  const GuildMember* g = current();
  const int64_t me = MainPlayData::instance().getPlayerId();
  setVisible(*this, "zhuanrangBtn", g && GuildRules::canTransfer(mine, me, g->id));
  setVisible(*this, "tichuBtn", g && g->id != me && GuildRules::canExpel(mine, g->post));
  setVisible(*this, "s_select_stage", g && g->id != me && GuildRules::canChangePost(mine, g->post));
  // The selector reads the selected member's post.
  if (g) setText(*this, "s_select_stage", GuildConst::postName(g->post));
  setText(*this, "jiesanBtn", mine == P::GUILD_POST_LEADER ? "解散行会" : "离开行会");
}

void GuildMemberView::onExpel() {
  const GuildMember* g = current();
  // The right is tested again at the tap, since posts may have changed after the button was drawn.
  if (!g || !GuildRules::canExpel(myPost(), g->post)) return;
  // The id is copied out for the confirmation, which is answered later, when the member record
  // behind g may be gone.
  const int64_t id = g->id;
  TipController::instance().showConfirm("踢出行会", "是否将" + font("#ff0000", esc(g->name)) + "踢出行会", "确定", "取消",
                                        [id] { send("kickout_guild", {Value(id)}); }, nullptr);
}

void GuildMemberView::onTransfer() {
  const GuildMember* g = current();
  // canTransfer takes the two ids as well as the post, so the test covers both who gives the guild
  // away and who gets it.
  if (!g || !GuildRules::canTransfer(myPost(), MainPlayData::instance().getPlayerId(), g->id)) return;
  const int64_t id = g->id;
  TipController::instance().showConfirm("转让行会", "是否转让行会给" + font("#ff0000", esc(g->name)), "确定", "取消",
                                        [id] { send("transfer_leader", {Value(id)}); }, nullptr);
}

// One button serves two messages. A leader is asked about dissolving the guild and anyone else
// about leaving it, matching the caption set in setButtons.
void GuildMemberView::onLeave() {
  if (myPost() == P::GUILD_POST_LEADER) {
    TipController::instance().showConfirm("解散行会", "确定要解散行会吗", "确定", "取消", [] { send("guild_dissolve"); },
                                          nullptr);
  } else {
    TipController::instance().showConfirm("退出行会", "确定要退出行会吗", "确定", "取消", [] { send("leave_guild"); },
                                          nullptr);
  }
}

// Offers the posts the player may hand out and maps the chosen line back to a post. The callback
// holds its own copy of the posts, so an index still fits the names that were shown.
void GuildMemberView::onChoosePost() {
  const std::vector<int64_t> posts = GuildRules::postChoices(myPost());
  TipController::SelectTip r;
  r.parent = widget("s_select_stage");
  for (int64_t p : posts) r.showTab.push_back(GuildConst::postName(p));
  // The choice may come after the page has gone. The weak pointer lets the callback notice this
  // and do nothing.
  std::weak_ptr<BaseView> self = weak_from_this();
  r.callFunc = [self, posts](int index) {
    auto v = std::dynamic_pointer_cast<GuildMemberView>(self.lock());
    // The selector counts from 1: with posts {3, 2, 1}, index 1 takes posts[0], which is 3. An
    // index outside the range is ignored.
    if (v && index >= 1 && static_cast<size_t>(index) <= posts.size()) v->choosePost(posts[static_cast<size_t>(index) - 1]);
  };
  TipController::instance().showGlobalSelectTip(r);
}

void GuildMemberView::choosePost(int64_t post) {
  const GuildMember* g = current();
  if (!g) return;
  // Choosing the post the member already holds ends with a tip, and no request is sent.
  if (g->post == post) return tip("此玩家已是该职位");
  send("change_post", {Value(g->id), Value(post)});
}

// ---------------------------------------------------------------- guild list

void GuildListView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (auto* list = listOf(*this, "guildList"))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<GuildListView&>(v).fillRow(e); });
  // Read once at activation and used for each row's declare button. onDeclare asks for the post
  // again, so a right lost in the meantime is noticed at the tap.
  mayDeclare_ = myPost() >= P::GUILD_POST_VICE_LEADER;
  updataGuildList();
  send("query_guild_relation_list", {Value(int64_t{1})});
}

void GuildListView::updataGuildList() {
  GuildController* c = ctrl();
  // Without a controller the list is drawn with 0 rows, which also clears what it showed before.
  redraw(listOf(*this, "guildList"), c ? c->model().getMyGuildList().size() : 0);
}

void GuildListView::fillRow(const qv::EventArgs& e) {
  GuildController* c = ctrl();
  if (!c || !e.item || e.index < 0) return;
  const auto& rows = c->model().getMyGuildList();
  if (static_cast<size_t>(e.index) >= rows.size()) return e.item->setVisible(false);
  const GuildRankRow& r = rows[static_cast<size_t>(e.index)];
  // Rows with guild id 0 are hidden, though they still take a place in the list.
  e.item->setVisible(r.guildid != 0);
  if (qv::Widget* w = e.item->getChild("name")) w->setText(r.name);
  if (qv::Widget* w = e.item->getChild("playName")) w->setText(r.leadername);
  // A guild counts as full once its members reach the limit of its level: with a limit of 30, 30
  // members read as full and 29 do not.
  const bool full = r.number >= levelRow(std::max<int64_t>(1, r.level)).get("member_num").asInt();
  if (qv::Widget* w = e.item->getChild("count")) {
    w->setText(full ? "已满" : "未满");
    w->setTextColour(full ? core::Color::RED : core::Color::GREEN);
  }
  const GuildBaseInfo* own = c->getBaseInfo();
  if (qv::Widget* b = e.item->getChild("btnXZ")) {
    // The declare button needs four things together: the player's right, known base information to
    // compare ids with, a guild other than the player's own, and a merge day above 0.
    b->setVisible(mayDeclare_ && own && r.guildid != own->id && GameData::instance().getServerMergetDay() > 0);
    const int64_t id = r.guildid;
    unbindEvent(b, "Clicked");
    bindEvent(b, "Clicked", [id](BaseView& v, const qv::EventArgs&) { static_cast<GuildListView&>(v).onDeclare(id); });
  }
}

// Tests are made in the order post, war already running, guild level, and the first that fails
// gives the tip. Nothing is sent here; the dialog that opens does that.
void GuildListView::onDeclare(int64_t guildid) {
  GuildController* c = ctrl();
  if (!c) return;
  if (myPost() < P::GUILD_POST_VICE_LEADER) return tip("仅会长/副会长可发起宣战");
  if (c->getXuanZhanList(guildid)) return tip("本行会与对方正在战斗中，请勿再次对其宣战");
  // A level not known yet counts as 0 and is refused like level 1.
  if (c->getGuildLevel().value_or(0) < 2) return tip("行会等级达到2级才可发起宣战");
  c->showXuanZhanView(guildid);
}

// ---------------------------------------------------------------- the log

void GuildMessageView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (auto* list = listOf(*this, "msgList"))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<GuildMessageView&>(v).fillRow(e); });
  GuildController* c = ctrl();
  for (const char* name : {"msgcbbtn1", "msgcbbtn2"}) {
    auto* box = dynamic_cast<qv::Checkbox*>(widget(name));
    if (!box || !c) continue;
    // Tells the two boxes apart; the handlers below keep this flag, so one piece of code serves
    // both settings.
    const bool ck = std::string(name) == "msgcbbtn1";
    box->setChecked(ck ? c->model().getHistoryCKShow() : c->model().getHistoryCYShow());
    // Writes the box's state to the model first and rebuilds the list second, so that the rebuild
    // reads the new setting.
    auto store = [ck, box](BaseView& v) {
      if (GuildController* g = ctrl()) {
        if (ck) g->model().setHistoryCKShow(box->isChecked());
        else g->model().setHistoryCYShow(box->isChecked());
      }
      static_cast<GuildMessageView&>(v).addHistory();
    };
    bindEvent(box, "ValueChanged", [store](BaseView& v, const qv::EventArgs&) { store(v); });
    // A box's caption flips the box too.
    if (qv::Widget* caption = widget(ck ? "lab_btn1" : "lab_btn2")) {
      caption->setTouchEnabled(true);
      onClick(*this, ck ? "lab_btn1" : "lab_btn2", [store, box](BaseView& v) {
        // The caption turns the box over itself and then calls store with the new state, so the
        // result does not depend on the box announcing the change.
        box->setChecked(!box->isChecked());
        store(v);
      });
    }
  }
  addHistory();
}

void GuildMessageView::addHistory() {
  GuildController* c = ctrl();
  redraw(listOf(*this, "msgList"), c ? c->model().getHistory().size() : 0);
}

// Builds one log line: the time stamp, then a sentence put together from the member's name and the
// entry's data numbers. What these numbers mean depends on the type of the entry.
std::string GuildMessageView::lineOf(const GuildHistory& h) {
  namespace K = GuildConst::GUILD_HISTROY;
  const std::string who = font("#42ff00", esc(h.name));
  auto grey = [](const char* t) { return font("#c9cbb1", t); };
  // Turns data[i] into an item name. An entry with too little data gives type 0, and a type
  // without a name in the table is shown as its number, so the line still has something to read.
  auto item = [&](size_t i) {
    const int64_t type = i < h.data.size() ? h.data[i] : 0;
    const Value row = ConfigManager::getConfig("ItemData", Value(type));
    return row.get("name").isString() ? esc(std::string(row.get("name").asView())) : std::to_string(type);
  };
  std::string what;
  switch (h.type) {
    case K::GUILD_HISTROY_CREATE: what = who + grey("创建行会"); break;
    case K::GUILD_HISTROY_USER_JOIN: what = who + grey("加入行会"); break;
    case K::GUILD_HISTROY_USER_LEAVE: what = who + grey("离开行会"); break;
    case K::GUILD_HISTROY_POST_CHANGE: what = who + grey("成为") + GuildConst::postName(h.data.empty() ? 0 : h.data[0]); break;
    case K::GUILD_HISTROY_STROAGE_PLACE: what = who + grey("向行会仓库存入") + item(0); break;
    case K::GUILD_HISTROY_STROAGE_GET:
      // Taking an item out carries two numbers, the item first and the contribution spent second:
      // data {501, 30} reads as 30 spent on item 501.
      what = who + grey("花费") + std::to_string(h.data.size() > 1 ? h.data[1] : 0) + grey("贡献从仓库提取") + item(0);
      break;
    case K::GUILD_HISTROY_STROAGE_DEL: what = who + grey("摧毁了") + item(0); break;
    // Replaces the whole sentence without a member's name, because the warehouse did this by
    // itself.
    case K::GUILD_HISTROY_STROAGE_AUTO_DEL: what = "行会仓库已满，自动摧毁最后一页装备"; break;
    // An unknown type leaves the sentence empty, and the line then shows its time alone.
    default: break;
  }
  return font("#ceb57e", core::Time::getTimeStamp(static_cast<double>(h.time))) + "   " + what;
}

void GuildMessageView::fillRow(const qv::EventArgs& e) {
  GuildController* c = ctrl();
  if (!c || !e.item || e.index < 0) return;
  const auto& list = c->model().getHistory();
  if (static_cast<size_t>(e.index) >= list.size()) return e.item->setVisible(false);
  if (qv::Widget* w = e.item->getChild("text")) w->setText(lineOf(list[static_cast<size_t>(e.index)]));
}

// ---------------------------------------------------------------- finder and creation

void GuildListNoneGuild::active(const ViewArgs& args) {
  BaseView::active(args);
  if (auto* list = listOf(*this, "guildList"))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<GuildListNoneGuild&>(v).fillRow(e); });
  onClick(*this, "createBtn", [](BaseView&) {
    if (GuildController* c = ctrl()) c->showCreateView();
  });
  onClick(*this, "closeBtn", [](BaseView& v) { v.close(); });
  updataGuildList();
  // Asks for fresh rows after the held ones have been drawn.
  send("query_guild_list");
}

void GuildListNoneGuild::updataGuildList() {
  GuildController* c = ctrl();
  redraw(listOf(*this, "guildList"), c ? c->model().getNotInGuildList().size() : 0);
}

void GuildListNoneGuild::fillRow(const qv::EventArgs& e) {
  GuildController* c = ctrl();
  if (!c || !e.item || e.index < 0) return;
  const auto& rows = c->model().getNotInGuildList();
  if (static_cast<size_t>(e.index) >= rows.size()) return e.item->setVisible(false);
  const GuildFinderRow& r = rows[static_cast<size_t>(e.index)];
  e.item->setVisible(true);
  if (qv::Widget* w = e.item->getChild("name")) w->setText(r.name);
  if (qv::Widget* w = e.item->getChild("leader")) w->setText(r.leadername);
  if (qv::Widget* w = e.item->getChild("fight")) {
    // Two ranges mean that there is no requirement: 0 or less, and JOIN_COMBAT_OFF or more. Both
    // show the word for none in green, whatever the player's combat power is.
    const bool none = r.fightLimit <= 0 || r.fightLimit >= GuildConst::JOIN_COMBAT_OFF;
    w->setText(none ? "无" : std::to_string(r.fightLimit));
    w->setTextColour(none || MainPlayData::instance().getFight() >= r.fightLimit ? core::Color::GREEN : core::Color::RED);
  }
  if (qv::Widget* w = e.item->getChild("count")) {
    w->setText(GuildConst::statusName(r.status));
    w->setTextColour(r.status == 0 ? core::Color::GREEN : core::Color::RED);
  }
  if (qv::Widget* b = e.item->getChild("option")) {
    // The button is offered for status 0 alone, the same status that is coloured green above.
    b->setVisible(r.status == 0);
    // The caption follows the apply mark, and onAction reads that same mark to choose between
    // withdrawing and applying.
    b->setText(r.apply == 1 ? "取消申请" : "申请加入");
    const int64_t id = r.guildid;
    unbindEvent(b, "Clicked");
    bindEvent(b, "Clicked", [id](BaseView& v, const qv::EventArgs&) { static_cast<GuildListNoneGuild&>(v).onAction(id); });
  }
}

// Serves the row's one button. The row is searched by guild id and not by index, because the list
// may have changed since the button was bound.
void GuildListNoneGuild::onAction(int64_t guildid) {
  GuildController* c = ctrl();
  if (!c) return;
  auto& rows = c->model().getNotInGuildList();
  auto it = std::find_if(rows.begin(), rows.end(), [guildid](const GuildFinderRow& r) { return r.guildid == guildid; });
  if (it == rows.end()) return;
  // A leave time of 0 means that no waiting time applies. The test stands before the branch, so it
  // holds for withdrawing as well as for applying.
  const int64_t left = c->getUserGuildInfo().leave_time;
  if (left > 0 && now() - static_cast<double>(left) < GuildConst::REJOIN_SECONDS)
    return tip("离开行会1小时内无法再次加入行会");
  if (it->apply == 1) {
    // Withdrawn when the server says so (its guild_refuse_join clears the mark).
    send("cancel_apply_guild", {Value(guildid)});
    return;
  }
  // A limit at or above JOIN_COMBAT_OFF is no requirement and must be passed over; compared as a
  // number, it could turn away players whom the row shows as welcome.
  if (it->fightLimit < GuildConst::JOIN_COMBAT_OFF && MainPlayData::instance().getFight() < it->fightLimit)
    return tip("您战力未达到要求，无法申请");
  // Marked applied when the server confirms it (guild_apply_result).
  send("apply_guild", {Value(guildid)});
}

void GuildCreateView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (auto* field = dynamic_cast<qv::EditBox*>(widget("edit"))) field->setMaxLength(GuildConst::NAME_MAX_CHARS);
  setText(*this, "dest", core::Common::lang(kCreateText));
  onClick(*this, "createBtn", [](BaseView& v) { static_cast<GuildCreateView&>(v).onCreate(); });
  onClick(*this, "closeBtn", [](BaseView& v) { v.close(); });
}

// The edit box goes away with the view, so the HUD is told here that typing has ended.
void GuildCreateView::deactive() {
  if (HudController* hud = HudController::instance()) hud->noticeCloseEditBoxTyping();
}

void GuildCreateView::onCreate() {
  qv::Widget* field = widget("edit");
  // The name is copied before the dialog closes; what follows the close uses this copy and not the
  // field.
  const std::string name = field ? field->getText() : "";
  // The length is counted in characters. A Chinese character takes three bytes in UTF-8, so a name
  // of 4 such characters would measure 12 by its byte size and be refused.
  const size_t n = GuildRules::charCount(name);
  if (n < static_cast<size_t>(GuildConst::NAME_MIN_CHARS) || n > static_cast<size_t>(GuildConst::NAME_MAX_CHARS))
    return tip("行会名字需要2到8个字");
  // The dialog closes for each name of valid length, whether the VIP hint or the request follows.
  // A name of the wrong length keeps it open to be corrected.
  close();
  if (MainPlayData::instance().getVip() < 1) {
    TipController::CZTips r;
    r.dest = "VIP1即可创建行会,带领兄弟热血闯天下";
    TipController::instance().showCZTips(r);
    return;
  }
  send("create_guild", {Value(name)});
}

// ---------------------------------------------------------------- applications

void GuildApplyView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (auto* list = listOf(*this, "applyList"))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<GuildApplyView&>(v).fillRow(e); });
  onClick(*this, "closeBtn", [](BaseView& v) { v.close(); });
  onClick(*this, "tongyiBtn", [](BaseView&) { send("batch_agree_join"); });
  onClick(*this, "jujueBtn", [](BaseView&) {
    send("batch_refuse_join");
    // A refusal clears the list at once without waiting for an answer. Agreeing to all, above,
    // leaves the list as it is until the model changes.
    if (GuildController* c = ctrl()) c->dropAllApplicants();
  });
  if (qv::Widget* box = widget("autoCheck"))
    bindEvent(box, "ValueChanged", [](BaseView& v, const qv::EventArgs&) { static_cast<GuildApplyView&>(v).onToggle(); });
  if (auto* field = dynamic_cast<qv::EditBox*>(widget("fightLimit"))) {
    // Nine digits keep the number at 999999999 or below.
    field->setMaxLength(9);
    // The threshold is taken when typing ends, not at every key.
    bindEvent(field, "DetachWithIme", [](BaseView& v, const qv::EventArgs&) { static_cast<GuildApplyView&>(v).onEntry(); });
  }
  GuildController* c = ctrl();
  // Without a controller a default GuildSetting takes its place, and binding it to the reference
  // keeps it alive to the end of the function.
  const GuildSetting& s = c ? c->model().get_guild_set() : GuildSetting{};
  // A setting that has not arrived is passed as absent and not as its combat number, so the
  // threshold can tell "not known" from a real value such as 0.
  threshold_.load(s.received ? std::optional<int64_t>(s.combat) : std::nullopt);
  drawThreshold();
  updateApplyList();
}

void GuildApplyView::close() {
  // Only a changed threshold goes out: a threshold switched off stays off.
  if (auto v = threshold_.close()) send("guild_set_join_combat", {Value(*v)});
  BaseView::close();
}

// Setting the box and the field can raise the same events as the player's own input. drawing_ is
// true meanwhile, and onToggle and onEntry return on it; without the flag a mere redraw could send
// a setting to the server.
void GuildApplyView::drawThreshold() {
  drawing_ = true;
  if (auto* box = dynamic_cast<qv::Checkbox*>(widget("autoCheck"))) box->setChecked(threshold_.boxTicked());
  setText(*this, "fightLimit", std::to_string(threshold_.fieldValue()));
  drawing_ = false;
}

void GuildApplyView::updateSet() {
  GuildController* c = ctrl();
  if (!c) return;
  threshold_.load(c->model().get_guild_set().combat);
}

void GuildApplyView::onToggle() {
  if (drawing_) return;
  auto* box = dynamic_cast<qv::Checkbox*>(widget("autoCheck"));
  std::string why;
  // The threshold decides which value results from the tick and may give a reason for a tip. The
  // redraw at the end then brings the box back in line with that decision, also when it differs
  // from what was tapped.
  const int64_t v = threshold_.toggle(box && box->isChecked(), GameData::instance().getServerStartDay(), &why);
  if (!why.empty()) tip(why);
  send("guild_set_join_combat", {Value(v)});
  drawThreshold();
}

// Takes the typed threshold. A value goes out when the entry is accepted; otherwise v is empty,
// nothing is sent, and the redraw puts the threshold's own value back in the field.
void GuildApplyView::onEntry() {
  if (drawing_) return;
  qv::Widget* field = widget("fightLimit");
  std::string why;
  const auto v = threshold_.entry(field ? field->getText() : "", GameData::instance().getServerStartDay(), &why);
  if (!why.empty()) tip(why);
  if (v) send("guild_set_join_combat", {Value(*v)});
  drawThreshold();
}

void GuildApplyView::updateApplyList() {
  GuildController* c = ctrl();
  redraw(listOf(*this, "applyList"), c ? c->model().getApplyData().size() : 0);
}

void GuildApplyView::fillRow(const qv::EventArgs& e) {
  GuildController* c = ctrl();
  if (!c || !e.item || e.index < 0) return;
  const auto& list = c->model().getApplyData();
  if (static_cast<size_t>(e.index) >= list.size()) return e.item->setVisible(false);
  const GuildApply& a = list[static_cast<size_t>(e.index)];
  e.item->setVisible(true);
  if (qv::Widget* w = e.item->getChild("name")) w->setText(a.name);
  if (qv::Widget* w = e.item->getChild("level")) w->setText(std::to_string(a.level));
  if (qv::Widget* w = e.item->getChild("job")) w->setText(std::string(GameConsts::JOB_NAME(a.look / 10)));
  const int64_t combat = c->model().get_guild_set().combat;
  if (qv::Widget* w = e.item->getChild("count"))
    w->setText(font(a.bat > combat ? "#00ff00" : "#ff0000", std::to_string(a.bat)));
  // Copied for the two handlers below, which may run after the application list has changed.
  const int64_t id = a.id;
  if (qv::Widget* w = e.item->getChild("option1")) {
    w->setText("拒绝");
    unbindEvent(w, "Clicked");
    bindEvent(w, "Clicked", [id](BaseView& v, const qv::EventArgs&) { static_cast<GuildApplyView&>(v).onRefuse(id); });
  }
  if (qv::Widget* w = e.item->getChild("option2")) {
    w->setText("同意");
    unbindEvent(w, "Clicked");
    bindEvent(w, "Clicked", [id](BaseView& v, const qv::EventArgs&) { static_cast<GuildApplyView&>(v).onAgree(id); });
  }
}

// The row stays after agreeing, as the outcome is the server's to decide; onRefuse drops the
// applicant locally right after sending.
void GuildApplyView::onAgree(int64_t id) { send("agree_join_guild", {Value(id)}); }

void GuildApplyView::onRefuse(int64_t id) {
  send("refuse_join_guild", {Value(id)});
  if (GuildController* c = ctrl()) c->dropApplicant(id);
}

// ---------------------------------------------------------------- donations

void guildDonateTip::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, "closeBtn", [](BaseView& v) { v.close(); });
  onClick(*this, "btnAdd", [](BaseView& v) { static_cast<guildDonateTip&>(v).step(1); });
  onClick(*this, "btnDecrease", [](BaseView& v) { static_cast<guildDonateTip&>(v).step(-1); });
  onClick(*this, "btnJX", [](BaseView& v) { static_cast<guildDonateTip&>(v).onDonate(); });
  if (auto* field = dynamic_cast<qv::EditBox*>(widget("inputNum"))) {
    field->setMaxLength(12);
    // Each change of the text is taken at once, including the changes showAmount makes itself,
    // which is why onEntry has to test drawing_.
    bindEvent(field, "TextChanged", [](BaseView& v, const qv::EventArgs&) { static_cast<guildDonateTip&>(v).onEntry(); });
  }
  GuildController* c = ctrl();
  // The dialog opens on the largest donation still allowed today, counted in units and not in
  // money.
  amount_ = GuildRules::allowanceUnits(c ? c->getUserGuildInfo().money : 0);
  showAmount();
  updateNumShow();
}

void guildDonateTip::updateNumShow() {
  GuildController* c = ctrl();
  if (!c) return;
  // The money field of the user's guild record is what the player has donated today. The remainder
  // is the daily limit less this sum: with a limit of 1000 and 300 given, 700 is left.
  const int64_t today = c->getUserGuildInfo().money;
  setText(*this, "lab_today_donate", "今日捐献：" + std::to_string(today));
  setText(*this, "lab_today_release", "今日剩余：" + std::to_string(GuildConst::DAY_DONATE_LIMIT_NUM - today));
  setText(*this, "myDonateNum", "我的贡献：" + std::to_string(c->getUserGuildDonateNum()));
  const GuildBaseInfo* b = c->getBaseInfo();
  setText(*this, "guildDonateNum", "行会资金：" + std::to_string(b ? b->money : 0));
}

// Writes the amount under the drawing_ flag; otherwise the field's TextChanged would come back
// into onEntry and be treated as typing.
void guildDonateTip::showAmount() {
  drawing_ = true;
  setText(*this, "inputNum", std::to_string(amount_));
  drawing_ = false;
}

// Moves the amount by one and keeps it between 1 and today's cap. At a cap of 5, a step up from 5
// gives 6, which brings the tip and returns to 5; a step down from 1 stays at 1. With a cap of 0
// the amount becomes 0, which onDonate refuses.
void guildDonateTip::step(int delta) {
  GuildController* c = ctrl();
  const int64_t cap = GuildRules::allowanceUnits(c ? c->getUserGuildInfo().money : 0);
  amount_ = std::max<int64_t>(1, amount_ + delta);
  if (amount_ > cap) {
    tip("已达到今日可捐献最大的金额");
    amount_ = cap;
  }
  showAmount();
}

void guildDonateTip::onEntry() {
  if (drawing_) return;
  GuildController* c = ctrl();
  // The cap is worked out at each entry, because a donation made while the dialog is open lowers
  // it.
  const int64_t cap = GuildRules::allowanceUnits(c ? c->getUserGuildInfo().money : 0);
  qv::Widget* field = widget("inputNum");
  const auto v = GuildRules::donationUnits(field ? field->getText() : "", cap);
  if (!v) {
    tip("输入类型非法");
    drawing_ = true;
    setText(*this, "inputNum", std::to_string(cap));
    drawing_ = false;
    return;
  }
  amount_ = *v;
  showAmount();
}

void guildDonateTip::onDonate() {
  // Catches the amount 0 that remains when today's allowance is used up.
  if (amount_ <= 0) return tip("请输入合法数字");
  // amount_ counts units, so it is multiplied by DONATE_UNIT to give the sum that is sent.
  send("guild_donate", {Value(amount_ * GuildConst::DONATE_UNIT), Value(int64_t{0})});
}

// ---------------------------------------------------------------- the notice editor

void guildNoticeTip::active(const ViewArgs& args) {
  BaseView::active(args);
  GuildController* c = ctrl();
  const GuildBaseInfo* b = c ? c->getBaseInfo() : nullptr;
  // Keeps the notice as it was on opening; onSave compares with it to see whether anything was
  // changed.
  captured_ = b ? b->notice : "";
  if (auto* field = dynamic_cast<qv::EditBox*>(widget("myInput"))) {
    field->setMaxLength(GuildConst::NOTICE_MAX_CHARS);
    field->setText(captured_);
  }
  onClick(*this, "btnSure", [](BaseView& v) { static_cast<guildNoticeTip&>(v).onSave(); });
  onClick(*this, "btnCancel", [](BaseView& v) { v.close(); });
  onClick(*this, "closeBtn", [](BaseView& v) { v.close(); });
}

void guildNoticeTip::onSave() {
  qv::Widget* field = widget("myInput");
  // A missing field counts as unchanged text, so saving then sends nothing and cannot wipe the
  // notice.
  const std::string text = field ? field->getText() : captured_;
  if (text != captured_) {
    if (GuildController* c = ctrl()) c->send_change_notice(text);
  }
  close();
}

// ---------------------------------------------------------------- war declaration

void GuildXuanZhanView::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, "closeBtn", [](BaseView& v) { v.close(); });
  onClick(*this, "btnFight", [](BaseView& v) { static_cast<GuildXuanZhanView&>(v).onFight(); });
  GuildController* c = ctrl();
  const GuildBaseInfo* b = c ? c->getBaseInfo() : nullptr;
  // Declarations left are the allowed number less those already made: 3 allowed and 1 made leave
  // 2. Without base information none count as made, but the funds read 0.
  const int64_t left = GuildConst::GUILD_XUANZHAN_NUM - (b ? b->xzNum : 0);
  const int64_t funds = b ? b->money : 0;
  setText(*this, "numLab", "<font align='center'>剩余宣战次数：" + font(left > 0 ? "#00ff00" : "#ff0000", std::to_string(left)) +
                               "</font>");
  setText(*this, "costLab", "<font align='center'>消耗行会资金：" +
                                font(funds >= GuildConst::GUILD_XUANZHAN_COST ? "#00ff00" : "#ff0000",
                                     std::to_string(GuildConst::GUILD_XUANZHAN_COST)) +
                                "</font>");
  // Remembers why the war can't be declared: 1 for no declarations left, 2 for too little money, 0
  // for no objection. The count is weighed first, so when both fall short the tip speaks of the
  // count. onFight acts on this stored answer.
  refusal_ = left <= 0 ? 1 : funds < GuildConst::GUILD_XUANZHAN_COST ? 2 : 0;
  if (!args.empty() && args[0].isNumber()) updateInfo(args[0].asInt());
}

void GuildXuanZhanView::updateInfo(int64_t guildid) {
  // Kept for onFight, which sends nothing while the target is 0.
  target_ = guildid;
  GuildController* c = ctrl();
  const std::string name = c ? c->getGuildNameById(guildid) : "";
  setText(*this, "content", "<font align='center'>是否确定向" + font("#00ff00", esc(name)) +
                                "行会发起挑战<br/>发起挑战后将开始为时<font color='#00ff00'>30分钟</font>的战斗</font>");
}

// The button stays usable even when the war is refused, and the tap then gives the reason. The
// dialog closes in each case.
void GuildXuanZhanView::onFight() {
  if (refusal_ == 1) {
    tip("剩余宣战次数不足");
  } else if (refusal_ == 2) {
    tip("行会资金不足");
  } else if (target_ != 0) {
    send("guild_make_hostile", {Value(target_)});
    // "宣战成功" is the server's answer (guild_add_hostile), not the sending.
    if (GuildController* c = ctrl()) c->noteDeclaration(target_);
  }
  close();
}

// ---------------------------------------------------------------- level-up

void guildUpLevelTip::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, "closeBtn", [](BaseView& v) { v.close(); });
  onClick(*this, "btnCancle", [](BaseView& v) { v.close(); });
  onClick(*this, "btnSure", [](BaseView& v) { static_cast<guildUpLevelTip&>(v).onSure(); });
  updataBaseInfo();
}

// Compares the guild's present level with the next one in two columns and prices the rise from the
// next level's row: a guild at level 4 pays the sum in row 5.
void guildUpLevelTip::updataBaseInfo() {
  GuildController* c = ctrl();
  const GuildBaseInfo* b = c ? c->getBaseInfo() : nullptr;
  if (!b) return;
  // The next level, or the last one when the guild stands at the top.
  const int64_t next = levelRow(b->level + 1).isTable() ? b->level + 1 : b->level;
  const int64_t cost = levelRow(next).get("spend_money").asInt();
  setText(*this, "upLevelNeed", "升级消耗资金：" + font(cost <= b->money ? "#00ff00" : "#ff0000", std::to_string(cost)));
  setText(*this, "guildRelease", "行会资金：" + std::to_string(b->money));
  // Fills both columns with the same code. At the top level next equals the present level, and the
  // two columns read alike.
  for (auto [col, level] : {std::pair{"curBG", b->level}, std::pair{"nextBG", next}}) {
    qv::Widget* w = widget(col);
    if (!w) continue;
    const Value halo = ConfigManager::getConfig("GuildHaloData", Value(level));
    if (qv::Widget* x = w->getChild("labLv")) x->setText(std::to_string(level) + "级行会");
    if (qv::Widget* x = w->getChild("numLimit"))
      x->setText("成员上限：" + std::to_string(levelRow(level).get("member_num").asInt()));
    if (qv::Widget* x = w->getChild("labHalo")) x->setText("行会光环" + std::to_string(halo.get("halo_level").asInt()) + "级:");
    if (qv::Widget* x = w->getChild("attrDes")) x->setText(halo.get("explain").isString() ? std::string(halo.get("explain").asView()) : "");
  }
}

void guildUpLevelTip::is_up_lv(int64_t newLevel) {
  GuildController* c = ctrl();
  const GuildBaseInfo* b = c ? c->getBaseInfo() : nullptr;
  // The new level is compared with the one still held in the base information, so this has to be
  // called before that record is updated; afterwards both are equal and no tip appears.
  if (b && newLevel != b->level) tip("恭喜行会升级，距离称霸大陆更进一步！");
}

void guildUpLevelTip::onSure() {
  GuildController* c = ctrl();
  const GuildBaseInfo* b = c ? c->getBaseInfo() : nullptr;
  if (!b) return;
  // The funds are weighed against the level the tip shows: the next one, or
  // the last at the top.
  const bool top = !levelRow(b->level + 1).isTable();
  // Funds are tested before the top level, so a guild at the top with too little money is told
  // about the money.
  if (levelRow(top ? b->level : b->level + 1).get("spend_money").asInt() > b->money) return tip("行会资金不足，无法升级");
  if (top) return tip("行会已达到最高等级");
  send("guild_uplevel");
}

// ---------------------------------------------------------------- the halo

int64_t GuildHaloTip::haloLeft() {
  // Finds the halo's status on the player's own character; a missing scene, character or status
  // each give 0, read as no halo.
  SceneController* scene = SceneController::instance();
  auto vo = scene ? scene->getMainPlayerVo() : nullptr;
  StatusPtr s = vo ? vo->getStatusInfo(static_cast<int>(GuildConst::GUILD_HALO_BUFF)) : nullptr;
  if (!s) return 0;
  // The timeout is in milliseconds and the server clock in seconds, hence the division: a timeout
  // of 5000000 at time 4910 leaves 90 seconds. The cast drops part seconds, and an ended halo
  // gives 0.
  return std::max<int64_t>(0, static_cast<int64_t>(static_cast<double>(s->timeout) / 1000 - now()));
}

void GuildHaloTip::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, "closeBtn", [](BaseView& v) { v.close(); });
  onClick(*this, "btnJH", [](BaseView& v) { static_cast<GuildHaloTip&>(v).onActivate(); });
  // Any added status arrives here, so the halo is looked up again to see whether it is on. A
  // countdown already running means its start was noticed before; the test keeps the tip from
  // repeating for each further status.
  addGlobalEventHandler(core::Event::AddStatus, [this](const Value&) {
    if (haloLeft() > 0 && countdown_ == core::kNoTimer) {
      tip("行会光环已开启");
      draw();
    }
  });
  draw();
}

// Serves as first drawing, as timer tick and as answer to a new status. The button and countdown
// are settled before the early return, so they stay right even when the guild's level or its halo
// row isn't known.
void GuildHaloTip::draw() {
  const int64_t left = haloLeft();
  if (qv::Widget* b = widget("btnJH")) {
    if (qv::Widget* l = b->getChild("lab")) l->setText(left > 0 ? "已激活" : "激  活");
    setWidgetEnabled(b, left <= 0);
  }
  // The countdown stops at 0: an ended halo shows no time below zero.
  setText(*this, "lab_release_time", left > 0 ? core::Time::getHMSByTime(static_cast<double>(left)) : "");
  // Starts the timer when a halo runs and none is ticking, and stops it once the time is up.
  // Clearing the id also lets the status handler greet the next halo.
  if (left > 0 && countdown_ == core::kNoTimer) {
    countdown_ = setTimer(1.0, [](BaseView& v, double) { static_cast<GuildHaloTip&>(v).draw(); });
  } else if (left <= 0 && countdown_ != core::kNoTimer) {
    killTimer(countdown_);
    countdown_ = core::kNoTimer;
  }
  GuildController* c = ctrl();
  const Value row = c && c->getGuildLevel() ? ConfigManager::getConfig("GuildHaloData", Value(*c->getGuildLevel())) : Value();
  // Past this point c is known to exist, because the row is a table only when the controller gave
  // a level.
  if (!row.isTable()) return;
  const GuildBaseInfo* b = c->getBaseInfo();
  const int64_t cost = row.get("spend_money").asInt();
  setText(*this, "level", "Lv." + std::to_string(row.get("level").asInt()));
  setText(*this, "labAttr", "<font align='center'>" +
                                (row.get("explain").isString() ? std::string(row.get("explain").asView()) : "") + "</font>");
  setText(*this, "labCost", "<font align='center'>消耗资金:" +
                                font(b && b->money >= cost ? "#00ff00" : "#ff0000", std::to_string(cost)) + "</font>");
  setText(*this, "labRetainTime", "<font align='center'>持续时间:" +
                                      font("#f2d197", std::to_string(row.get("seconds").asInt()) + "秒") + "</font>");
}

// Repeats the tests at the tap in the order leader, halo row, funds. Missing base information is
// treated like missing funds.
void GuildHaloTip::onActivate() {
  GuildController* c = ctrl();
  if (!c) return;
  if (myPost() != P::GUILD_POST_LEADER) return tip("只有会长有权限开启行会光环");
  const Value row = c->getGuildLevel() ? ConfigManager::getConfig("GuildHaloData", Value(*c->getGuildLevel())) : Value();
  if (!row.isTable()) return;
  const GuildBaseInfo* b = c->getBaseInfo();
  if (!b || b->money < row.get("spend_money").asInt()) return tip("行会资金不足,无法开启");
  // The level sent is the one in the halo row that the price was read from, so price and request
  // belong together.
  send("guild_active_halo", {Value(row.get("level").asInt())});
}

// ---------------------------------------------------------------- impeachment

std::string GuildImpeachView::offlineText(int64_t s) {
  // A clock slightly behind the leader's time would give a negative span; it is shown as 0
  // seconds.
  s = std::max<int64_t>(0, s);
  // Each part is the remainder of the next larger unit: 93784 seconds give 1 day, 2 hours, 3
  // minutes and 4 seconds.
  const int64_t d = s / 86400, h = s % 86400 / 3600, m = s % 3600 / 60, sec = s % 60;
  const std::string rest = std::to_string(h) + "时" + std::to_string(m) + "分" + std::to_string(sec) + "秒";
  // The days are left out when there are none, while hours, minutes and seconds are written even
  // at 0.
  return d > 0 ? std::to_string(d) + "天" + rest : rest;
}

void GuildImpeachView::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, "closeBtn", [](BaseView& v) { v.close(); });
  onClick(*this, "btn1", [](BaseView& v) { v.close(); });
  onClick(*this, "btn2", [](BaseView& v) { static_cast<GuildImpeachView&>(v).onImpeach(); });
  setText(*this, "s_text_des", "会长离线满30小时后，任何成员都可以花费元宝弹劾会长，成为新的会长。");
  // An unknown balance counts as 0, so the cost line turns red and onImpeach takes the player for
  // short of ingots.
  const int64_t ingots = static_cast<int64_t>(MainPlayData::instance().getPlayerMoneyByType(0).value_or(0));
  setText(*this, "lab_cost", "<font align='center'>消耗:" +
                                 font(ingots >= GuildConst::IMPEACH_COST ? "#00ff00" : "#ff0000",
                                      std::to_string(ingots) + "/" + std::to_string(GuildConst::IMPEACH_COST)) +
                                 "元宝</font>");
  drawTime();
  // The time shown depends on the clock, so it is drawn again each second even when no new data
  // arrives.
  setTimer(1.0, [](BaseView& v, double) { static_cast<GuildImpeachView&>(v).drawTime(); });
}

void GuildImpeachView::drawTime() {
  GuildController* c = ctrl();
  // Holds the moment the leader went offline, with 0 for a leader who is online or whose state
  // isn't known. The span is the server time less this moment: 5000 less 1400 shows 1 hour.
  const int64_t status = c ? c->getLeaderOfflineTime().value_or(0) : 0;
  const std::string t = status == 0 ? "0秒" : offlineText(static_cast<int64_t>(now()) - status);
  setText(*this, "lab_time", "<font align='center'>会长离线时间:" + font("#f2d197", t) + "</font>");
}

// Weighs the leader's absence first and the cost second, so a player short of ingots isn't sent to
// the ingot tips while impeaching is not possible yet. The view closes after each outcome.
void GuildImpeachView::onImpeach() {
  GuildController* c = ctrl();
  const int64_t ingots = static_cast<int64_t>(MainPlayData::instance().getPlayerMoneyByType(0).value_or(0));
  if (c && !c->getIsCanImpeachLeader()) {
    tip("会长离线不足30小时");
  } else if (ingots < GuildConst::IMPEACH_COST) {
    TipController::instance().showZSTips();
  } else {
    send("guild_impeach");
  }
  close();
}

// ---------------------------------------------------------------- renaming

void GuildRenameView::active(const ViewArgs& args) {
  BaseView::active(args);
  GuildController* c = ctrl();
  // The name at opening serves twice: the rule compares the new name with it, and
  // onGuildInfoChange recognises the finished renaming by a name that differs from it.
  captured_ = c ? c->getGuildName().value_or("") : "";
  setText(*this, "title", "修改行会名");
  // The renaming takes a guild rename card: the note says so (the role's
  // renaming in the same skin leaves it hidden).
  if (qv::Widget* note = widget("rlab1")) {
    note->setText("<font align='center'><font color ='#f2d197'>本次修改需要消耗</font><font color ='#e26b0a'>行会改名卡</font>"
                  "<font color ='#f2d197'>x1</font> </font>");
    note->setVisible(true);
  }
  if (auto* field = dynamic_cast<qv::EditBox*>(widget("s_input_name"))) {
    field->setMaxLength(GuildConst::NAME_MAX_CHARS);
    field->setPlaceholder("点击输入新的行会名字");
  }
  onClick(*this, "s_downBtn", [](BaseView& v) { static_cast<GuildRenameView&>(v).onSure(); });
  onClick(*this, "closeBtn", [](BaseView& v) { v.close(); });
}

void GuildRenameView::onSure() {
  // A second tap while a request is fresh is dropped, so a double tap does not send the renaming
  // twice.
  if (pending_) return;
  qv::Widget* field = widget("s_input_name");
  const std::string name = field ? field->getText() : "";
  BagController* bag = BagController::instance();
  // The rule gets whether the player leads the guild, both names and the number of rename cards in
  // the bag. Without a bag the count is 0.
  const std::string why = GuildRules::renameRefusal(myPost() == P::GUILD_POST_LEADER, name, captured_,
                                                    bag ? bag->getItemCount(GuildConst::RENAME_CARD) : 0);
  if (!why.empty()) return tip(why);
  pending_ = true;
  send("C2S_GUILD_CHNAGE_NAME", {Value(name)});
  std::weak_ptr<BaseView> self = weak_from_this();
  // Releases the button after one second, so the player can try again if the server did not accept
  // the name. The weak pointer covers a view that is gone by then.
  pendingTimer_ = core::TimerManager::instance().safeDelayToTime(pendingTimer_, [self](double) {
    if (auto v = std::dynamic_pointer_cast<GuildRenameView>(self.lock())) {
      v->pending_ = false;
      v->pendingTimer_ = core::kNoTimer;
    }
  }, 1.0);
}

// Guild information can change for many reasons while the dialog is open, so it closes just when
// the name itself has changed. An unknown name falls back to captured_ and thus counts as
// unchanged.
void GuildRenameView::onGuildInfoChange() {
  GuildController* c = ctrl();
  if (!c || myPost() != P::GUILD_POST_LEADER || c->getGuildName().value_or(captured_) == captured_) return;
  close();
  tip("行会名字修改成功");
}

// The delay runs in the timer manager and not as one of the view's own timers, so it is removed
// here by its id before the view closes.
void GuildRenameView::close() {
  if (pendingTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(pendingTimer_);
  pendingTimer_ = core::kNoTimer;
  BaseView::close();
}

}  // namespace game
