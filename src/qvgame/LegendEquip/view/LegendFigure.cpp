/*
 * Rebuilds the player's figure inside a widget from the looks LegendEquipController reports.
 */
#include "qvgame/LegendEquip/view/LegendFigure.h"

#include "core/uiutil/EffectShows.h"
#include "qvgame/LegendEquip/LegendEquipController.h"

namespace game {

void drawLegendFigure(qv::Widget* holder) {
  if (!holder) return;
  const auto f = LegendEquipController::getLegendFigure();
  if (!f) return;
  // The holder is emptied after the null checks, so a call without a figure keeps the one drawn
  // before.
  holder->removeAllChildren();
  core::EffectShows::addRoleShow(holder, {.body = f->body, .weapon = f->weapon, .wing = f->wing, .hat = f->hat,
                                          .shield = f->shield, .mask = f->mask, .cloak = f->cloak});
  holder->setIntParam("body", f->body);
  holder->setIntParam("hat", f->hat);
}

}  // namespace game
