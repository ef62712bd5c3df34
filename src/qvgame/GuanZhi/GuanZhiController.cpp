/*
 * Keeps the player's official rank, title, seals, worn official gear and rank tasks in step with
 * the server, and answers the badge checks and pages that ask about them. The officer_info message
 * fills the model; player, module and bag events call updateOfficerTaskInfo, which reports the
 * growth to the hooks, rebuilds the task list, then refreshes the badge flag and the open page.
 * The static getters read the same model through instance() and fall back to a start value while
 * there is no controller or record. The rules for seals, buying and sorting sit in GuanZhiRules;
 * this code gathers their inputs.
 */
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "config/NamedRows.h"

#include "qvgame/GuanZhi/view/GuanZhiViews.h"
#include "qvgame/GuanZhi/GuanZhiHooks.h"

#include <algorithm>

#include "config/ActivityHallData.h"
#include "config/CombatPower.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/NetMessage.h"
#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/AttributeText.h"
#include "config/SceneTables.h"
#include "core/utils/Color.h"
#include "core/utils/Utility.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::GuanZhi, {.dic = "GuanZhi",
                                           .ctrl = "GuanZhiController",
                                           .model = "GuanZhiModel",
                                           .protocol = std::vector<int64_t>{233}});
CLIENT_REGISTER_CONTROLLER("qvgame.GuanZhi.GuanZhiController", GuanZhiController);
CLIENT_REGISTER_MODEL("qvgame.GuanZhi.model.GuanZhiModel", GuanZhiModel);

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
// The item whose count in the bag is reported as weapon-luck growth.
constexpr int64_t kLuckOilItem = 4010201;
CLIENT_NAMES_ROWS(luckOil, "ItemTypeData", "the weapon luck oil", kLuckOilItem);
MainPlayData& me() { return MainPlayData::instance(); }
constexpr int64_t kFeatAward = 19;
constexpr int64_t kLevelUpEffect = 79994;
}  // namespace

// May give null, so the static getters below test it before reading the model.
GuanZhiController* GuanZhiController::instance() {
  return Globals::instance().as<GuanZhiController>("GuanZhiController");
}

void GuanZhiController::ctor(int) { bindSocketHandler("officer_info", &GuanZhiController::officer_info); }

// Sets the flags back to their starting values: the next title update is again taken as the first
// load and opens no window, and no task badge is carried over.
void GuanZhiController::dtor() {
  if (GuanZhiModel* m = model()) m->dtor();
  isFristInit_ = true;
  task_can_get_ = false;
}

GuanZhiModel* GuanZhiController::model() const {
  // getModel is not const, hence the cast; the model is only looked up here. The result may be
  // null, and callers test for it.
  return dynamic_cast<GuanZhiModel*>(const_cast<GuanZhiController*>(this)->getModel());
}

