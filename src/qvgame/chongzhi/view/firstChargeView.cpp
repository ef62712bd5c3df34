/*
 * Draws the gift's awards, a glow and a mirrored equipment piece each time the window is
 * activated, and runs one button whose meaning follows the deposit and gift records. The button's
 * picture and its click both ask mayClaim, so the two go by the same rule. A claim only sends the
 * request. The ModuleInfoChange event then refreshes the picture and closes the window when the
 * gift record is set.
 */
#include "qvgame/chongzhi/view/firstChargeView.h"

#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/UIDefine.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/chongzhi/ChongzhiHooks.h"
#include "core/UI.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/viewBase/Clicks.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.chongzhi.view.firstChargeView", firstChargeView);
CLIENT_REGISTER_UI("firstCharge", {.filename = "qvgame.chongzhi.view.firstChargeView", .ctrl = "chongzhiController",
                                   .order = core::UI_ORDER_FRAME});

namespace {
namespace MT = GameConsts::MODULE_TYPE;
chongzhiController* ctrl() { return chongzhiController::instance(); }
// Needs a recharge on record and the gift still unclaimed. Without a controller it is false, so
// the button then leads to the recharge page.
bool mayClaim() { return ctrl() && ctrl()->isCharge() && !ctrl()->hasGetAll_hl(); }
constexpr int64_t kGlowEffect = 99926;
constexpr int64_t kShownPiece = 1001911;  // the piece the window shows, in the player's profession
}  // namespace

std::string awardText(int64_t itemType, int64_t count) {
  return ConfigManager::getItemName(core::Value(itemType)) + " x" + std::to_string(count);
}

void firstChargeView::ctor(const ViewOptions&) {
  onClick<firstChargeView>(*this, widget("closeBtn"), [](firstChargeView& v) { v.close(); });
  onClick<firstChargeView>(*this, widget("btn_charge"), [](firstChargeView& v) { v.onCharge(); });
}

void firstChargeView::active(const ViewArgs& args) {
  BaseView::active(args);
  showEffects();
  setBtnState();
  if (qv::Widget* w = widget("itemName"))
    w->setPicture("sc_txt_job" + std::to_string(MainPlayData::instance().job) + ".png");
  // Zeroes loginTime_, which onEnterGameEnd had set to the server time plus 60.
  if (chongzhiController* c = ctrl()) c->clearEffectTimer();
  const std::vector<FirstChargeAward> awards = chongzhiController::firstChargeAwards();
  // The window has five slots. With three awards, slots 4 and 5 are drawn with type and count 0,
  // and awards beyond the fifth are not drawn.
  for (size_t i = 1; i <= 5; ++i) {
    qv::Widget* slot = widget("item" + std::to_string(i));
    if (!slot) continue;
    const bool has = i <= awards.size();
    ItemTiles::drawAward(*this, slot, has ? awards[i - 1].item_type : 0, has ? awards[i - 1].item_num : 0);
    if (qv::Widget* icon = slot->getChild("icon"); icon && has && awards[i - 1].effect > 0)
      core::UIUtil::addViewItemEffect(icon, static_cast<int>(awards[i - 1].effect));
  }
  core::UI::instance().close("guide_shouchong_view");
}

// The glow at the anchor and, above it, the piece the gift gives the
// player's profession, mirrored; an earlier opening's effects go first.
void firstChargeView::showEffects() {
  // Entries are stored below without a null check, so each is tested before it is destroyed.
  for (const core::UIUtil::EffectPtr& e : effects_)
    if (e) e->destroy();
  effects_.clear();
  qv::Widget* anchor = widget("s_effectPos1");
  if (!anchor) return;
  const core::UIUtil::EffectShow glow = core::UIUtil::addEffect2(anchor, kGlowEffect);
  if (glow.first) {
    // 255 * 0.7 is 178.5, which the cast cuts to 178.
    glow.first->setOpacity(static_cast<std::uint8_t>(255 * 0.7));
    glow.first->setScale(1.2f);
  }
  effects_.push_back(glow.second);
  // The effect id is the model base plus the piece's item type after getMainPlayerEquip has turned
  // it into the player's own.
  const core::UIUtil::EffectShow model =
      core::UIUtil::addEffect2(anchor, core::UIUtil::kModelEffectBase + BagController::getMainPlayerEquip(kShownPiece), 0, 0, 2);
  if (model.second) model.second->setFlipX(true);
  effects_.push_back(model.second);
}

void firstChargeView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const core::Value& r) {
    const int64_t type = r.get("type").asInt();
    // These two records decide the button: the deposit says whether the player recharged, the
    // other whether the gift is claimed.
    if (type != MT::MODULE_TYPE_DEPOSIT && type != MT::MODULE_TYPE_TOTAL_FIRST_CHARGE) return;
    setBtnState();
    // A deposit change alone leaves the window open, so a player who has just recharged can still
    // press claim.
    if (ctrl() && ctrl()->hasGetAll_hl()) close();
  });
}

void firstChargeView::setBtnState() {
  // The label picture: claim once recharged, else go and recharge.
  if (qv::Widget* label = widget("btnName")) label->setPicture(mayClaim() ? "sc_txt5.png" : "sc_txt4.png");
}

// Claims once the player has recharged; the window stays until the server's
// record says the gift is claimed.
void firstChargeView::onCharge() {
  if (mayClaim()) return chongzhiController::firstcharge_takeGift();
  ChongzhiHooks::openRechargePage()();
}

}  // namespace game
