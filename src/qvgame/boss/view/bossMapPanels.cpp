/*
 * Draws the side panels of the boss maps, each showing some of the boss's state, the kill goal,
 * the rewards and the time left, and starts the fighting, walking and leaving that go with them.
 * Opening a panel runs the base class's step first, then reads the config and draws; global events
 * and one-second timers redraw it from there. Server state comes through the controllers and is
 * read again at each redraw or kept in a member such as a stamp or a killed flag. The welfare,
 * several-boss and experience panels keep their timer ids and kill them in deactive(), and answers
 * to a popup look up the panel or the controllers afresh because the panel may be gone by then.
 */
#include "qvgame/boss/view/bossMapPanels.h"

#include <algorithm>
#include <cstdio>

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "core/managers/ConfigManager.h"
#include "platform/qv/Actions.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/boss/view/bossPages.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/global/GlobalController.h"
#include "core/utils/Time.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/scene/SceneController.h"

namespace game {

// The class name is turned into both the view path and the UI name, so renaming a class here also
// changes the name it is opened by.
#define BOSS_PANEL(Name)                                                  \
  CLIENT_REGISTER_VIEW("qvgame.boss.view." #Name, Name);                  \
  CLIENT_REGISTER_UI(#Name, {.filename = "qvgame.boss.view." #Name, .ctrl = "fubenController"});
BOSS_PANEL(mainKFBossPanel)
BOSS_PANEL(mainKFBossPanel2)
BOSS_PANEL(mainGZBossPanel)
BOSS_PANEL(mainJDBossPanel)
BOSS_PANEL(mainVipBossPanel)
BOSS_PANEL(mainFLBOSSPanel)
BOSS_PANEL(mainGuildBossPanel)
BOSS_PANEL(mainJYBossPanel)
BOSS_PANEL(mainXSBossPanel)
BOSS_PANEL(mainFestivalBoss)
BOSS_PANEL(mainExpBossPanel)
#undef BOSS_PANEL

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
// The token cost shown for a map without a spend row of its own.
constexpr int64_t kTokenFallback = 100;
// The first marker of a map's boss positions (one marker, or a list of them).
Value firstMarker(int64_t mapId) {
  // A single marker carries monsterId itself; a list does not, so a nil there means the first
  // entry is the one to take.
  const Value row = ConfigManager::getMiniMapBoss(L(mapId));
  return row.get("monsterId").isNil() ? row.get(1) : row;
}
}  // namespace

void mainKFBossPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainKFBossPanel.ui"); }

void mainKFBossPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // The state text depends on the server's clock, so it is redrawn each second even when no event
  // arrives.
  refresh_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainKFBossPanel&>(v).refresh(); });
  updateFrush();
}

// A boss refresh changes both the state and the token line; other player data touches only the
// tokens. The timeout event may concern another map, hence the comparison with this panel's own.
void mainKFBossPanel::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Battle_BossFrush, [this](const Value&) {
    refresh();
    updateFrush();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value&) { updateFrush(); });
  addGlobalEventHandler(bossController::BossMapTimeout, [this](const Value& e) {
    if (e.get("mapId").asInt() == mapId()) showStayTime();
  });
}

// Camps are keyed by 100 plus the map's index: index 3 looks up 103. A map without an index is
// public, a missing or zero owner is unassigned, and any other owner is shown as "s" plus its
// number, in the met colour when it is the player's own server.
std::string mainKFBossPanel::ownerText(int64_t mapId, const std::map<int64_t, int64_t>& camps, int64_t homeServer) {
  const std::optional<int64_t> index = FubenConst::MAP_ID_TO_INDEX(mapId);
  if (!index) return "公共";
  const auto it = camps.find(100 + *index);
  if (it == camps.end() || it->second == 0) return "未分配";
  return bossConst::coloured("s" + std::to_string(it->second), it->second == homeServer);
}

void mainKFBossPanel::showOwner() {
  if (qv::Widget* o = widget("owner"))
    o->setText(ownerText(mapId(), kuafuController::getCampsInfo(), MainPlayData::instance().server_id.asInt()));
}

// Leaves bossId_ at 0 when the map has no marker; the name then keeps what the widget already
// showed, and refresh() does nothing.
void mainKFBossPanel::readMarker() {
  const Value marker = firstMarker(mapId());
  bossId_ = marker.get("monsterId").asInt();
  if (bossId_ == 0) return;
  const Value monster = ConfigManager::getMonster(L(bossId_));
  if (qv::Widget* n = widget("bossName"))
    n->setText(marker.get("name").toText() + " Lv." + std::to_string(monster.get("level").asInt()));
}

void mainKFBossPanel::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  // The marker is read before refresh(), which needs bossId_ to ask for the state.
  readMarker();
  showOwner();
  showStayTime();
  refresh();
  updateFrush();
  AIController::setAIState(AI_STATA_KILLLMONSTER);
}

// Maps that return to the dragon hill are left by a message of their own; the rest use the
// ordinary exit.
void mainKFBossPanel::exit() {
  if (!FubenConst::isDragonHillReturnMap(mapId())) return mainBaseView::exit();
  core::Network::instance().sendMsg("enterDragonHill", {});
}

void mainGZBossPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainGZBossPanel.ui"); }