void GuanZhiController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, core::HandlerKey::token(this), [this](const Value& e) {
    const int64_t key = e.get("key").asInt();
    if (key == AttributeConsts::_ROLEATTRIB_OFFICIAL_TITLE_LEVEL) {
      // showGZZHGetNew decides whether this is a real rise or the first load; the title page's
      // requirements are refreshed in both cases.
      showGZZHGetNew(e.get("oldvalue").asInt(), e.get("value").asInt());
      if (auto* page = dynamic_cast<GuanZhiTitlePage*>(getView("GuanZhiEquipView"))) page->updateReq();
    }
    // A level change names no growth kind, so the tasks are rebuilt but nothing is reported to the
    // hooks.
    if (key == AttributeConsts::_ROLEATTRIB_LEVEL || key == AttributeConsts::_ROLEATTRIB_METEM_LEVEL)
      updateOfficerTaskInfo();
    // Inner power and job changes are growths the tasks and the events that count them hear of.
    if (key == AttributeConsts::_ROLEATTRIB_SPIRIT_LEVEL) updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_NG);
    if (key == AttributeConsts::_ROLEATTRIB_TURNPOST_TIMES) updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_ZZ);
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, core::HandlerKey::token(this), [this](const Value& e) {
    const int64_t type = e.get("type").asInt();
    // A changed progress or claimed flag is only read again, with no growth reported; the three
    // module types below each report their own kind.
    if (type == MT::MODULE_TYPE_OFFICIAL_TASK || type == MT::MODULE_TYPE_OFFICIAL_TASK_FLAG) updateOfficerTaskInfo();
    if (type == MT::MODULE_TYPE_SKY_GOD_TOWER) updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_LGF);
    if (type == MT::MODULE_TYPE_MONSTER_TOWER) updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_TTT);
    if (type == MT::MODULE_TYPE_LEGEND_MAGIC) updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_SJSH);
    if (type == MT::MODULE_TYPE_OFFICIAL_LEVEL_PRIZE)
      if (auto* page = dynamic_cast<GuanZhiMainPage*>(getView("GuanZhiView"))) page->updateViewInfo();
  });
  // Gear worn in the packages the tasks count: each package names its growth.
  addGlobalEventHandler(core::Event::UpdateItem, core::HandlerKey::token(this), [this](const Value& e) {
    const int64_t package = e.get("package_type").asInt();
    if (package == PT::PACKEGE_TYPE_lEGEND_EQUIP) {
      updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_SZ);
      // Medals lie in the same package as the other legend gear, so putting one on reports two
      // growths, first the general one and then the medal's.
      if (BagController::getEquipPosByItemType(e.get("item_type").asInt()) == BagConst::POSITION_MEDAL_EQUIP)
        updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_XZEQUIP);
    } else if (package == PT::PACKEGE_TYPE_HORSE_EQUIP) {
      updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_ZQZB);
    } else if (package == PT::PACKAGE_TYPE_WING_EQUIP) {
      updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_CBZB);
    } else if (package == PT::PACKAGE_TYPE_NORMAL && e.get("item_type").asInt() == kLuckOilItem) {
      updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_ZBXY);
    } else if (package == PT::PACKAGE_TYPE_AMULET_STONE) {
      updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_HSDJ);
    } else if (package == PT::PACKAGE_TYPE_SOUL_EQUIP) {
      updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_XMZL);
    } else if (package == PT::PACKEGE_TYPE_STAMP_EQUIP) {
      updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_SHASHEN_STAMP);
    }
  });
  // The own figure may be made after the own record arrived: it takes the level then.
  addGlobalEventHandler(core::Event::MainPlayerInited, core::HandlerKey::token(this), [](const Value&) {
    SceneController* scene = SceneController::instance();
    const int64_t id = me().getPlayerId();
    if (!scene) return;
    if (auto vo = std::dynamic_pointer_cast<PlayerVo>(scene->getActorVo(id)))
      if (const int64_t level = getOtherLevel(id); level > 0) vo->setGuanZhiLevel(level);
  });
}

void GuanZhiController::officer_info(const core::NetMessage& m) { onOfficerInfo(m.record()); }

