/*
 * Implements the pages of the skill window and the job-change window, with the two frames that
 * hold them as tabs. The pages share a pattern: active() sets the starting state, refresh()
 * redraws everything from the controller, the player data and the shipped tables, and button
 * handlers judge the request again before sending it. The handlers do not write the new levels or
 * points themselves; the on...Changed methods redraw the pages when told of a change. Most indexes
 * that reach widgets, tables and selections count from 1, while the vectors behind them count from
 * 0. The awakening and job-change pages also run a skill preview, driven by onUpdate and stopped
 * in deactive().
 */
#include "qvgame/legendSkill/view/LegendSkillViews.h"

#include <algorithm>
#include <map>

#include "config/AttributeConsts.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "config/SceneTables.h"
#include "core/utils/Common.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/UIUtil.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widget.h"
#include "platform/qv/Widgets.h"
#include "config/MagicData.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/model/SkillVo.h"
#include "config/AttributeText.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/task/taskController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.legendSkill.view.LegendSkillBaseView", LegendSkillBaseView);
CLIENT_REGISTER_VIEW("qvgame.legendSkill.view.ChangeJobBaseView", ChangeJobBaseView);
CLIENT_REGISTER_VIEW("qvgame.legendSkill.view.LegendSkillView", LegendSkillView);
CLIENT_REGISTER_VIEW("qvgame.legendSkill.view.ChangeJobView", ChangeJobView);
CLIENT_REGISTER_VIEW("qvgame.legendSkill.view.PlayerGiftView", PlayerGiftView);
CLIENT_REGISTER_VIEW("qvgame.legendSkill.view.SkillAwakenView", SkillAwakenView);
// The windows open over the character window that leads to them.
#define LEGEND_SKILL_UI(name, ord)                                                                          \
  CLIENT_REGISTER_UI(#name, {.filename = "qvgame.legendSkill.view." #name, .ctrl = "LegendSkillController", \
                             .order = (ord)})
LEGEND_SKILL_UI(LegendSkillBaseView, core::UI_ORDER_FRAME + 2);
LEGEND_SKILL_UI(ChangeJobBaseView, core::UI_ORDER_FRAME + 2);
LEGEND_SKILL_UI(LegendSkillView, core::UI_ORDER_FRAME + 2);
LEGEND_SKILL_UI(ChangeJobView, core::UI_ORDER_FRAME + 2);
LEGEND_SKILL_UI(PlayerGiftView, core::UI_ORDER_FRAME + 2);
LEGEND_SKILL_UI(SkillAwakenView, core::UI_ORDER_FRAME + 2);
#undef LEGEND_SKILL_UI

namespace {
using core::Value;
namespace LSC = LegendSkillConst;
namespace MT = GameConsts::MODULE_TYPE;
namespace Rules = LegendSkillRules;
std::string num(int64_t v) { return std::to_string(v); }
MainPlayData& me() { return MainPlayData::instance(); }
// Where a skill that wants more job changes sends the player: the teleport
// point beside the job-change NPC.
constexpr const char* kJobChangeLink = "@use,1,3";
// The talent page's help and its description line, and the success effect of a talent change.
constexpr int64_t kTalentHelp = 168, kTalentDescription = 171, kSuccessEffect = 79994;
// The get-way row of skill experience.
constexpr int64_t kSkillGetWay = 116;
LegendSkillController* ctrl() { return LegendSkillController::instance(); }
void tip(const std::string& text) { TipController::instance().showTip(text); }
// Replaces the first %s only; a pattern without one comes back unchanged.
std::string fill(std::string pattern, const std::string& a) {
  if (auto at = pattern.find("%s"); at != std::string::npos) pattern.replace(at, 2, a);
  return pattern;
}
// Keeps empty parts, so positions stay aligned with the text: "a,,b" gives three parts with an
// empty middle one, and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == sep) out.emplace_back();
    else out.back() += c;
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- windows

namespace {
// The tab a window is opened on: its first argument, when it names one of its tabs.
int tabOf(const ViewArgs& args, int tabs) {
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  // With five tabs, an argument of 7 or 0 opens tab 1, the same as no argument or one that is not
  // a number.
  return page >= 1 && page <= tabs ? page : 1;
}
}  // namespace

void LegendSkillBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "技    能");
  // Pages are addressed by their position here plus one, so rows[2] is page 3. Reordering the rows
  // changes which page a caller's number opens.
  PageConfig rows(5);
  rows[0].tilte = "技\n能";
  rows[0].uiName = "LegendSkillView";
  rows[0].red_dot = kSkillBadge;
  rows[1].tilte = "天\n赋";
  rows[1].uiName = "PlayerGiftView";
  rows[1].sys_id = 9502;
  rows[1].hideNoOpen = true;
  rows[1].red_dot = static_cast<int>(LegendSkillController::kTalentBadge);
  rows[2].tilte = "觉\n醒";
  rows[2].uiName = "SkillAwakenView";
  rows[2].red_dot = kAwakenBadge;
  rows[3].tilte = "传\n说";
  rows[3].uiName = "LegendAdvancedSkill";
  rows[4].tilte = "设\n置";
  rows[4].uiName = "LegendSkillSetView";
  v.setTyped("PAGECONFIG", rows);
}

void LegendSkillBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  const int page = tabOf(args, static_cast<int>(pageConfig().size()));
  // The base class may already stand on the wanted page, and then nothing is selected again. When
  // selectPage refuses the wanted page, the first one is shown instead.
  if (curSelcetIndex() != page && !selectPage(page)) selectPage(1);
}

void ChangeJobBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "转    职");
  PageConfig rows(1);
  rows[0].tilte = "转\n职";
  rows[0].uiName = "ChangeJobView";
  v.setTyped("PAGECONFIG", rows);
}

void ChangeJobBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  if (curSelcetIndex() != 1) selectPage(1);
}

// ---------------------------------------------------------------- skills

