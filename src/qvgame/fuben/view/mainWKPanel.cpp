/*
 * Keeps the mining state and the marks of free spots in step with the server's data, and walks the
 * player to a spot to mine. Two paths run side by side: evaluate derives state_ and seconds_ from
 * the mine's end time and redraws the texts and rewards, while updataInfo compares the map's
 * record with marks_ and places or removes marks. mineTick counts down between evaluations and
 * calls evaluate when the time runs out. Both the start button and a tapped mark end in
 * walkToSpot. spots_ and marks_ share one index and must keep the same length, which active sets
 * up before anything reads them.
 */
#include "qvgame/fuben/view/mainWKPanel.h"

#include <cstdio>
#include <limits>

#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "core/utils/Time.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/wanfa/constData/wanfaConst.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "qvgame/wanfa/view/wkViews.h"
#include "qvgame/wanfa/wanfaController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainWKPanel", mainWKPanel);
CLIENT_REGISTER_UI("mainWKPanel", {.filename = "qvgame.fuben.view.mainWKPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
constexpr const char* kMarkTemplate = "mineSpot";
core::Value gradeRow(int64_t grade) { return ConfigManager::getConfig("MinerTypeData", Value(static_cast<long long>(grade))); }
// States count from 1 and the texts from 0, so Mining (2) takes texts[1]; a state beyond the list
// gives an empty text.
std::string stateText(const std::vector<std::string>& texts, int state) {
  return state >= 1 && static_cast<size_t>(state) <= texts.size() ? texts[static_cast<size_t>(state - 1)] : "";
}
// Puts the time in place of the first "%s" alone, and returns a format without one unchanged. The
// format is never handed to a printf function, so other percent signs in it do no harm.
std::string withTime(const std::string& format, const std::string& time) {
  const size_t at = format.find("%s");
  return at == std::string::npos ? format : format.substr(0, at) + time + format.substr(at + 2);
}
}  // namespace

void mainWKPanel::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mainWKPanel.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"startBtn", [](BaseView& b, const qv::EventArgs&) {
                                               static_cast<mainWKPanel&>(b).onStart();
                                             }},
                                            {"wktime", [](BaseView& b, const qv::EventArgs&) {
                                               static_cast<mainWKPanel&>(b).onQuickFinish();
                                             }}});
}

int64_t mainWKPanel::quickFinishCost(int64_t secondsLeft, int64_t gold, int64_t mineTime) {
  // In proportion to the time left, rounded down (1800 of 3600 seconds at 100 cost 50).
  if (secondsLeft <= 0 || mineTime <= 0) return 0;
  // The product comes before the division: 1800 / 3600 in whole numbers would already be 0 and
  // make every partial price free.
  return secondsLeft * gold / mineTime;
}

// Compares squared distances, which order the spots as the true ones would without a root. From
// cell (10, 10), free spots at (13, 14) and (12, 11) give 25 and 5, so spot 2 is chosen. The
// strict comparison is what keeps the lower number on a tie.
int64_t mainWKPanel::targetSpot(const std::vector<Spot>& spots, const std::vector<bool>& free, int x, int y) {
  int64_t best = 0;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (size_t i = 0; i < spots.size() && i < free.size(); ++i) {
    if (!free[i]) continue;
    const int64_t dx = spots[i].x - x, dy = spots[i].y - y;
    const int64_t d = dx * dx + dy * dy;
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int64_t>(i) + 1;
    }
  }
  return best > 0 ? best : 1;
}

void mainWKPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  spots_.clear();
  const Value rows = ConfigManager::getConfig("MinePosData", Value(static_cast<long long>(mapId())));
  for (size_t i = 1; i <= rows.size(); ++i) {
    const Value s = rows.get(static_cast<int64_t>(i));
    spots_.push_back({static_cast<int>(s.get("pos_x").asInt()), static_cast<int>(s.get("pos_y").asInt())});
  }
  // One empty entry per spot, so updataInfo and onStart can index marks_ by a spot's position in
  // spots_ without a check of their own.
  marks_.assign(spots_.size(), nullptr);
  // Starting from Idle makes a reward that is already waiting when the panel opens count as a
  // fresh entry, so evaluate opens its window then too.
  state_ = Idle;
  seconds_ = 0;
  rewardWindows_ = 0;
  if (qv::Widget* t = widget("timeTxt")) t->setText("");
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_MINE_INFO) evaluate();
  });
  tick_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainWKPanel&>(v).mineTick(); });
  evaluate();
  updataInfo();
}

void mainWKPanel::deactive() {
  if (tick_ != core::kNoTimer) killTimer(tick_);
  tick_ = core::kNoTimer;
  // The marks live in the scene and not in the panel's own layout, so they have to be taken down
  // explicitly.
  removeMarks();
  mainBaseView::deactive();
}