// Time already past counts as 0. Minutes are not carried into hours: 125 seconds read "02:05" and
// 3725 read "62:05".
std::string mainGZBossPanel::countdownText(int64_t seconds) {
  seconds = std::max<int64_t>(0, seconds);
  char text[64];
  std::snprintf(text, sizeof text, "<font align='center'>%02d:%02d</font>", static_cast<int>(seconds / 60),
                static_cast<int>(seconds % 60));
  return text;
}

void mainGZBossPanel::exit() { core::Network::instance().sendMsg("enterDragonHill", {}); }

// The text handed in is dropped; the remaining seconds are formatted anew and passed on, so the
// base class still does the drawing.
void mainGZBossPanel::_setTimeShow(const std::string&) { mainBaseView::_setTimeShow(countdownText(countdownLeft())); }

void mainGZBossPanel::showOwner() {
  if (qv::Widget* o = widget("owner")) o->setText("公共");
}

void mainKFBossPanel::showStayTime() {
  // An end of 0 starts no countdown; the timeout event calls this again once the map's end is
  // reported.
  if (const int64_t end = bossController::mapTimeout(mapId()); end > 0) setTime(end);
}

std::string mainKFBossPanel::stateShown() const {
  qv::Widget* s = widget("bossState");
  return s ? s->getText() : std::string();
}

// Asks the controller anew each time instead of keeping a copy, so the timer and the refresh event
// both draw the current state.
void mainKFBossPanel::refresh() {
  if (bossId_ == 0) return;
  const int64_t state = bossController::getCanNotKillBossById(bossId_);
  if (qv::Widget* s = widget("bossState"))
    s->setText(bossPageGR::stateText(state, static_cast<int64_t>(GameData::instance().getServerTime())));
}

// Holding 35 on a map without a spend row gives "35/100" and sets enough to false; exactly 100 is
// enough. The pointer may be null when only the text is wanted.
std::string mainKFBossPanel::tokenText(int64_t held, const Value& spendRow, bool* enough) {
  const int64_t cost = spendRow.isTable() ? spendRow.get("spend_num").asInt() : kTokenFallback;
  if (enough) *enough = held >= cost;
  return std::to_string(held) + "/" + std::to_string(cost);
}

void mainKFBossPanel::updateFrush() {
  bool enough = false;
  const std::string text = tokenText(MainPlayData::instance().getMMLCount(),
                                     ConfigManager::getConfig("BossSpendTypeData", L(mapId())), &enough);
  if (qv::Widget* c = widget("mmlCount")) c->setText(bossConst::coloured(text, enough));
}

// This variant has no token count to write: it hides the token background and shows its own widget
// in its place.
void mainKFBossPanel2::updateFrush() {
  if (qv::Widget* g = widget("mmlBg")) g->setVisible(false);
  if (qv::Widget* m = widget("bxhmml")) m->setVisible(true);
}

// ---------------------------------------------------------------- forbidden land

void mainJDBossPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainJDBossPanel.ui"); }

// Only a stamp still ahead counts down. A stamp of 0, or one equal to now, already reads as
// refreshed, so the text changes in the very second the time is reached.
std::string mainJDBossPanel::stateText(int64_t stamp, int64_t now) {
  if (stamp > 0 && stamp > now) return bossConst::coloured(core::Time::getRemainTime2(static_cast<double>(stamp)), false);
  return bossConst::coloured("已刷新", true);
}

void mainJDBossPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // The timer only redraws from stamp_, which is what moves the countdown; the stamp itself is
  // fetched on opening and on a refresh event.
  setTimer(1.0, [](BaseView& v, double) { static_cast<mainJDBossPanel&>(v).showState(); });
  // Everything below hangs on this id: the name and the refresh stamp are both looked up by it.
  bossId_ = ConfigManager::getBossSuoyinData(L(kForbiddenList)).get("bossid").asInt();
  if (qv::Widget* n = widget("bossName")) n->setText(ConfigManager::getMonster(L(bossId_)).get("name").toText());
  if (qv::Widget* t = widget("timeTxt")) t->setVisible(false);
  std::vector<std::pair<int64_t, int64_t>> awards;
  const Value list = ConfigManager::getConfig("JinDiData", "awards");
  // Config lists count from 1, so the loop runs up to and including the size.
  for (size_t i = 1; i <= list.size(); ++i) {
    const Value a = list.get(static_cast<int64_t>(i));
    awards.emplace_back(a.get("item_type").asInt(), a.get("item_num").asInt());
  }
  ItemTiles::drawStrip(*this, widget("award"), awards);
  stamp_ = bossController::getXueYuBossTime(bossId_);
  showState();
}

void mainJDBossPanel::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Battle_BossFrush, [this](const Value&) {
    // A refresh gives the boss a new time, so the stamp is fetched again before drawing;
    // showState() alone would go on with the old one.
    stamp_ = bossController::getXueYuBossTime(bossId_);
    showState();
  });
}

void mainJDBossPanel::showState() {
  if (qv::Widget* s = widget("bossState")) s->setText(stateText(stamp_, now()));
}