// Takes in a rank record of the own player or of another one. Effects, stored data and the growth
// report are for the own record only; the figure's level, the level list and the page refreshes
// follow for both.
void GuanZhiController::onOfficerInfo(const Value& record) {
  GuanZhiModel* md = model();
  if (!md) return;
  const int64_t owner = record.get("owner_id").asInt(), level = record.get("level").asInt();
  bool own = false;
  if (owner == me().getPlayerId()) {
    own = true;
    // This is a reference into the model, so the comparisons with the old record must come before
    // guanzhiData is overwritten below; afterwards it would show the new values.
    const Value& old = md->guanzhiData;
    const bool had = old.isTable();
    // Without an earlier record the new level is compared with itself, so the first record after
    // login does not look like a promotion.
    const int64_t before = changeTheGZLvToJieAndJi(had ? old.get("level").asInt() : level).first;
    const int64_t after = changeTheGZLvToJieAndJi(level).first;
    const int64_t oldFeat = had ? old.get("feat").asInt() : 0, feat = record.get("feat").asInt();
    // Only a rise from a known, positive score is shown: 100 to 130 shows 30, while the first
    // record, or a rise from 0, shows nothing.
    if (oldFeat > 0 && feat > oldFeat)
      TipController::instance().showUserItemEffectByAward_type(kFeatAward, static_cast<double>(feat - oldFeat));
    if (had && level > old.get("level").asInt()) TipController::instance().showEffect(kLevelUpEffect);
    md->guanzhiData = record;
    // The level-up effect above plays for a rise in level, but this window opens only when the
    // first part of the converted level grows. The record is stored by then, so the window can
    // read the new rank.
    if (after > before) showSGEffectView();
  }
  if (SceneController* scene = SceneController::instance())
    if (auto vo = std::dynamic_pointer_cast<PlayerVo>(scene->getActorVo(owner))) vo->setGuanZhiLevel(level);
  // Kept for the own player as well, which lets the MainPlayerInited handler set the level on a
  // figure made after this record arrived.
  md->otherPlayerLevel[owner] = level;
  if (auto* page = dynamic_cast<GuanZhiMainPage*>(getView("GuanZhiView"))) page->updateViewInfo();
  if (auto* page = dynamic_cast<GuanZhiTitlePage*>(getView("GuanZhiEquipView"))) page->updateReq();
  // Reported once stored: a badge asked now reads the new rank.
  if (own) updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_GZDJ);
}

int64_t GuanZhiController::get_gz_level() {
  GuanZhiController* c = instance();
  GuanZhiModel* m = c ? c->model() : nullptr;
  // Before the first record the rank counts as 1, the same fallback getCurGetStage uses.
  return m && m->guanzhiData.isTable() ? m->guanzhiData.get("level").asInt() : 1;
}

int64_t GuanZhiController::get_feat_score() {
  GuanZhiController* c = instance();
  GuanZhiModel* m = c ? c->model() : nullptr;
  return m && m->guanzhiData.isTable() ? m->guanzhiData.get("feat").asInt() : 0;
}

// None while the scene or the own figure does not exist yet, so the caller has to handle a missing
// look.
std::optional<GuanZhiController::Look> GuanZhiController::playerLook() {
  SceneController* scene = SceneController::instance();
  const auto vo = scene ? scene->getMainPlayerVo() : nullptr;
  if (!vo) return std::nullopt;
  return Look{vo->getBodyModelId(), vo->getWeaponModelId(), vo->getWingModelId()};
}

int64_t GuanZhiController::getOtherLevel(int64_t playerId) {
  GuanZhiController* c = instance();
  GuanZhiModel* m = c ? c->model() : nullptr;
  if (!m) return 0;
  auto it = m->otherPlayerLevel.find(playerId);
  // 0 is the answer for a player whose record has not come; the lookup uses find so that asking
  // adds no entry to the map.
  return it == m->otherPlayerLevel.end() ? 0 : it->second;
}

Value GuanZhiController::getGuanzhiData() const {
  GuanZhiModel* m = model();
  return m ? m->guanzhiData : Value();
}

// The limit in force, not above GUANZHI_MAXLEVEL. A missing hud or a cap of 0 or less means no
// separate limit, and the constant alone applies.
int64_t GuanZhiController::maxLevel() {
  HudController* hud = HudController::instance();
  const int64_t cap = hud ? hud->getTheMaxLevelLimitByType(2) : GuanZhiConst::GUANZHI_MAXLEVEL;
  return std::min(cap > 0 ? cap : GuanZhiConst::GUANZHI_MAXLEVEL, GuanZhiConst::GUANZHI_MAXLEVEL);
}

// Config rows hold three profession columns, so the job is forced into 1 to 3: job 0 reads column
// 1 and job 5 reads column 3.
int64_t GuanZhiController::jobIndex() { return std::clamp<int64_t>(me().job, 1, 3); }

Value GuanZhiController::suitOfStage(int64_t stage) {
  // A suit row holds one column per profession, the third serving every later one.
  return ConfigManager::getSuitEquipAttrNoJob(Value(static_cast<long long>(GuanZhiConst::GZ_SUIT_MIN + stage - 1))).get(jobIndex());
}

