/*
 * Shows either a dressed-up copy of the player's figure or a single effect on effectNode, with a
 * button that jumps elsewhere. showOf makes the choice from the record, the player's current look
 * and sex, without touching a widget. draw then clears the node, adds what was chosen and keeps
 * the choice in shown_.
 */
#include "qvgame/ActPages/view/ActTypeHFXB.h"

#include <cstdlib>
#include <string>

#include "core/UIDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/hud/TransportUtil.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeHFXB", ActTypeHFXB);
CLIENT_REGISTER_UI("ActTypeHFXB", {.filename = "qvgame.ActPages.view.ActTypeHFXB", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeBWHB", ActTypeBWHB);
CLIENT_REGISTER_UI("ActTypeBWHB", {.filename = "qvgame.ActPages.view.ActTypeBWHB", .ctrl = "ActManagerController"});

using core::Value;
using core::EffectShows;

namespace {
// The fashion of a "sex1|sex2" pair for the player's sex, less the model base (0: none).
int64_t clothFor(const std::string& pair, int64_t sex) {
  const size_t bar = pair.find('|');
  // Sex 2 takes the part after the bar and other values take the part before it. Without a bar,
  // the whole text serves both.
  const std::string part = sex == 2 && bar != std::string::npos ? pair.substr(bar + 1) : pair.substr(0, bar);
  const int64_t id = std::strtoll(part.c_str(), nullptr, 10);
  // With base B, an id of B + 7 gives 7. B itself, a smaller id or text that is not a number gives
  // 0.
  return id > EffectShows::kModelEffectBase ? id - EffectShows::kModelEffectBase : 0;
}
}  // namespace

ActTypeHFXB::Show ActTypeHFXB::showOf(const Value& record, const std::optional<EffectShows::RoleLook>& player, int64_t sex) {
  Show s;
  const Value weapon = record.get("weapon"), cloth = record.get("cloth");
  // Either field alone is enough to choose the figure, and the effect fields are then ignored.
  if (weapon.isNumber() || cloth.isString()) {
    // The figure is built on the player's own look, so without one the Show is returned with its
    // defaults.
    if (!player) return s;
    EffectShows::RoleLook look;
    look.body = player->body;
    look.weapon = player->weapon;
    look.wing = player->wing;
    // The player's own weapon stays unless the record names one above the model base, so a record
    // with just a cloth still shows the figure armed as the player is.
    if (weapon.isNumber() && weapon.asInt() > EffectShows::kModelEffectBase) look.weapon = weapon.asInt() - EffectShows::kModelEffectBase;
    look.hat = cloth.isString() ? clothFor(cloth.asString(), sex) : 0;
    look.shield = BagConst::SHOWEFFECT[1];  // the fashion's draw order
    s.figure = look;
    s.y = kFigureY;
    return s;
  }
  // The three fields fall back separately: a record with just posX keeps the default effect and
  // the default height.
  s.effect = record.get("effectId").isNumber() ? record.get("effectId").asInt() : kDefaultEffect;
  s.x = static_cast<float>(record.get("posX").isNumber() ? record.get("posX").asNumber() : 0);
  s.y = static_cast<float>(record.get("posY").isNumber() ? record.get("posY").asNumber() : kDefaultEffectY);
  return s;
}

void ActTypeHFXB::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  bindEvent(widget("btnGet"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,1701,0"); });
}

void ActTypeHFXB::deactive() {
  // Removes the figure or effect on closing, so it does not stay on the node while the page is
  // shut.
  if (qv::Widget* node = widget("effectNode")) node->removeAllChildren();
  BaseActView2::deactive();
}

void ActTypeHFXB::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  draw(record);
}

void ActTypeHFXB::draw(const Value& record) {
  if (qv::Widget* bg = widget("view_base"))
    bg->setPicture(record.get("bgPath").isString() ? record.get("bgPath").asString() : "ui/jpg/a_hfxb_bg.jpg");
  qv::Widget* node = widget("effectNode");
  if (!node) return;
  auto& source = EffectShows::mainPlayerLookSource();
  // The look source may be unset, so it is tested before the call and an unset one is passed on as
  // no player.
  const Show s = showOf(record, source ? source() : std::nullopt, MainPlayData::instance().sex);
  shown_ = s;
  // Cleared before adding, since updates can repeat while the page is open and the figures or
  // effects would pile up.
  node->removeAllChildren();
  if (s.figure)
    EffectShows::addRoleShow(node, *s.figure, s.x, s.y);
  else if (s.effect > 0)
    EffectShows::addEffect2(node, s.effect, s.x, s.y);
}

}  // namespace game
