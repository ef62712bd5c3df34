/*
 * Loops a flash on a widget: half the given time fades it to transparent, half back to full
 * opacity.
 */
#include "core/UIEffect.h"

#include "platform/qv/Actions.h"
#include "platform/qv/Widget.h"

namespace core {

void UIEffect::runFlash(qv::Widget* widget, double time) {
  if (!widget) return;
  float half = static_cast<float>(time / 2);
  widget->runAction(qv::RepeatForever::create(
      qv::Sequence::create({qv::FadeTo::create(half, 0.0f), qv::FadeTo::create(half, 1.0f)})));
}

}  // namespace core