// Lists what a title adds over the one before it, as two texts, names and values, whose lines
// match each other.
GuanZhiController::TitleGain GuanZhiController::titleGain(int64_t level) {
  const int who = static_cast<int>(jobIndex());
  auto setOf = [who](int64_t l) {
    // Level 0 has no row, so for title 1 the set before is nil and its attributes are shown at
    // their full value.
    const Value row = l >= 1 ? ConfigManager::getGuanZhiTitleConfig(Value(static_cast<long long>(l))) : Value();
    return row.isTable() ? ConfigManager::getAttributeData(row.get("attribute_id").asInt(), who) : Value();
  };
  const Value now = setOf(level), before = setOf(level - 1);
  Value gain = Value::table();
  if (auto t = now.asTable())
    t->forEach([&](const core::Key& k, const Value& v) {
      if (!k.isString() || k.asString() == "id" || !v.isNumber()) return;
      const double old = before.get(k).asNumber();
      // An attribute that did not grow is dropped: 120 after 100 gives 20, 100 after 100 gives
      // nothing. One the earlier title did not have is kept even when its value is 0.
      if (v.asNumber() > old || before.get(k).isNil()) gain.set(k, Value(v.asNumber() - old));
    });
  const auto entries = ConfigManager::getTheAttrFormatTable(0, who, {.attrConf = gain});
  TitleGain out;
  // The same entries are formatted twice, once without values and once without names, so both
  // lists keep one order and can stand side by side.
  const auto names = ConfigManager::formatTheAttrTabToStrTab(
      entries, {.colorName = "#dcc69b", .colorValue = "#46b038", .noValue = Value(std::string())});
  const auto values = ConfigManager::formatTheAttrTabToStrTab(entries, {.colorName = "#dcc69b", .colorValue = "#46b038", .noName = ""});
  for (size_t i = 0; i < names.size(); ++i) out.names += (i ? "<br/>" : "") + names[i];
  for (size_t i = 0; i < values.size(); ++i) out.values += std::string(i ? "<br/>" : "") + "<font color='#46b038'>+</font>" + values[i];
  return out;
}

// Fills the task type's description with the row's condition. Two types need a word in place of
// the number: an advance prefix or a tower chapter name.
std::string GuanZhiController::taskText(int64_t type, const Value& row) {
  const std::string desc = ConfigManager::getConfig("OfficialTaskDescData", Value(static_cast<long long>(type))).get("desc").toText();
  const int64_t condition = row.get("condition").asInt();
  std::vector<std::string> args;
  if (type == GuanZhiConst::kAdvanceTask) {
    // The condition counts from 1 and the prefix list from 0; a condition outside the list gives
    // an empty word instead of reading past it.
    const bool known = condition >= 1 && static_cast<size_t>(condition) <= BagConst::JinJiePrefix.size();
    args = {known ? BagConst::JinJiePrefix[static_cast<size_t>(condition - 1)] : std::string()};
  } else if (type == GuanZhiConst::kTowerChapterTask) {
    args = {ConfigManager::getConfig("SkyGodTowerData", Value(static_cast<long long>(condition))).get("chapter_name").toText()};
  } else {
    args = {std::to_string(condition), std::to_string(row.get("sub_cond").asInt())};
  }
  return core::utility::fillPlaceholders(desc, args);
}

// Rows are keyed by level and then by profession. A level past the table gives nil, which callers
// such as getGuanzhiFight test for.
Value GuanZhiController::levelRow(int64_t level) {
  const Value rows = ConfigManager::getConfig("OfficialData", Value(level));
  return rows.isTable() ? rows.get(jobIndex()) : Value();
}