// The list's teleport back, neither forced nor kept as the player's teleport.
void mainJDBossPanel::exit() {
  const int64_t tele = ConfigManager::getBossSuoyinData(L(kForbiddenList)).get("tele_id").asInt();
  if (SceneController* scene = SceneController::instance(); scene && tele > 0) scene->onActivityTeleport(tele, false, false);
  // The button is disabled after the press, so that a second one does not ask for the teleport
  // again while the first is under way.
  if (qv::Widget* b = widget("exitBtn")) setWidgetEnabled(b, false);
}

// ---------------------------------------------------------------- VIP floors

namespace {
// What the VIP floors drop, by floor and job.
const std::map<int64_t, std::map<int64_t, std::vector<int64_t>>>& vipDrops() {
  // Built once, on first use, and shared from then on; callers get a const reference and must not
  // expect an entry for every floor or job.
  static const std::map<int64_t, std::map<int64_t, std::vector<int64_t>>> drops = [] {
    const std::map<int64_t, std::vector<int64_t>> low = {
        {1, {1011150, 1021151, 4070101}}, {2, {1012150, 1022151, 4070101}}, {4, {1014150, 1024151, 4070101}}};
    const std::map<int64_t, std::vector<int64_t>> high = {
        {1, {1011170, 1021172, 4050204}}, {2, {1012170, 1022172, 4050204}}, {4, {1014170, 1024172, 4050204}}};
    // Floors 425 and 428 share one list, and 426 has the higher one.
    return std::map<int64_t, std::map<int64_t, std::vector<int64_t>>>{{425, low}, {428, low}, {426, high}};
  }();
  return drops;
}
// The legend-title event's row of the server's day (the first whose last day
// is not past, else the last): what the guard map drops for each job.
Value guardStageRow() {
  // The rows must be in ascending order of endDay, since the first match wins. With last days 3, 7
  // and 14, day 5 takes the row of 7, day 7 still does, and day 20 falls through to the row of 14.
  // An empty table gives an empty value.
  const Value rows = ConfigManager::getConfig("velkarnzhijiaConfig");
  const int64_t day = GameData::instance().getServerStartDay();
  Value last;
  for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
    const Value row = rows.get(static_cast<int64_t>(i));
    if (row.get("endDay").asInt() >= day) return row;
    last = row;
  }
  return last;
}
}  // namespace

void mainVipBossPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainVipBossPanel.ui"); }

// The end of the player's VIP boss time as kept in the module's record; showVipTime() takes 0 as
// nothing to count down to.
int64_t mainVipBossPanel::vipEnd() {
  return MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_VIP_BOSS).get(0).asInt();
}

// The floors of the VIP boss activities, and every VIP map of the boss table.
bool mainVipBossPanel::isVipFloor(int64_t mapId) {
  return vipDrops().count(mapId) > 0 ||
         ConfigManager::getConfig("BossData", L(mapId)).get("type").asInt() == FubenConst::BOSS_MAP_TYPE_VIP;
}

// The guard map's drops follow the server's day, so they are read from config and cut to the
// number of tiles; the other floors use the fixed table. An unknown floor or job gives an empty
// list, which hides the tiles.
std::vector<int64_t> mainVipBossPanel::itemsOf(int64_t mapId, int64_t job) {
  std::vector<int64_t> out;
  if (mapId == kGuardMap) {
    const Value items = guardStageRow().get("item").get(core::Key(job));
    for (size_t i = 1; i <= items.size() && out.size() < static_cast<size_t>(kItems); ++i)
      out.push_back(items.get(static_cast<int64_t>(i)).asInt());
    return out;
  }
  const auto floor = vipDrops().find(mapId);
  if (floor == vipDrops().end()) return out;
  const auto forJob = floor->second.find(job);
  return forJob == floor->second.end() ? out : forJob->second;
}

void mainVipBossPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  const int64_t map = mapId();
  const std::vector<int64_t> items = itemsOf(map, MainPlayData::instance().job);
  // Tiles are numbered from 1 and the list from 0, hence k - 1. A tile past the end of the list is
  // hidden and drawn with type 0 instead of keeping an earlier item.
  for (int k = 1; k <= kItems; ++k) {
    qv::Widget* icon = widget("item_" + std::to_string(k));
    if (!icon) continue;
    const bool shown = k <= static_cast<int>(items.size());
    icon->setVisible(shown);
    ItemTiles::drawTappable(*this, icon, shown ? items[static_cast<size_t>(k - 1)] : 0);
  }
  if (qv::Widget* d = widget("s_fbdest")) d->setText(map == kGuardMap ? kGuardDrops : "");
  // The answer comes later as a module change, which runs showVipTime(); until then the record may
  // hold no end time.
  if (isVipFloor(map)) GlobalController::instance().queryModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_VIP_BOSS);
}

// The entry opens the exit; the VIP time may close it again at once.
void mainVipBossPanel::onEnter(int64_t activityId, int64_t mapId) {
  // The base class goes first: were the VIP time checked before it, the exit just closed would be
  // opened again.
  mainBaseView::onEnter(activityId, mapId);
  if (isVipFloor(mapId)) showVipTime();
}

void mainVipBossPanel::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    // The event is raised for other modules as well, and this panel also serves maps that are no
    // VIP floor, so both are tested.
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_VIP_BOSS && isVipFloor(mapId())) showVipTime();
  });
}

