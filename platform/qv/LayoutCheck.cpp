/*
 * Walks the given widget trees, gathers the touchable widgets that show together with the part of
 * each that is left after clipping, and reports those that leave the screen or share area. Both
 * entry points end in one pair-by-pair comparison over a single list, so widgets of different
 * trees are held against each other too. The list keeps the callers' widget pointers, so the trees
 * must stay unchanged during the call.
 */
#include "platform/qv/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/qv/Widget.h"

namespace qv {

namespace {

// Overlaps and spills of less than this (rounding, frame lines) are not faults.
constexpr float kSlack = 2;

bool touchable(const Widget& w) {
  static const char* const kinds[] = {"Button", "Checkbox", "RadioButton", "EditBox", "Slider"};
  if (!w.isTouchEnabled()) return false;
  // The type name must equal one of these kinds exactly; a widget with another type name is passed
  // over even when its touch is enabled.
  for (const char* k : kinds)
    if (std::strcmp(w.getTypeName(), k) == 0) return true;
  return false;
}

std::optional<engine::Rect> overlap(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
  const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
  // Spans 0 to 10 and 8 to 20 share 2 units, which is within the slack, so no overlap; 7 to 20
  // shares 3 and counts.
  if (x1 - x0 <= kSlack || y1 - y0 <= kSlack) return std::nullopt;
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

struct Shown {
  const Widget* widget;
  engine::Rect rect;  // in world space, cut to the clipping ancestors
};

// The touchable widgets that show below `w`, in tree order.
void collect(const Widget& w, std::optional<engine::Rect> clip, std::vector<Shown>& out) {
  // A hidden or fully transparent widget takes its whole subtree out of the check.
  if (!w.isVisible() || w.getAlpha() <= 0) return;
  const engine::Rect rect = w.getWorldRect();
  std::optional<engine::Rect> shown = rect;
  if (clip) shown = overlap(rect, *clip);
  if (!shown) return;  // clipped away whole
  if (touchable(w) && rect.size.width > 0 && rect.size.height > 0) out.push_back({&w, *shown});
  std::optional<engine::Rect> inner = clip;
  if (w.isClippingEnabled()) inner = clip ? overlap(*clip, rect) : std::optional<engine::Rect>(rect);
  // An empty `inner` means "no clipping" to the children, so a clip area that has shrunk to
  // nothing must end the walk here, or they would be collected at full size.
  if (w.isClippingEnabled() && !inner) return;
  for (const Widget* c : w.getChildWidgets()) collect(*c, inner, out);
}

bool inside(const Widget* outer, const Widget* w) {
  for (const Widget* p = w->getParentWidget(); p; p = p->getParentWidget())
    if (p == outer) return true;
  return false;
}

// A touch area that shows nothing, around a button (to make it easier to hit).
bool widens(const Shown& area, const Shown& button) {
  if (!area.widget->getPicture().empty() || !area.widget->getText().empty()) return false;
  const engine::Rect &a = area.rect, &b = button.rect;
  return a.getMinX() <= b.getMinX() + kSlack && a.getMinY() <= b.getMinY() + kSlack &&
         a.getMaxX() + kSlack >= b.getMaxX() && a.getMaxY() + kSlack >= b.getMaxY();
}

std::string named(const Shown& s) {
  auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  const engine::Rect& r = s.rect;
  return s.widget->getPath() + " (" + n(r.getMinX()) + "," + n(r.getMinY()) + " " + n(r.size.width) + "x" +
         n(r.size.height) + ")";
}

}  // namespace

std::vector<std::string> layoutFaults(const Widget& window, const engine::Size& screen) {
  return layoutFaults(std::vector<const Widget*>{&window}, screen);
}

std::vector<std::string> layoutFaults(const std::vector<const Widget*>& windows, const engine::Size& screen) {
  std::vector<Shown> shown;
  for (const Widget* w : windows)
    if (w) collect(*w, std::nullopt, shown);
  std::vector<std::string> faults;
  for (size_t i = 0; i < shown.size(); ++i) {
    const engine::Rect& r = shown[i].rect;
    if (r.getMinX() < -kSlack || r.getMinY() < -kSlack || r.getMaxX() > screen.width + kSlack ||
        r.getMaxY() > screen.height + kSlack)
      faults.push_back(named(shown[i]) + " falls off the screen");
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Widget *a = shown[i].widget, *b = shown[j].widget;
      // A widget inside the other is meant to share its area, so such a pair is passed over in
      // either direction.
      if (inside(a, b) || inside(b, a) || !overlap(r, shown[j].rect)) continue;
      if (widens(shown[i], shown[j]) || widens(shown[j], shown[i])) continue;
      // The list is in tree order with j after i, so the later widget is named as the one lying
      // over the earlier.
      faults.push_back(named(shown[j]) + " lies over " + named(shown[i]));
    }
  }
  return faults;
}

}  // namespace qv