namespace {
bool sealClaimed(int64_t stage) {
  return me().getModuleData(MT::MODULE_TYPE_OFFICIAL_LEVEL_PRIZE).get(stage).asInt() == 1;
}
int64_t sealCount() {
  const int64_t rows = static_cast<int64_t>(ConfigManager::getConfig("OfficialPrizeData").size());
  // The table may hold fewer seals than GUANYIN_STAGE and then sets the count; an empty table
  // falls back to the constant.
  return rows > 0 ? std::min(rows, GuanZhiConst::GUANYIN_STAGE) : GuanZhiConst::GUANYIN_STAGE;
}
}  // namespace

GuanZhiRules::SealState GuanZhiController::getCurGetStage() const {
  GuanZhiModel* m = model();
  const int64_t level = m && m->guanzhiData.isTable() ? m->guanzhiData.get("level").asInt() : 1;
  // sealState gets the claimed test as a function, so it can ask the server's record stage by
  // stage up to sealCount.
  return GuanZhiRules::sealState(level, sealClaimed, sealCount());
}

int64_t GuanZhiController::getCurLQStage() const { return getCurGetStage().highest; }

bool GuanZhiController::checkGWRed() const {
  const int64_t level = get_gz_level();
  // The row passed is that of the next level, since its conditions decide the purchase; the level
  // and limit passed before it let the rule stop at the top rank.
  return GuanZhiRules::canBuyNext(level, maxLevel(), levelRow(level + 1), me().getmetemLevel(), me().getLevel(),
                                  get_feat_score());
}

bool GuanZhiController::checkGYRed() const { return getCurGetStage().claimable; }

int64_t GuanZhiController::wornOfStage(int64_t stage) {
  BagController* bag = BagController::instance();
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_OFFICIAL) : nullptr;
  // Without a bag or worn gear there are no pieces, so the title check sees 0.
  if (!worn) return 0;
  int64_t n = 0;
  // Each stage owns ten slots in a row: stage 1 has 1 to 10 and stage 3 has 21 to 30. getWornTotal
  // counts with the same formula, so both must change together.
  for (int64_t slot = 1; slot <= 10; ++slot) n += worn->count((stage - 1) * 10 + slot) ? 1 : 0;
  return n;
}

bool GuanZhiController::checkGZEquipRed() const {
  // The next title is judged by its own row and by the gear of the stage with the same number:
  // title 2 looks at row 3 and at the pieces in slots 21 to 30.
  const int64_t t = me().attr("official_title_level").asInt();
  return GuanZhiRules::canRaiseTitle(ConfigManager::getGuanZhiTitleConfig(Value(t + 1)), wornOfStage(t + 1),
                                     me().attr("weiwang").asInt());
}

int64_t GuanZhiController::getGuanzhiFight() const {
  // The level is capped, so a rank above the present limit is valued as the highest allowed one.
  const Value row = levelRow(std::min(maxLevel(), get_gz_level()));
  return row.isTable() ? config::fightCapacity(row.get("attribute_id").asInt()) : 0;
}

// Offers a newly gained piece of official gear for wearing. It is passed over when the player's
// rank is too low for it or when the bag rates it no better than what is worn.
void GuanZhiController::updateGuanZhiItem(const Value& item) {
  BagController* bag = BagController::instance();
  if (!bag) return;
  const int64_t type = item.get("item_type").asInt();
  if (get_gz_level() < ConfigManager::getItemData(type).get("value").asInt()) return;
  if (!bag->isGuanZhiEquipBetter(item)) return;
  auto& ui = core::UI::instance();
  // The window is opened only once; a further piece that comes while it is open replaces the one
  // it shows.
  if (!ui.isOpened("GuanZhiGetNew")) ui.open("GuanZhiGetNew");
  // Looked up again after opening, since the window may not be there; the cast then gives null and
  // the update is skipped.
  if (auto* v = dynamic_cast<GuanZhiGetNew*>(ui.getOpenedUI("GuanZhiGetNew"))) v->updateViewInfo(item);
}