// The map's record is whole each time: a spot without a value is free.
void mainWKPanel::updataInfo() {
  const Value taken = fubenController::getActivityData(mapId()).get("InitValues");
  for (size_t i = 0; i < spots_.size(); ++i) {
    const bool isTaken = taken.isTable() && !taken.get(core::Key(static_cast<int64_t>(i) + 1)).isNil();
    // Only differences are acted on: a mark that already agrees with the record is kept, so
    // repeated records neither rebuild it nor stack a second one on the spot.
    if (isTaken && marks_[i]) removeMark(i);
    if (!isTaken && !marks_[i]) placeMark(i);
  }
}

// The range check covers mark() as well, which indexes only after this has answered true; spot 3
// is marks_[2].
bool mainWKPanel::placed(int64_t spot) const {
  return spot >= 1 && static_cast<size_t>(spot) <= marks_.size() && marks_[static_cast<size_t>(spot - 1)];
}

qv::Widget* mainWKPanel::mark(int64_t spot) const { return placed(spot) ? marks_[static_cast<size_t>(spot - 1)].get() : nullptr; }

// Every early return leaves marks_[i] null, so the next updataInfo tries again for as long as the
// spot is free.
void mainWKPanel::placeMark(size_t i) {
  HudController* hud = HudController::instance();
  const auto px = MapUtil::getPixelByGrid(static_cast<int>(mapId()), spots_[i].x, spots_[i].y);
  if (!hud || !px) return;
  auto made = hud->createSceneUI(kMarkTemplate);
  if (!made) return;
  made.ui->setPosition(static_cast<float>(px->x), static_cast<float>(px->y));
  if (qv::Widget* name = made.ui->getChild("name")) name->setText("矿点" + std::to_string(i + 1));
  const int64_t spot = static_cast<int64_t>(i) + 1;
  // The handler carries the spot's number, counted from 1 as walkToSpot expects, and not the index
  // i.
  bindEvent(made.ui, "Clicked", [spot](BaseView& v, const qv::EventArgs&) { static_cast<mainWKPanel&>(v).onSpotTapped(spot); });
  marks_[i] = made.ui;
}

void mainWKPanel::removeMark(size_t i) {
  if (!marks_[i]) return;
  if (HudController* hud = HudController::instance()) hud->removeSceneUI(marks_[i].get());
  else marks_[i]->destroy();
  // Cleared last because the entry supplies the pointer for the removal; a null entry is also what
  // updataInfo needs to see before it places the mark again.
  marks_[i] = nullptr;
}

void mainWKPanel::removeMarks() {
  for (size_t i = 0; i < marks_.size(); ++i) removeMark(i);
}

void mainWKPanel::evaluate() {
  const int64_t end = wanfaController::mineEnd();
  seconds_ = end - now();
  const State was = state_;
  // An end still ahead means Mining, an end that has passed means RewardWaiting, and no end at all
  // means Idle. With end 100, a clock at 70 gives Mining with 30 seconds left and a clock at 100
  // gives RewardWaiting.
  state_ = seconds_ > 0 ? Mining : end > 0 ? RewardWaiting : Idle;
  const int64_t grade = wanfaController::mineGrade();
  const Value row = gradeRow(grade);
  if (state_ == Mining) gradeName_ = core::Color::getItemNameTxt(row.get("name"), grade + 1);
  showRewards(state_ == Idle ? Value() : row);
  if (qv::Widget* bg = widget("wkBg")) bg->setVisible(state_ == Mining);
  if (qv::Widget* t = widget("tip")) t->setVisible(state_ != Mining);
  if (state_ == Mining) {
    // Makes up for the one mineTick takes off before drawing: 30 seconds left become 31 and show
    // as 30. seconds_ is at least 2 here, so this call cannot reach 0 and lead back into evaluate.
    ++seconds_;
    mineTick();
    return;
  }
  if (qv::Widget* n = widget("s_name")) n->setText(stateText(wanfaConst::WaKuangState(), state_));
  if (qv::Widget* t = widget("tip")) t->setText(stateText(wanfaConst::WaKuangState2(), state_));
  // The reward window opens as the mining comes to its end, not at every later record.
  if (state_ == RewardWaiting && was != RewardWaiting) {
    ++rewardWindows_;
    wanfaController::showWaKuangGet();
  }
}