// The countdown runs to the end of the VIP boss time and closes the exit
// there; the server takes the player off the floor at that moment.
void mainVipBossPanel::showVipTime() {
  const int64_t end = vipEnd();
  // Without a known end the exit stays as it is; closing it here would shut in a player whose
  // record has not arrived.
  if (end == 0) return;
  // The countdown may finish after the panel has gone, so its callback holds the view weakly and
  // does nothing when it cannot be locked.
  std::weak_ptr<BaseView> self = weak_from_this();
  auto closeExit = [self] {
    if (auto v = self.lock())
      if (qv::Widget* b = v->widget("exitBtn")) v->setWidgetEnabled(b, false);
  };
  // An end already reached gets no countdown, so the exit is closed directly.
  if (end > now())
    setTime(end, closeExit);
  else
    closeExit();
}

// ---------------------------------------------------------------- welfare boss

void mainFLBOSSPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainFLBOSSPanel.ui"); }

std::string mainFLBOSSPanel::lineText(const std::string& name, bool killed) {
  return name + (killed ? "<font color='#00ff00'>(1/1)</font>" : "<font color='#ff0000'>(0/1)</font>");
}

void mainFLBOSSPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // The map is remembered on opening, because updataInfo() compares it with the controller's
  // current map to tell whether the state is about this panel's map.
  map_ = mapId();
  const Value marker = firstMarker(map_);
  bossId_ = marker.get("monsterId").asInt();
  name_ = marker.get("name").toText();
  killed_ = entered_ = false;
  if (qv::Widget* d = widget("s_dest")) d->setText(lineText(name_, false));
  // The boss is marked with state 0 on opening, and with 1 once the kill has been seen and its
  // delay has run out.
  if (bossId_) bossController::setCanKillBossState(bossId_, 0);
  const Value rewards = ConfigManager::getConfig("FLBossData", L(map_));
  for (int k = 1; k <= kRewards; ++k) {
    qv::Widget* cell = widget("reward" + std::to_string(k));
    if (!cell) continue;
    const Value r = rewards.get(int64_t{k});
    // A reward cell with no row, or with item type 0, is hidden instead of being drawn empty.
    const bool shown = r.isTable() && r.get("item_type").asInt() != 0;
    cell->setVisible(shown);
    if (shown) ItemTiles::drawAward(*this, cell, r.get("item_type").asInt(), r.get("item_num").asInt());
  }
  if (qv::Widget* t = widget("timeTxt")) t->setVisible(false);
  // Timers repeat until killed, so this one kills itself on its first run. Clearing entry_ along
  // with it keeps deactive() from killing an id that is no longer its own.
  entry_ = setTimer(kEntryDelay, [](BaseView& v, double) {
    auto& self = static_cast<mainFLBOSSPanel&>(v);
    self.killTimer(self.entry_);
    self.entry_ = core::kNoTimer;
    self.entered_ = true;
  });
}

void mainFLBOSSPanel::deactive() {
  // Both delays may still be running when the panel closes; their callbacks work on this view, so
  // neither may outlive it.
  for (core::TimerId* t : {&entry_, &kill_})
    if (*t != core::kNoTimer) killTimer(*t);
  entry_ = kill_ = core::kNoTimer;
  mainBaseView::deactive();
}

// The map's instance state arrives only when its boss falls; the state that
// comes with the move onto the map (within the first half second) is no kill.
void mainFLBOSSPanel::updataInfo() {
  fubenController* c = fubenController::instance();
  // A state is ignored until the entry delay has passed, without a controller, or when the
  // controller stands on another map.
  if (!entered_ || !c || c->currentMap() != map_) return;
  killed_ = true;
  if (qv::Widget* d = widget("s_dest")) d->setText(lineText(name_, true));
  // A repeated state restarts the delay, so at most one kill timer is pending.
  if (kill_ != core::kNoTimer) killTimer(kill_);
  kill_ = setTimer(kKillDelay, [](BaseView& v, double) {
    auto& self = static_cast<mainFLBOSSPanel&>(v);
    self.killTimer(self.kill_);
    self.kill_ = core::kNoTimer;
    if (self.bossId_) bossController::setCanKillBossState(self.bossId_, 1);
  });
}

// ---------------------------------------------------------------- guild boss

namespace {
// The rewards of a prize row (parallel lists of types, ids and amounts).
std::vector<core::ItemEntry> prizesOf(const Value& row) {
  // The length of prize_types sets how many entries are read; the ids and amounts are taken at the
  // same positions, so the three lists have to stay aligned.
  std::vector<int64_t> types, ids;
  std::vector<double> amounts;
  for (size_t i = 1; i <= row.get("prize_types").size(); ++i) {
    const auto k = static_cast<int64_t>(i);
    types.push_back(row.get("prize_types").get(k).asInt());
    ids.push_back(row.get("prize_ids").get(k).asInt());
    amounts.push_back(static_cast<double>(row.get("prize_amouts").get(k).asInt()));
  }
  return core::AwardFormats::getAwardTable(types, ids, amounts);
}
}  // namespace

void mainGuildBossPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainGuildBossPanel.ui"); }

