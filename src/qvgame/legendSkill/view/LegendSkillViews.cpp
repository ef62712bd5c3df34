#include "qvgame/legendSkill/view/LegendSkillViews.h"

#include "config/AttributeConsts.h"
#include "config/SceneTables.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/UIUtil.h"
#include "platform/qv/Widget.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/legendSkill/constData/LegendSkillConst.h"
#include "qvgame/task/taskController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.legendSkill.view.ChangeJobBaseView", ChangeJobBaseView);
CLIENT_REGISTER_VIEW("qvgame.legendSkill.view.PlayerGiftView", PlayerGiftView);
CLIENT_REGISTER_UI("ChangeJobBaseView", {.filename = "qvgame.legendSkill.view.ChangeJobBaseView",
                                         .ctrl = "LegendSkillController", .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("PlayerGiftView", {.filename = "qvgame.legendSkill.view.PlayerGiftView",
                                      .ctrl = "LegendSkillController", .order = core::UI_ORDER_FRAME + 2});

namespace {
using core::Value;
namespace LSC = LegendSkillConst;
namespace Rules = LegendSkillRules;
std::string num(int64_t v) { return std::to_string(v); }
MainPlayData& me() { return MainPlayData::instance(); }
LegendSkillController* ctrl() { return LegendSkillController::instance(); }
void tip(const std::string& text) { TipController::instance().showTip(text); }
std::string fill(std::string pattern, const std::string& a) {
  if (auto at = pattern.find("%s"); at != std::string::npos) pattern.replace(at, 2, a);
  return pattern;
}
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == sep) out.emplace_back();
    else out.back() += c;
  }
  return out;
}
// A job-change condition's figures: a level of 1000 or more is a reincarnation level, shown in thousands.
std::string figures(const Rules::Condition& c, bool first) {
  const bool rebirth = first && c.need >= 1000;
  const int64_t have = rebirth ? c.have / 1000 : c.have, need = rebirth ? c.need / 1000 : c.need;
  return "<font color='" + std::string(c.met() ? "#09c300" : "#e00000") + "'>(" + num(have) + "/" + num(need) + ")</font>";
}
}  // namespace

// ---------------------------------------------------------------- job change

void ChangeJobBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/ChangeJobBaseView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"cj_btn", bind(&ChangeJobBaseView::onChange)},
                                            {"cj_preview", bind(&ChangeJobBaseView::onPreview)},
                                            {"cj_close", bind(&ChangeJobBaseView::onClose)}});
}

void ChangeJobBaseView::active(const ViewArgs& args) {
  BaseView::active(args);
  madeAtOpen_ = me().getTheTurnpostTimes();
  enableUpdate(true);
  refresh();
}

void ChangeJobBaseView::deactive() {
  enableUpdate(false);
  stage_.stop();
}

void ChangeJobBaseView::onUpdate(double dt) {
  if (!stage_.running()) return;
  sinceCast_ += dt;
  if (sinceCast_ < 1.0) return;
  sinceCast_ = 0;
  stage_.cast();
}

void ChangeJobBaseView::refresh() {
  LegendSkillController* c = ctrl();
  if (!c) return;
  const int64_t made = me().getTheTurnpostTimes(), last = LegendSkillController::lastJobChange();
  step_ = c->getNextTurnPostLv();
  const Value row = ConfigManager::getShippedConfig("TurnPostData", Value(step_));
  if (qv::Widget* t = widget("cj_title"))
    t->setText(last == 0 ? "" : "转职" + taskController::jobChangeNumeral(step_) + "：" + LSC::jobTitle(me().job, step_));
  const auto conds = c->jobChangeConditions();
  const std::vector<std::string> labels = split(row.get("target").toText(), ',');
  for (size_t i = 0; i < 4; ++i) {
    if (qv::Widget* w = widget("cj_cond" + num(static_cast<int64_t>(i + 1))))
      w->setText(core::UIUtil::escapeMarkup(i < labels.size() ? labels[i] : "") + " " + figures(conds[i], i == 0));
  }
  if (qv::Widget* m = widget("cj_money")) m->setText("消耗金币：" + num(row.get("req_money").asInt()));
  if (qv::Widget* a = widget("cj_award")) {
    const int64_t tf = row.get("prize_tf").asInt();
    a->setText(tf > 0 ? "天赋点+" + num(tf) : "");
  }
  if (qv::Widget* b = widget("cj_btn")) b->setText(made >= last ? "已满级" : "转 职");
}

