/*
 * Draws the ancient battlefield's tracking panels from the map values that the fubenController
 * model keeps under InitValues. Update calls copy those values into a panel's own fields, and the
 * draw methods build the boss lines from config rows and these fields. The two panels with a
 * return count share one pattern: a stamp becomes seconds left, a one-second timer lowers them,
 * and the countdown stops its own timer once nothing is left to count. A click on a link ends in a
 * walk queued on the scene, with automatic play switched off first.
 */
#include "qvgame/activity/view/shangguPanels.h"

#include <algorithm>
#include <cstdio>

#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "platform/qv/RichText.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"

namespace game {

// The class path is the same string here, in the filename of the UI entries below and in
// CLIENT_CLASS, so a rename has to change them together.
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainShangguZC", mainShangguZC);
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainShangguZC2", mainShangguZC2);
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainShangguZC3", mainShangguZC3);
CLIENT_REGISTER_UI("mainShangguZC", {.filename = "qvgame.activity.view.mainShangguZC", .ctrl = "fubenController"});
CLIENT_REGISTER_UI("mainShangguZC2", {.filename = "qvgame.activity.view.mainShangguZC2", .ctrl = "fubenController"});
CLIENT_REGISTER_UI("mainShangguZC3", {.filename = "qvgame.activity.view.mainShangguZC3", .ctrl = "fubenController"});

namespace {
using core::Value;
constexpr int kBeastLines = 4;
constexpr int kBossReach = 3;  // the walk to a boss stops this many cells away

// Without a controller the result is an empty Value, and callers that test isNumber then leave
// their state as it was.
Value valuesOf(int64_t mapId) {
  fubenController* c = fubenController::instance();
  return c ? c->model().getActivityData(mapId).get("InitValues") : Value();
}
int64_t serverNow() { return static_cast<int64_t>(GameData::instance().getServerTime()); }
std::string red(const std::string& s) { return "<font color='#ff0000'>" + s + "</font>"; }
std::string green(const std::string& s) { return "<font color='#00ff00'>" + s + "</font>"; }
// The link value of a touched element, as a number (0 for none).
int64_t linkValue(const qv::EventArgs& e) { return e.elem ? std::atoll(e.elem->value.c_str()) : 0; }

// Automatic play off, then the walk to the map's boss, where the fight starts.
void walkToBoss(int64_t mapId) {
  // Nothing is changed, not even the AI state, unless both the boss row and the scene exist.
  const Value boss = shangguFloors::bossOf(mapId);
  SceneController* scene = SceneController::instance();
  if (!boss.isTable() || !scene) return;
  // Automatic play goes off before the walk is queued and comes back as KILLLMONSTER in the
  // arrival callback, so it does not compete with the walk.
  AIController::setAIState(AI_STATA_NONE);
  const int map = scene->getCurSceneId();
  const int gx = static_cast<int>(boss.get("x").asInt()), gy = static_cast<int>(boss.get("y").asInt());
  // The command captures plain numbers and looks the scene up again, so it does not depend on the
  // pointer or the row fetched above. The map is the one that was current at the click.
  scene->addMainCommandFunc([map, gx, gy] {
    SceneController* s = SceneController::instance();
    // The row holds grid cells while the move takes pixels, hence the conversion; a cell without a
    // pixel result ends the walk here.
    const auto pixel = MapUtil::getPixelByGrid(map, gx, gy);
    if (!s || !pixel) return;
    s->mainPlayerMoveTo(map, pixel->x, pixel->y, [] { AIController::setAIState(AI_STATA_KILLLMONSTER); }, kBossReach);
  });
}

// Automatic play off, then a visit to a character of the current map.
void visit(int64_t npcId) {
  SceneController* scene = SceneController::instance();
  // An id of 0 is how guideOf and portalOf say that a map has no character. It ends here, before
  // automatic play is touched.
  if (!scene || npcId <= 0) return;
  AIController::setAIState(AI_STATA_NONE);
  const int map = scene->getCurSceneId();
  scene->addMainCommandFunc([map, npcId] {
    if (SceneController* s = SceneController::instance()) s->playerGotoNpc(map, npcId);
  });
}

// The state text of a beast: killed, counting down (nothing), or refreshed.
std::string beastState(bool dead, bool counting) {
  // Death outranks a running count: a beast that is both dead and counting reads as killed. One
  // that is only counting gets no text, as its time belongs in refreshTxt.
  if (dead) return red("(已击杀)");
  return counting ? std::string() : green("(已刷新)");
}
}  // namespace

// ---------------------------------------------------------------- the floors' data

int64_t shangguFloors::guideOf(int64_t mapId) {
  return mapId >= kFirstFloorMap && mapId <= kLastFloorMap ? mapId * 100 + 1 : 0;
}

int64_t shangguFloors::portalOf(int64_t mapId) {
  // The position in kBeastMaps decides the number: map 987 has index 1 and gives 28301 + 1 =
  // 28302. Reordering the array would change the portals along with the lines.
  for (size_t i = 0; i < kBeastMaps.size(); ++i)
    if (kBeastMaps[i] == mapId) return 28301 + static_cast<int64_t>(i);
  return 0;
}

Value shangguFloors::bossOf(int64_t mapId) {
  // Both shapes of the config answer are accepted, a single row or a list of rows. Whatever is not
  // a table becomes nil, so callers need no test but isTable().
  const Value rows = ConfigManager::getConfig("BossPosition", Value(mapId));
  // One row per map is expected; a list gives its first.
  if (rows.isTable() && rows.get(int64_t{1}).isTable()) return rows.get(int64_t{1});
  return rows.isTable() ? rows : Value();
}

std::string shangguFloors::line(const Value& boss, int64_t value, const std::string& state) {
  // The monster's config gives the name, and the boss row's own name stands in when the monster
  // has no entry.
  const Value monster = ConfigManager::getMonster(boss.get("monsterId"));
  const std::string name = monster.isTable() ? monster.get("name").toText() : boss.get("name").toText();
  // The value comes back through linkValue when the link is touched. It has to be a number above
  // 0, because the click handlers treat 0 as no link.
  const std::string link = "<font color='#00ff00' touch=true value=" + std::to_string(value) + " underline = '1'>" +
                           name + "</font>";
  return "Lv." + monster.get("level").toText() + " " + link + " " + state;
}

std::string shangguFloors::refreshText(int64_t seconds) {
  // Minutes are not folded into hours: 3725 seconds split into 62 and 5 and read 62:05.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return std::string("<font align='center'>刷新时间：") + buf + "</font>";
}

// ---------------------------------------------------------------- floors 1 to 10

void mainShangguZC::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainShangguZC.ui"); }

void mainShangguZC::ctor(const ViewOptions&) {
  // The boss row is chosen by the current map, so a move to another floor has to redraw the line.
  addGlobalEventHandler(core::Event::MapChange, [this](const Value&) { drawBoss(); });
}

void mainShangguZC::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // The points stay blank until updataInfo brings them, while the boss line is drawn at once from
  // config.
  if (qv::Widget* w = widget("jifen")) w->setText("");
  if (qv::Widget* w = widget("desc"))
    w->setText("<font align='center'>" + core::Common::lang(shangguFloors::kDescText) + "</font>");
  if (qv::Widget* w = widget("boss1")) bindEvent(w, "ElementClicked", bind(&mainShangguZC::onLink));
  if (qv::Widget* b = widget("nextBtn")) bindEvent(b, "Clicked", bind(&mainShangguZC::onNext));
  drawBoss();
}