// The last row of the ladder only continues the last boss: a next index
// past it shows the row before.
int64_t mainGuildBossPanel::rowFor(int64_t next, int64_t rows) {
  // With 10 rows, a next index of 10 or 12 shows row 9, and 0 shows row 1. The inner max keeps the
  // upper bound at 1 for a single-row table, because clamp needs its bounds in order. No rows give
  // 0, which the other methods take as no boss.
  if (rows <= 0) return 0;
  return std::clamp<int64_t>(next, 1, std::max<int64_t>(1, rows - 1));
}

void mainGuildBossPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  GuildController* guild = GuildController::instance();
  // The row is fixed on opening: a kill moves the guild's next index on, and the panel must go on
  // showing the boss being fought.
  row_ = guild ? rowFor(guild->getNextKillBoss(), GuildController::bossRows()) : 0;
  bossId_ = ConfigManager::getConfig("GuildBossData", L(row_)).get("boss_id").asInt();
  const std::vector<core::ItemEntry> prizes = prizesOf(ConfigManager::getConfig("GuildBossPassPrizeData", L(row_)));
  for (int k = 1; k <= kPrizes; ++k) {
    qv::Widget* tile = widget("prize" + std::to_string(k));
    if (!tile) continue;
    const bool shown = k <= static_cast<int>(prizes.size());
    tile->setVisible(shown);
    if (shown) {
      const core::ItemEntry& e = prizes[static_cast<size_t>(k - 1)];
      ItemTiles::draw(tile, Value::table({{"item_type", L(e.item_type)}, {"item_num", Value(e.item_num)}}));
    }
  }
  // The flag is cleared before updateInfo(), which can only set it; a boss already killed when the
  // panel opens is therefore marked at once.
  killed_ = false;
  updateInfo();
  AIController::setAIState(AI_STATA_KILLLMONSTER);
}

void mainGuildBossPanel::addAllGlobalEventHandler() {
  addGlobalEventHandler(GuildController::GuildBossDataUpdate, [this](const Value&) { updateInfo(); });
}

void mainGuildBossPanel::updateInfo() {
  GuildController* guild = GuildController::instance();
  // The guild's last killed index has to equal this panel's row, so news of another boss leaves
  // the line unmarked.
  if (guild && row_ > 0 && guild->getCurKillBoss() == row_) killed_ = true;
  showLine();
}

void mainGuildBossPanel::showLine() {
  qv::Widget* line = widget("killLine");
  if (!line) return;
  const std::string name = ConfigManager::getMonster(L(bossId_)).get("name").toText();
  line->setText(bossId_ ? bossConst::coloured(name + (killed_ ? "(1/1)" : "(0/1)"), killed_) : "");
}

// Leaving shows what taking part gave: "继续" opens the guild's boss page
// for another fight, any other answer leaves the guild boss map, while the
// player still stands on it (the panel mostly closes with the map: a leave
// asked from elsewhere is one the server can only refuse).
void mainGuildBossPanel::deactive() {
  // Without a guild controller or a valid row there is nothing to settle, and the panel closes
  // without the popup.
  if (GuildController* guild = GuildController::instance(); guild && row_ > 0) {
    // The map id is copied for the callback, which runs when the popup is answered and by then
    // cannot ask this panel.
    const int64_t map = mapId();
    std::vector<TipController::FbEntry> shown;
    for (const core::ItemEntry& e :
         prizesOf(ConfigManager::getConfig("GuildBossAtkPrizeData", L(guild->getNextKillBoss()))))
      shown.push_back({e.item_type, e.item_num});
    TipController::instance().showFbGetTipsA2(
        shown,
        [map](int answer) {
          if (answer == 2) {
            if (GuildController* g = GuildController::instance()) g->showFightBossView();
            return;
          }
          SceneController* scene = SceneController::instance();
          fubenController* c = fubenController::instance();
          if (scene && c && scene->getCurSceneId() == map) c->leaveMap();
        },
        kSettleSeconds, "离开", "继续");
  }
  mainBaseView::deactive();
}

// ---------------------------------------------------------------- several bosses

namespace {
// How near to a marker the player has to come before the walk ends and the fight begins.
constexpr int kBossWalkRadius = 3;
}  // namespace

void mainXSBossPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainXSBossPane.ui"); }

std::string mainXSBossPanel::rowText(const std::string& name, bool killed) {
  return "击杀：" + bossConst::coloured(name + (killed ? "(1/1)" : "(0/1)"), killed);
}

// Takes the first living boss in the order of the markers, not the nearest one; an empty result
// means that all are dead, and drive() then heads for the exit.
std::optional<mainXSBossPanel::Marker> mainXSBossPanel::nextBoss(const std::vector<Marker>& markers,
                                                                 const std::set<int64_t>& killed) {
  for (const Marker& m : markers)
    if (!killed.count(m.bossId)) return m;
  return std::nullopt;
}

void mainXSBossPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  if (qv::Widget* t = widget("timeTxt")) t->setText("");
  // Each tick makes one decision in drive(), so a walk or fight that was broken off is taken up
  // again within kDriverSeconds.
  driver_ = setTimer(kDriverSeconds, [](BaseView& v, double) { static_cast<mainXSBossPanel&>(v).drive(); });
}