void ChangeJobBaseView::onChange(const qv::EventArgs&) {
  LegendSkillController* c = ctrl();
  if (!c) return;
  const Rules::Gate g = c->jobChangeGate();
  if (g != Rules::Gate::Ok) return tip(Rules::gateTip(g));
  c->sendTurnPost();
}

void ChangeJobBaseView::onPreview(const qv::EventArgs&) {
  const Value row = ConfigManager::getShippedConfig("TurnPostData", Value(step_));
  const int64_t jobIndex = me().job >= 4 ? 3 : me().job;
  const int64_t skill = row.get("zhuanzhi_magic_id").get(jobIndex).asInt();
  if (skill <= 0) return;
  stage_.start(widget("cj_stage"), skill);
  sinceCast_ = 0;
}

void ChangeJobBaseView::onJobChanged(int64_t made) {
  if (made <= madeAtOpen_) return refresh();
  tip("转职成功，获得称号：" + LSC::jobTitle(me().job, made));
  close();
}

// ---------------------------------------------------------------- talents

void PlayerGiftView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/PlayerGiftView.ui");
  ViewBindings b = {{"gv_reset", bind(&PlayerGiftView::onReset)}, {"gv_close", bind(&PlayerGiftView::onClose)}};
  for (int64_t t = 1; t <= LSC::TALENT_TYPES; ++t)
    b.push_back({"gv_talent" + num(t), [t](BaseView& view, const qv::EventArgs&) { static_cast<PlayerGiftView&>(view).onTalent(t); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void PlayerGiftView::active(const ViewArgs& args) {
  BaseView::active(args);
  refresh();
}

void PlayerGiftView::onTalentsChanged() {
  refresh();
  ++effects_;
  if (qv::Widget* w = widget("gv_points")) core::UIUtil::runFlashEffect(w, 1.0f, 1.1f);
}

void PlayerGiftView::refresh() {
  LegendSkillController* c = ctrl();
  const bool have = c && c->get_gift_info().has_value();
  // Nothing is drawn from a record that has not arrived.
  if (qv::Widget* w = widget("gv_wait")) w->setVisible(!have);
  for (int64_t t = 1; t <= LSC::TALENT_TYPES; ++t) {
    qv::Widget* w = widget("gv_talent" + num(t));
    if (!w) continue;
    w->setVisible(have);
    if (!have) continue;
    const int64_t level = c->talentLevel(t);
    const bool ready = Rules::judgeTalent(LegendSkillController::talentRow(t, level + 1), me().getTheTurnpostTimes(),
                                          c->talentPoints()) == Rules::TalentGate::Ok;
    w->setText(std::string(LSC::TalentNames[t - 1]) + " Lv." + num(level) + (ready ? " ↑" : ""));
  }
  if (qv::Widget* p = widget("gv_points")) p->setText(have ? "剩余天赋点：" + num(c->talentPoints()) : "");
  drawn_ = have;
}

void PlayerGiftView::onTalent(int64_t type) {
  LegendSkillController* c = ctrl();
  if (!c || !c->get_gift_info()) return;
  const Value next = LegendSkillController::talentRow(type, c->talentLevel(type) + 1);
  switch (Rules::judgeTalent(next, me().getTheTurnpostTimes(), c->talentPoints())) {
    case Rules::TalentGate::AtTop: return tip("天赋已满级");
    case Rules::TalentGate::NeedsJobChange:
      return tip(fill("转职到%s可升级", LSC::jobTitle(me().job, next.get("req_turnpost_times").asInt())));
    case Rules::TalentGate::PointsShort: return tip(fill("%s天赋点升级", num(next.get("req_tf").asInt())));
    case Rules::TalentGate::Ok: break;
  }
  c->sendGiftUpLevel(type);
}

void PlayerGiftView::onReset(const qv::EventArgs&) {
  LegendSkillController* c = ctrl();
  if (!c || !c->get_gift_info()) return;
  TipController::instance().showConfirm(
      "重置天赋", "重置将返还全部已用天赋点，需要花费" + num(LSC::GIFT_RESET_PRICE) + "元宝，是否重置？", "确定", "取消",
      [] {
        if (LegendSkillController* lc = LegendSkillController::instance()) lc->sendResetGift();
      },
      nullptr);
}

}  // namespace game