// Adds the power of the item's attribute sets, skipping ids of 0 or less, to that of its premium
// attributes. Without a given job the own profession is used; if no premium hook is installed,
// that part counts as 0.
int64_t GuanZhiController::getGuanZhiEquipFight(const Value& item, std::optional<int> job) {
  if (!item.isTable()) return 0;
  const int who = job.value_or(static_cast<int>(jobIndex()));
  int64_t sum = 0;
  for (const int64_t id : BagController::getNomalEquipFightAttr(item))
    if (id > 0) sum += config::fightCapacity(id, who);
  auto& premium = BagHooks::gearStanding().premiumPower;
  return sum + (premium ? premium(item, who) : 0);
}

// Sums attributes and fight power over worn pieces, full suits and the title. The pieces' premium
// attributes go into the attributes one by one, while their power comes from the hook.
GuanZhiController::WornTotal GuanZhiController::getWornTotal() {
  WornTotal out{Value::table(), 0};
  const int who = static_cast<int>(jobIndex());
  // Adds the number columns of a set to the total by name. The id column is a number too and has
  // to be left out, or row ids would be summed as an attribute.
  auto add = [&](const Value& set) {
    auto t = set.asTable();
    if (!t) return;
    t->forEach([&](const core::Key& k, const Value& v) {
      if (!k.isString() || k.asString() == "id" || !v.isNumber()) return;
      out.attrs.set(k, Value(out.attrs.get(k).asNumber() + v.asNumber()));
    });
  };
  // Attributes and power are added together here, so a set cannot count in one total and be
  // forgotten in the other.
  auto addSet = [&](int64_t id) {
    if (id <= 0) return;
    add(ConfigManager::getAttributeData(id, who));
    out.fight += config::fightCapacity(id, who);
  };
  BagController* bag = BagController::instance();
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_OFFICIAL) : nullptr;
  auto& premiumPower = BagHooks::gearStanding().premiumPower;
  for (int64_t stage = 1; worn && stage <= GuanZhiConst::GZ_EQUIP_MAX_STAGE; ++stage) {
    int64_t pieces = 0;
    for (int64_t slot = 1; slot <= 10; ++slot) {
      // An empty slot adds nothing and is not counted towards the suit.
      auto it = worn->find((stage - 1) * 10 + slot);
      if (it == worn->end()) continue;
      ++pieces;
      const Value& item = it->second;
      addSet(ConfigManager::getItemData(item.get("item_type")).get("attribute_id").asInt());
      const Value attrs = item.get("attrs");
      // A piece without premium attributes is finished here; it has already been counted and its
      // base set added.
      if (!attrs.isTable() || attrs.size() == 0) continue;
      for (size_t i = 1; i <= attrs.size(); ++i) {
        const AttributeConsts::Premium p = AttributeConsts::decodePremium(attrs.get(static_cast<int64_t>(i)).asInt());
        // A code without an entry has no attribute name to add to and is skipped.
        if (const AttributeConsts::TongLingEntry* e = AttributeConsts::tongLingEntry(p.code))
          out.attrs.set(e->key, Value(out.attrs.get(e->key).asNumber() + static_cast<double>(p.value)));
      }
      if (premiumPower) out.fight += premiumPower(item, who);
    }
    // The suit bonus needs all ten slots of the stage: nine pieces give none, and pieces of
    // different stages do not make up a suit.
    if (pieces >= 10)
      addSet(suitOfStage(stage).get("attribute_id").asInt());
  }
  const int64_t title = me().attr("official_title_level").asInt();
  const Value row = ConfigManager::getGuanZhiTitleConfig(Value(title));
  // The set lookup completes a shared id with the profession.
  if (row.isTable()) addSet(row.get("attribute_id").asInt());
  return out;
}