void mainXSBossPanel::deactive() {
  if (driver_ != core::kNoTimer) killTimer(driver_);
  driver_ = core::kNoTimer;
  mainBaseView::deactive();
}

void mainXSBossPanel::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::BOSSDIE, [this](const Value& e) { onBossDie(e); });
}

void mainXSBossPanel::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  // Entering starts afresh: rows and kills of an earlier map would otherwise stay in the list and
  // mislead nextBoss().
  markers_.clear();
  killed_.clear();
  const Value marks = markerRows(mapId);
  auto add = [&](const Value& m) {
    if (m.get("monsterId").asInt() == 0) return;
    markers_.push_back({m.get("monsterId").asInt(), m.get("name").toText(), static_cast<int>(m.get("x").asInt()),
                        static_cast<int>(m.get("y").asInt())});
  };
  // As in firstMarker(), a monsterId on the value itself means a single marker; otherwise each
  // entry of the list is added, and those without a monster are passed over.
  if (!marks.get("monsterId").isNil())
    add(marks);
  else
    for (size_t i = 1; i <= marks.size(); ++i) add(marks.get(static_cast<int64_t>(i)));
  showRows();
  // The way out is the map's portal, which the player is led to; a map
  // without one keeps the exit button, so that the player can always leave.
  SceneController* scene = SceneController::instance();
  if (qv::Widget* b = widget("exitBtn")) b->setVisible(!(scene && scene->getExitPosByMapId()));
  AIController::setAIState(AI_STATA_KILLLMONSTER);
}

Value mainXSBossPanel::markerRows(int64_t mapId) const { return ConfigManager::getMiniMapBoss(L(mapId)); }

void mainXSBossPanel::onExit() {
  mainBaseView::onExit();
  // With the map left behind, the main quest is taken up again.
  fubenController::followMainQuest();
}

void mainXSBossPanel::onBossDie(const Value& e) {
  // A payload that is no monster is ignored, as there is no kind to mark.
  auto vo = e.as<MonsterVo>();
  if (!vo) return;
  // Rows are by kind: one death marks every row of its kind.
  killed_.insert(vo->getMonsterId());
  showRows();
}

// Redraws all rows from markers_ and killed_, so entering and a death can share it.
void mainXSBossPanel::showRows() {
  showNumbered("boss", kRows, markers_.size(), [this](qv::Widget& row, size_t i) {
    row.setText(rowText(markers_[i].name, killed(markers_[i].bossId)));
  });
}

// One tick of the automatic run: fight while there is something to fight, else walk to the next
// living boss, else to the portal.
void mainXSBossPanel::drive() {
  const std::optional<bool> idle = AIController::_killMonster(kDriverSeconds);
  // Only a definite true lets the walk start; no answer, or false, leaves the player to the AI for
  // this tick.
  if (!idle || !*idle) return;
  SceneController* scene = SceneController::instance();
  if (!scene) return;
  const int map = static_cast<int>(mapId());
  if (const std::optional<Marker> next = nextBoss(markers_, killed_)) {
    // Markers are in grid cells and movement is in pixels, so the cell is converted first; when
    // that fails nothing is done until the next tick.
    const auto px = MapUtil::getPixelByGrid(map, next->x, next->y);
    if (!px) return;
    // The walk replaces what the AI was doing, so the killing state is set again on arrival.
    scene->mainPlayerMoveTo(map, px->x, px->y, [] { AIController::setAIState(AI_STATA_KILLLMONSTER); }, kBossWalkRadius);
    return;
  }
  // The portal is walked to with a radius of 0, right onto its point, unlike the bosses; a map
  // without a portal leaves the player standing.
  if (const std::optional<core::Point> exit = scene->getExitPosByMapId()) scene->mainPlayerMoveTo(map, exit->x, exit->y, nullptr, 0);
}

// ---------------------------------------------------------------- festival bosses

namespace {
// The order of a boss state: standing (and stamps gone by) first, then killed,
// never reported, then stamps still ahead by time.
int64_t stateOrder(int64_t state, int64_t now) {
  // Returns the state itself for the rest, so killed bosses come before stamps ahead, and of two
  // such stamps the earlier is the smaller and comes first.
  if (state <= 0 || (state > bossController::kNeverReported && state <= now)) return 0;
  return state;
}
}  // namespace

void mainFestivalBoss::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainMyBossPanel.ui"); }

// The list depends on the festival's step and on the day it has been open. A cell of the table may
// be a bare monster number or a list of bosses with positions; both become entries with state 0,
// which buildList() fills in.
std::vector<mainFestivalBoss::Entry> mainFestivalBoss::bossesOf(const Value& row, int64_t step, int64_t day) {
  std::vector<Entry> out;
  const Value list = row.get("req").get(core::Key(step)).get(core::Key(day));
  if (list.isNumber()) {
    if (list.asInt() != 0) out.push_back({list.asInt(), 0, std::make_pair(0, 0)});
    return out;
  }
  for (size_t i = 1; i <= list.size(); ++i) {
    const Value b = list.get(static_cast<int64_t>(i));
    // An entry without a monster is dropped here, so tile numbers later count only real bosses.
    if (b.get("monster_type").asInt() == 0) continue;
    out.push_back({b.get("monster_type").asInt(), 0,
                   std::make_pair(static_cast<int>(b.get("px").asInt()), static_cast<int>(b.get("py").asInt()))});
  }
  return out;
}