void mainShangguZC::updataInfo() {
  const Value values = valuesOf(mapId());
  points_ = values.get(int64_t{2}).asInt();
  if (qv::Widget* w = widget("jifen")) {
    w->setText(std::to_string(points_) + "/" + std::to_string(shangguFloors::kPointsUp));
    // The colour turns exactly at kPointsUp: 499 points are red, 500 are green.
    w->setTextColour(points_ >= shangguFloors::kPointsUp ? core::Color::rgb(0, 255, 0) : core::Color::rgb(255, 0, 0));
  }
  // Without value 4 the kill state stays as it was.
  if (const Value dead = values.get(int64_t{4}); dead.isNumber()) {
    dead_ = dead.asInt() == 1;
    drawBoss();
  }
}

void mainShangguZC::drawBoss() {
  qv::Widget* w = widget("boss1");
  if (!w) return;
  SceneController* scene = SceneController::instance();
  // The scene's current map is asked first; mapId() stands in only when there is no scene.
  const Value boss = shangguFloors::bossOf(scene ? scene->getCurSceneId() : mapId());
  w->setText(boss.isTable() ? shangguFloors::line(boss, boss.get("monsterId").asInt(), dead_ ? red("已击杀") : "")
                            : std::string());
  // The boss windows and the map window follow the floor's boss.
  if (boss.isTable())
    fubenController::bosses().report(scene ? scene->getCurSceneId() : mapId(), {boss.get("monsterId").asInt()},
                                     {dead_ ? 1 : 0});
}

