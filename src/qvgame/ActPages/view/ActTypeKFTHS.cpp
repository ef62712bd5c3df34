/*
 * Fills two pack panels and turns a tap on a buy button into a recharge request. active() empties
 * the stored record and wires the buttons, and each fill through _updateViewInfo() stores the new
 * record and redraws both panels from it and from configData. buy() reads that same stored record,
 * so what a tap orders is what the last fill delivered. Packs are numbered 1 and 2 throughout,
 * while the C arrays of fallbacks are indexed from 0.
 */
#include "qvgame/ActPages/view/ActTypeKFTHS.h"

#include "config/MagicData.h"
#include "core/UIDefine.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeKFTHS", ActTypeKFTHS);
CLIENT_REGISTER_UI("ActTypeKFTHS", {.filename = "qvgame.ActPages.view.ActTypeKFTHS", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;

namespace {
// Anything other than 1 maps to the right panel, so callers keep i to 1 or 2.
const char* panelOf(int i) { return i == 1 ? "leftBG" : "rightBG"; }
// Fallback effects by pack, read at i - 1 when the record's effectIdTab gives none.
constexpr int64_t kEffects[2] = {99851, 99853};
}  // namespace

// The amount is ignored once the pack is bought: (false, 30) gives "30元购买", (true, 30) gives
// "已购买".
std::string ActTypeKFTHS::priceText(bool bought, int64_t yuan) {
  return bought ? "已购买" : std::to_string(yuan) + "元购买";
}

void ActTypeKFTHS::active(const ViewArgs& args) {
  BaseActView2::active(args);
  // Drops the record of an earlier opening, so buy() cannot act on its products before a new fill
  // arrives.
  record_ = Value();
  viewType = 1;
  initView();
  setTopDesVisible(false);
  // Where purchases go through the official account the buy buttons give way to its explanation.
  const bool official = tequanController::isHidePay();
  for (int i = 1; i <= 2; ++i) {
    qv::Widget* panel = widget(panelOf(i));
    if (!panel) continue;
    qv::Widget* buyBtn = panel->getChild("btnBuy");
    qv::Widget* tip = panel->getChild("buyTip");
    if (buyBtn) {
      buyBtn->setVisible(!official);
      // One handler serves both buttons: the pack number comes from the sender's "id" parameter,
      // and buy() drops a value other than 1 or 2.
      bindEvent(buyBtn, "Clicked", [](BaseView& v, const qv::EventArgs& a) {
        if (a.sender) static_cast<ActTypeKFTHS&>(v).buy(a.sender->getIntParam("id"));
      });
    }
    if (tip) {
      tip->setVisible(official);
      bindEvent(tip, "Clicked", [](BaseView&, const qv::EventArgs&) {
        TipController::instance().showTextTips("当前账号的充值请通过官方公众号完成，购买后礼包自动到账。");
      });
    }
  }
  if (OpenServerActController* open = OpenServerActController::instance()) open->setTheItemIsClicked(1);
}

void ActTypeKFTHS::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Must be stored before the loop, because drawPack() takes its per-pack values from record_ and
  // not from an argument.
  record_ = record;
  for (int i = 1; i <= 2; ++i) drawPack(i);
}

void ActTypeKFTHS::drawPack(int i) {
  qv::Widget* panel = widget(panelOf(i));
  if (!panel) return;
  const Value row = configData.get(int64_t{i});
  // A second fill replaces the effect of the first: one effect per panel.
  if (qv::Widget* node = panel->getChild("effectNode")) {
    node->removeAllChildren();
    const int64_t effect = K::listInt(record_.get("effectIdTab"), i, kEffects[i - 1]);
    // Shifts the effect vertically for this pack alone; without an entry it stays at 0.
    const float dy = static_cast<float>(K::listInt(record_.get("posYFixTab"), i, 0));
    core::EffectShows::addEffect2(node, effect, 0, dy);
  }
  const int64_t skillId = K::listInt(record_.get("skillIdTab"), i, kSkills[i - 1]);
  // A skill the table lacks shows no skill (the table's look-up would fail).
  const Value skill = ConfigManager::getMagic(skillId).isNil() ? Value() : ConfigManager::getSkillData(skillId, 1);
  if (qv::Widget* icon = panel->getChild("skill_icon")) icon->setPicture(skill.get("icon").asString());
  // The line is markup because of its "<br/>", so the skill's name and description are escaped to
  // keep their own characters from being read as tags.
  K::setText(panel->getChild("lab_des"), skill.isTable() ? "[" + core::AwardFormats::escapeMarkup(skill.get("name").asString()) + "]<br/>" +
                                                               core::AwardFormats::escapeMarkup(skill.get("desc").asString())
                                                         : "");
  // The power figure is the first entry of the config row's condition_value, or 0 when that is
  // missing.
  K::setText(panel->getChild("fight_num"), std::to_string(row.get("condition_value").get(int64_t{1}).asInt(0)));
  const bool bought = K::listInt(record_.get("get_tab_data"), i) == 1;
  if (qv::Widget* b = panel->getChild("btnBuy")) {
    // Set in both directions on each fill, so the button follows the record if the bought flag
    // changes.
    setWidgetEnabled(b, !bought);
    K::setText(b->getChild("lab"), priceText(bought, K::listInt(record_.get("pirce_tab"), i)));
  }
}

void ActTypeKFTHS::buy(int64_t pack) {
  // Keeps the list look-ups below within the two packs.
  if (pack != 1 && pack != 2) return;
  // The family's purchase: the recharge product of the pack; without one the button does nothing.
  const int64_t product = K::listInt(record_.get("rechargeTab"), pack);
  // The bought flag is tested here as well, so the refusal does not depend on the button being
  // disabled.
  if (product <= 0 || K::listInt(record_.get("get_tab_data"), pack) == 1) return;
  tequanController::reqReCharge(product);
}

}  // namespace game