void mainFestivalBoss::sortByState(std::vector<Entry>& entries, int64_t now) {
  // The sort is stable: bosses of equal rank, such as several standing ones, keep their config
  // order and do not swap places at each redraw.
  std::stable_sort(entries.begin(), entries.end(),
                   [now](const Entry& a, const Entry& b) { return stateOrder(a.state, now) < stateOrder(b.state, now); });
}

std::string mainFestivalBoss::stateText(int64_t state, int64_t now) {
  // Uses the same ranking as the sort, so the tiles that read as refreshed are exactly those
  // placed first.
  if (stateOrder(state, now) == 0) return bossConst::coloured("已刷新", true);
  return bossConst::coloured(state == 1 ? "已击杀" : "未刷新", false);
}

void mainFestivalBoss::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // Tiles are bound once by number, not by boss; walkTo() looks up whichever entry stands at that
  // number when the tile is tapped.
  bindTiles("boss", kTiles, [](BaseView& v, int i) { static_cast<mainFestivalBoss&>(v).walkTo(i); });
}

void mainFestivalBoss::deactive() {
  // A tap may have left the player walking or fighting, so the move is cleared, the figure set
  // idle and the AI switched off before the panel goes.
  if (SceneController* scene = SceneController::instance()) scene->clearMove();
  if (const auto& idle = AIController::idleMainPlayer()) idle();
  AIController::setAIState(AI_STATA_NONE);
  mainBaseView::deactive();
}

void mainFestivalBoss::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Battle_BossFrush, [this](const Value&) { buildList(); });
}

void mainFestivalBoss::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  buildList();
}

void mainFestivalBoss::buildList() {
  const int64_t module = FestivalConst::MODULE_TYPE_BOSS;
  const Value row = FestivalController::get_module_cfg(module);
  // Emptied before the config is tested, so that a festival without a boss module clears the tiles
  // instead of leaving old ones.
  entries_.clear();
  if (row.isTable()) {
    const int64_t type = FestivalController::get_module_actType(module);
    entries_ = bossesOf(row, FestivalController::get_festival_step(module), FestivalController::get_open_day(type));
  }
  // The states have to be filled in before the sort, which ranks by them; the tiles are drawn
  // last, in the sorted order that walkTo() relies on.
  for (Entry& e : entries_) e.state = bossController::getCanNotKillBossById(e.bossId);
  sortByState(entries_, now());
  showNumbered("boss", kTiles, entries_.size(), [this](qv::Widget& tile, size_t i) {
    const Entry& e = entries_[i];
    const Value monster = ConfigManager::getMonster(L(e.bossId));
    if (qv::Widget* n = tile.getChild("name"))
      n->setText("<font underline = 1>Lv." + std::to_string(monster.get("level").asInt()) + " " +
                 monster.get("name").toText() + "</font>");
    if (qv::Widget* st = tile.getChild("state")) st->setText(stateText(e.state, now()));
  });
}

bool mainFestivalBoss::walkTo(int tile) {
  // Tile 1 is entry 0; a number below 1 or beyond the list is refused, as the list may have shrunk
  // since it was drawn.
  if (tile < 1 || static_cast<size_t>(tile) > entries_.size()) return false;
  const Entry& e = entries_[static_cast<size_t>(tile - 1)];
  if (!e.cell) return false;
  walkAndFight(static_cast<int>(mapId()), e.cell->first, e.cell->second, kWalkRadius);
  return true;
}

// ---------------------------------------------------------------- experience boss

namespace {
constexpr int64_t kExpItem = 7;  // the item type that stands for experience
}  // namespace

void mainExpBossPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainExpBossPanel.ui"); }

std::string mainExpBossPanel::goalText(bool killed) {
  return bossConst::coloured("击杀" + std::string(kBossName) + (killed ? "(1/1)" : "(0/1)"), killed);
}

void mainExpBossPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // The total starts at 0, so the first record shows its whole amount as the gain.
  total_ = 0;
  killed_ = false;
  if (qv::Widget* g = widget("s_fbdest")) g->setText(goalText(false));
  if (qv::Widget* t = widget("expValue")) t->setText("0");
  if (qv::Widget* b = widget("baseItem")) b->setVisible(false);
}

// Leaving the map (the server closes it a few seconds after the kill) takes
// the result away with it: its "退出" has nothing left to do.
void mainExpBossPanel::deactive() {
  // Both halves of the result are undone: a timer still waiting is killed, and a popup already on
  // screen is closed.
  if (result_ != core::kNoTimer) killTimer(result_);
  result_ = core::kNoTimer;
  if (resultShown_) TipController::instance().closeFbGetTipsA();
  resultShown_ = false;
  mainBaseView::deactive();
}

void mainExpBossPanel::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_BOSS) onRecord();
  });
  // The dead monster is not looked at: any boss death on this map counts as the goal.
  addGlobalEventHandler(core::Event::BOSSDIE, [this](const Value&) { onBossDie(); });
}

