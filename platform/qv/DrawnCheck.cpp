#include "platform/qv/DrawnCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <sstream>
#include <unordered_map>

#include "platform/engine/Node.h"
#include "platform/qv/RichText.h"
#include "platform/qv/Widget.h"

namespace qv {

namespace {

// A title's letters: titles are often spread with blanks, and a window may
// spread its own title otherwise once it is open.
std::string withoutBlanks(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\n') out += c;
  return out;
}

// Overlaps of less than this (rounding, outlines, the estimate's error) are not faults.
constexpr float kSlack = 4;
// At most this many faults of one kind per window: one is enough to find the place.
constexpr int kPerWindow = 4;

std::optional<engine::Rect> overlap(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
  const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
  if (x1 - x0 <= kSlack || y1 - y0 <= kSlack) return std::nullopt;
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::min(a.getMinX(), b.getMinX()), x1 = std::max(a.getMaxX(), b.getMaxX());
  const float y0 = std::min(a.getMinY(), b.getMinY()), y1 = std::max(a.getMaxY(), b.getMaxY());
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

bool within(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMinY() >= outer.getMinY() - kSlack &&
         inner.getMaxX() <= outer.getMaxX() + kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// Where the characters of a text command lie, in world space.
engine::Rect ink(const DrawCommand& c) {
  const float lineHeight = c.fontSize * 1.25f;
  float width = 0;
  int lines = 0;
  std::istringstream in(c.name);
  for (std::string line; std::getline(in, line);) {
    const float w = estimateTextWidth(line, static_cast<int>(c.fontSize));
    if (c.wrap && c.size.width > 0 && w > c.size.width) {
      lines += static_cast<int>(std::ceil(w / c.size.width));
      width = std::max(width, c.size.width);
    } else {
      ++lines;
      width = std::max(width, w);
    }
  }
  const float height = std::max(1, lines) * lineHeight;
  const float boxW = c.size.width > 0 ? c.size.width : width, boxH = c.size.height > 0 ? c.size.height : height;
  const float x = c.hAlign == 1 ? (boxW - width) / 2 : c.hAlign == 2 ? boxW - width : 0;
  const float y = c.vAlign == 0 ? boxH - height : c.vAlign == 1 ? (boxH - height) / 2 : 0;
  return c.transform.applyRect(engine::Rect(x, y, width, height));
}

std::string rectText(const engine::Rect& r) {
  auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return "(" + n(r.getMinX()) + "," + n(r.getMinY()) + " " + n(r.size.width) + "x" + n(r.size.height) + ")";
}

std::string pathOf(const DrawCommand& c) {
  for (const engine::Node* n = c.node; n; n = n->getParent())
    if (const auto* w = dynamic_cast<const Widget*>(n)) return w->getPath();
  return c.nodeName;
}

struct Drawn {
  size_t index;  // in draw order
  const DrawCommand* command;
  engine::Rect rect;  // texts: their ink; pictures: their quad; cut to the clip
};

}  // namespace

bool isMarkupOrFileName(const std::string& text) {
  static const std::regex tag(R"(<\s*/?\s*[A-Za-z][A-Za-z0-9_]*(\s[^<>]*)?/?\s*>)");
  static const std::regex file(R"([A-Za-z0-9_\-]\.(png|jpg|jpeg|ui|plist)\b)", std::regex::icase);
  return std::regex_search(text, tag) || std::regex_search(text, file);
}

std::vector<std::string> drawnFaults(const std::vector<DrawCommand>& frame, const std::vector<DrawnWindow>& windows) {
  std::unordered_map<const engine::Node*, size_t> treeOf;
  for (size_t i = 0; i < windows.size(); ++i)
    for (const Widget* t : windows[i].trees)
      if (t) treeOf[t] = i;
  auto ownerOf = [&](const DrawCommand& c) -> std::optional<size_t> {
    for (const engine::Node* n = c.node; n; n = n->getParent())
      if (auto it = treeOf.find(n); it != treeOf.end()) return it->second;
    return std::nullopt;
  };

  std::vector<std::string> faults;
  std::vector<std::vector<Drawn>> texts(windows.size()), pictures(windows.size());
  std::vector<std::optional<size_t>> first(windows.size());
  std::vector<Drawn> mainScreen;
  std::vector<engine::Rect> clips;
  for (size_t i = 0; i < frame.size(); ++i) {
    const DrawCommand& c = frame[i];
    if (c.kind == DrawCommand::Kind::PushClip) {
      clips.push_back(clips.empty() ? c.clip : overlap(clips.back(), c.clip).value_or(engine::Rect()));
      continue;
    }
    if (c.kind == DrawCommand::Kind::PopClip) {
      if (!clips.empty()) clips.pop_back();
      continue;
    }
    if (c.colour.a == 0) continue;
    if (c.kind == DrawCommand::Kind::Text && isMarkupOrFileName(c.name))
      faults.push_back(pathOf(c) + " draws \"" + c.name + "\" as text");
    if (c.kind == DrawCommand::Kind::Rect) continue;  // masks and fills carry no content
    engine::Rect rect = c.kind == DrawCommand::Kind::Text ? ink(c) : c.transform.applyRect(engine::Rect(engine::Vec2::ZERO, c.size));
    if (!clips.empty()) {
      const std::optional<engine::Rect> cut = overlap(rect, clips.back());
      if (!cut) continue;  // scrolled away
      rect = *cut;
    }
    const std::optional<size_t> owner = ownerOf(c);
    if (!owner) continue;
    if (!first[*owner]) first[*owner] = i;
    const Drawn d{i, &c, rect};
    if (windows[*owner].mainScreen) mainScreen.push_back(d);
    (c.kind == DrawCommand::Kind::Text ? texts : pictures)[*owner].push_back(d);
  }

  for (size_t w = 0; w < windows.size(); ++w) {
    const DrawnWindow& win = windows[w];
    if (win.mainScreen || !first[w]) continue;
    // The window's extent: what its pictures cover.
    std::optional<engine::Rect> extent;
    const Drawn* background = nullptr;
    for (const Drawn& p : pictures[w]) {
      extent = extent ? unite(*extent, p.rect) : p.rect;
      if (!background || p.rect.size.width * p.rect.size.height > background->rect.size.width * background->rect.size.height)
        background = &p;
    }
    // Drawn above the main screen: nothing of the main screen comes after it where it lies.
    if (extent) {
      for (const Drawn& m : mainScreen) {
        if (m.index < *first[w] || !overlap(m.rect, *extent)) continue;
        faults.push_back(win.name + " lies under the main screen's " + pathOf(*m.command) + " " + rectText(m.rect));
        break;
      }
    }
    // A pop-up's texts stand on a picture of its own.
    std::optional<engine::Rect> textExtent;
    for (const Drawn& t : texts[w]) textExtent = textExtent ? unite(*textExtent, t.rect) : t.rect;
    if (win.popup && textExtent) {
      const std::optional<engine::Rect> covered = background ? overlap(*textExtent, background->rect) : std::nullopt;
      const float area = textExtent->size.width * textExtent->size.height;
      if (!covered || covered->size.width * covered->size.height < 0.6f * area)
        faults.push_back(win.name + " has no background behind its texts " + rectText(*textExtent));
    }
    int spills = 0, overlaps = 0;
    for (size_t i = 0; i < texts[w].size(); ++i) {
      const Drawn& a = texts[w][i];
      if (extent && !within(a.rect, *extent) && spills++ < kPerWindow)
        faults.push_back(win.name + ": " + pathOf(*a.command) + " \"" + a.command->name + "\" " + rectText(a.rect) +
                         " lies outside its window " + rectText(*extent));
      for (size_t j = i + 1; j < texts[w].size(); ++j) {
        const Drawn& b = texts[w][j];
        if (a.command->node == b.command->node) continue;
        const std::optional<engine::Rect> both = overlap(a.rect, b.rect);
        if (!both) continue;
        // A picture drawn between them over the place hides the first (a drop-down over a page).
        const bool hidden = std::any_of(pictures[w].begin(), pictures[w].end(), [&](const Drawn& p) {
          return p.index > a.index && p.index < b.index && within(*both, p.rect);
        });
        if (hidden) continue;
        if (overlaps++ < kPerWindow)
          faults.push_back(win.name + ": " + pathOf(*b.command) + " \"" + b.command->name + "\" " + rectText(b.rect) +
                           " lies over " + pathOf(*a.command) + " \"" + a.command->name + "\" " + rectText(a.rect));
      }
    }
    // The title it shows is its own.
    if (win.title && !(win.title->size() > 4 && win.title->compare(win.title->size() - 4, 4, ".png") == 0)) {
      for (const Drawn& t : texts[w]) {
        if (t.command->nodeName != "lblTitle") continue;
        if (withoutBlanks(t.command->name) != withoutBlanks(*win.title))
          faults.push_back(win.name + " is titled \"" + t.command->name + "\"" +
                           (win.title->empty() ? std::string(", a title it does not declare")
                                               : ", not \"" + *win.title + "\""));
        break;
      }
    }
  }
  return faults;
}

}  // namespace qv
