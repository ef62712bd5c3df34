/*
 * Drives the legend skill window and the two tips opened from it. A click on a tile goes through
 * onTile(), which has the controller show the attribute tip for an active addition and the
 * activation tip for an inactive one. Confirming the activation tip runs the record's callback if
 * it has one, and otherwise sends the addition's id. The window does not light a tile on sending;
 * it redraws from the player's module data when a change of the legend magic module is announced.
 */
#include "qvgame/legendSkill/view/LegendAdvancedViews.h"

#include "config/MagicData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
namespace LSC = LegendSkillConst;
namespace MT = GameConsts::MODULE_TYPE;
std::string num(int64_t v) { return std::to_string(v); }
MainPlayData& me() { return MainPlayData::instance(); }
LegendSkillController* ctrl() { return LegendSkillController::instance(); }
// Read afresh from the module data on each call; the window takes a value above 0 as active.
int64_t addition(int k) { return me().getModuleData(MT::MODULE_TYPE_LEGEND_MAGIC).get(int64_t{k}).asInt(); }
// The text goes into the markup unescaped, so callers must pass text that holds no markup
// characters of its own.
std::string colored(bool ok, const std::string& text) {
  return "<font color='" + std::string(ok ? "#09c300" : "#e00000") + "'>" + text + "</font>";
}
}  // namespace

CLIENT_REGISTER_VIEW("qvgame.legendSkill.view.LegendAdvancedSkill", LegendAdvancedSkill);
CLIENT_REGISTER_VIEW("qvgame.legendSkill.view.TipActiveView", TipActiveView);
CLIENT_REGISTER_VIEW("qvgame.legendSkill.view.TipTextAttrView", TipTextAttrView);
CLIENT_REGISTER_UI("LegendAdvancedSkill", {.filename = "qvgame.legendSkill.view.LegendAdvancedSkill",
                                           .ctrl = "LegendSkillController", .order = core::UI_ORDER_FRAME + 2});
// The tips open over the windows that ask for them.
CLIENT_REGISTER_UI("TipActiveView", {.filename = "qvgame.legendSkill.view.TipActiveView", .ctrl = "LegendSkillController",
                                     .order = core::UI_ORDER_FRAME + 4});
CLIENT_REGISTER_UI("TipTextAttrView", {.filename = "qvgame.legendSkill.view.TipTextAttrView",
                                       .ctrl = "LegendSkillController", .order = core::UI_ORDER_FRAME + 4});

// ---------------------------------------------------------------- the legend skill

int64_t LegendAdvancedSkill::learnLevel() {
  return TransportUtil::instance().get_open_level_by_sysId(Value(LegendSkillController::kLegendSkillSys));
}
// Follows from the character's level alone; no separate learnt flag is consulted.
bool LegendAdvancedSkill::learnt() { return me().getLevel() >= learnLevel(); }

void LegendAdvancedSkill::active(const ViewArgs& args) {
  BaseView::active(args);
  lastSeen_.clear();
  for (int k = 1; k <= 2; ++k) {
    // Seeded before applyAdditions() runs below; otherwise additions already active would play the
    // success effect every time the window opens.
    lastSeen_[k] = addition(k);
    qv::Widget* tile = widget("item_" + num(k));
    if (!tile) continue;
    // A tile's own id parameter decides what its click passes on, while its icon and lighting go
    // by its position k.
    const int id = tile->hasParam("id") ? static_cast<int>(tile->getIntParam("id")) : k;
    if (qv::Widget* icon = tile->getChild("icon")) {
      icon->setPicture(ConfigManager::getSkillData(kAdditionIcons[k - 1], 1).get("icon").toText());
      icon->setGrey(true, true);
    }
    bindEvent(tile, "Clicked", [id](BaseView& v, const qv::EventArgs&) { static_cast<LegendAdvancedSkill&>(v).onTile(id); });
  }
  drawLearnState();
  applyAdditions();
  if (qv::Widget* w = widget("lefBG")) core::EffectShows::addEffect2(w, 400006, 0, -160);
}

void LegendAdvancedSkill::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    // Announcements for other modules are ignored.
    if (e.get("type").asInt() == MT::MODULE_TYPE_LEGEND_MAGIC) applyAdditions();
  });
}

void LegendAdvancedSkill::drawLearnState() {
  const bool on = learnt();
  if (qv::Widget* b = widget("btn_up")) {
    b->setText(on ? "已学习" : "学 习");
    b->setEnabled(!on);
  }
  if (qv::Widget* w = widget("lab_req"))
    w->setText("<font color='#948772' align=center>等级需求:" + colored(on, num(me().getLevel()) + "/" + num(learnLevel()) + "级") +
               "</font>");
  // The description is escaped because the label reads its text as markup.
  if (qv::Widget* w = widget("lab_skill_des"))
    w->setText("技能效果:<br/>" + core::UIUtil::escapeMarkup(ConfigManager::getSkillData(LSC::LEGNED_SKILL_ID, 1).get("desc").toText()));
}

