/*
 * Follows the climb from the values each map message brings: updataInfo sets the countdown, lays
 * out a floor through initInfo, sends the player to the boss or starts a settlement. Drops are
 * tallied as they are announced; a cleared floor moves the tally aside, a timer waits, and settle
 * shows it in a popup that leads to the next floor or out. floor_ ties this together, as initInfo
 * compares against it to skip a repeated layout and to allow a new walk.
 */
#include "qvgame/tower/view/mainTTTPanel.h"

#include "config/ItemData.h"
#include "config/WorldData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tip/TipDefine.h"
#include "qvgame/tower/TowerRules.h"
#include "qvgame/tower/view/fubenTTTView.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "qvgame/wanfa/wanfaController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.tower.view.mainTTTPanel", mainTTTPanel);
CLIENT_REGISTER_UI("mainTTTPanel", {.filename = "qvgame.tower.view.mainTTTPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
constexpr int64_t kPrepEnd = 1, kFightEnd = 2, kLost = 3, kCleared = 4, kDps = 5, kAll = 6, kFloor = 10;
constexpr int kBossGx = 20, kBossGy = 25;
}  // namespace

void mainTTTPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainTTTPanel.ui"); }

void mainTTTPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // The tower window goes when the climb starts.
  for (const char* name : {"fubenTTTView", "TttTurntable"})
    if (core::UI::instance().isOpened(name)) core::UI::instance().close(name);
  // Floors count from 1, so 0 lets the first initInfo after opening pass its same-floor check and
  // draw.
  floor_ = 0;
  tally_.clear();
  addGlobalEventHandler(core::Event::AddSceneDrops, [this](const Value& d) { onDrop(d); });
}

void mainTTTPanel::deactive() {
  // The timer's callback uses this panel, so it must not fire after the panel is gone. A
  // settlement still waiting is then not shown.
  if (settleTimer_ != core::kNoTimer) killTimer(settleTimer_);
  settleTimer_ = core::kNoTimer;
  mainBaseView::deactive();
}

void mainTTTPanel::onExit() {
  auto& ui = core::UI::instance();
  MainPlayData& me = MainPlayData::instance();
  const int64_t highest = me.getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_MONSTER_TOWER).get(tower::KEY_HIGHEST).asInt(0);
  const int64_t used =
      me.getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_GRUB_MONSTER_GAMBING).get(tower::KEY_DRAWS_USED).asInt(0);
  // With 29 seconds left the lottery is offered, with 30 it is not.
  if (countdownLeft() < kLateLeave && !ui.isOpened("TttTurntable") && tower::drawsLeft(highest, used) > 0)
    ui.open("TttTurntable");
  mainBaseView::onExit();
}

int64_t mainTTTPanel::dropItem(const Value& d) {
  const int kind = static_cast<int>(d.get("type").asInt());
  if (kind == SceneConsts::DROP_TYPE::DT_ITEM) return d.get("itemtype").asInt();
  // Kinds other than items are looked up in a table from drop kind to item type. One that is not
  // listed gives 0, which onDrop ignores.
  const auto& money = SceneConsts::DROP_TYPE_ITME();
  const auto it = money.find(kind);
  return it == money.end() ? 0 : it->second;
}

void mainTTTPanel::onDrop(const Value& d) {
  const int64_t item = dropItem(d);
  if (item <= 0) return;
  // A drop counts for at least one: data 0 adds 1, data 250 adds 250 to what the same item has
  // already gathered.
  tally_[item] += std::max<int64_t>(1, d.get("data").asInt());
}

