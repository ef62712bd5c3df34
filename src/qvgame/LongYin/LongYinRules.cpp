#include "qvgame/LongYin/LongYinRules.h"

#include "platform/qv/RichMarkup.h"
#include "qvgame/LongYin/constData/LongYinConst.h"

namespace game::LongYinRules {

int64_t itemTypeFor(int64_t position, std::optional<int64_t> tier) { return 1700000 + position * 1000 + tier.value_or(1) * 10; }

std::vector<Seal> recyclable(const std::vector<Seal>& spare, const std::map<int64_t, int64_t>& wornTypeByPosition,
                             int64_t tierLimit) {
  std::vector<Seal> out;
  for (const Seal& s : spare) {
    if (!s.recyclable) continue;
    const auto w = wornTypeByPosition.find(LongYinConst::positionOf(s.type));
    if (w == wornTypeByPosition.end()) continue;  // nothing worn: the spare seal is better
    if (LongYinConst::tierOf(s.type) > LongYinConst::tierOf(w->second)) continue;
    if (LongYinConst::tierOf(s.type) > tierLimit) continue;
    out.push_back(s);
  }
  return out;
}

std::optional<int64_t> footprint(const Change& c) {
  if (!c.activates) return std::nullopt;
  // A footprint the player chose stays; a seal put on shows its own only where none is shown.
  if (c.kind == 1) return c.current == 0 ? std::optional<int64_t>(c.position) : std::nullopt;
  if (c.kind == 2) {
    if (c.stillWornActivates) return std::nullopt;
    return c.current == c.position ? std::optional<int64_t>(0) : std::nullopt;
  }
  return std::nullopt;
}

int attributeLines(const std::string& text) {
  return qv::richMarkupLines(text);
}

}  // namespace game::LongYinRules
