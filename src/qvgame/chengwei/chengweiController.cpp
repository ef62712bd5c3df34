/*
 * Takes in the server's two title messages, keeps their content in the model and passes changes on
 * through the event bus and the two hook lists. An owned list waits in a timer, then apply
 * compares it with the stored one, reports ranking changes, stores it and sends the update event.
 * A shown title takes effect at once: it is recorded per player and put on that player's actor.
 * Requests to switch a title leave the model alone; the shown title moves when title_show_info
 * arrives.
 */
#include "qvgame/chengwei/chengweiController.h"

#include <algorithm>

#include "config/PetMountData.h"
#include "config/SceneTables.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/PlayerVo.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::chengwei, {.dic = "chengwei",
                                            .ctrl = "chengweiController",
                                            .protocol = std::vector<int64_t>{250, 251}});
CLIENT_REGISTER_CONTROLLER("qvgame.chengwei.chengweiController", chengweiController);

chengweiController* chengweiController::instance() {
  return Globals::instance().as<chengweiController>("chengweiController");
}

void chengweiController::ctor(int) {
  bindSocketHandler("title_info", &chengweiController::title_info);
  bindSocketHandler("title_show_info", &chengweiController::title_show_info);
}

void chengweiController::dtor() {
  // The timer's callback captures this controller, so it is cancelled before the state goes.
  core::TimerManager::instance().removeTimer(delayTimer_);
  delayTimer_ = core::kNoTimer;
  model_.reset();
}

void chengweiController::title_info(const core::NetMessage& m) {
  // Two parallel lists counted from 1: entry i of the times belongs to entry i of the ids.
  const core::Value ids = m.get("title_id"), times = m.get("expire_time");
  std::vector<OwnedTitle> titles;
  for (size_t i = 1; i <= ids.size(); ++i)
    titles.push_back({ids.get(int64_t(i)).asInt(), times.get(int64_t(i)).asInt()});
  // Of a burst only the last is applied.
  delayTimer_ = core::TimerManager::instance().safeDelayToTime(
      delayTimer_,
      [this, titles = std::move(titles)](double) mutable {
        // The timer has fired, so its id is dropped before the work starts; the next message and
        // dtor then do not deal with a spent one.
        delayTimer_ = core::kNoTimer;
        apply(std::move(titles));
      },
      kApplyDelay);
}

// Having a row in the table is what makes a title a ranking title; the row's type is its series.
std::optional<int64_t> chengweiController::rankSeries(int64_t titleId) {
  core::Value row = ConfigManager::getShippedConfig("RankTitleType", titleId);
  if (!row.isTable()) return std::nullopt;
  return row.get("type").asInt();
}

HookList<void(const std::vector<TitleChange>&)>& chengweiController::cornerTitleChanges() {
  // Built at the first call, so the list exists whichever code asks for it first.
  static HookList<void(const std::vector<TitleChange>&)> list;
  return list;
}

HookList<void(const TitleChangeTable&)>& chengweiController::windowTitleChanges() {
  static HookList<void(const TitleChangeTable&)> list;
  return list;
}

void chengweiController::apply(std::vector<OwnedTitle> titles) {
  // The first list after a reset is only stored. Without an earlier one to compare, every ranking
  // title already held would be announced as gained.
  if (model_.first_show) {
    std::vector<int64_t> before, after;
    for (const OwnedTitle& t : model_.title_info) before.push_back(t.id);
    for (const OwnedTitle& t : titles) after.push_back(t.id);
    model_.needShowTitleTab = compareRankTitles(before, after, &chengweiController::rankSeries);
    // The player's job number is used as the series key. With five changes in that series the
    // corner gets the first three, gains ahead of losses as compareRankTitles orders them; with no
    // such series the hooks still run, with an empty list.
    auto mine = model_.needShowTitleTab.find(MainPlayData::instance().job);
    std::vector<TitleChange> corner;
    if (mine != model_.needShowTitleTab.end())
      corner.assign(mine->second.begin(), mine->second.begin() + std::min(kCornerTips, mine->second.size()));
    cornerTitleChanges()(corner);
    if (model_.needShowTitleTab.count(kWindowSeries) && core::UI::instance().isOpened("rankView"))
      windowTitleChanges()(model_.needShowTitleTab);
  }
  model_.first_show = true;
  // Stored after the comparison, which needs the old list, and before the event, whose handlers
  // read the new one through get_title_info.
  model_.title_info = std::move(titles);
  core::EventBus::instance().dispatchEvent(core::Event::Title_PlayerTitle_update);
}

void chengweiController::title_show_info(const core::NetMessage& m) {
  const int64_t player = m.get("uid").asInt(), title = m.get("title_id").asInt();
  // Recorded before the map check and the actor lookup, so the getters also answer for a player
  // who has no actor in the scene.
  model_.m_showTitleInfo[player] = title;
  const auto& me = MainPlayData::instance();
  const bool mine = player == me.playerId;
  if (me.mapId == kHiddenTitleMap) return;
  SceneController* scene = SceneController::instance();
  // An absent actor or one that is not a player gives null here and is skipped.
  if (auto vo = std::dynamic_pointer_cast<PlayerVo>(scene ? scene->getActorVo(player) : nullptr))
    vo->setPlayerChengWei(title);
  if (mine) core::EventBus::instance().dispatchEvent(core::Event::Title_PlayerTitle_Change, core::Value(title));
}

int64_t chengweiController::get_title_show_info(int64_t playerId) const {
  auto it = model_.m_showTitleInfo.find(playerId);
  return it == model_.m_showTitleInfo.end() ? 0 : it->second;
}

// A reported 0 comes back as 0, not as nothing, so callers that ask whether a title is shown test
// for both.
std::optional<int64_t> chengweiController::getCurUseTitleId() const {
  auto it = model_.m_showTitleInfo.find(MainPlayData::instance().playerId);
  if (it == model_.m_showTitleInfo.end()) return std::nullopt;
  return it->second;
}

void chengweiController::send_enable_title(int64_t titleId, bool enable) {
  core::Network::instance().sendMsg("enable_title", {core::Value(titleId), core::Value(enable)});
}

void chengweiController::AutoUseTitle() {
  const std::optional<int64_t> shown = getCurUseTitleId();
  if ((shown && *shown != 0) || model_.title_info.empty()) return;
  send_enable_title(model_.title_info.front().id, true);
}

std::vector<int64_t> chengweiController::getAllTitleIds() {
  std::vector<int64_t> ids;
  core::Value table = ConfigManager::getTitleData();
  // Keys that are not integers are passed over; the rest are returned in ascending order.
  if (auto t = table.asTable())
    for (const core::Key& k : t->sortedKeys())
      if (k.isInt()) ids.push_back(k.asInt());
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace game
