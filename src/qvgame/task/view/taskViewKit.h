// Small widget helpers the daily-task windows share.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "platform/qv/Widget.h"

namespace game::taskViewKit {

inline core::Value L(int64_t v) { return core::Value(static_cast<long long>(v)); }
// The named direct child widget, or nullptr (also for no parent).
inline qv::Widget* child(qv::Widget* w, const std::string& name) {
  return w ? dynamic_cast<qv::Widget*>(w->getChildByName(name)) : nullptr;
}
inline void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
inline void setShown(qv::Widget* w, bool shown) {
  if (w) w->setVisible(shown);
}

}  // namespace game::taskViewKit
