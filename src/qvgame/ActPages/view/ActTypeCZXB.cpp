/*
 * Draws three treasure-hunt pages that share one stage panel. The HuntStages functions turn config
 * rows and two counts, hunts made and rewards claimed, into a Panel: which row to show, how many
 * hunts it needs and what the button does. HuntStagePage draws that panel and binds the button to
 * claim, to go hunting or to do nothing. On each refresh a page first fills its fixed rewards and
 * skills and then the panel. Two pages take their counts by activity type from the player's module
 * data, the third from its own module value and the record.
 */
#include "qvgame/ActPages/view/ActTypeCZXB.h"

#include <algorithm>
#include <cstdio>

#include "config/MagicData.h"
#include "core/UIDefine.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/utils/Time.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/MeiRiMuBiao/MeiRiMuBiaoController.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeCZXB", ActTypeCZXB);
CLIENT_REGISTER_UI("ActTypeCZXB", {.filename = "qvgame.ActPages.view.ActTypeCZXB", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeCZXBLJ", ActTypeCZXBLJ);
CLIENT_REGISTER_UI("ActTypeCZXBLJ", {.filename = "qvgame.ActPages.view.ActTypeCZXBLJ", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeCZXBHF", ActTypeCZXBHF);
CLIENT_REGISTER_UI("ActTypeCZXBHF", {.filename = "qvgame.ActPages.view.ActTypeCZXBHF", .ctrl = "ActManagerController"});

using core::Value;
namespace AC = ActManagerConsts;
namespace MT = GameConsts::MODULE_TYPE;

namespace {
constexpr const char* kHuntLink = "@use,3,1700,1";
// Config that is not a table counts as no rows, which makes the panel functions return an empty
// panel.
int64_t rowCount(const Value& rows) { return rows.isTable() ? static_cast<int64_t>(rows.size()) : 0; }
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
std::string progress(int64_t have, int64_t needed) {
  const std::string t = "(" + std::to_string(have) + "/" + std::to_string(needed) + ")";
  // The colour depends on whether the goal is reached; if no coloured text comes back, the plain
  // "(3/5)" is shown.
  return core::AwardFormats::setTextColorExp(t, have >= needed).value_or(t);
}
std::string valueText(const Value& row) {
  const Value v = row.get("value");
  return v.isNil() ? "" : v.isString() ? v.asString() : std::to_string(v.asInt(0));
}
// A skill the table lacks reads as none.
Value skillOf(int64_t id) { return ConfigManager::getMagic(id).isNil() ? Value() : ConfigManager::getSkillData(id, 1); }
HuntStages::Button stateOf(int64_t have, int64_t needed, bool allClaimed) {
  // Checked before the claims, so too few hunts lead to Go even when all rewards count as claimed.
  if (have < needed) return HuntStages::Button::Go;
  return allClaimed ? HuntStages::Button::Claimed : HuntStages::Button::Claim;
}
}  // namespace

namespace HuntStages {

Panel stagePanel(const Value& rows, int64_t hunts, int64_t claimed) {
  Panel p;
  const int64_t n = rowCount(rows);
  // Stages start at row 4. With fewer rows the panel keeps row 0, which the pages read as no
  // stage.
  if (n < 4) return p;
  const Value first = rows.get(int64_t{4});
  int64_t target = 4;
  // Moves past row 4 only once its hunts are reached and enough is claimed: with a module_type_id
  // of 4, one claim is enough. Then the row is claimed + 4, so 2 claims among 8 rows show row 6,
  // and 5 or more stay at row 8.
  if (hunts >= need(first) && claimed >= first.get("module_type_id").asInt(0) - 3) target = std::min(n, std::max<int64_t>(4, claimed + 4));
  p.row = static_cast<int>(target);
  p.need = need(rows.get(target));
  // There are n - 3 stage rows, so with 8 rows the button turns to claimed at 5 claims.
  p.button = stateOf(hunts, p.need, claimed >= n - 3);
  // Stays 1 whichever row is shown, while dailyPanel numbers its stages.
  p.moduleIndex = 1;
  return p;
}

// Takes claimed before hunts, the reverse of stagePanel. Both are plain integers, so the compiler
// does not notice a swap.
Panel dailyPanel(const Value& rows, int64_t claimed, int64_t hunts) {
  Panel p;
  const int64_t n = rowCount(rows);
  if (n < 3) return p;
  // Stages start at row 3 here. With 7 rows and 2 claims the row is 5 and the module index 3, the
  // third stage; from 5 claims on it stays at row 7 and counts as claimed.
  const int64_t i = std::min(n, std::max<int64_t>(3, claimed + 3));
  p.row = static_cast<int>(i);
  p.need = need(rows.get(i));
  p.button = stateOf(hunts, p.need, claimed >= n - 2);
  p.moduleIndex = i - 2;
  return p;
}

int64_t claimedInOrder(int64_t flags) {
  // Counts the set bits from the lowest up to the first gap: flags 7 (binary 111) give 3, flags 5
  // (binary 101) give 1, because a claim after a gap is not in order. The limit of 32 ends the
  // loop when all low bits are set.
  int64_t c = 0;
  while (c < 32 && ((static_cast<uint64_t>(flags) >> c) & 1u)) ++c;
  return c;
}

// The pair is hunts first, claims second, with negative values raised to 0. Activity types not
// handled here get no value, which leads to an empty panel.
std::optional<std::pair<int64_t, int64_t>> countsFor(int actType) {
  MainPlayData& me = MainPlayData::instance();
  if (actType == AC::MRMB_ACT_TYPE) {
    const Value rank = me.getModuleData(MT::MODULE_TYPE_DAILY_TARGET_RANK);
    // The claims are already a count here, whereas the treasure-hunt record below keeps them as
    // bits.
    return std::make_pair(std::max<int64_t>(0, rank.get(int64_t{3}).asInt(0)), std::max<int64_t>(0, rank.get(int64_t{2}).asInt(0)));
  }
  if (actType == AC::JRMB_ACT_TYPE || actType == AC::OPENSERVER_ACT_TYPE) {
    // The open-server record's stage keys belong to the recharge ladder;
    // hunts and their claims are kept in the treasure-hunt record.
    const Value hunt = me.getModuleData(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES);
    return std::make_pair(std::max<int64_t>(0, hunt.get(int64_t{1}).asInt(0)), claimedInOrder(hunt.get(int64_t{2}).asInt(0)));
  }
  return std::nullopt;
}

std::string skillText(int64_t skillId) {
  const Value skill = skillOf(skillId);
  if (!skill.isTable()) return "";
  // Name and description are escaped so that markup characters in the skill table appear as text
  // and do not break the surrounding tags.
  return "<font color='#ffcd07'>[" + core::AwardFormats::escapeMarkup(skill.get("name").asString()) +
         "]</font><br/><font color='#b19f84'>" + core::AwardFormats::escapeMarkup(skill.get("desc").asString()) + "</font>";
}

std::string remainText(double end, double now) {
  // An end that has passed is held at 0 and shows 0 days, 0 hours and 0 minutes instead of
  // negative numbers.
  const auto t = core::Time::getDHMSByTime(std::max(0.0, end - now));
  char buf[160];
  std::snprintf(buf, sizeof buf, "<font color='#00ff00'>剩余%lld天%lld时%lld分结束</font>", static_cast<long long>(t.days),
                static_cast<long long>(t.hours), static_cast<long long>(t.minutes));
  return buf;
}

// The stage is also the config row of the preview rewards. An empty value or 0 means there is no
// preview to fill.
std::optional<int> previewStage(int actType) {
  if (actType == AC::JRMB_ACT_TYPE) {
    OpenServerActController* open = OpenServerActController::instance();
    // Without the controller the stage follows the server day: 1 up to day 7, then 0.
    return open ? open->showWhichStage() : (GameData::instance().getServerStartDay() <= 7 ? 1 : 0);
  }
  if (actType == AC::MRMB_ACT_TYPE) return MeiRiMuBiaoController::showWhichStage();
  return 1;
}

// Gives the day number for getEndTime2 and the title picture. For JRMB_ACT_TYPE the end is day 3
// through day 3, and day 7 from day 4 on. An empty title leaves the picture as it is.
std::pair<int64_t, std::string> countdownOf(int actType) {
  if (actType == AC::JRMB_ACT_TYPE) return {GameData::instance().getServerStartDay() <= 3 ? 3 : 7, "zi_kf.png"};
  if (actType == AC::MRMB_ACT_TYPE) {
    if (MeiRiMuBiaoController::showWhichStage() == 1) return {11, "zi_9.png"};
    return {16, "zi_mr.png"};
  }
  return {0, ""};
}

}  // namespace HuntStages

// --- the shared panel ---

void HuntStagePage::fillTiles(const Value& row, const std::string& prefix, int first, int count) {
  const Value items = row.get("prize_item"), nums = row.get("prize_num");
  for (int j = 1; j <= count; ++j) {
    const int64_t item = items.get(int64_t{j}).asInt(0);
    // A slot without an item leaves its tile untouched.
    if (item <= 0) continue;
    // Prize j goes to tile first + j - 1: with first 5 and count 8, prizes 1 to 8 fill tiles 5 to
    // 12. A missing amount counts as 1.
    set_item_view(widget(prefix + std::to_string(first + j - 1)), item, static_cast<double>(nums.get(int64_t{j}).asInt(1)));
  }
}

void HuntStagePage::drawButton(const HuntStages::Panel& p) {
  using HuntStages::Button;
  qv::Widget* btn = widget("btn_jump");
  if (!btn) return;
  // No stage row: the button keeps its look and sends nothing.
  if (p.button == Button::None) return bindEvent(btn, "Clicked", [](BaseView&, const qv::EventArgs&) {});
  qv::Widget* lab = btn->getChild("lab1");
  // The label may be a child of the button or a widget of the page itself.
  if (!lab) lab = widget("lab1");
  if (p.button == Button::Claimed) {
    core::Badges::removeFlashEffect(btn);
    setText(lab, "已领取");
    setWidgetEnabled(btn, false);
    btn->setGrey(true, true);
    bindEvent(btn, "Clicked", [](BaseView&, const qv::EventArgs&) {});
    return;
  }
  // Undoes the grey, disabled look of an earlier claimed state, since the same button is reused
  // for every redraw.
  btn->setGrey(false, true);
  setWidgetEnabled(btn, true);
  if (p.button == Button::Claim) {
    setText(lab, "领取奖励");
    // Removed before it is added, so that repeated redraws do not stack flash effects.
    core::Badges::removeFlashEffect(btn);
    core::Badges::addFlashEffect(btn);
    // Carried on the button itself, as the handler passes req_get_award nothing but the event.
    btn->setIntParam("module_index", p.moduleIndex);
    bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs& a) { static_cast<HuntStagePage&>(v).req_get_award(a); });
  } else {
    setText(lab, "前往寻宝");
    core::Badges::removeFlashEffect(btn);
    bindEvent(btn, "Clicked", [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str(kHuntLink); });
  }
}

void HuntStagePage::drawSkill(const std::string& widgetName, int64_t skillId, const std::string& icon) {
  qv::Widget* w = widget(widgetName);
  if (!w) return;
  setText(w->getChild("skill_des"), HuntStages::skillText(skillId));
  // An empty icon name keeps the picture from the layout, while the text is set in any case and is
  // empty for an unknown skill.
  if (qv::Widget* i = w->getChild("icon"); i && !icon.empty()) i->setPicture(icon);
}

void HuntStagePage::drawStagePanel() {
  const auto counts = HuntStages::countsFor(actType);
  panel_ = counts ? HuntStages::stagePanel(configData, counts->first, counts->second) : HuntStages::Panel{};
  // Past this point counts holds a value, because without counts the panel has row 0; the progress
  // line below depends on that.
  if (panel_.row == 0) return drawButton(panel_);
  const Value t = configData.get(int64_t{panel_.row});
  fillTiles(t, "xb_item_", 1, 3);
  setText(widget("label_value"), valueText(t));
  setText(widget("label_des"), std::to_string(panel_.need));
  setText(widget("label_des2"), progress(counts->first, panel_.need));
  drawButton(panel_);
}

void HuntStagePage::openHuntPage(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 1;
  BaseActView2::initView();
  setBasePic("ui/jpg/bg_czxb.jpg");
  if (OpenServerActController* open = OpenServerActController::instance()) open->setTheCZXBIsClicked();
}

namespace {
std::string skillIcon(int64_t skillId) { return skillOf(skillId).get("icon").asString(); }
}  // namespace

// --- ActTypeCZXB ---

void ActTypeCZXB::ctor(const ViewOptions&) {
  viewType = 1;
  // The preview stage can depend on the current day, so a day change redraws the views without
  // waiting for a new record.
  addGlobalEventHandler(core::Event::IsOtherDayChange, [this](const Value&) { drawStageViews(); });
}

void ActTypeCZXB::active(const ViewArgs& args) { openHuntPage(args); }

void ActTypeCZXB::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  if (qv::Widget* w = widget("di_zuo")) w->setPicture("ui/jpg/bg_czxb_di.png");
  if (const auto s = HuntStages::previewStage(actType); s && *s > 0) {
    const Value row = configData.get(int64_t{*s});
    // Without a row for the stage, the preview tiles and the number keep what they showed.
    if (row.isTable()) {
      fillTiles(row, "item_", 1, 8);
      setText(widget("zl_num"), std::to_string(need(row)));
    }
  }
  drawStageViews();
  drawStagePanel();
}

void ActTypeCZXB::drawStageViews() {
  const auto s = HuntStages::previewStage(actType);
  // The views are numbered against the stages: stage 2 shows xb_view_1 and stage 1 shows
  // xb_view_2. An empty stage equals neither, so both are hidden.
  if (qv::Widget* w = widget("xb_view_1")) w->setVisible(s == 2);
  if (qv::Widget* w = widget("xb_view_2")) w->setVisible(s == 1);
  qv::Widget* skill = widget("item_skill");
  if (!skill) return;
  // For JRMB_ACT_TYPE the skill is shown at every stage, for the other types at stage 2 only.
  const bool shown = s == 2 || actType == AC::JRMB_ACT_TYPE;
  skill->setVisible(shown);
  if (shown) drawSkill("skill_item_1", kSkill, skillIcon(kSkill));
}

void ActTypeCZXB::cutDownTime() {
  if (isnil()) return;
  const auto [days, title] = HuntStages::countdownOf(actType);
  set_activity_time(HuntStages::remainText(static_cast<double>(core::Time::getEndTime2(days)), GameData::instance().getCurServerTime()));
  if (qv::Widget* w = widget("rxTex"); w && !title.empty()) {
    w->setPicture(title);
    // The title pictures differ by activity and stage, so the widget takes the size of the one
    // just set.
    w->sizeToPicture();
  }
}

// --- ActTypeCZXBLJ ---

void ActTypeCZXBLJ::ctor(const ViewOptions&) {
  viewType = 1;
  addGlobalEventHandler(core::Event::IsOtherDayChange, [this](const Value&) { drawSkills(); });
}

void ActTypeCZXBLJ::active(const ViewArgs& args) { openHuntPage(args); }

void ActTypeCZXBLJ::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  if (qv::Widget* w = widget("di_zuo")) w->setPicture("ui/jpg/bg_czxb_di.png");
  const int64_t sex = MainPlayData::instance().sex;
  // The sex is the last part of the id: sex 1 gives 11100501 for the body and 111005001 for the
  // weapon below.
  if (qv::Widget* w = widget("img_body")) w->setPicture("ui/lianji/" + std::to_string(11100000 + 500 + sex) + ".png");
  if (qv::Widget* w = widget("img_weapon")) w->setPicture("ui/lianji/" + std::to_string(111000000 + 5000 + sex) + ".png");
  // Row 3 holds the fixed rewards on this page, just before the stage rows that stagePanel reads
  // from row 4.
  if (const Value fixed = configData.get(int64_t{3}); fixed.isTable()) fillTiles(fixed, "item_", 1, 8);
  drawSkills();
  drawStagePanel();
}

