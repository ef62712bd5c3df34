/*
 * Stores the server's ranking replies in the RankModel and then tells those who show them: the
 * marks over players' heads, the open leaderboard window and the listeners on the event bus. Each
 * handler stores first, because the later steps read the model back. Requests return no rows
 * themselves; answers come in through the handlers bound in ctor. Queries give nothing while there
 * is no model, whereas the handlers use model(), which throws.
 */
#include "qvgame/rank/RankController.h"
#include "qvgame/tip/TipController.h"

#include "config/PetMountData.h"

#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "platform/base/Error.h"
#include "qvgame/chengwei/chengweiController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/rank/view/RankTitleViews.h"
#include "qvgame/rank/view/rankView.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/PlayerVo.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Rank, {.dic = "rank",
                                        .ctrl = "RankController",
                                        .model = "RankModel",
                                        .protocol = std::vector<int64_t>{244, 245, 15000}});
CLIENT_REGISTER_CONTROLLER("qvgame.rank.RankController", RankController);

namespace {
using core::Value;
namespace RT = RankConst::RANK_TYPE;
int64_t me() { return MainPlayData::instance().getPlayerId(); }
void send(std::string_view name, std::vector<Value> args) { core::Network::instance().sendMsg(name, args); }

std::shared_ptr<PlayerVo> playerVo(int64_t id) {
  SceneController* scene = SceneController::instance();
  return std::dynamic_pointer_cast<PlayerVo>(scene ? scene->getActorVo(id) : nullptr);
}
}  // namespace

RankController* RankController::instance() { return Globals::instance().as<RankController>("RankController"); }

void RankController::ctor(int) {
  bindSocketHandler("rank_info", &RankController::rank_info);
  bindSocketHandler("user_rank_info", &RankController::user_rank_info);
  bindSocketHandler("cross_rank_info", &RankController::cross_rank_info);
}

void RankController::dtor() {
  if (RankModel* m = modelOrNull()) m->reset();
  // The official poll outlives a reset; the next first entry replaces it.
  isenter_ = false;
}

void RankController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, &RankController::onFirstEnter);
}

RankModel* RankController::modelOrNull() const {
  return dynamic_cast<RankModel*>(const_cast<RankController*>(this)->getModel());
}

RankModel& RankController::model() const {
  RankModel* m = modelOrNull();
  if (!m) throw platform::Error("the leaderboard model is not made");
  return *m;
}

void RankController::onFirstEnter(const Value&) {
  isenter_ = true;
  if (GameData::instance().isKuaFu()) return;
  pollTimer_ = core::TimerManager::instance().safeAddTimer(
      pollTimer_, [this](double) { query_rank_info(RT::RANK_TYPE_OFFICIAL, 1, 10); }, RankConst::kOfficialPollSeconds);
}

// ---------------------------------------------------------------- messages

void RankController::rank_info(const core::NetMessage& m) {
  const Value rec = m.record();
  const int64_t type = rec.get("rank_type").asInt(), page = rec.get("cur_page").asInt();
  // Must run before the two updates below, which take their rows from the model and not from rec.
  model().storePage(rec);
  updataSceneRank(type);
  updateGZRank(type, page);
  // A page without ids leaves the open window as it is, yet the event below still goes out for it.
  if (rec.get("ids").size() > 0) {
    if (auto* view = dynamic_cast<rankView*>(getView("rankView"))) view->updataInfo(type);
  }
  auto& bus = core::EventBus::instance();
  // Type 101 raises RankChangge and type 9 RankDataChange2; type 100 lies between the two tests
  // and raises neither.
  if (RankConst::isActivityType(type))
    bus.dispatchEvent(core::Event::RankChangge, rec);
  else if (RankConst::isNormalType(type))
    bus.dispatchEvent(core::Event::RankDataChange2, rec);
}

