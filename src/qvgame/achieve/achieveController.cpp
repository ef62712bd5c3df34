/*
 * Connects the server's achievement and medal messages with the model, the pages and the red dots.
 * The handlers bound in ctor pass each message to achieveModel first and then refresh the pages,
 * which for achievement lists and awards depends on the model returning true. Requests to the
 * server change nothing locally. The getters read the model on each call and have a fallback
 * answer for when there is none, so they can be called at any time.
 */
#include "qvgame/achieve/achieveController.h"

#include <algorithm>
#include <string>

#include "config/ActivityHallData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "qvgame/LegendTotem/LegendTotemController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/achieve/constData/achieveConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/friend/FriendController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/shenlu/ShenluController.h"
#include "qvgame/wing/WingController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::achieve, {.dic = "achieve",
                                           .ctrl = "achieveController",
                                           .model = "achieveModel",
                                           .protocol = std::vector<int64_t>{50500, 50501, 50502, 50503, 50504}});
CLIENT_REGISTER_CONTROLLER("qvgame.achieve.achieveController", achieveController);

namespace {
using core::Value;
bool open(int64_t feature) { return TransportUtil::instance().is_open_sys(Value(feature)); }
}  // namespace

// The answer has three states: nullopt while the controller is absent or the feature is closed,
// otherwise the controller's own true or false.
CLIENT_RED_DOT_CHECK("get_achieve_check", []() -> std::optional<bool> {
  achieveController* c = achieveController::instance();
  if (!c || !open(achieveConst::kAchieveFeature)) return std::nullopt;
  return c->get_achieve_check();
});
CLIENT_RED_DOT_CHECK("get_medal_check", []() -> std::optional<bool> {
  achieveController* c = achieveController::instance();
  if (!c || !open(achieveConst::kMedalFeature)) return std::nullopt;
  return c->get_medal_check();
});

achieveController* achieveController::instance() { return Globals::instance().as<achieveController>("achieveController"); }

void achieveController::ctor(int) {
  bindSocketHandler("achievement_info", &achieveController::achievement_info);
  bindSocketHandler("achieve_plan", &achieveController::achieve_plan);
  bindSocketHandler("medal_info", &achieveController::medal_info);
  bindSocketHandler("achieve_take_info", &achieveController::achieve_take_info);
  bindSocketHandler("achievement_awared", &achieveController::achievement_awared);
}

// Relogin, or a server or role change: the model rebuilds its entries itself.
void achieveController::dtor() {}

// The const getters need the const_cast to reach getModel. A missing model, or one of another
// class, comes back as null, so every caller has to test the result.
achieveModel* achieveController::modelOrNull() const {
  return dynamic_cast<achieveModel*>(const_cast<achieveController*>(this)->getModel());
}
achieveModel* achieveController::model() const { return modelOrNull(); }

void achieveController::achievement_info(const core::NetMessage& m) {
  achieveModel* md = modelOrNull();
  if (md && md->achievement_info(m.get("type_id").asInt(), m.intList("finish_datas"), m.intList("award_datas"),
                                 m.intList("value")))
    update_achieve_view();
}

void achieveController::achieve_plan(const core::NetMessage& m) {
  // Progress goes into the model only; no page is refreshed from here.
  if (achieveModel* md = modelOrNull()) md->achieve_plan(m.get("type_id").asInt(), m.intList("value"));
}

void achieveController::medal_info(const core::NetMessage& m) {
  // The model takes the new score and level before the pages are told, because the calls below
  // carry neither value.
  if (achieveModel* md = modelOrNull()) md->medal_info(m.get("score").asInt(), m.get("level").asInt());
  if (auto* page = dynamic_cast<AchievePageApi*>(getView("achieveView"))) page->update_achieve_score();
  if (auto* page = dynamic_cast<MedalPageApi*>(getView("medalView"))) page->update_base_view("");
}

void achieveController::achieve_take_info(const core::NetMessage& m) {
  achieveModel* md = modelOrNull();
  if (md && md->achieve_take_info(m.get("achieve_id").asInt())) update_achieve_view();
}

void achieveController::achievement_awared(const core::NetMessage& m) {
  achieveModel* md = modelOrNull();
  if (md && md->achievement_awared(m.get("achieve_id").asInt())) update_achieve_view();
}

void achieveController::update_achieve_view() {
  // Where getView gives no such page nothing happens; the model has already taken the message by
  // then.
  if (auto* page = dynamic_cast<AchievePageApi*>(getView("achieveView"))) page->selectPage(std::nullopt);
}

void achieveController::req_server_data() { core::Network::instance().sendMsg("query_achieve_info", {}); }

void achieveController::take_achieve_award(int64_t id) {
  // The message carries a list of ids, so a single one is wrapped: id 7 goes out as one argument,
  // an array holding 7.
  Value ids = Value::array();
  ids.push(Value(id));
  core::Network::instance().sendMsg("take_achieve_award", {ids});
}