void mainTTTPanel::updataInfo() {
  fubenController* fb = fubenController::instance();
  if (!fb) return;
  const Value values = fubenController::getActivityData(mapId()).get("InitValues");
  if (!values.isTable() || values.asTable()->empty()) return;
  // A key counts as present only when its value is a number.
  auto has = [&](int64_t k) { return values.get(k).isNumber(); };
  // The order of this chain ranks the events: a message with several of these keys acts on the
  // first alone. The checks after the chain stand apart, so a power or floor key in the same
  // message is still handled.
  if (has(kAll)) {
  } else if (has(kLost)) {
    // A lost fight recommends ways to grow stronger.
    wanfaController::showRecommendView(Value::table({{"jump_id", Value(TipDefine::JumpView_Id_112)}}));
  } else if (has(kCleared)) {
    // The settlement shows what dropped until now; later drops count toward the next.
    settling_.assign(tally_.begin(), tally_.end());
    tally_.clear();
    // At most one settlement is pending; another clear during the wait starts the delay again.
    if (settleTimer_ != core::kNoTimer) killTimer(settleTimer_);
    if (qv::Widget* t = widget("targetTxt"))
      t->setText("<font color='#00ff00'>" + ConfigManager::getMonster(ConfigManager::getConfig("MonsterTowerData").get(floor_).get("monster_type")).get("name").toText() + "(1/1)</font>");
    // floor_ is read before a floor key of the same message is applied further down. Floor 35
    // waits 3.6 seconds, floor 36 waits 5.
    settleTimer_ = setTimer(floor_ > kHighFloor ? kSettleDelayHigh : kSettleDelay, [this](BaseView&, double) {
      // Killing the timer inside its own callback makes it fire once, and resetting the id keeps
      // deactive from killing it again.
      killTimer(settleTimer_);
      settleTimer_ = core::kNoTimer;
      settle();
    });
  } else if (has(kFightEnd)) {
    setTime(values.get(kFightEnd).asInt());
    // Must come before the walked_ test: initInfo clears the flag when the floor is new, so this
    // branch starts the walk at most once per floor.
    initInfo(0);
    if (!walked_) walkToBoss();
  }
  if (has(kDps) && killValue_ > 0 && fb) {
    // The key only triggers the refresh; the number shown is the player's own fight value. Against
    // a demand of 1000, 999 is red and 1000 green.
    const int64_t power = MainPlayData::instance().getFight();
    if (qv::Widget* t = widget("powerTxt"))
      t->setText(std::string("<font color='") + (power >= killValue_ ? "#00ff00" : "#ff0000") + "'>" +
                 std::to_string(power) + "/" + std::to_string(killValue_) + "</font>");
    initInfo(0);
  }
  if (has(kFloor)) initInfo(values.get(kFloor).asInt());
  // Comes after the floor is laid out, since initInfo clears walked_ and walkToBoss sets it. A
  // floor without a table row starts no walk.
  if (has(kPrepEnd) && ConfigManager::getConfig("MonsterTowerData").get(has(kFloor) ? values.get(kFloor).asInt() : floor_).isTable())
    walkToBoss();
  // Values left in place would be handled again on the next update, and a clear would be settled
  // twice.
  fb->model().clearActivityData(mapId());
}

void mainTTTPanel::initInfo(int64_t floor) {
  // Zero or less asks for the floor after the highest cleared one: a record of 12 gives 13.
  if (floor <= 0)
    floor = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_MONSTER_TOWER).get(tower::KEY_HIGHEST).asInt(0) + 1;
  // updataInfo calls this repeatedly for the same floor; going on would reset the power line to 0
  // and allow a second walk.
  if (floor == floor_) return;
  floor_ = floor;
  walked_ = false;
  const Value row = ConfigManager::getConfig("MonsterTowerData").get(floor);
  killValue_ = row.get("damage").asInt();
  if (qv::Widget* t = widget("powerTxt"))
    t->setText(std::string("<font color='") + (killValue_ <= 0 ? "#00ff00" : "#ff0000") + "'>0/" + std::to_string(killValue_) + "</font>");
  if (qv::Widget* t = widget("targetTxt"))
    t->setText("<font color='#ff0000'>" + ConfigManager::getMonster(row.get("monster_type")).get("name").toText() + "(0/" +
               std::to_string(row.get("monster_num").asInt()) + ")</font>");
  if (qv::Widget* t = widget("mapName")) t->setText("通天塔:" + tower::floorText(floor));
  // Bound ingots, bound coins, then the floor's items, a tile each.
  const std::vector<tower::Prize> awards = fubenTTTView::floorAwards(row);
  // Each tile is visited, so a floor with two rewards hides the tiles that a richer floor had
  // filled.
  for (size_t i = 0; i < kAwardTiles; ++i) {
    qv::Widget* tile = widget("award" + std::to_string(i + 1));
    if (!tile) continue;
    const tower::Prize a = i < awards.size() ? awards[i] : tower::Prize{};
    tile->setVisible(a.item > 0);
    ItemTiles::drawAward(*this, tile, a.item, a.count);
  }
  setPreViewItem();
}