void LegendSkillView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/LegendSkillView.ui");
  // The bindings are a value of the class, not of one window, so the handlers capture only an
  // index and receive the view as an argument.
  ViewBindings b = {{"ls_btn", bind(&LegendSkillView::onButton)}};
  for (int i = 1; i <= kEntries; ++i)
    b.push_back({"ls_skill" + num(i), [i](BaseView& view, const qv::EventArgs&) { static_cast<LegendSkillView&>(view).select(i); }});
  for (int i = 1; i <= kEntries; ++i)
    b.push_back({"ls_auto" + num(i), [i](BaseView& view, const qv::EventArgs&) { static_cast<LegendSkillView&>(view).onAuto(i); }});
  for (int i = 1; i <= static_cast<int>(LSC::LEGEND_SKILL_ATTR_NUM); ++i)
    b.push_back({"ls_attrBtn" + num(i), [i](BaseView& view, const qv::EventArgs&) { static_cast<LegendSkillView&>(view).onAttr(i); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void LegendSkillView::active(const ViewArgs& args) {
  BaseView::active(args);
  skills_.clear();
  const auto& ids = LSC::SkillIDs();
  // A profession without an entry leaves the list empty. selectedSkill() then gives 0, which the
  // drawing and the button handlers take as nothing to do.
  if (auto it = ids.find(me().job); it != ids.end()) skills_ = it->second;
  // Where skill experience comes from: the links of get-way row 116 beside the text.
  if (qv::Widget* w = widget("ls_getFrom")) w->setText("<font underline=1 touch=true>获取途径</font>");
  bindEvent(widget("ls_getFrom"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("ls_getFrom");
    j.offx = 230;
    j.offy = 0;
    j.id = kSkillGetWay;
    TipController::instance().showTipJumpView(j);
  });
  // Set before chooseRaisable(), which keeps the current selection when no skill qualifies.
  selected_ = 1;
  // Which extra attributes are activated is the server's.
  GlobalController::instance().queryModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_LEGEND_MAGIC);
  chooseRaisable();
}

// True when the skill can gain a level now or has an extra attribute ready to activate. A skill
// without a SkillVo is never raisable, and at the top level only the attribute part can still make
// it so.
bool LegendSkillView::raisable(int64_t skill) const {
  LegendSkillController* c = ctrl();
  SkillController* sc = SkillController::instance();
  const SkillVo* vo = sc ? sc->getSkillInfo(skill) : nullptr;
  if (!c || !vo) return false;
  const int64_t top = Rules::topLevel(LegendSkillController::skillRows(skill));
  return (vo->getLevel() < top && vo->canUp()) || c->getSkillHaveAttrCanAct(skill);
}

void LegendSkillView::chooseRaisable() {
  // The first skill that can rise or open an attribute now; without one the selection stays.
  for (size_t i = 0; i < skills_.size(); ++i)
    if (raisable(skills_[i])) {
      selected_ = static_cast<int>(i + 1);
      break;
    }
  refresh();
}

// Turns the selection, counted from 1, into a skill id. 0 stands for no selection, and callers
// must test for it before using the id.
int64_t LegendSkillView::selectedSkill() const {
  return selected_ >= 1 && selected_ <= static_cast<int>(skills_.size()) ? skills_[static_cast<size_t>(selected_ - 1)] : 0;
}

// Handlers are bound for all kEntries tiles even when the profession has fewer skills, so an index
// past the list is ignored.
void LegendSkillView::select(int index) {
  if (index < 1 || index > static_cast<int>(skills_.size())) return;
  selected_ = index;
  refresh();
}

// Entry k's automatic-cast switch: shown where the profession's row offers
// one, ticked while the skill casts itself during automatic play.
void LegendSkillView::drawAuto(int index) {
  // The cast gives null for a missing widget as well as for one that is not a checkbox.
  auto* box = dynamic_cast<qv::Checkbox*>(widget("ls_auto" + num(index)));
  if (!box) return;
  const bool listed = index <= static_cast<int>(skills_.size());
  const int64_t id = listed ? skills_[static_cast<size_t>(index - 1)] : 0;
  // The table is read only for a listed entry; a tile past the list has id 0 and its box is
  // hidden.
  const bool offered = listed && ConfigManager::getAutoReleaseDataById(Value(me().job)).get(id).get("auto").asInt() != 0;
  box->setVisible(offered);
  SkillController* skills = SkillController::instance();
  if (offered) box->setChecked(skills && skills->model().isStatus(id));
}

void LegendSkillView::onAuto(int index) {
  select(index);
  const int64_t skill = selectedSkill();
  SkillController* skills = SkillController::instance();
  if (skill == 0 || !skills) return;
  // The new state is derived from the model, not from the tick on the box; drawAuto() below then
  // sets the tick from the model.
  const bool on = !skills->model().isStatus(skill);
  skills->model().setStatus(skill, on ? 1 : 0);
  TipController::instance().showTip(on ? "开启挂机自动释放" : "关闭挂机自动释放");
  if (on) {
    // The skills this one takes turns with are switched off, listed or not.
    const Value mutex = ConfigManager::getAutoReleaseDataById(Value(me().job)).get(skill).get("mutex");
    for (size_t i = 1; mutex.isTable() && i <= mutex.size(); ++i)
      skills->model().setStatus(mutex.get(static_cast<int64_t>(i)).asInt(), 0);
  }
  // All boxes are redrawn, because switching one skill on may have switched others off.
  for (int i = 1; i <= kEntries; ++i) drawAuto(i);
}

void LegendSkillView::onSkillsChanged(int64_t skill) {
  // Changes to skills outside the profession's list do not concern this page.
  if (std::find(skills_.begin(), skills_.end(), skill) == skills_.end()) return;
  // The selection stays while it can still rise; otherwise the next raisable skill is chosen.
  if (raisable(selectedSkill())) return refresh();
  chooseRaisable();
}

namespace {
// Builds the description of one skill at one level. The cooldown shown is cd_ms plus intone_ms in
// seconds: 1200 and 300 give 1.5.
std::string panel(int64_t skill, int64_t level) {
  const Value rec = ConfigManager::getSkillData(skill, level);
  const double cd = static_cast<double>(rec.get("cd_ms").asInt() + rec.get("intone_ms").asInt()) / 1000.0;
  std::string secs = std::to_string(cd);
  // Trims the six decimals that to_string writes: "1.500000" becomes "1.5", and "2.000000" becomes
  // "2." and then "2". The zeros must go first, since the point is last only after that.
  secs.erase(secs.find_last_not_of('0') + 1);
  if (!secs.empty() && secs.back() == '.') secs.pop_back();
  // Table texts are escaped because the result is shown as markup, where their own special
  // characters would be read as tags.
  return core::UIUtil::escapeMarkup(rec.get("name").toText()) + " LV:" + num(level) + "<br/>技能冷却:" + secs +
         "秒<br/>技能说明:" + core::UIUtil::escapeMarkup(rec.get("spc_desc").toText());
}
// Green for a met requirement, red for an unmet one. The text goes in unescaped, so callers pass
// only figures and fixed words.
std::string colored(bool ok, const std::string& text) {
  return "<font color='" + std::string(ok ? "#09c300" : "#e00000") + "'>" + text + "</font>";
}
}  // namespace

// Redraws the whole page in two parts: first every tile of the list, then the details of the
// selected skill and its attributes. With no skill selected the second part is left out.
void LegendSkillView::refresh() {
  LegendSkillController* c = ctrl();
  if (!c) return;
  for (int i = 1; i <= kEntries; ++i) {
    qv::Widget* w = widget("ls_skill" + num(i));
    if (!w) continue;
    const bool shown = i <= static_cast<int>(skills_.size());
    w->setVisible(shown);
    if (!shown) continue;
    const int64_t id = skills_[static_cast<size_t>(i - 1)];
    const Rules::SkillState st = c->skillState(id);
    // A skill not learnt yet has level 0 and borrows its name and icon from the level 1 record.
    const Value rec = ConfigManager::getSkillData(id, std::max<int64_t>(1, st.level));
    // A skill that a learnt one takes over shows the learnt one's name.
    std::string name = rec.get("name").toText();
    if (const int64_t over = rec.get("trigger_magic_type").asInt(); over != 0) {
      SkillController* sc = SkillController::instance();
      if (const SkillVo* learnt = sc ? sc->getSkillInfo(over) : nullptr) {
        const Value overRec = ConfigManager::getSkillData(over, std::max<int64_t>(1, learnt->getLevel()));
        if (!overRec.get("name").isNil()) name = overRec.get("name").toText();
      }
    }
    if (qv::Widget* n = w->getChild("name")) n->setText(name);
    if (qv::Widget* lv = w->getChild("lv")) lv->setText(num(st.level) + "级");
    if (qv::Widget* mark = w->getChild("select")) mark->setVisible(i == selected_);
    if (qv::Widget* icon = w->getChild("icon")) icon->setPicture(rec.get("icon").isNil() ? "" : rec.get("icon").toText());
    // The experience held against the next level's need: the bar stops at the need, the figures do not.
    const int64_t need = Rules::nextLevelRow(LegendSkillController::skillRows(id), st.level).get("exp").asInt();
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(w->getChild("bar"))) {
      bar->setMaxValue(static_cast<double>(std::max<int64_t>(need, 0)));
      // The inner max keeps the upper bound from falling below 0, as std::clamp requires bounds in
      // order.
      bar->setValue(static_cast<double>(std::clamp<int64_t>(st.exp, 0, std::max<int64_t>(need, 0))));
    }
    if (qv::Widget* exp = w->getChild("exp")) exp->setText(num(st.exp) + "/" + num(need));
    drawAuto(i);
  }
  const int64_t skill = selectedSkill();
  if (skill == 0) return;
  const Rules::SkillState st = c->skillState(skill);
  const Value rows = LegendSkillController::skillRows(skill);
  // The second panel shows the next level but never one past the top: at level 3 of 5 it shows 4,
  // at 5 of 5 it repeats 5. The outer max keeps it at 1 or more even when the skill has no rows.
  const int64_t top = std::max<int64_t>(1, Rules::topLevel(rows)), upper = std::max<int64_t>(1, std::min(top, st.level + 1));
  const Value next = Rules::nextLevelRow(rows, st.level);
  if (qv::Widget* w = widget("ls_cur")) w->setText(panel(skill, std::max<int64_t>(1, st.level)));
  if (qv::Widget* w = widget("ls_next")) w->setText(panel(skill, upper));
  const int64_t needLevel = next.get("req_level").asInt(), needExp = next.get("exp").asInt();
  if (qv::Widget* w = widget("ls_req"))
    w->setText("等级:" + colored(me().getLevel() >= needLevel, num(me().getLevel()) + "/" + num(needLevel) + "级"));
  // At the top level there is no further need to compare with, so a fixed text replaces the
  // figures.
  if (qv::Widget* w = widget("ls_exp"))
    w->setText(st.level >= top ? "已满级" : "经验:" + colored(st.exp >= needExp, num(st.exp) + "/" + num(needExp)));
  // Only the label is chosen here; what a press does is decided by judgeLearn() in onButton().
  if (qv::Widget* b = widget("ls_btn")) {
    if (st.level > 0) b->setText("升 级");
    else b->setText(st.jobChanges < next.get("req_turnpost_times").asInt() ? "转 职" : "学 习");
  }
  drawAttrs();
}

// The selected skill's extra attributes: one row per slot its table lists,
// activated rows green, a row whose level is reached after a first job
// change offered with its badge.
void LegendSkillView::drawAttrs() {
  LegendSkillController* c = ctrl();
  const int64_t skill = selectedSkill();
  const int slots = static_cast<int>(LSC::LEGEND_SKILL_ATTR_NUM);
  // With no skill selected both the levels and the bits are empty, which clears the heading and
  // hides all the rows.
  const std::vector<int64_t> levels = skill ? LegendSkillController::attrLevels(skill) : std::vector<int64_t>{};
  const int64_t bits = skill ? LegendSkillController::attrBits(skill) : 0;
  const int64_t level = c && skill ? c->skillState(skill).level : 0, made = me().getTheTurnpostTimes();
  if (qv::Widget* w = widget("ls_attrHead")) {
    if (levels.empty()) {
      w->setText("");
    } else if (made == 0) {
      // Before the first job change the heading says only that the attributes open after one,
      // always in red.
      w->setText("附加人物属性" + colored(false, "(转职后开启)"));
    } else {
      // The slot number is capped at the count of levels, because the skill's table may list fewer
      // than LEGEND_SKILL_ATTR_NUM. The list is not empty in this branch, so the cap itself is at
      // least 1.
      const int n = std::min(Rules::headerAttrSlot(slots, bits), static_cast<int>(levels.size()));
      const int64_t need = levels[static_cast<size_t>(n - 1)];
      w->setText(fill("附加人物属性(技能等级:%s)", colored(level >= need, num(level) + "/" + num(need))));
    }
  }
  for (int i = 1; i <= slots; ++i) {
    qv::Widget* text = widget("ls_attr" + num(i));
    qv::Widget* button = widget("ls_attrBtn" + num(i));
    const bool shown = i <= static_cast<int>(levels.size());
    // Either widget may be absent from the layout, hence the test inside the loop.
    for (qv::Widget* w : {text, button})
      if (w) w->setVisible(shown);
    if (!shown) continue;
    const bool active = Rules::attrActive(bits, i);
    // One answer drives the enabled state, the grey and the badge, and it is the same gate that
    // onAttr() asks, so a row that looks open is one a tap can activate.
    const bool open = c && c->attrGate(skill, i) == Rules::AttrGate::Ok;
    if (text) {
      const std::string desc = core::UIUtil::escapeMarkup(LegendSkillController::attrText(i));
      text->setText(active ? "<font color='#09c300'>" + desc + "</font>" : "<font color='#737373'>" + desc + "</font>");
      text->setEnabled(open);
    }
    if (button) {
      button->setText(active ? "已激活" : "激活");
      button->setEnabled(open);
      button->setGrey(!open, true);
      if (qv::Widget* red = button->getChild("redPot")) red->setVisible(open);
    }
  }
}

void LegendSkillView::onAttr(int slot) {
  LegendSkillController* c = ctrl();
  const int64_t skill = selectedSkill();
  // The gate is asked again at the tap, since the skill's state may have changed after the row was
  // drawn.
  if (!c || skill == 0 || c->attrGate(skill, slot) != Rules::AttrGate::Ok) return;
  c->sendActiveTurnPostAttr(skill, slot);
}

// Asks for the next level of the selected skill, or explains what is missing. judgeLearn() names
// the one step that applies; every case but Send returns, so only Send reaches the request at the
// end.
void LegendSkillView::onButton(const qv::EventArgs&) {
  LegendSkillController* c = ctrl();
  const int64_t skill = selectedSkill();
  if (!c || skill == 0) return;
  const Rules::SkillState st = c->skillState(skill);
  const Value rows = LegendSkillController::skillRows(skill);
  const Value next = Rules::nextLevelRow(rows, st.level);
  switch (Rules::judgeLearn(rows, st)) {
    case Rules::LearnStep::AtTop: return tip("该技能已满级");
    // Missing job changes do not produce a message: the player is sent to the place where the job
    // is changed.
    case Rules::LearnStep::NeedsJobChange: return TransportUtil::instance().split_event_by_str(kJobChangeLink);
    case Rules::LearnStep::NeedsItem:
      return TipController::instance().showTipsGetItem(next.get("req_itemtype").asInt());
    case Rules::LearnStep::ExpShort: return tip("升级经验不足");
    // The level comes from using the item itself here, so no learn request is sent. The first
    // matching record in the bag is used, and if none is found nothing happens.
    case Rules::LearnStep::UseItem: {
      BagController* bag = BagController::instance();
      const auto records = bag ? bag->getItemDataByTypeId(next.get("req_itemtype").asInt()) : std::vector<Value>{};
      // The records can be non-empty only when the bag controller exists, so the pointer needs no
      // second test.
      if (!records.empty()) bag->useItem(records.front());
      return;
    }
    case Rules::LearnStep::Send: break;
  }
  c->sendLearnMagic(skill, Rules::learnTarget(st.level));
}

// ---------------------------------------------------------------- awakening

namespace {
// The rows of the player's own profession, counted from 1 like the aw_skill tiles.
Value awakenRows() { return ConfigManager::getShippedConfig("TurnpostMagicData", Value(me().job)); }
int64_t levelOf(int64_t skill) { return ctrl() ? ctrl()->skillState(skill).level : 0; }
// A row counts as learnt once the skill has reached the level the row names: for a row at level 5,
// a skill at 4 is not learnt and one at 5 or above is.
bool learnt(const Value& row) { return levelOf(row.get("magic_type").asInt()) >= row.get("magic_level").asInt(); }
}  // namespace

void SkillAwakenView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/SkillAwakenView.ui");
  ViewBindings b = {{"aw_btn", bind(&SkillAwakenView::onLearn)}};
  for (int i = 1; i <= kEntries; ++i)
    b.push_back({"aw_skill" + num(i), [i](BaseView& view, const qv::EventArgs&) { static_cast<SkillAwakenView&>(view).select(i); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void SkillAwakenView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Opens on the row the controller offers for awakening, or on the first when there is no
  // controller.
  selected_ = ctrl() ? static_cast<int>(ctrl()->getCanAwakenSkill()) : 1;
  enableUpdate(true);
  refresh();
}

// Undoes what active() and refresh() started; otherwise the preview would go on casting for a page
// that is not shown.
void SkillAwakenView::deactive() {
  enableUpdate(false);
  stage_.stop();
}

void SkillAwakenView::onUpdate(double dt) {
  if (!stage_.running()) return;
  sinceCast_ += dt;
  if (sinceCast_ < 1.0) return;
  // The count restarts at 0 and drops any excess, so a frame of 2.5 seconds gives one cast, not
  // two in a row.
  sinceCast_ = 0;
  stage_.cast();
}

Value SkillAwakenView::row() const { return awakenRows().get(selected_); }

void SkillAwakenView::select(int index) {
  // A tile without a row for this profession cannot be selected, so selected_ keeps pointing at
  // the row it had.
  if (!awakenRows().get(index).isTable()) return;
  selected_ = index;
  refresh();
}

void SkillAwakenView::onSkillsChanged(int64_t skill) {
  // Only a change of the selected row's skill plays the effect and redraws the page.
  if (row().get("magic_type").asInt() != skill) return;
  ++effects_;
  TipController::instance().showEffect(79994);
  refresh();
}

void SkillAwakenView::refresh() {
  const Value rows = awakenRows();
  for (int i = 1; i <= kEntries; ++i) {
    qv::Widget* w = widget("aw_skill" + num(i));
    if (!w) continue;
    const Value r = rows.get(i);
    w->setVisible(r.isTable());
    if (!r.isTable()) continue;
    // The name and icon are those of the level the row awakens, not of the level the player has.
    const Value rec = ConfigManager::getSkillData(r.get("magic_type").asInt(), r.get("magic_level").asInt());
    const std::string name = rec.get("name").toText();
    w->setText(name);
    if (qv::Widget* mark = w->getChild("select")) mark->setVisible(i == selected_);
    if (qv::Widget* icon = w->getChild("icon")) {
      icon->setPicture(rec.get("icon").isNil() ? "" : rec.get("icon").toText());
      // The icon stays grey until the skill reaches the row's level.
      icon->setGrey(!learnt(r));
    }
  }
  const Value r = row();
  if (!r.isTable()) return;
  const int64_t skill = r.get("magic_type").asInt(), level = r.get("magic_level").asInt(), jobs = r.get("turn_post").asInt();
  // The requirement is a number of job changes. The text names it by the title that number brings,
  // which is why the comparison and the text both use jobs.
  const bool ok = me().getTheTurnpostTimes() >= jobs;
  std::string cond = "<font align=center>觉醒条件:<font color='" + std::string(ok ? "#09c300" : "#e00000") + "'>" +
                     core::UIUtil::escapeMarkup(LSC::jobTitle(me().job, jobs)) + "</font></font>";
  // The material comes from the skill's own level table, at the level the row awakens, not from
  // the awakening row.
  const Value need = LegendSkillController::skillRows(skill).get(level);
  if (const int64_t item = need.get("req_itemtype").asInt(); item > 0) {
    // The count held only colours the line; onLearn() checks the job changes but not the material.
    const bool held = BagController::countInBag(item) >= need.get("req_item_num").asInt();
    cond += "<br/><font align=center>消耗材料：<font color='" + std::string(held ? "#09c300" : "#e00000") + "'>" +
            core::UIUtil::escapeMarkup(ConfigManager::getItemName(Value(item))) + "</font></font>";
  }
  if (qv::Widget* w = widget("aw_cond")) w->setText(cond);
  const Value rec = ConfigManager::getSkillData(skill, level);
  if (qv::Widget* w = widget("aw_desc")) w->setText(core::UIUtil::escapeMarkup(rec.get("spc_desc").toText()));
  if (qv::Widget* b = widget("aw_btn")) {
    // The button closes once the row is learnt; until then it stays open even with a requirement
    // unmet, and onLearn() tells the player about a missing job change.
    const bool done = learnt(r);
    b->setText(done ? "已学习" : "学 习");
    b->setEnabled(!done);
    b->setGrey(done);
  }
  // The preview casts at once and then every second.
  stage_.start(widget("aw_stage"), skill, level);
  stage_.cast();
  // Clearing the count here makes the next cast come a full second after this one, whatever was
  // left from the previous row.
  sinceCast_ = 0;
}

void SkillAwakenView::onLearn(const qv::EventArgs&) {
  const Value r = row();
  LegendSkillController* c = ctrl();
  if (!c || !r.isTable()) return;
  const int64_t jobs = r.get("turn_post").asInt();
  if (me().getTheTurnpostTimes() < jobs) return tip(fill("转职为%s可学习", LSC::jobTitle(me().job, jobs)));
  const int64_t skill = r.get("magic_type").asInt();
  // The target follows from the level the player has now, not from the level named in the row.
  c->sendLearnMagic(skill, Rules::learnTarget(levelOf(skill)));
}

// ---------------------------------------------------------------- job change

void ChangeJobView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/ChangeJobView.ui");
  ViewBindings b{{"btn_up", bind(&ChangeJobView::onChange)}, {"unlock_skill", bind(&ChangeJobView::onSkillTip)}};
  for (int c = 1; c <= 4; ++c)
    b.push_back({"cj_go" + num(c), [c](BaseView& view, const qv::EventArgs&) { static_cast<ChangeJobView&>(view).onGo(c); }});
  b.push_back({"btn_right", [](BaseView& view, const qv::EventArgs&) { static_cast<ChangeJobView&>(view).preview(true); }});
  b.push_back({"btn_left", [](BaseView& view, const qv::EventArgs&) { static_cast<ChangeJobView&>(view).preview(false); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void ChangeJobView::drawGrants(const Value& row) {
  // The attributes of the step for the player's profession, dealt in turn into two columns.
  static const std::map<std::string, std::string> kShort = {{"max_hp", "生命"},   {"atk_min", "物攻"}, {"matk_min", "法攻"},
                                                            {"datk_min", "道攻"}, {"def_min", "物防"}, {"mdef_min", "魔防"}};
  std::vector<std::string> lines;
  // Each profession has its own block of attribute rows, 10000 apart: a base of 50 for job 2 reads
  // row 20050. A base of 0 means the step grants none.
  if (const int64_t base = row.get("attribute_id").asInt(); base != 0)
    for (const auto& [key, e] : ConfigManager::getTheAttrFormatTableByKeys({base + me().job * 10000})) {
      // The six common attributes use the short names above; the others keep the name from the
      // attribute table.
      const auto shortName = kShort.find(key);
      const std::string name = core::UIUtil::escapeMarkup(shortName != kShort.end() ? shortName->second : e.name);
      // The upper figure is added only when it says something: 5 and 9 give "5-9", while 5 with 0
      // or nothing gives "5".
      const bool pair = e.high.isNumber() ? e.high.asNumber() > 0 : !e.high.isNil() && e.high.toText() != "0";
      lines.push_back("<font color='#a57e59'>" + name + ":</font><font color='#00ff00'>" + e.low.toText() +
                      (pair ? "-" + e.high.toText() : "") + "</font>");
    }
  const auto columns = ConfigManager::getAttrStrTabWithWrap(lines, 2);
  // Both columns are written even when there is nothing for them, so no lines remain from the step
  // shown before.
  for (size_t c = 0; c < 2; ++c) {
    std::string text;
    if (c < columns.size())
      for (const std::string& l : columns[c]) text += l + "<br/>";
    if (qv::Widget* w = widget("attrDes_" + num(static_cast<int64_t>(c + 1)))) w->setText(text);
  }
  // The award item (the player's own variant) and the skill book of the
  // player's job, each with its name; a tap shows the item's tip.
  auto tile = [this](const std::string& name, int64_t type) {
    qv::Widget* w = widget(name);
    if (!w) return;
    w->setVisible(type > 0);
    ItemTiles::drawTappable(*this, w, type);
  };
  const int64_t prize = row.get("prize_itemtype").get(1).asInt();
  tile("awardItem", prize > 0 ? BagController::getMainPlayerEquip(prize) : 0);
  // The book list has its profession entries at 1 to 3, and every job from 4 up shares the third:
  // job 2 reads entry 2, job 5 reads entry 3.
  const int64_t jobIndex = me().job >= 4 ? 3 : me().job;
  tile("awardItem2", row.get("magic_book_itemtype").get(jobIndex).asInt());
  // The item the step unlocks (the player's own variant), the talent points and the phantom it grants.
  if (qv::Widget* w = widget("desIcon_1")) {
    const int64_t unlock = row.get("unlock_itemtype").get(1).asInt();
    w->setText(unlock > 0 ? core::UIUtil::escapeMarkup(ConfigManager::getItemName(Value(BagController::getMainPlayerEquip(unlock)))) : "");
  }
  const int64_t tf = row.get("prize_tf").asInt(), ghost = row.get("gold_ghost").asInt();
  if (qv::Widget* w = widget("desIcon_2")) {
    w->setVisible(tf != 0);
    w->setText(tf != 0 ? "获得转职天赋:" + num(tf) : "");
  }
  if (qv::Widget* w = widget("desIcon_3")) {
    w->setVisible(ghost != 0);
    // The phantom's row is looked up only when the step grants one; an id of 0 never reaches the
    // table.
    const Value g = ghost != 0 ? ConfigManager::getConfig("GoldghostData", Value(ghost)) : Value();
    w->setText(ghost != 0 ? "解锁幻灵:" + core::UIUtil::escapeMarkup(g.get("name").toText()) : "");
  }
}

// Only records the wish to look ahead. refresh() may take it back when there is no later step to
// show.
void ChangeJobView::preview(bool on) {
  preview_ = on;
  refresh();
}

void ChangeJobView::onGo(int condition) {
  // The links are the next job change's, also while a later one is looked at.
  const LegendSkillController* c = ctrl();
  const Value row = ConfigManager::getShippedConfig("TurnPostData", Value(c ? c->getNextTurnPostLv() : step_));
  const Value link = ConfigManager::getConfig("JumplinkData", row.get("jumplink").get(static_cast<int64_t>(condition)));
  // A condition without a link does nothing, and the window stays open.
  if (!link.isTable() || link.get("jump_id").isNil()) return;
  TransportUtil::instance().split_event_by_str(link.get("jump_id").toText());
  // The window closes only after a link has been followed, so the player sees where it leads.
  core::UI::instance().close("ChangeJobBaseView");
}

void ChangeJobView::active(const ViewArgs& args) {
  BaseView::active(args);
  // The server-counted progress is asked afresh; until it comes every such condition reads 0.
  progress_ = Value::table();
  // Each opening starts at the next job change, even if the page was left while looking at a later
  // one.
  preview_ = false;
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_TURNPOST_KILL_BOSS_INFO);
  enableUpdate(true);
  refresh();
}

void ChangeJobView::onProgressChanged() {
  // The new record replaces the old one whole, and the redraw then rebuilds the conditions from
  // it.
  progress_ = me().getModuleData(MT::MODULE_TYPE_TURNPOST_KILL_BOSS_INFO);
  refresh();
}

void ChangeJobView::addAllGlobalEventHandler() {
  // The coins held follow the purse.
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const int64_t key = e.get("key").asInt();
    // Other player data changes often and does not touch this line, so only the two coin keys
    // redraw it, and they leave the rest of the page alone.
    if (key == AttributeConsts::_ROLEATTRIB_MONEY || key == AttributeConsts::_ROLEATTRIB_MONEY_BIND) drawMoney();
  });
}

// Reads the row of step_, so while a later step is looked at this is that step's skill, for the
// drawing as well as for the tip.
int64_t ChangeJobView::unlockedSkill() const {
  const Value row = ConfigManager::getShippedConfig("TurnPostData", Value(step_));
  const int64_t jobIndex = me().job >= 4 ? 3 : me().job;
  return row.get("zhuanzhi_magic_id").get(jobIndex).asInt();
}

void ChangeJobView::drawConditions(const Value& row) {
  // onChange() sends the request only while this text is empty. It is cleared first and set again
  // by any unmet condition, so a condition met since the last drawing stops blocking the button.
  upTips_.clear();
  if (!row.isTable()) return;
  LegendSkillController* c = ctrl();
  if (!c) return;
  // The loop below reads four entries without testing the size, so jobChangeConditions() has to
  // supply four.
  const auto conds = c->jobChangeConditions(step_, progress_);
  const std::vector<std::string> labels = split(row.get("target").toText(), ',');
  for (size_t i = 0; i < 4; ++i) {
    // The flag tells shownCondition() that this is the first condition. The result, not the raw
    // condition, decides the text, the marks and the refusal, so all of them agree.
    const Rules::Condition shown = Rules::shownCondition(conds[i], i == 0);
    if (!shown.met()) upTips_ = Rules::gateTip(Rules::Gate::ConditionsUnmet);
    const std::string n = num(static_cast<int64_t>(i + 1));
    // The labels come from one comma-separated text; a condition past its last part keeps its
    // figures but has no label.
    const std::string label = core::UIUtil::escapeMarkup(i < labels.size() ? labels[i] : "");
    if (qv::Widget* w = widget("cj_cond" + n))
      w->setText(core::UIUtil::setTextColorExp(label + "(" + num(shown.have) + "/" + num(shown.need) + ")", shown.met()).value_or(""));
    // A met condition shows its done mark, an unmet one the way to meet it.
    if (qv::Widget* w = widget("cj_done" + n)) w->setVisible(shown.met());
    if (qv::Widget* w = widget("cj_go" + n)) w->setVisible(!shown.met());
  }
}

void ChangeJobView::drawMoney() {
  // The coins held (bound ones too) against the price; shown, not a condition.
  qv::Widget* m = widget("moneyRec");
  const Value row = ConfigManager::getShippedConfig("TurnPostData", Value(step_));
  if (!m || !row.isTable()) return;
  // A purse that has no value yet counts as 0.
  const int64_t held = static_cast<int64_t>(me().getPlayerMoneyByType(3).value_or(0));
  const int64_t price = row.get("req_money").asInt();
  m->setText("<font align='center'>需要金币:" + colored(held >= price, num(held) + "/" + num(price)) + "</font>");
}

void ChangeJobView::drawSkill() {
  // The skill the step unlocks: its icon, name and description, and the preview casting it every second.
  const int64_t skill = unlockedSkill();
  const Value row = ConfigManager::getShippedConfig("TurnPostData", Value(step_));
  // The table may give no level or 0; the skill is then shown and cast at level 1.
  const int64_t level = std::max<int64_t>(1, row.get("zhuanzhi_magic_level").get(1).asInt());
  const Value rec = skill > 0 ? ConfigManager::getSkillData(skill, level) : Value();
  // Gives an empty text when there is no skill or the field is missing, so the widgets are cleared
  // instead of keeping the last step's content.
  auto text = [&rec](const char* key) { return rec.isTable() && !rec.get(key).isNil() ? rec.get(key).toText() : std::string(); };
  if (qv::Widget* w = widgetAt("unlock_skill/icon")) w->setPicture(text("icon"));
  if (qv::Widget* w = widgetAt("unlock_skill/name")) w->setText(text("name"));
  if (qv::Widget* w = widget("skill_des")) w->setText("<font align=center>" + core::UIUtil::escapeMarkup(text("spc_desc")) + "</font>");
  // The description scrolls in its area when it runs longer than the area, from its first line.
  auto* area = dynamic_cast<qv::ScrollView*>(widget("ScrollView1"));
  if (auto* des = dynamic_cast<qv::RichText*>(widget("skill_des")); area && des) {
    // The content is never smaller than the area: an area of 100 with 260 of text gives 260, with
    // the text placed at 130, while 40 of text gives 100 and nothing to scroll.
    const float h = std::max(area->getHeight(), des->getTextHeight());
    des->setContentSize(engine::Size(area->getWidth(), h));
    area->setInnerContainerSize(engine::Size(area->getWidth(), h));
    des->setPosition(engine::Vec2(area->getWidth() / 2, h / 2));
    area->jumpToTop();
  }
  // A step without a skill also ends the preview left from the step shown before.
  if (skill <= 0) return stage_.stop();
  // The stage is rebuilt only for another skill. This method runs on every refresh, and a new
  // start each time would interrupt the preview whenever progress arrives.
  if (!stage_.running() || stage_.skill() != skill) stage_.start(widget("imgLeftShow"), skill, level);
  // The next cast comes a second after the redraw.
  sinceCast_ = 0;
}

void ChangeJobView::deactive() {
  enableUpdate(false);
  stage_.stop();
}

void ChangeJobView::onUpdate(double dt) {
  if (!stage_.running()) return;
  sinceCast_ += dt;
  if (sinceCast_ < 1.0) return;
  sinceCast_ = 0;
  stage_.cast();
}

// Settles which step is shown, then draws it. step_ must be set before the draw methods run,
// because the conditions, the price and the skill are all read through it.
void ChangeJobView::refresh() {
  LegendSkillController* c = ctrl();
  if (!c) return;
  const int64_t made = me().getTheTurnpostTimes(), last = LegendSkillController::lastJobChange();
  // One step beyond the next may be looked at, never further.
  if (made + 1 >= last) preview_ = false;
  const int64_t next = c->getNextTurnPostLv();
  step_ = preview_ ? next + 1 : next;
  // The two arrows never show together: right leads to the later step while there is one, left
  // leads back.
  if (qv::Widget* w = widget("btn_right")) w->setVisible(!preview_ && made + 1 < last);
  if (qv::Widget* w = widget("btn_left")) w->setVisible(preview_);
  const Value row = ConfigManager::getShippedConfig("TurnPostData", Value(step_));
  if (qv::Widget* t = widget("cj_title"))
    t->setText(last == 0 ? "" : "转职" + taskController::jobChangeNumeral(step_) + "：" + LSC::jobTitle(me().job, step_));
  // The step's pictures: its number and stage, the title before it (none at the first) and the title it gives.
  const int job = static_cast<int>(me().job), step = static_cast<int>(step_);
  if (qv::Widget* w = widget("imgCurTime")) w->setPicture("a_zz_time_" + num(step_) + ".png");
  // Steps up to 5 have a picture for each profession, later ones share a set under 0: job 2 at
  // step 3 uses a_zz_2_3.png, at step 6 a_zz_0_6.png.
  if (qv::Widget* w = widget("imgCurName"))
    w->setPicture(step_ <= 5 ? "a_zz_" + num(me().job) + "_" + num(step_) + ".png" : "a_zz_0_" + num(step_) + ".png");
  if (qv::Widget* w = widget("img_cur_name")) {
    w->setVisible(step_ > 1);
    w->setPicture(step_ > 1 ? LegendSkillController::getTheTitleImgByType(1, job, step - 1) : "");
  }
  if (qv::Widget* w = widget("img_next_name")) w->setPicture(LegendSkillController::getTheTitleImgByType(1, job, step));
  drawConditions(row);
  drawMoney();
  drawGrants(row);
  drawSkill();
  if (qv::Widget* b = widget("btn_up")) {
    // The label and the idle state follow the job changes made, not the step shown.
    b->setText(made >= last ? "已满级" : "转 职");
    // The button asks for the next job change only: hidden while a later one is looked at, idle once all are made.
    b->setVisible(!preview_);
    b->setEnabled(made < last);
    b->setGrey(made >= last);
  }
}

void ChangeJobView::onChange(const qv::EventArgs&) {
  // Only the shown conditions are the page's to refuse on; the coins and the rest are the server's.
  LegendSkillController* c = ctrl();
  if (!c) return;
  if (!upTips_.empty()) return tip(upTips_);
  c->sendTurnPost();
}

void ChangeJobView::onSkillTip(const qv::EventArgs&) {
  if (const int64_t skill = unlockedSkill(); skill > 0) TipController::instance().showSkillTip(skill, 1);
}

void ChangeJobView::onJobChanged(int64_t made) {
  // A count with a step row closes the window for the pop-up; the page is not redrawn for it.
  const Value row = ConfigManager::getShippedConfig("TurnPostData", Value(made));
  // A count without a step row, such as one the table does not list, leaves the window open and
  // brings no pop-up.
  if (!row.isTable()) return;
  const int job = static_cast<int>(me().job);
  // After the close only local values and static calls are used, so nothing below depends on the
  // page still existing.
  core::UI::instance().close("ChangeJobBaseView");
  // The title the change brings, in the title-obtained pop-up.
  TitleChange gained;
  gained.get_type = 1;
  // The attribute row is found as in drawGrants(): the step's base plus 10000 for each job number.
  RankController::showGetAndLost(gained, LegendSkillController::getTheTitleImgByType(std::nullopt, job, static_cast<int>(made)),
                                 row.get("attribute_id").asInt() + job * 10000);
}

// ---------------------------------------------------------------- talents

void PlayerGiftView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/PlayerGiftView.ui");
  ViewBindings b = {{"gv_reset", bind(&PlayerGiftView::onReset)},
                    {"gv_help", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(kTalentHelp)); }}};
  for (int64_t t = 1; t <= LSC::TALENT_TYPES; ++t)
    b.push_back({"gv_talent" + num(t), [t](BaseView& view, const qv::EventArgs&) { static_cast<PlayerGiftView&>(view).onTalent(t); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void PlayerGiftView::active(const ViewArgs& args) {
  BaseView::active(args);
  refresh();
}

void PlayerGiftView::onTalentsChanged() {
  // The page is redrawn first, so the effect and the flash play over the new figures.
  refresh();
  ++effects_;
  TipController::instance().showEffect(kSuccessEffect);
  if (qv::Widget* w = widget("gv_points")) core::UIUtil::runFlashEffect(w, 1.0f, 1.1f);
}

void PlayerGiftView::refresh() {
  LegendSkillController* c = ctrl();
  // False without a controller as well as without a record. Below, the controller is used only
  // behind this flag, so it needs no test of its own.
  const bool have = c && c->get_gift_info().has_value();
  // Nothing is drawn from a record that has not arrived.
  if (qv::Widget* w = widget("gv_wait")) w->setVisible(!have);
  for (int64_t t = 1; t <= LSC::TALENT_TYPES; ++t) {
    qv::Widget* w = widget("gv_talent" + num(t));
    if (!w) continue;
    w->setVisible(have);
    if (!have) continue;
    const int64_t level = c->talentLevel(t);
    // Judges the row of the level after the present one, with the same rule onTalent() uses, so
    // the arrow and the highlight appear exactly where a tap would be sent.
    const bool ready = Rules::judgeTalent(LegendSkillController::talentRow(t, level + 1), me().getTheTurnpostTimes(),
                                          c->talentPoints()) == Rules::TalentGate::Ok;
    // Talents count from 1 and the name table from 0.
    w->setText(std::string(LSC::TalentNames[t - 1]) + " Lv." + num(level) + (ready ? " ↑" : ""));
    // A raised talent wears its mark; one that can rise now pulses with the highlight.
    if (qv::Widget* act = w->getChild("act")) act->setVisible(level >= 1);
    // The highlight has to be removed explicitly, since the same widgets are reused and a talent
    // that was ready may no longer be so after points are spent.
    if (ready)
      core::UIUtil::addFlashEffect(w, 1.1f, 1.1f, 0, 0, "ui/jpg/a_gift_select.png");
    else
      core::UIUtil::removeFlashEffect(w);
  }
  if (qv::Widget* p = widget("gv_points")) p->setText(have ? "剩余天赋点：" + num(c->talentPoints()) : "");
  // The power of every raised talent's attributes at its level.
  int64_t power = 0;
  // A talent at level 0 or a row without an attribute adds nothing, and without the record the
  // loop does not run at all.
  for (int64_t t = 1; have && t <= LSC::TALENT_TYPES; ++t)
    if (const int64_t level = c->talentLevel(t); level > 0)
      if (const int64_t aid = LegendSkillController::talentRow(t, level).get("attribute_id").asInt(); aid != 0)
        power += config::fightCapacity(aid);
  if (qv::Widget* w = widget("gv_fight")) w->setText(have ? "战力 " + num(power) : "");
  // The job-change stage the points were earned at.
  const int64_t made = me().getTheTurnpostTimes();
  const std::string numeral = taskController::jobChangeNumeral(made);
  // A stage without a numeral leaves the text blank rather than showing the words alone.
  if (qv::Widget* w = widget("gv_stage")) w->setText(numeral.empty() ? "" : fill("转职%s", numeral));
  // Beside it the stage's picture: the profession's own up to five changes, a shared one beyond.
  if (qv::Widget* w = widget("gv_stageImg")) {
    w->setVisible(made > 0);
    if (made > 0) w->setPicture(made <= 5 ? "a_zz_" + num(me().job) + "_" + num(made) + ".png" : "a_zz_0_" + num(made) + ".png");
  }
  // The suppressions, then the resistances, one talent a line.
  auto summary = [&](std::initializer_list<int64_t> types) {
    std::string text = "<font align='center'>";
    for (int64_t t : types) text += "<br/>" + std::string(LSC::TalentNames[t - 1]) + "Lv." + num(have ? c->talentLevel(t) : 0);
    return text + "</font>";
  };
  if (qv::Widget* w = widget("gv_sum1")) w->setText(have ? summary({1, 3, 5}) : "");
  if (qv::Widget* w = widget("gv_sum2")) w->setText(have ? summary({2, 4, 6}) : "");
  if (qv::Widget* w = widget("gv_desc")) w->setText(core::Common::lang(kTalentDescription));
  drawn_ = have;
}

void PlayerGiftView::onTalent(int64_t type) {
  LegendSkillController* c = ctrl();
  // Without the record the level and the points are unknown, so a tap is ignored instead of being
  // judged against zeros.
  if (!c || !c->get_gift_info()) return;
  const Value next = LegendSkillController::talentRow(type, c->talentLevel(type) + 1);
  // Each refusal has its own message: the job-change one names the title to reach, the points one
  // gives the number the next level costs.
  switch (Rules::judgeTalent(next, me().getTheTurnpostTimes(), c->talentPoints())) {
    case Rules::TalentGate::AtTop: return tip("天赋已满级");
    case Rules::TalentGate::NeedsJobChange:
      return tip(fill("转职到%s可升级", LSC::jobTitle(me().job, next.get("req_turnpost_times").asInt())));
    case Rules::TalentGate::PointsShort: return tip(fill("%s天赋点升级", num(next.get("req_tf").asInt())));
    case Rules::TalentGate::Ok: break;
  }
  // Only the request is sent; the level and the points on the page change when onTalentsChanged()
  // redraws it.
  c->sendGiftUpLevel(type);
}

// The reset is asked whatever the page holds (no record yet, nothing spent,
// too few ingots): the server decides and says why not.
void PlayerGiftView::onReset(const qv::EventArgs&) {
  TipController::instance().showConfirm(
      "提示", "<font align=center>花费" + num(LSC::GIFT_RESET_PRICE) + "元宝重置天赋?<br/>(所有天赋点全部返还)</font>", "确定", "取消",
      [] {
        // The controller is looked up when the player confirms, and the page is not captured, so
        // the answer works even if the page has been closed while the question was open.
        if (LegendSkillController* lc = LegendSkillController::instance()) lc->sendResetGift();
      },
      nullptr);
}

}  // namespace game
