/*
 * Fills three currency labels from MainPlayData and opens a tip for the currency that was tapped.
 * active fills them once; after that, two global events keep them current, each filtered so that
 * unrelated changes cost nothing. The view stores no amounts: setMoney and setScore read the model
 * again each time.
 */
#include "qvgame/hud/view/baseMoneyView.h"

#include "config/AttributeConsts.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
// A skin without the label is tolerated. The value is optional, and the formatter decides how an
// absent one is written.
void setNum(qv::Widget* label, std::optional<double> value) {
  if (label) label->setText(core::UIUtil::getFormatNum2(value).toText());
}
}  // namespace

void baseMoneyView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseMoneyView.ui");
  // The plus button, the number and the picture of a currency share one handler, so a tap on any
  // of the three has the same effect.
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"add_btn_coin", bind(&baseMoneyView::onCoin)},  {"s_coin_num", bind(&baseMoneyView::onCoin)},
                          {"s_img_coin", bind(&baseMoneyView::onCoin)},    {"add_btn_gold", bind(&baseMoneyView::onGold)},
                          {"s_gold_num", bind(&baseMoneyView::onGold)},    {"s_img_gold", bind(&baseMoneyView::onGold)},
                          {"add_btn_score", bind(&baseMoneyView::onScore)}, {"s_score_num", bind(&baseMoneyView::onScore)},
                          {"s_img_score", bind(&baseMoneyView::onScore)}});
}

void baseMoneyView::active(const ViewArgs& args) {
  BaseView::active(args);
  setMoney();
  setScore();
}

void baseMoneyView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const core::Value& e) {
    const int64_t key = e.get("key").asInt();
    // Bound and unbound amounts both count as a change, and one matching key rewrites the coin and
    // gold labels together.
    if (key == AttributeConsts::_ROLEATTRIB_GOLD_BIND || key == AttributeConsts::_ROLEATTRIB_GOLD ||
        key == AttributeConsts::_ROLEATTRIB_MONEY || key == AttributeConsts::_ROLEATTRIB_MONEY_BIND)
      setMoney();
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const core::Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_SCORE_CURRENCY) setScore();
  });
}

void baseMoneyView::setMoney() {
  auto& p = MainPlayData::instance();
  setNum(widget("s_coin_num"), p.getMoney());
  setNum(widget("s_gold_num"), p.getGold());
}

void baseMoneyView::setScore() {
  // The score does not arrive as a player attribute but in a module record, which is why it has
  // its own event and its own setter.
  const core::Value ints =
      MainPlayData::instance().getModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_SCORE_CURRENCY).get("IntValues");
  setNum(widget("s_score_num"), ints.get(6).asNumber(0));
}

// The argument selects the item whose sources are shown: 1 for coins, 0 for gold and 15 for score.
void baseMoneyView::onCoin(const qv::EventArgs&) { TipController::instance().showTipsGetItem(1); }
void baseMoneyView::onGold(const qv::EventArgs&) { TipController::instance().showTipsGetItem(0); }
void baseMoneyView::onScore(const qv::EventArgs&) { TipController::instance().showTipsGetItem(15); }

CLIENT_REGISTER_VIEW("qvgame.hud.view.baseMoneyView", baseMoneyView);
// Ten above the plain dialog order, so the bar stays over windows registered at UI_ORDER_DIALOG
// itself.
CLIENT_REGISTER_UI("baseMoneyView", {.filename = "qvgame.hud.view.baseMoneyView", .ctrl = "HudController",
                                     .order = core::UI_ORDER_DIALOG + 10, .style = core::UI_STYLE::NONE,
                                     .sys_id = std::nullopt});

}  // namespace game