// One row can raise several notices. The player's own row of type 101 updates the open window and
// raises MyRankChange; another player's row of that type raises RankChangge and then MyRankChange.
// A row of type 4 raises no event, and reaches the window only when it is the player's own.
void RankController::user_rank_info(const core::NetMessage& m) {
  const Value rec = m.record();
  const int64_t type = rec.get("rank_type").asInt(), id = rec.get("id").asInt();
  model().storeOwnRow(rec);
  updataSceneRank(type);
  auto& bus = core::EventBus::instance();
  if (id == me()) {
    if (auto* view = dynamic_cast<rankView*>(getView("rankView"))) view->updataMyRank(type, rec.get("order").asInt());
  } else if (RankConst::isActivityType(type)) {
    bus.dispatchEvent(core::Event::RankChangge, rec);
  }
  if (RankConst::isActivityType(type)) bus.dispatchEvent(core::Event::MyRankChangge, rec);
}

void RankController::cross_rank_info(const core::NetMessage& m) {
  const Value rec = m.record();
  model().storeCrossPage(rec);
  // Sent for every type, without the test that rank_info makes; neither the scene marks nor the
  // official top three are renewed here.
  core::EventBus::instance().dispatchEvent(core::Event::RankDataChange2, rec);
}

void RankController::updataSceneRank(int64_t type) {
  const auto& show = RankConst::SCENESHOW();
  auto it = show.find(MainPlayData::instance().mapId);
  // Both must fit: the map has to mark places and the type has to be a marked one. On map 241 a
  // type 101 message marks five places, while type 103 is ignored there.
  if (it == show.end() || !RankConst::SCENESHOWRANK().count(type)) return;
  // Rows past the marked places come back with 99 and are passed on too, so a player who slips
  // from place 5 to 6 gets 99 instead of the old 5.
  for (const auto& [id, place] : model().updataSceneRank(type, it->second))
    if (auto vo = playerVo(id)) vo->setRank(place);
}

HookSlot<int64_t(int64_t)>& RankController::officeLevelOf() {
  // Built on the first call, so a hook block may fill the slot at any time during start-up without
  // depending on the order of static objects.
  static HookSlot<int64_t(int64_t)> slot;
  return slot;
}

void RankController::updateGZRank(int64_t type, int64_t curPage) {
  if (type != RT::RANK_TYPE_OFFICIAL || curPage != 1) return;
  for (int64_t id : model().updateGZRank(type)) {
    // The ids cover players who left the top three as well as those who entered, so both get their
    // level set again from the slot.
    if (auto vo = playerVo(id)) vo->setGuanZhiLevel(officeLevelOf()(id), true);
  }
}

// ---------------------------------------------------------------- queries

const RankList* RankController::getRankData(int64_t type) const {
  const RankModel* m = modelOrNull();
  return m ? m->getRankData(type) : nullptr;
}

// A re-sort in storeOwnRow moves activity rows without touching their order field, so the place is
// taken from the position and written back into the stored row: at index 2 the order becomes 3,
// which getMyRankOrder then reads too. Normal types, and activity lists without the player, fall
// back to the last own row stored.
std::optional<RankRow> RankController::getMyRankData(int64_t type) {
  RankModel* m = modelOrNull();
  if (!m) return std::nullopt;
  if (RankConst::isActivityType(type)) {
    if (RankList* list = m->mutableRankData(type)) {
      for (size_t i = 0; i < list->size(); ++i) {
        auto& row = (*list)[i];
        if (row && row->id == me()) {
          row->order = static_cast<int64_t>(i) + 1;
          return row;
        }
      }
    }
  }
  return m->ownRow(type, me());
}

// Looks only in the type's list, with no fallback to the own row, so a player outside the loaded
// pages gets nothing. The order is read as stored, not worked out from the position.
std::optional<int64_t> RankController::getMyRankOrder(int64_t type) const {
  if (const RankList* list = getRankData(type)) {
    for (const auto& row : *list)
      if (row && row->id == me()) return row->order;
  }
  return std::nullopt;
}