void ActTypeCZXBLJ::drawSkills() {
  drawSkill("skill_item_1", kSkill1, core::AwardFormats::getSquareSkillIcon(skillIcon(kSkill1)));
  // This icon is a fixed picture; only the text of the second skill comes from the skill table.
  drawSkill("skill_item_2", kSkill2, "icon/magic/wushuang_s.png");
}

void ActTypeCZXBLJ::cutDownTime() {
  if (isnil()) return;
  set_activity_time(HuntStages::remainText(static_cast<double>(core::Time::getEndTime2(kDays)), GameData::instance().getCurServerTime()));
}

// --- ActTypeCZXBHF ---

void ActTypeCZXBHF::ctor(const ViewOptions&) { viewType = 1; }

void ActTypeCZXBHF::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 1;
  BaseActView2::initView();
  setBasePic("ui/jpg/act_czxb_bg.jpg");
}

void ActTypeCZXBHF::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // The claims are a plain count in the module value, not bits, and the hunts come with the
  // record, so countsFor is not used here.
  const int64_t claimed = std::max<int64_t>(0, moudleData.asInt(0)), hunts = std::max<int64_t>(0, record.get("xbTime").asInt(0));
  if (const Value one = configData.get(int64_t{1}); one.isTable()) {
    fillTiles(one, "item_", 1, 4);
    // On this page the first row's condition value is a skill id, not a number of hunts.
    const int64_t skill = need(one);
    drawSkill("skill_item_1", skill, core::AwardFormats::getSquareSkillIcon(skillIcon(skill)));
  }
  // Continues after the four tiles of row 1 and fills item_5 to item_12.
  if (const Value two = configData.get(int64_t{2}); two.isTable()) fillTiles(two, "item_", 5, 8);
  panel_ = HuntStages::dailyPanel(configData, claimed, hunts);
  // Without a stage row only the button is handled; the stage tiles and texts stay as they are.
  if (panel_.row == 0) return drawButton(panel_);
  const Value t = configData.get(int64_t{panel_.row});
  fillTiles(t, "xb_item_", 1, 4);
  setText(widget("oldprice"), valueText(t));
  // Shows the hunts made, capped at kShownHunts, where the shared panel shows the needed number in
  // this label. The progress text below uses the uncapped count.
  setText(widget("label_des"), std::to_string(std::min(hunts, kShownHunts)));
  setText(widget("label_des2"), "<font align=center>" + progress(hunts, panel_.need) + "</font>");
  drawButton(panel_);
}

}  // namespace game