// The grade's rewards as tiles 80 apart, centred on the marker; none while idle.
void mainWKPanel::showRewards(const Value& gradeRow) {
  const Value ids = gradeRow.get("prize_ids"), amounts = gradeRow.get("prize_amouts");
  // The shortest of the three limits counts, so an id without an amount gets no tile and the tiles
  // of the layout are not exceeded.
  const size_t n = std::min<size_t>({ids.size(), amounts.size(), kRewardTiles});
  qv::Widget* marker = widget("s_itemStart");
  const float centre = marker ? marker->getPositionX() : 0, y = marker ? marker->getPositionY() : 0;
  // Half the row's width lies left of the centre: with the marker at 200, three tiles stand at
  // 120, 200 and 280, and two at 160 and 240. The test on n keeps the unsigned n - 1 from wrapping
  // when there are no rewards.
  const float first = centre - kRewardStep * static_cast<float>(n > 0 ? n - 1 : 0) / 2;
  for (size_t i = 0; i < kRewardTiles; ++i) {
    qv::Widget* tile = widget("award" + std::to_string(i + 1));
    if (!tile) continue;
    tile->setVisible(i < n);
    if (i >= n) continue;
    const auto at = static_cast<int64_t>(i + 1);
    tile->setPosition(engine::Vec2(first + kRewardStep * static_cast<float>(i), y));
    ItemTiles::drawAward(*this, tile, ids.get(at).asInt(), amounts.get(at).asInt());
  }
}

size_t mainWKPanel::rewardsShown() const {
  size_t n = 0;
  for (size_t i = 1; i <= kRewardTiles; ++i)
    if (qv::Widget* tile = widget("award" + std::to_string(i)); tile && tile->isVisible()) ++n;
  return n;
}

void mainWKPanel::mineTick() {
  if (seconds_ <= 0) return;
  // At 0 the state is worked out anew from the clock instead of being assumed: an end now reached
  // turns to RewardWaiting, while a clock still short of it takes the countdown up again.
  if (--seconds_ <= 0) return evaluate();
  const std::string left = core::Time::getMSByTime(static_cast<double>(seconds_));
  if (qv::Widget* n = widget("s_name")) n->setText(gradeName_ + "<font color='#00ff00'>（" + left + "）</font>");
  if (qv::Widget* t = widget("wktime")) t->setText(withTime(stateText(wanfaConst::WaKuangState2(), Mining), left));
}

void mainWKPanel::onQuickFinish() {
  if (state_ != Mining) return;
  const Value row = gradeRow(wanfaController::mineGrade());
  // The price is worked out at the moment of the tap and stays as written in the dialog; the
  // request itself carries no amount.
  const int64_t cost = quickFinishCost(seconds_, row.get("gold").asInt(), row.get("mine_time").asInt());
  TipController::instance().showMessage("提示", "确定消耗" + std::to_string(cost) + "元宝快速完成挖矿？",
                                        [] { core::Network::instance().sendMsg("quick_finish_mine"); });
}

void mainWKPanel::onStart() {
  if (state_ == Mining) return;
  // An uncollected reward comes first: its window is shown again and no walk begins.
  if (wanfaController::judgeCanGetWaKuang()) {
    TipController::instance().showTip("请先领取奖励");
    return wanfaController::showWaKuangGet();
  }
  SceneController* scene = SceneController::instance();
  auto me = scene ? scene->getMainPlayerVo() : nullptr;
  if (!me) return;
  const core::Point at = me->getPosition();
  const auto cell = MapUtil::getGridByPixel(static_cast<int>(mapId()), at.x, at.y);
  std::vector<bool> free(spots_.size());
  for (size_t i = 0; i < spots_.size(); ++i) free[i] = static_cast<bool>(marks_[i]);
  // Without a cell for the player's position the distances are measured from (0, 0), so a spot is
  // still chosen.
  walkToSpot(targetSpot(spots_, free, cell ? cell->x : 0, cell ? cell->y : 0));
}

void mainWKPanel::onSpotTapped(int64_t spot) {
  if (state_ == Mining) return;
  if (wanfaController::judgeCanGetWaKuang()) {
    TipController::instance().showTip("请先领取奖励");
    return wanfaController::showWaKuangGet();
  }
  walkToSpot(spot);
}

// Automatic play stops, the player walks onto the spot and the miner choice opens there.
void mainWKPanel::walkToSpot(int64_t spot) {
  // Also catches a map without spots, for which targetSpot still answers 1.
  if (spot < 1 || static_cast<size_t>(spot) > spots_.size()) return;
  SceneController* scene = SceneController::instance();
  if (!scene) return;
  const int map = static_cast<int>(mapId());
  const Spot s = spots_[static_cast<size_t>(spot - 1)];
  // The command holds copies of the map, the cell and the number, and looks up the scene again
  // when it runs, so it needs nothing from the panel. Both lookups come before the AI state
  // changes; if either fails, automatic play is left as it was.
  scene->addMainCommandFunc([map, s, spot] {
    SceneController* sc = SceneController::instance();
    const auto px = MapUtil::getPixelByGrid(map, s.x, s.y);
    if (!sc || !px) return;
    AIController::setAIState(AI_STATA_NONE);
    sc->mainPlayerMoveTo(map, px->x, px->y, [spot] { wanfaController::showWaKuangPZ(spot); }, 0);
  });
}

}  // namespace game