// The comparison is strict: with opening floors 5, 10 and 20, floor 10 gives slot 3. The search
// goes by slot number, so the result is the nearest opening only while the levels rise with it.
int64_t mainTTTPanel::nextSlot(int64_t floor) {
  const Value slots = ConfigManager::getConfig("FightSoulData");
  for (int64_t i = 1; i <= static_cast<int64_t>(slots.size()); ++i)
    if (slots.get(i).get("open_level").asInt() > floor) return i;
  return 0;
}

std::string mainTTTPanel::previewName(int64_t slot) {
  return ConfigManager::getConfig("FightSoulData").get(slot).get("name").toText() + "星命槽";
}

std::string mainTTTPanel::previewLine(int64_t slot) {
  return tower::floorText(ConfigManager::getConfig("FightSoulData").get(slot).get("open_level").asInt()) + "解锁";
}

void mainTTTPanel::setPreViewItem() {
  qv::Widget* preview = widget("preview");
  if (!preview) return;
  // Hidden first, so that each early return below leaves no outdated preview on screen.
  preview->setVisible(false);
  HudController* hud = HudController::instance();
  if (hud && hud->getOpenState()) return;
  const int64_t slot = nextSlot(floor_);
  if (slot == 0) return;
  if (qv::Widget* n = preview->getChild("name")) n->setText(previewName(slot));
  if (qv::Widget* l = preview->getChild("line")) l->setText(previewLine(slot));
  // The icon's item type is computed from the slot: slot 3 gives 7000000 + 30000 + 6001 = 7036001.
  if (qv::Widget* i = preview->getChild("icon")) i->setPicture(ConfigManager::getItemIcon(Value(previewItem(slot))));
  preview->setVisible(true);
}

void mainTTTPanel::showGoldIcon(bool show) {
  // The texts stay as last set; only the visibility follows the menu.
  if (qv::Widget* preview = widget("preview")) preview->setVisible(show && nextSlot(floor_) != 0);
}

void mainTTTPanel::walkToBoss() {
  walked_ = true;
  SceneController* scene = SceneController::instance();
  const auto px = MapUtil::getPixelByGrid(static_cast<int>(mapId()), kBossGx, kBossGy);
  // Without a scene or a pixel position for the boss's grid cell there is no walk, and the
  // fighting state starts where the player stands. Otherwise it starts through the callback of the
  // move.
  if (!scene || !px) return AIController::setAIState(AI_STATA_KILLLMONSTER);
  scene->mainPlayerMoveTo(static_cast<int>(mapId()), px->x, px->y, [] { AIController::setAIState(AI_STATA_KILLLMONSTER); }, 3);
}

void mainTTTPanel::settle() {
  std::vector<TipController::FbEntry> drops;
  // The list comes from a map, so the drops appear in rising order of item type.
  for (const auto& [item, n] : settling_) drops.push_back({item, static_cast<double>(n)});
  settling_.clear();
  // The popup outlives nothing: the choice finds the panel again, if it is still there.
  TipController::instance().showFbGetTipsA2(drops, [](int choice) {
    if (choice == 2) return core::Network::instance().sendMsg("ttt_startNext", {});
    fubenController* fb = fubenController::instance();
    if (auto* p = fb ? dynamic_cast<mainTTTPanel*>(fb->currentPanel()) : nullptr) p->exit();
  }, 6, "领取奖励", "下一层", "a_ttt_jlb_2.png");
}

}  // namespace game
