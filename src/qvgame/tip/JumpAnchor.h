// Where the jump-list tip stands: beside the widget that opened it, at the
// offsets its opener gave. Set when the tip opens, cleared when it closes.
#pragma once

#include <optional>

namespace qv {
class Widget;
}

namespace game::JumpAnchor {

struct Anchor {
  const qv::Widget* widget = nullptr;
  double offx = 0, offy = 0;
};

void set(std::optional<Anchor> anchor);
const std::optional<Anchor>& get();

}  // namespace game::JumpAnchor
