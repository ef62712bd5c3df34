#include "qvgame/LianJi/view/LianJiViews.h"

#include <algorithm>
#include <string>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "platform/qv/Widget.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.LianJi.view.LianJiBaseView", LianJiBaseView);
CLIENT_REGISTER_VIEW("qvgame.LianJi.view.LianJiSkillView", LianJiSkillView);
CLIENT_REGISTER_UI("LianJiBaseView", {.filename = "qvgame.LianJi.view.LianJiBaseView", .ctrl = "LianJiController",
                                      .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("LianJiSkillView", {.filename = "qvgame.LianJi.view.LianJiSkillView", .ctrl = "LianJiController",
                                       .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
MainPlayData& me() { return MainPlayData::instance(); }
void tip(const std::string& text) { TipController::instance().showTip(text); }
constexpr const char* kRed = "#e00000";
constexpr const char* kGreen = "#09c300";
// The get-way row of the skill crystals.
constexpr int64_t kCrystalGetWay = 5;

// The numbers of a combo level the page shows.
struct Level {
  int64_t level = 0, cap = 0;
  bool atCap() const { return level >= cap; }
  int64_t next() const { return level == 0 ? 1 : std::min(level + 1, cap); }
  int64_t stage() const { return (level + 9) / 10; }
  int64_t step() const { return level > 0 && level % 10 == 0 ? 10 : level % 10; }
};
Level current() {
  Level l;
  l.level = LianJiController::getDoubleHitLevel();
  l.cap = LianJiController::maxLevel();
  return l;
}
std::string reincarnation(int64_t level) { return num(level) + "转"; }
}  // namespace

void LianJiBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "连    击");
  PageConfig rows(1);
  rows[0].tilte = "连击神技";
  rows[0].uiName = "LianJiSkillView";
  rows[0].sys_id = 3101;
  rows[0].red_dot = kSkillBadge;
  v.setTyped("PAGECONFIG", rows);
}

void LianJiBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  if (curSelcetIndex() != 1) selectPage(1);
}

void LianJiSkillView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/LianJiSkillView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"lj_up", bind(&LianJiSkillView::onUp)}});
}

void LianJiSkillView::active(const ViewArgs& args) {
  BaseView::active(args);
  update_left_panel();
}

void LianJiSkillView::update_left_panel() {
  LianJiController* c = LianJiController::instance();
  if (!c) return;
  const Level l = current();
  const Value record = c->getDoubleHitData();
  const int64_t exp = record.get("exp").asInt();
  const Value next = LianJiController::levelRow(l.next());
  if (qv::Widget* up = widget("lj_up")) {
    if (c->checkRedDotSkill()) core::UIUtil::runFlashEffect(up, 1.0f, 1.05f);
  }
  if (qv::Widget* w = widget("lj_stage"))
    w->setText(l.stage() == 0 ? "未激活" : num(l.stage()) + "阶" + num(l.step()) + "段");
  const int64_t need = next.get("require_lv").asInt();
  const bool rebirth = need >= 1000;
  const std::string have = rebirth ? reincarnation(me().getmetemLevel()) : num(me().getLevel());
  qv::Widget* req = widget("lj_req");
  qv::Widget* crystals = widget("lj_exp");
  if (l.atCap()) {
    if (req)
      req->setText("<font valign='center'><font color='#d4b75e'>等级需求:</font><font color='" + std::string(kGreen) + "'> " +
                   have + (rebirth ? "" : "级") + "</font></font>");
    if (crystals)
      crystals->setText("<font valign='center'><font color='#d4b75e'>神技结晶:</font><font color='" + std::string(kGreen) +
                        "'> " + num(exp) + "</font></font>");
    return;
  }
  const char* reqColor = LianJiController::judge_level_enough(need) ? kRed : kGreen;
  if (req) {
    if (rebirth)
      req->setText("<font valign='center'><font color='#d4b75e'>等级需求:</font><font color='" + std::string(reqColor) + "'> " +
                   have + "/" + reincarnation(need / 1000) + "</font></font>");
    else
      req->setText("<font valign='center'><font color='#d4b75e'>等级需求:</font><font color='" + std::string(reqColor) + "'> " +
                   have + "级/" + num(need) + "级</font></font>");
  }
  const int64_t needExp = next.get("exp").asInt();
  if (crystals)
    crystals->setText("<font valign='center'><font color='#d4b75e'>神技结晶:</font><font color='" +
                      std::string(needExp > exp ? kRed : kGreen) + "'> " + num(exp) + "/" + num(needExp) + "</font></font>");
}

void LianJiSkillView::onUp(const qv::EventArgs&) {
  LianJiController* c = LianJiController::instance();
  if (!c) return;
  const Level l = current();
  if (l.atCap()) return tip("连击技能已满级");
  const Value next = LianJiController::levelRow(l.next());
  if (LianJiController::judge_level_enough(next.get("require_lv").asInt())) return tip("等級不足");
  if (c->getDoubleHitData().get("exp").asInt() < next.get("exp").asInt()) {
    TipController::instance().showTipsGetItem(kCrystalGetWay);
    return tip("材料不足");
  }
  c->send_up_doublehit();
}

}  // namespace game