void achieveController::up_medal_level() { core::Network::instance().sendMsg("up_medal_level", {}); }

const std::vector<std::vector<AchieveEntry>>& achieveController::get_All_Achieve_Data() const {
  // The empty list is static because the method returns a reference; a local one would be
  // destroyed before the caller could read it.
  static const std::vector<std::vector<AchieveEntry>> none;
  const achieveModel* md = modelOrNull();
  return md ? md->chapters() : none;
}

std::optional<std::pair<bool, bool>> achieveController::get_achieve_finish_access_by_id(int64_t id) const {
  const achieveModel* md = modelOrNull();
  const AchieveEntry* e = md ? md->entry(id) : nullptr;
  if (!e) return std::nullopt;
  // The order is award state first, finished state second. An unknown id gives nullopt, which
  // differs from a known entry with both false.
  return std::pair<bool, bool>{e->awards != 0, e->finished != 0};
}

int64_t achieveController::get_medal_level() const {
  const achieveModel* md = modelOrNull();
  return md ? md->medalLevel() : 0;
}

int64_t achieveController::get_achieve_score() const {
  const achieveModel* md = modelOrNull();
  return md ? md->score() : 0;
}

std::optional<int64_t> achieveController::get_next_award_index() const {
  const achieveModel* md = modelOrNull();
  if (!md || md->claimable().empty()) return std::nullopt;
  return md->claimable().front().chapter;
}

bool achieveController::get_a_chapter_is_finished(int64_t chapter) const {
  const achieveModel* md = modelOrNull();
  // Without a model this answers true, while score and level fall back to 0, so true is no sign
  // that achievement data has arrived.
  return !md || md->chapterFinished(chapter);
}

int64_t achieveController::get_have_done_times(int64_t type, int64_t subType, int64_t condition) const {
  // Types in this table are counted from the client's own state, all others from the server's
  // counts. A type added to the table also needs a case below: without one it returns 0 and never
  // reaches the server count. Only type 4 uses condition; subType serves type 13 and the server
  // count.
  if (achieveConst::ACHIEVE_CHECK_DATA().count(type)) {
    const MainPlayData& me = MainPlayData::instance();
    switch (type) {
      case 1:
        if (FriendController* f = FriendController::instance()) return f->get_friend_num();
        return 0;
      case 2: return GuildController::get_player_is_in_guild();
      case 4: return BagController::getEquipCountByQHLevel(condition);
      case 5: return std::get<0>(WingController::get_wing_level());
      case 10: return me.getLevel();
      case 11: return me.getmetemLevel();
      case 13: {
        // A missing controller and a missing stove record both count as level 0.
        const ShenluController* s = ShenluController::instance();
        const StoveRecord* r = s ? s->getShenLuData(subType) : nullptr;
        return r ? r->level : 0;
      }
      case 15: return get_medal_level();
      case 18: return me.getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_LOGIN_DAYS).get(1).asInt();
      case 24:
        // The levels of types 1 and 2 are added, so levels 3 and 4 count as 7.
        if (LegendTotemController* t = LegendTotemController::instance()) return t->getTheLevelByType(1) + t->getTheLevelByType(2);
        return 0;
      default: return 0;
    }
  }
  const achieveModel* md = modelOrNull();
  return md ? md->serverCount(type, subType).value_or(0) : 0;
}

bool achieveController::get_achieve_check() const {
  const achieveModel* md = modelOrNull();
  return md && !md->claimable().empty();
}

Value achieveController::medalRow(int64_t level) {
  // Rows are keyed by job and level together: job 2 at level 15 is row 2015. Levels must stay
  // below 1000, or they would run into the next job's rows.
  return ConfigManager::getMedalConfig().get(MainPlayData::instance().job * 1000 + level);
}

int64_t achieveController::medalCap() {
  const HudController* hud = HudController::instance();
  const int64_t cap = hud ? hud->getTheMaxLevelLimitByType(achieveConst::kMedalCapType) : 0;
  // A limit of 0 or less, like a missing HUD controller, means no cap. The largest int64 stands
  // for that, so the comparison in get_medal_check needs no special case.
  return cap > 0 ? cap : INT64_MAX;
}

// The next medal level is affordable: a row exists below the cap, the points
// reach its price and its chapter is finished.
std::optional<bool> achieveController::get_medal_check() const {
  const int64_t level = get_medal_level();
  // The cap itself can be reached: with a cap of 5, level 4 goes on to the price check and level 5
  // stops here.
  if (level + 1 > medalCap()) return std::nullopt;
  const Value next = medalRow(level + 1);
  // A level without a configured row has no price to compare, so the check ends here.
  if (!next.isTable()) return std::nullopt;
  if (get_achieve_score() >= next.get("req_score").asInt() &&
      get_a_chapter_is_finished(next.get("req_achieve_chapter").asInt()))
    return true;
  // Too few points or an unfinished chapter also gives nullopt, so this method answers true or
  // nothing, never false.
  return std::nullopt;
}

}  // namespace game