// An addition that turns active plays the success effect once; its tile is lit while active.
void LegendAdvancedSkill::applyAdditions() {
  for (int k = 1; k <= 2; ++k) {
    const int64_t now = addition(k);
    // Only the step from inactive to active counts: 0 to 1 plays the effect, 1 to 1 does nothing,
    // and 1 to 0 just greys the icon, after which a new activation plays it again.
    if (lastSeen_[k] <= 0 && now > 0) {
      ++effects_;
      TipController::instance().showEffect(79994);
    }
    lastSeen_[k] = now;
    if (qv::Widget* icon = widgetAt("item_" + num(k) + "/icon")) icon->setGrey(now <= 0, true);
  }
}

void LegendAdvancedSkill::onTile(int k) {
  LegendSkillController* c = ctrl();
  // The number may come from a tile's parameter, so it is checked before it is used as a key.
  if (!c || k < 1 || k > 2) return;
  if (!learnt()) return TipController::instance().showTip("传说技能尚未学习，激活失败");
  if (addition(k) > 0) return c->showAttrAddTips(k);
  ActiveTip tip;
  tip.id = k;
  // The tile's number doubles as the VIP level asked for: tile 1 needs VIP 1, tile 2 needs VIP 2.
  tip.vip = k;
  // A key the table lacks yields an empty value, which updateViewInfo() skips for the pictures.
  const auto at = [k](const auto& table) { const auto it = table.find(k); return it == table.end() ? decltype(it->second){} : it->second; };
  tip.path = at(LSC::PATH_TAB());
  tip.title_path = at(LSC::TITLE_TAB());
  tip.money = at(LSC::MONEY_TAB());
  c->showActiveTips(tip);
}

// ---------------------------------------------------------------- the activation tip

void TipActiveView::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btn_active"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<TipActiveView&>(v).onActivate(); });
  bindEvent(widget("btn_close"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}

void TipActiveView::close() {
  // Dropping the record also releases its callback and whatever that captured.
  tip_ = ActiveTip{};
  vip_ = 0;
  BaseView::close();
}

// A part the record lacks stays as it was; the VIP requirement is the
// record's own (none without one), never an earlier record's.
void TipActiveView::updateViewInfo(const ActiveTip& tip) {
  tip_ = tip;
  vip_ = tip.vip > 0 ? tip.vip : 0;
  if (!tip.path.empty()) {
    if (qv::Widget* w = widgetAt("middle/body")) w->setPicture(tip.path);
    // The offset is added to a fixed base, so x = -20 puts the panel at 302 - 20 = 282; it is read
    // only when the record also brings a picture.
    if (qv::Widget* w = widget("middle"); w && tip.x) w->setPosition({302.0f + static_cast<float>(*tip.x), w->getPosition().y});
  }
  if (qv::Widget* w = widget("title"); w && !tip.title_path.empty()) w->setPicture(tip.title_path);
  // Written on every update, unlike the parts around it, so a record without a VIP level clears
  // the earlier text.
  if (qv::Widget* w = widgetAt("needGroup/vipLab"))
    w->setText(vip_ > 0 ? "<font align=center>vip等级：" + colored(me().getVip() >= vip_, "vip" + num(vip_)) + "</font>" : "");
  if (qv::Widget* w = widgetAt("needGroup/needLab"); w && !tip.need.empty()) w->setText("<font align=center>" + tip.need + "</font>");
  if (qv::Widget* w = widget("needGroup"); w && tip.offsetY) w->setPosition({w->getPosition().x, static_cast<float>(*tip.offsetY)});
  if (tip.money) {
    if (qv::Widget* w = widget("moneyGroup")) w->setVisible(true);
    if (qv::Widget* w = widgetAt("moneyGroup/moneyLab")) w->setText(num(*tip.money));
  }
}

void TipActiveView::onActivate() {
  // A refusal returns without closing, so the record stays in place for another press.
  if (vip_ > 0 && me().getVip() < vip_) {
    TipController::instance().showVipNotEnough();
    return;
  }
  // The copy is needed because close() empties tip_; reading the member afterwards would find no
  // callback and id 0.
  const ActiveTip tip = tip_;
  if (tip.callback) {
    // Closing comes first so that a callback which opens this tip again does not have it closed
    // straight after.
    close();
    tip.callback(tip.id);
    return;
  }
  if (LegendSkillController* c = ctrl()) c->sendLegendMagicAddition(tip.id);
  close();
}

// ---------------------------------------------------------------- the attribute tip

void TipTextAttrView::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btn_close"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}

void TipTextAttrView::updateViewInfo(int64_t id) {
  // The names and percentages are fixed text here, not read from configuration, so a change to the
  // bonuses must be repeated in this table.
  static const std::map<int64_t, std::pair<const char*, const char*>> kTexts = {
      {1, {"伤害强化", "传说技能造成的伤害增加50%"}}, {2, {"CD强化", "怒气的恢复速度提高50%"}}};
  const auto it = kTexts.find(id);
  // An unknown id, or an addition without an entry in the module data, leaves the label as it was.
  // An entry of 0 still passes here, though addition() > 0 would call it inactive.
  if (it == kTexts.end() || me().getModuleData(MT::MODULE_TYPE_LEGEND_MAGIC).get(id).isNil()) return;
  if (qv::Widget* w = widget("attrText"))
    w->setText("<font size=24>" + std::string(it->second.first) + "</font><br/>" + it->second.second);
}

}  // namespace game
