/*
 * Shows a set of cards with the number each one revealed, the flips left and the recharge still
 * needed for the next card. The cards and counts follow the record, while the countdown depends on
 * the server clock alone. onOpen checks the stored record and sends the request; the card turns
 * when a later record carries its number.
 */
#include "qvgame/ActPages/view/ActTypeYBKP.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/tip/TipController.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeYBKP", ActTypeYBKP);
CLIENT_REGISTER_UI("ActTypeYBKP", {.filename = "qvgame.ActPages.view.ActTypeYBKP", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;

// Only the part below a full day is shown: 90061 seconds leave 3661, that is 1 hour, 1 minute and
// 1 second. A negative rest shows as zeros.
std::string ActTypeYBKP::restText(int64_t rest) {
  rest = std::max<int64_t>(rest, 0) % 86400;
  return "<font color='#00ff00'>" + std::to_string(rest / 3600) + "时" + std::to_string(rest % 3600 / 60) + "分" + std::to_string(rest % 60) + "秒</font>";
}

// Finds the first card that has no number and lies beyond allNum. With cards 1-3 opened and allNum
// 4, card 4 is skipped and the result is 5; 0 means there is none.
int ActTypeYBKP::nextToUnlock(const Value& openNums, int64_t allNum) {
  for (int i = 1; i <= kCards; ++i)
    if (K::listInt(openNums, i) == 0 && i > allNum) return i;
  return 0;
}

void ActTypeYBKP::active(const ViewArgs& args) {
  BaseActView2::active(args);
  record_ = Value();
  setViewType(3);
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  bindEvent(widget("openBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeYBKP&>(v).onOpen(); });
  cutDownTime();
}

void ActTypeYBKP::cutDownTime() {
  if (isnil()) return;
  GameData& g = GameData::instance();
  const int64_t base = GameData::stampOf(g.getOpenTime());
  // Without an opening time there is nothing to count from, so the label keeps its text.
  if (base == 0) return;
  const int64_t end = core::plusTimes(base, g.getServerStartDay(), core::kSecondsPerDay);
  K::setText(widget("timeDesc"), restText(end - static_cast<int64_t>(g.getCurServerTime())));
}

void ActTypeYBKP::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  const Value opens = record.get("openNums");
  for (int i = 1; i <= kCards; ++i) {
    qv::Widget* card = widget("card" + std::to_string(i));
    if (!card) continue;
    const int64_t n = K::listInt(opens, i);
    if (qv::Widget* back = card->getChild("whImg")) back->setVisible(n == 0);
    if (qv::Widget* num = card->getChild("num")) {
      num->setVisible(n > 0);
      num->setText(std::to_string(n));
    }
  }
  const int64_t remain = record.get("remain").asInt(0);
  K::setText(widget("numLab"), K::colored(std::to_string(remain), remain > 0));
  const int next = nextToUnlock(opens, record.get("allNum").asInt(0));
  if (qv::Widget* tips = widget("openTips")) {
    tips->setVisible(next > 0);
    if (next > 0) {
      const int64_t need = configData.get(int64_t{next}).get("condition_value").get(int64_t{1}).asInt(0);
      // Held at 0 once the recharge has passed the card's condition.
      K::setText(tips->getChild("needLab"), std::to_string(std::max<int64_t>(need - record.get("rechargeNum").asInt(0), 0)));
    }
  }
}

void ActTypeYBKP::onOpen() {
  // Before the first record the count reads 0, so a press then only shows the tip.
  if (record_.get("remain").asInt(0) <= 0) return TipController::instance().showTip("翻牌次数不足");
  K::send(ActManagerConsts::HFHD_ACT_TYPE_MODULE_TYPE5, K::moduleId(), 1);
}

}  // namespace game