// The total the fight gave so far; each change drifts away from the total as "+n".
void mainExpBossPanel::onRecord() {
  const int64_t now = MainPlayData::instance()
                          .getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_BOSS)
                          .get(core::Key(kTotalKey))
                          .asInt();
  // After a total of 500, a record of 800 shows "+300" and keeps 800 for the next difference.
  const int64_t gain = now - total_;
  total_ = now;
  if (qv::Widget* t = widget("expValue")) t->setText(std::to_string(total_));
  qv::Widget* templ = widget("baseItem");
  qv::Widget* parent = templ ? templ->getParentWidget() : nullptr;
  if (!parent) return;
  // The counter only grows, so gains that drift at the same time have different names.
  qv::Widget* copy = templ->clone("gain" + std::to_string(++drifts_));
  parent->addChildWidget(copy);
  // The template was hidden on opening and stays so; the copy has to be made visible itself.
  copy->setVisible(true);
  if (qv::Widget* v = copy->getChild("value")) v->setText("+" + std::to_string(gain));
  ++drifting_;
  const engine::Point from = templ->getPosition();
  // Each copy rises by 60 from the template's place and destroys itself at the end, so several
  // gains can be on their way without piling up as children.
  copy->runAction(qv::Sequence::create(
      {qv::MoveTo::create(static_cast<float>(kDriftSeconds), from.x, from.y + 60), qv::CallFunc::create([this, copy] {
         --drifting_;
         copy->destroy();
       })}));
}

void mainExpBossPanel::onBossDie() {
  killed_ = true;
  if (qv::Widget* g = widget("s_fbdest")) g->setText(goalText(true));
  // The result comes a moment after the last death; a closed panel shows none.
  if (result_ != core::kNoTimer) killTimer(result_);
  result_ = setTimer(kResultDelay, [](BaseView& v, double) {
    auto& self = static_cast<mainExpBossPanel&>(v);
    // The timer is stopped before the result is shown, since it would otherwise repeat and open
    // the popup again.
    self.killTimer(self.result_);
    self.result_ = core::kNoTimer;
    self.showResult();
  });
}

// The experience taken away; "退出" leaves the map unless the panel has
// closed meanwhile (the map closed on its own).
void mainExpBossPanel::showResult() {
  // Set before the popup opens, so that deactive() knows there is one to close.
  resultShown_ = true;
  std::weak_ptr<BaseView> self = weak_from_this();
  TipController::instance().showFbGetTipsA2(
      {{kExpItem, static_cast<double>(total_)}},
      [self](int) {
        auto v = std::dynamic_pointer_cast<mainExpBossPanel>(self.lock());
        fubenController* c = fubenController::instance();
        // The view must still exist and also be the panel now in use; a late answer then cannot
        // make the player leave another map.
        if (v && c && c->currentPanel() == v.get()) v->exit();
      },
      kResultSeconds, "", "退出", "a_ttt_jlb_2.png");
}

// ---------------------------------------------------------------- chance boss

void mainJYBossPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainJYBossPanel.ui"); }

// Gives nothing for a map without a chance boss. The record's count is looked up by the boss's id,
// and a negative one is raised to 0.
std::optional<mainJYBossPanel::Progress> mainJYBossPanel::progressOf(int64_t mapId, const Value& record) {
  const std::optional<int64_t> boss = FubenConst::JYBOSS(mapId);
  if (!boss) return std::nullopt;
  const Value row = ConfigManager::getConfig("BossConfig", Value("jiyu")).get(core::Key(*boss));
  Progress p;
  p.bossId = *boss;
  p.value = std::max<int64_t>(0, record.get("IntValues").get(core::Key(*boss)).asInt());
  p.need = row.get("max").asInt();
  p.dest = row.get("dest").toText();
  return p;
}

std::string mainJYBossPanel::nameLine(const Progress& p) {
  const std::string name = ConfigManager::getMonster(L(p.bossId)).get("name").toText();
  return name + " <font >" + bossConst::coloured(p.standing() ? "(已刷新)" : "(未刷新)", p.standing()) + "</font>";
}

void mainJYBossPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  showProgress();
}

void mainJYBossPanel::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& e) {
    // System records of other types are passed over; only the cross-battle one feeds the progress.
    if (e.get("type").asInt() == GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_CROSS_BATTLE_BOSS) showProgress();
  });
}

void mainJYBossPanel::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  showProgress();
}

void mainJYBossPanel::showProgress() {
  const std::optional<Progress> p =
      progressOf(mapId(), SystemData::instance().getSystemInfo(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_CROSS_BATTLE_BOSS));
  // On a map without a chance boss the widgets and shown_ keep what they had.
  if (!p) return;
  shown_ = p;
  if (qv::Widget* n = widget("s_bossName")) n->setText(nameLine(*p));
  if (qv::Widget* d = widget("s_dest")) d->setText(p->dest);
  // Only the bar is capped: a value of 120 against a need of 100 fills it to 100 percent while the
  // text reads "120/100". A need of 0 gives an empty bar instead of a division by zero.
  const int64_t done = std::min(p->value, p->need);
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("progress")))
    bar->setPercent(p->need > 0 ? static_cast<float>(done * 100.0 / static_cast<double>(p->need)) : 0.f);
  if (qv::Widget* c = widget("progressTxt")) c->setText(std::to_string(p->value) + "/" + std::to_string(p->need));
}

}  // namespace game