void mainShangguZC::onLink(const qv::EventArgs& e) {
  // The value only tells that a link was touched. The target is looked up afresh from mapId().
  if (linkValue(e) > 0) walkToBoss(mapId());
}

void mainShangguZC::onNext(const qv::EventArgs&) { visit(shangguFloors::guideOf(mapId())); }

// ---------------------------------------------------------------- floor 11

void mainShangguZC2::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainShangguZC2.ui"); }

void mainShangguZC2::ctor(const ViewOptions&) {}

void mainShangguZC2::active(const ViewArgs& args) {
  mainBaseView::active(args);
  if (qv::Widget* w = widget("refreshTxt")) w->setText("");
  for (int i = 1; i <= kBeastLines; ++i)
    if (qv::Widget* w = widget("boss" + std::to_string(i))) bindEvent(w, "ElementClicked", bind(&mainShangguZC2::onLink));
  // This first pass gives each line a text even when the controller holds nothing for its map;
  // applyMap then redraws with the stored states.
  drawLines();
  // The beasts' states the controller kept before the panel opened.
  if (fubenController* c = fubenController::instance())
    for (int64_t m : shangguFloors::kBeastMaps)
      if (c->model().getActivityData(m).isTable()) applyMap(m);
  // With nothing to count, the first tick clears the label, redraws the lines and stops the timer
  // again.
  startTick();
}

void mainShangguZC2::deactive() {
  if (tick_ != core::kNoTimer) killTimer(tick_);
  // startTick works only while tick_ is kNoTimer, so the id has to be cleared with the kill, or a
  // reopened panel would not count.
  tick_ = core::kNoTimer;
  mainBaseView::deactive();
}

void mainShangguZC2::updataOtherMap(int64_t m) {
  // Values of other maps matter only while this panel stands for the hub.
  if (mapId() == shangguFloors::kHubMap) applyMap(m);
}

std::optional<int64_t> mainShangguZC2::pending(int64_t beastMap) const {
  const auto it = left_.find(beastMap);
  return it == left_.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

void mainShangguZC2::applyMap(int64_t m) {
  // Maps outside the four beast maps are dropped, which includes the hub itself when updataInfo
  // passes it in.
  if (std::find(shangguFloors::kBeastMaps.begin(), shangguFloors::kBeastMaps.end(), m) == shangguFloors::kBeastMaps.end())
    return;
  const Value values = valuesOf(m);
  if (const Value back = values.get(int64_t{3}); back.isNumber()) {
    // A stamp of 1060 at server time 1000 gives 60. A stamp already past gives 0 or less, which
    // countDown erases within this same call.
    left_[m] = back.asInt() - serverNow();
    startTick();
    countDown();
  }
  // Values 3 and 4 are taken independently: an update with only one of them leaves the state
  // behind the other untouched.
  if (const Value dead = values.get(int64_t{4}); dead.isNumber()) {
    dead_[m] = dead.asInt() == 1;
    drawLines();
  }
}

void mainShangguZC2::drawLines() {
  for (size_t i = 0; i < shangguFloors::kBeastMaps.size(); ++i) {
    qv::Widget* w = widget("boss" + std::to_string(i + 1));
    if (!w) continue;
    const int64_t m = shangguFloors::kBeastMaps[i];
    const Value boss = shangguFloors::bossOf(m);
    // The link carries the beast map rather than the monster, because onLink needs the map to find
    // the portal.
    w->setText(boss.isTable() ? shangguFloors::line(boss, m, beastState(dead(m), left_.count(m) > 0)) : std::string());
  }
}

void mainShangguZC2::startTick() {
  // One timer serves all the counts; a second one would lower them twice each second.
  if (tick_ == core::kNoTimer)
    tick_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainShangguZC2&>(v).countDown(); });
}