std::optional<int64_t> RankController::getGZRank(int64_t playerId) const {
  const RankModel* m = modelOrNull();
  return m ? m->getGzRank(playerId) : std::nullopt;
}

std::optional<int64_t> RankController::isShowRank(int64_t playerId) const {
  // The map is tested first because the model does not drop its marks when the player changes map.
  if (!RankConst::SCENESHOW().count(MainPlayData::instance().mapId)) return std::nullopt;
  const RankModel* m = modelOrNull();
  return m ? m->activityMark(playerId) : std::nullopt;
}

// ---------------------------------------------------------------- requests

void RankController::query_rank_info(int64_t type, int64_t page, int64_t pageNum) {
  send("query_rank_info", {Value(type), Value(page), Value(pageNum)});
}

void RankController::query_user_rank_info(int64_t type, int64_t targetId) {
  send("query_user_rank_info", {Value(type), Value(targetId)});
}

void RankController::query_my_rank_info(int64_t type) { query_user_rank_info(type, me()); }

void RankController::query_cs_rank_info(int64_t type) { send("query_cross_rank", {Value(type)}); }

void RankController::refrushRank(int64_t type) {
  clearRankDataType(type);
  query_rank_info(type, 1, 10);
  query_my_rank_info(type);
}

void RankController::clearRankData() {
  if (RankModel* m = modelOrNull()) m->clearRankData();
}
void RankController::clearNormalRankData() {
  if (RankModel* m = modelOrNull()) m->clearNormalRankData();
}
void RankController::clearRankDataType(int64_t type) {
  if (RankModel* m = modelOrNull()) m->clearRankDataType(type);
}

void RankController::openWin() {
  if (!TransportUtil::instance().is_open_sys(Value(RankConst::kRankSystemId), true)) return;
  if (!getView("rankView")) core::UI::instance().open("rankView");
}

void RankController::showGetAndLostTips(const std::vector<TitleChange>& changes) {
  RankController* c = instance();
  if (!c || !c->isenter_ || changes.empty()) return;
  if (!TransportUtil::instance().is_open_sys(Value(RankConst::kRankSystemId))) return;
  const int64_t map = MainPlayData::instance().getMapId();
  if (map == 981 || map == 206) return;
  if (!core::UI::instance().isOpened("TipRankChange")) core::UI::instance().open("TipRankChange");
  if (auto* tip = dynamic_cast<TipRankChange*>(core::UI::instance().getOpenedUI("TipRankChange"))) tip->updateViewInfo(changes);
}

void RankController::showMoreGetAndLost(const TitleChangeTable& table) {
  if (!TransportUtil::instance().is_open_sys(Value(RankConst::kRankSystemId))) return;
  if (!core::UI::instance().isOpened("RankTitleChange")) core::UI::instance().open("RankTitleChange");
  if (auto* popup = dynamic_cast<RankTitleChange*>(core::UI::instance().getOpenedUI("RankTitleChange")))
    popup->showMoreTitle(table);
}

void RankController::dealGetAndLost() {
  const chengweiController* titles = chengweiController::instance();
  if (!titles) return;
  const TitleChangeTable& pending = titles->getShowTitleTab();
  // The window's series only decides whether the popup is shown; the whole table is then passed
  // on, other series included.
  if (!pending.count(chengweiController::kWindowSeries)) return;
  showMoreGetAndLost(pending);
}

// Makes no feature check, so the popup is opened even while the leaderboard is still closed to the
// player.
void RankController::showGetAndLost(const TitleChange& change, const std::string& path, int64_t attrId) {
  if (!core::UI::instance().isOpened("RankTitleChange")) core::UI::instance().open("RankTitleChange");
  if (auto* popup = dynamic_cast<RankTitleChange*>(core::UI::instance().getOpenedUI("RankTitleChange")))
    popup->showOneTitle(change, path, attrId);
}

}  // namespace game