// Gives two texts, the base attributes and the premium ones, the latter coloured by grade. Without
// an item both are empty, and a piece without premium attributes leaves the second one empty.
std::pair<std::string, std::string> GuanZhiController::getGuanZhiEquipAttrDesc(const Value& item, bool isUp,
                                                                               std::optional<int> job) {
  std::pair<std::string, std::string> out;
  if (!item.isTable()) return out;
  const int who = job.value_or(static_cast<int>(jobIndex()));
  const int64_t type = item.get("item_type").asInt();
  const int64_t setId = ConfigManager::getItemData(type).get("attribute_id").asInt();
  const Value set = setId > 0 ? ConfigManager::getAttributeData(setId, who) : Value();
  if (set.isTable()) {
    const auto entries = ConfigManager::getTheAttrFormatTable(0, who, {.attrConf = set});
    out.first = ConfigManager::formatTheStrTabToStr(
        ConfigManager::formatTheAttrTabToStrTab(entries, {.colorName = "#a67f59", .colorValue = "#ebd8c5"}), isUp);
  }
  // The stage is read from the item type's last three digits: a type ending in 045 gives 45 / 10 =
  // 4.
  const int64_t stage = (type % 1000) / 10;
  const Value attrs = item.get("attrs");
  for (size_t i = 1; attrs.isTable() && i <= attrs.size(); ++i) {
    const AttributeConsts::Premium p = AttributeConsts::decodePremium(attrs.get(static_cast<int64_t>(i)).asInt());
    const AttributeConsts::TongLingEntry* e = AttributeConsts::tongLingEntry(p.code);
    if (!e) continue;
    // The row id packs stage, profession and code: stage 4, profession 2 and code 7 give 42007.
    // This needs codes below 1000 to keep the parts apart.
    const Value range = ConfigManager::getShippedConfig("OfficialSAData", Value(stage * 10000 + who * 1000 + p.code));
    // With no row for the id the bounds stay empty and premiumGrade has to grade the value without
    // them. The grade is then used directly as an index into the colour list.
    std::optional<std::pair<int64_t, int64_t>> bounds;
    if (range.isTable()) bounds = std::pair{range.get("min_value").asInt(), range.get("max_value").asInt()};
    const int grade = GuanZhiRules::premiumGrade(p.value, bounds);
    out.second += "<font color='#e4b521'>" + e->name + "</font><font color='" + core::Color::COLOR_ITEM_STR[grade] + "'>" +
                  ConfigManager::dealTheAttrPercent(e->key, static_cast<double>(p.value)) + "</font><br/>";
  }
  return out;
}

void GuanZhiController::showGZZHGetNew(int64_t, int64_t newValue) {
  // While this flag is set, the title update is the value being loaded and not a rise, so it only
  // clears the flag. Later updates open the window.
  if (isFristInit_) {
    isFristInit_ = false;
    return;
  }
  auto& ui = core::UI::instance();
  if (!ui.isOpened("GuanZhiZHNew")) ui.open("GuanZhiZHNew");
  // Runs also when the window was already open, so a further title replaces the one on show.
  if (auto* v = dynamic_cast<GuanZhiZHNew*>(ui.getOpenedUI("GuanZhiZHNew")))
    v->updateInfo(Value::table({{"level", Value(static_cast<long long>(newValue))}}));
}

void GuanZhiController::showSGEffectView() {
  auto& ui = core::UI::instance();
  if (!ui.isOpened("GuanZhiUpShowView")) ui.open("GuanZhiUpShowView");
}

void GuanZhiController::openGuanZhiPage(int page) {
  // The base window is opened first if needed and the page changed afterwards, so the call works
  // from either state.
  auto& ui = core::UI::instance();
  if (!ui.isOpened("GuanZhiBaseView")) ui.open("GuanZhiBaseView");
  if (auto* v = dynamic_cast<GuanZhiBaseView*>(ui.getOpenedUI("GuanZhiBaseView"))) v->changePage(page);
}

void GuanZhiController::setEquipData(const InspectEquipment& e) {
  // Stored by role before the controller is looked for, so the gear is kept even when no page can
  // show it; a newer answer for the same role replaces the older one.
  holderEquips[e.role_id] = e;
  GuanZhiController* c = instance();
  if (!c) return;
  if (auto* page = dynamic_cast<GuanZhiRankPage*>(c->getView("GuanZhiRankView"))) page->updateEquipView(e);
}

// --- tasks ---