void mainShangguZC2::countDown() {
  for (auto it = left_.begin(); it != left_.end();) {
    // Each count is lowered before the test, and erase hands back the next entry so that the loop
    // can go on. {986: 1, 987: 40} becomes {987: 39}, and the label reads 00:39.
    if (--it->second <= 0)
      it = left_.erase(it);
    else
      ++it;
  }
  qv::Widget* label = widget("refreshTxt");
  if (!left_.empty()) {
    const auto least = std::min_element(left_.begin(), left_.end(), [](auto& a, auto& b) { return a.second < b.second; });
    if (label) label->setText(shangguFloors::refreshText(least->second));
    return;
  }
  if (label) label->setText("");
  // This is reached only with left_ empty. drawLines reads left_ to choose the state text, so the
  // blank states now turn into refreshed ones.
  drawLines();
  if (tick_ != core::kNoTimer) killTimer(tick_);
  tick_ = core::kNoTimer;
}

// The touched value is a beast map; 0 or an unknown map gives portal 0, and visit ignores that.
void mainShangguZC2::onLink(const qv::EventArgs& e) { visit(shangguFloors::portalOf(linkValue(e))); }

// ---------------------------------------------------------------- floors 12 to 15

void mainShangguZC3::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainShangguZC2.ui"); }

void mainShangguZC3::ctor(const ViewOptions&) {
  addGlobalEventHandler(core::Event::MapChange, [this](const Value&) { drawBoss(); });
}

void mainShangguZC3::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // The hub's skin: only its first line is used.
  for (int i = 2; i <= kBeastLines; ++i)
    if (qv::Widget* w = widget("boss" + std::to_string(i))) w->setVisible(false);
  if (qv::Widget* w = widget("boss1")) bindEvent(w, "ElementClicked", bind(&mainShangguZC3::onLink));
  drawBoss();
  if (qv::Widget* w = widget("refreshTxt")) w->setText("");
  startTick();
}

void mainShangguZC3::deactive() {
  if (tick_ != core::kNoTimer) killTimer(tick_);
  tick_ = core::kNoTimer;
  mainBaseView::deactive();
}

void mainShangguZC3::updataInfo() {
  const Value values = valuesOf(mapId());
  if (const Value back = values.get(int64_t{3}); back.isNumber()) {
    // countDown follows at once and clears a result of 0 or less, so after an update left_ is
    // either empty or above 0.
    left_ = back.asInt() - serverNow();
    startTick();
    countDown();
  }
  // The kill state is read after the count, so that drawBoss sees the new value of both.
  if (const Value dead = values.get(int64_t{4}); dead.isNumber()) {
    dead_ = dead.asInt() == 1;
    drawBoss();
  }
}

void mainShangguZC3::drawBoss() {
  qv::Widget* w = widget("boss1");
  if (!w) return;
  SceneController* scene = SceneController::instance();
  const Value boss = shangguFloors::bossOf(scene ? scene->getCurSceneId() : mapId());
  // The row's mapid serves as the link value, and onLink only tests that it is above 0.
  w->setText(boss.isTable() ? shangguFloors::line(boss, boss.get("mapid").asInt(), beastState(dead_, left_.has_value()))
                            : std::string());
  if (boss.isTable())
    fubenController::bosses().report(scene ? scene->getCurSceneId() : mapId(), {boss.get("monsterId").asInt()},
                                     {dead_ ? 1 : 0});
}

void mainShangguZC3::startTick() {
  if (tick_ == core::kNoTimer)
    tick_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainShangguZC3&>(v).countDown(); });
}

void mainShangguZC3::countDown() {
  // The count may be empty, as on the first tick after opening without data; the code then falls
  // through to the stop below.
  if (left_) --*left_;
  qv::Widget* label = widget("refreshTxt");
  if (left_ && *left_ > 0) {
    if (label) label->setText(shangguFloors::refreshText(*left_));
    return;
  }
  // The count has to go before drawBoss, which takes has_value() as still counting and would leave
  // the state blank.
  left_.reset();
  if (label) label->setText("");
  drawBoss();
  if (tick_ != core::kNoTimer) killTimer(tick_);
  tick_ = core::kNoTimer;
}

void mainShangguZC3::onLink(const qv::EventArgs& e) {
  if (linkValue(e) > 0) walkToBoss(mapId());
}

}  // namespace game
