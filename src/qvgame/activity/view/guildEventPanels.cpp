/*
 * Runs the side panels of three guild events: the gathering, the flag capture and the secret
 * realm. The first two share the event record, the live ranking and the exit rule of
 * guildEventPanel, while the secret realm panel reads its values itself and has an exit button of
 * its own. Event data reach the labels through updataInfo, whereas the player's own score comes
 * from the rank controller: active asks for it and rank events trigger drawOwn. Walking buttons
 * look up a target, stop the AI and queue the walk as a command on the scene.
 */
#include "qvgame/activity/view/guildEventPanels.h"

#include <array>
#include <optional>
#include <vector>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.activity.view.guildEventPanel", guildEventPanel);
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainBPCJPanel", mainBPCJPanel);
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainBPDQPanel", mainBPDQPanel);
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainBPMJPanel", mainBPMJPanel);
CLIENT_REGISTER_UI("mainBPCJPanel", {.filename = "qvgame.activity.view.mainBPCJPanel", .ctrl = "fubenController"});
CLIENT_REGISTER_UI("mainBPDQPanel", {.filename = "qvgame.activity.view.mainBPDQPanel", .ctrl = "fubenController"});
CLIENT_REGISTER_UI("mainBPMJPanel", {.filename = "qvgame.activity.view.mainBPMJPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
// Turns a nil value into an empty string, so a label for a missing entry is blanked.
std::string text(const Value& v) { return v.isNil() ? std::string() : v.toText(); }
void sendLeave() { core::Network::instance().sendMsg("leave_map", {}); }
// The grid cells of the three flags, in flag order.
constexpr std::array<std::pair<int, int>, 3> kFlagCells = {{{54, 38}, {24, 9}, {17, 51}}};
}  // namespace

// ---------------------------------------------------------------- shared

Value guildEventPanel::record() const {
  // The activity data are filed under the map id. Without a controller the result is an empty
  // Value, on which callers go on calling get.
  fubenController* c = fubenController::instance();
  return c ? c->model().getActivityData(mapId()) : Value();
}

// mainActivityRank takes its rank type from the first argument, so the window opens on this
// event's list.
void guildEventPanel::openLiveRank() { core::UI::instance().open("mainActivityRank", nullptr, {Value(rankType())}); }

// One loss of the guild can come as two events (the membership ending and the guild's dissolution): the
// controller asks once per map.
namespace {
// A free function, so the secret realm panel can use it too without going through guildEventPanel.
void leaveForLostGuild() {
  if (fubenController* c = fubenController::instance()) c->leaveMap();
}
}  // namespace

void guildEventPanel::leaveForGuildLoss() { leaveForLostGuild(); }

// Decides whether leaving also brings up the final ranking. If the window were 30 seconds and the
// end at 1000, leaving at 960 leaves 40 and opens nothing, leaving at 980 leaves 20 and opens it.
// After the end the rest is negative and opens it as well.
void guildEventPanel::onExit() {
  fubenController* c = fubenController::instance();
  const int64_t end = c ? c->model().getActivityTime(activityId()) : 0;
  const int64_t left = end - now();
  // Leaving near or after the end, or with no countdown at all: the event's final ranking.
  if (end > 0 && left >= kEndWindow) return;
  // The live list gives way first, so the two rank windows do not stand over each other.
  core::UI::instance().close("mainActivityRank");
  core::UI::instance().open("fubenRankView", nullptr, {Value(rankType())});
}

// ---------------------------------------------------------------- the gathering

void mainBPCJPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainBPCJPanel.ui"); }

int64_t mainBPCJPanel::rankType() const { return RankConst::RANK_TYPE::RANK_TYPE_GUILD_GATHER; }

void mainBPCJPanel::ctor(const ViewOptions&) {
  addGlobalEventHandler(core::Event::MyRankChangge, [this](const Value& e) {
    // Of the rank events just the one for the own row is followed, as this panel takes the leading
    // guilds from updateInfo.
    if (e.get("rank_type").asInt() == rankType()) drawOwn();
  });
}

void mainBPCJPanel::active(const ViewArgs& args) {
  guildEventPanel::active(args);
  // A neutral value until the own rank is reported or event data arrive; drawOwn then writes score
  // and place.
  if (qv::Widget* w = widget("s_name4")) w->setText("0");
  if (qv::Widget* b = widget("lookMoreBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<mainBPCJPanel&>(v).openLiveRank(); });
  if (qv::Widget* b = widget("auto_rec"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<mainBPCJPanel&>(v).goHandIn(); });
  // Requests the ranking; the answer is picked up by the handler set in ctor.
  if (RankController* rc = RankController::instance()) rc->refrushRank(rankType());
}

// The hand-in row of the map: its des "{npc,map,x,y}" names the character to walk to.
std::optional<std::pair<int64_t, int>> mainBPCJPanel::handInOf(int64_t mapId) {
  // The table keeps its rows in lists under their keys: the map's list gives its first row.
  const Value entry = ConfigManager::getConfig("FuBenSWMYMap", Value(mapId));
  // If the first element is a table it is the row itself, otherwise the entry is taken as the row.
  const std::string des = text((entry.get(int64_t{1}).isTable() ? entry.get(int64_t{1}) : entry).get("des"));
  std::vector<int64_t> nums;
  std::string cur;
  // Collects runs of digits and takes any other character as the end of a number. For
  // {1021,305,40,22} this gives 1021, 305, 40 and 22, the last one closed by the brace. A number
  // with nothing after it is not taken.
  for (char ch : des) {
    if (ch >= '0' && ch <= '9') {
      cur += ch;
    } else if (!cur.empty()) {
      nums.push_back(std::stoll(cur));
      cur.clear();
    }
  }
  // The character and the map are required; x and y are read but not used.
  if (nums.size() < 2) return std::nullopt;
  return std::pair<int64_t, int>{nums[0], static_cast<int>(nums[1])};
}

void mainBPCJPanel::goHandIn() {
  const auto target = handInOf(mapId());
  SceneController* scene = SceneController::instance();
  // Checked before the AI is stopped, so a map without a hand-in row leaves the player's current
  // action running.
  if (!target || !scene) return;
  AIController::setAIState(AI_STATA_NONE);
  // The target is copied into the command and the scene is fetched anew inside it, so the command
  // does not depend on this panel or on the pointer above.
  scene->addMainCommandFunc([t = *target] {
    // The pair holds the character first and the map second, while playerGotoNpc takes the map
    // first.
    if (SceneController* s = SceneController::instance()) s->playerGotoNpc(t.second, t.first);
  });
}

void mainBPCJPanel::updataInfo() {
  const Value r = record();
  const Value own = r.get("InitValues").get(MainPlayData::instance().getPlayerId());
  // A message whose own value is exactly 0 is not the player's.
  if (own.isNumber() && own.asInt() == 0) return;
  updateInfo(r);
}

void mainBPCJPanel::updateInfo(const Value& r) {
  const Value values = r.get("InitValues");
  const int64_t place = values.get(kValuePlace).asInt();
  // One message describes one guild. With place 2 it rewrites s_name2 and the other two lines keep
  // their text; a place outside 1 to 3 changes no guild line.
  if (place >= 1 && place <= 3) {
    const int64_t guild = values.get(kValueGuild).asInt();
    // The guild's value in InitValues is the key of its name in StrValues.
    const std::string name = text(r.get("StrValues").get(guild));
    if (qv::Widget* w = widget("s_name" + std::to_string(place)))
      w->setText(name + " " + text(values.get(kValueGuildPoints)));
  }
  drawOwn();
}

// A value of 120 with order 4 reads 120(第4名); with order 0 it reads 120(未上榜).
std::string mainBPCJPanel::ownLine(int64_t value, int64_t order) {
  return std::to_string(value) + (order > 0 ? "(第" + std::to_string(order) + "名)" : std::string("(未上榜)"));
}

void mainBPCJPanel::drawOwn() {
  RankController* rc = RankController::instance();
  const auto own = rc ? rc->getMyRankData(rankType()) : std::nullopt;
  // Without a controller or an own row the line shows 0 and not ranked.
  if (qv::Widget* w = widget("s_name4")) w->setText(ownLine(own ? own->value : 0, own ? own->order : 0));
}

// ---------------------------------------------------------------- the flag capture

void mainBPDQPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainBPDQPanel.ui"); }

int64_t mainBPDQPanel::rankType() const { return RankConst::RANK_TYPE::RANK_TYPE_BPDQ; }

void mainBPDQPanel::ctor(const ViewOptions&) {
  auto leave = [this](const Value&) { leaveForGuildLoss(); };
  addGlobalEventHandler(core::Event::GuildMemberLeave, leave);
  addGlobalEventHandler(core::Event::GuildBreakUp, leave);
  auto follow = [this](const Value& e) {
    if (e.get("rank_type").asInt() == rankType()) drawOwn();
  };
  // Both rank events lead to drawOwn, so the own line follows a new list as well as a new own row.
  addGlobalEventHandler(core::Event::RankChangge, follow);
  addGlobalEventHandler(core::Event::MyRankChangge, follow);
}

void mainBPDQPanel::active(const ViewArgs& args) {
  guildEventPanel::active(args);
  for (int i = 1; i <= 3; ++i)
    if (qv::Widget* b = widget("s_btn_go_" + std::to_string(i))) {
      b->setText("前往");
      // Each button captures its flag number by value, so no parameter on the widget is needed.
      bindEvent(b, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<mainBPDQPanel&>(v).goToFlag(i); });
    }
  if (qv::Widget* b = widget("s_more_info_lab"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<mainBPDQPanel&>(v).openLiveRank(); });
  if (RankController* rc = RankController::instance()) rc->refrushRank(rankType());
  // Draws what the controller holds already, before any answer to the request above.
  drawOwn();
}

// Flags count from 1: flag 2 gives the cell 24, 9. Any number outside 1 to 3 gives 0, 0.
std::pair<int, int> mainBPDQPanel::flagCell(int flag) {
  return flag >= 1 && flag <= 3 ? kFlagCells[static_cast<size_t>(flag - 1)] : std::pair<int, int>{0, 0};
}

void mainBPDQPanel::goToFlag(int flag) {
  // Checked here as well, since the 0, 0 that flagCell returns for a bad number would otherwise be
  // taken for a real cell.
  if (flag < 1 || flag > 3) return;
  SceneController* scene = SceneController::instance();
  if (!scene) return;
  const auto [gx, gy] = flagCell(flag);
  const int map = scene->getCurSceneId();
  const auto pixel = MapUtil::getPixelByGrid(map, gx, gy);
  // A cell that cannot be converted on this map ends the call while the AI is still untouched.
  if (!pixel) return;
  AIController::setAIState(AI_STATA_NONE);
  // Carries the map along with the pixel, because the pixel was worked out for that map.
  scene->addMainCommandFunc([map, p = *pixel] {
    if (SceneController* s = SceneController::instance()) s->mainPlayerMoveTo(map, p.x, p.y, nullptr);
  });
}

std::string mainBPDQPanel::placeText(int64_t place) {
  return place > 0 ? "(第" + std::to_string(place) + "名)" : std::string("(未上榜)");
}

void mainBPDQPanel::updataInfo() {
  const Value r = record();
  const Value values = r.get("InitValues"), strs = r.get("StrValues");
  if (qv::Widget* w = widget("s_guild_score")) w->setText(text(values.get(kValueGuildPoints)));
  if (qv::Widget* w = widget("s_guild_rank")) w->setText(placeText(values.get(kValuePlace).asInt()));
  // The label shows one more than the value sent, so 0 reads 1 and 2 reads 3. Without a number in
  // the record the old text stays.
  if (values.get(kValueBonus).isNumber())
    if (qv::Widget* w = widget("s_paodian")) w->setText(std::to_string(values.get(kValueBonus).asInt() + 1));
  // The flags are monsters with other ids on the cross server. Both lists must follow the flag
  // order used for the holders, as entry i - 1 is matched with string i.
  const auto& flags = GameData::instance().isKuaFu() ? GuildConst::FLAG_ID_KUA_FU : GuildConst::FLAG_ID;
  SceneController* scene = SceneController::instance();
  for (int i = 1; i <= 3; ++i) {
    const std::string holder = text(strs.get(int64_t{i}));
    if (qv::Widget* w = widget("s_flag_" + std::to_string(i))) w->setText(holder);
    // The labels are still written without a scene; just the names over the flags are left out.
    if (!scene) continue;
    // The search goes through every monster of the scene, and a flag without a holder is given an
    // empty name.
    for (const auto& [id, vo] : scene->getAllMonstersVo())
      if (vo && vo->getMonsterId() == flags[static_cast<size_t>(i - 1)]) vo->setTopName(holder);
  }
}

void mainBPDQPanel::drawOwn() {
  RankController* rc = RankController::instance();
  const auto own = rc ? rc->getMyRankData(rankType()) : std::nullopt;
  // A missing own row resets score and place, so an old result does not stay on the panel.
  if (qv::Widget* w = widget("s_my_score")) w->setText(std::to_string(own ? own->value : 0));
  if (qv::Widget* w = widget("s_my_rank")) w->setText(placeText(own ? own->order : 0));
}

// ---------------------------------------------------------------- the secret realm

void mainBPMJPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainBPMJPanel.ui"); }

void mainBPMJPanel::ctor(const ViewOptions&) {
  // Needs nothing from the panel, so unlike the flag panel's handler it captures nothing.
  auto leave = [](const Value&) { leaveForLostGuild(); };
  addGlobalEventHandler(core::Event::GuildMemberLeave, leave);
  addGlobalEventHandler(core::Event::GuildBreakUp, leave);
}

void mainBPMJPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // The realm's exit asks to leave on every press and stays enabled.
  if (qv::Widget* b = widget("exitBtn")) {
    b->setText("退出");
    bindEvent(b, "Clicked", [](BaseView&, const qv::EventArgs&) { sendLeave(); });
  }
  if (qv::Widget* b = widgetAt("item/item_bg"))
    bindEvent(b, "Clicked", [](BaseView&, const qv::EventArgs&) { TipController::instance().showItemTips(kRewardItem); });
}

void mainBPMJPanel::updataInfo() {
  fubenController* c = fubenController::instance();
  const Value values = c ? c->model().getActivityData(mapId()).get("InitValues") : Value();
  // Level and wave start at 1, so a record that has not come yet reads as the first wave of level
  // 1. A number in the record is shown as it is, even 0.
  auto or1 = [&](int64_t key) { return values.get(key).isNumber() ? values.get(key).asInt() : 1; };
  if (qv::Widget* w = widget("s_mj_level")) w->setText(std::to_string(or1(kValueLevel)));
  if (qv::Widget* w = widget("s_cur_num"))
    w->setText(std::to_string(or1(kValueWave)) + "/" + std::to_string(GuildConst::GUILD_BHMJ_WAVE));
  const int64_t ready = values.get(kValueReward).asInt();
  if (qv::Widget* icon = widgetAt("item/icon")) {
    core::AwardFormats::setItemIcon(icon, kRewardItem);
    // With no reward ready the icon stays visible in grey and its count is blank.
    icon->setGrey(ready <= 0);
  }
  if (qv::Widget* w = widgetAt("item/count")) w->setText(ready > 0 ? std::to_string(ready) : std::string());
}

}  // namespace game