void GuanZhiController::updateOfficerTaskInfo(std::optional<int> kind) {
  // The growth reported first rechecks the job-change row, then the
  // open-server and second-week pages that read it (their hooks' order).
  if (kind) GuanZhiHooks::growthReported()(*kind);
  // The growth is reported above before this test, so the hooks hear of it even when there is no
  // model to rebuild.
  GuanZhiModel* m = model();
  if (!m) return;
  const Value table = ConfigManager::getConfig("OfficialTaskData");
  const Value flags = me().getModuleData(MT::MODULE_TYPE_OFFICIAL_TASK_FLAG);
  const Value plans = me().getModuleData(MT::MODULE_TYPE_OFFICIAL_TASK);
  // Growth the client counts itself comes from the player's statistics; the
  // server counts the rest.
  const auto statistic = [](int64_t stat, int64_t param, int64_t second) {
    return GuanZhiHooks::statistic()(stat, param, second);
  };
  // The list is built anew whatever kind was reported, so a task that is no longer in the table
  // leaves no old entry behind.
  m->officer_task_info.clear();
  GuanZhiRules::forEachEntry(table, [&](const Value& entry) {
    const int64_t t = GuanZhiRules::entryType(entry);
    // The claimed value is needed first, because it selects the grade row whose condition the
    // progress is then measured against.
    const int64_t taked = flags.get(t).asInt();
    const int64_t plan = GuanZhiRules::progressOf(t, GuanZhiRules::gradeRow(entry, taked), statistic, plans.get(t).asInt());
    m->officer_task_info[t] = {t, taked, plan};
  });
  // Has to follow the rebuild, since the flag is worked out from the new list; the page is
  // refreshed last and so finds both up to date.
  updateGZTaskRedDot();
  if (auto* page = dynamic_cast<GuanZhiMainPage*>(getView("GuanZhiView"))) page->updateTaskShow();
}

const std::map<int64_t, GuanZhiRules::Task>& GuanZhiController::get_officer_task_info() const {
  // A lasting empty map gives the reference something to point to when there is no model. The
  // other reference leads into the model, whose entries are cleared on each rebuild, so callers
  // should not keep iterators into it.
  static const std::map<int64_t, GuanZhiRules::Task> none;
  GuanZhiModel* m = model();
  return m ? m->officer_task_info : none;
}

std::vector<GuanZhiRules::Listed> GuanZhiController::sortTheGZTaskData() const {
  return GuanZhiRules::sortTasks(ConfigManager::getConfig("OfficialTaskData"), get_officer_task_info());
}

void GuanZhiController::updateGZTaskRedDot() {
  // Cleared first, so the flag drops again once no listed task has priority 1, the one that lights
  // the badge.
  task_can_get_ = false;
  for (const auto& l : sortTheGZTaskData())
    if (l.priority == 1) task_can_get_ = true;
}

namespace {
// Wraps a badge check: no answer while the controller does not exist, false while the system is
// closed, and otherwise the result of f. The check itself is not run for a closed system.
template <class F>
std::optional<bool> whileOpen(int sys, F f) {
  GuanZhiController* c = GuanZhiController::instance();
  if (!c) return std::nullopt;
  return TransportUtil::instance().is_open_sys(Value(int64_t{sys})) && f(*c);
}
}  // namespace

CLIENT_RED_DOT_CHECK("check_guanzhi_level", [] { return whileOpen(901, [](auto& c) { return c.checkGWRed(); }); });
CLIENT_RED_DOT_CHECK("check_guanzhi_seal", [] { return whileOpen(901, [](auto& c) { return c.checkGYRed(); }); });
CLIENT_RED_DOT_CHECK("check_guanzhi_task", [] { return whileOpen(901, [](auto& c) { return c.checkGZTaskRed(); }); });
// The title has a system number of its own, so this badge needs both 901 and 902 open.
CLIENT_RED_DOT_CHECK("check_guanzhi_title", [] {
  return whileOpen(901, [](auto& c) {
    return TransportUtil::instance().is_open_sys(Value(int64_t{902})) && c.checkGZEquipRed();
  });
});

}  // namespace game
