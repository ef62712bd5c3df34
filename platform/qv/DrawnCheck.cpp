#include "platform/qv/DrawnCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <sstream>
#include <unordered_map>

#include "platform/engine/Node.h"
#include "platform/qv/NumberFont.h"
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

engine::Rect grown(const engine::Rect& r, float by) {
  return engine::Rect(r.getMinX() - by, r.getMinY() - by, r.size.width + 2 * by, r.size.height + 2 * by);
}

bool holds(const engine::Rect& r, const engine::Vec2& p) {
  return p.x >= r.getMinX() && p.x <= r.getMaxX() && p.y >= r.getMinY() && p.y <= r.getMaxY();
}

engine::Vec2 middle(const engine::Rect& r) { return {r.getMidX(), r.getMidY()}; }

float area(const engine::Rect& r) { return r.size.width * r.size.height; }

// How far a widget may stand out of its window's frame (a close button on
// its corner, a title ribbon on its edge).
constexpr float kFrameMargin = 32;
// The least side of a missing picture that stands as a panel, not an icon.
constexpr float kEmptyPanelSide = 96;

bool drawnOpaque(const DrawCommand& c) {
  if (c.kind != DrawCommand::Kind::Picture || c.missing || c.additive) return false;
  if (c.solid && c.solidColour.a < 250) return false;
  return c.colour.a >= 250;
}

// The button a text is the caption of: the text's widget or the nearest
// button around it.
const Widget* buttonOf(const DrawCommand& c) {
  for (const engine::Node* n = c.node; n; n = n->getParent())
    if (const auto* w = dynamic_cast<const Widget*>(n); w && std::string(w->getTypeName()) == "Button") return w;
  return nullptr;
}

// The widget that drew a command (a picture's node may be the widget's inner sprite).
const engine::Node* widgetOf(const DrawCommand& c) {
  for (const engine::Node* n = c.node; n; n = n->getParent())
    if (dynamic_cast<const Widget*>(n)) return n;
  return c.node;
}

struct Drawn {
  size_t index;  // in draw order
  const DrawCommand* command;
  engine::Rect rect;  // texts: their ink; pictures: their quad; cut to the clip
};

}  // namespace

// The item cell a drawn count belongs to: a "count" label's parent that
// holds the item's "icon" beside it. Null for any other text.
const Widget* countCellOf(const DrawCommand& c) {
  const auto* label = dynamic_cast<const Widget*>(widgetOf(c));
  if (!label || label->getName() != "count") return nullptr;
  const Widget* cell = label->getParentWidget();
  return cell && cell->getChild("icon") ? cell : nullptr;
}

bool isMarkupOrFileName(const std::string& text) {
  static const std::regex tag(R"(<\s*/?\s*[A-Za-z][A-Za-z0-9_]*(\s[^<>]*)?/?\s*>)");
  static const std::regex file(R"([A-Za-z0-9_\-]\.(png|jpg|jpeg|ui|plist)\b)", std::regex::icase);
  return std::regex_search(text, tag) || std::regex_search(text, file);
}

std::vector<std::string> drawnFaults(const std::vector<DrawCommand>& frame, const std::vector<DrawnWindow>& windows,
                                     const DrawnCheckOptions& options) {
  const auto opaque = [&](const DrawCommand& c) {
    return drawnOpaque(c) && (!options.opaque || options.opaque(c));
  };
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
    if (c.kind == DrawCommand::Kind::Text) {
      // A number font draws nothing for a character it does not hold; its
      // letters drawn in a plain font show as letters ("j1", "0d5y").
      const std::string missing = c.bitmapFont ? missingGlyphs(c.font, c.letters) : std::string();
      if (!missing.empty())
        faults.push_back(pathOf(c) + " draws \"" + c.letters + "\" in the number font " +
                         (c.font.empty() ? std::string(numberfont::kFight) : c.font) + ", which holds no \"" + missing +
                         "\"");
      else if (!c.bitmapFont && looksLikeNumberFontLetters(c.name))
        faults.push_back(pathOf(c) + " draws the number-font letters \"" + c.name + "\" in a plain font");
    }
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
    // The window's extent: what its pictures cover; its frame: the largest
    // opaque picture it draws.
    std::optional<engine::Rect> extent;
    const Drawn* background = nullptr;
    const Drawn* frameOf = nullptr;
    for (const Drawn& p : pictures[w]) {
      extent = extent ? unite(*extent, p.rect) : p.rect;
      if (!background || area(p.rect) > area(background->rect)) background = &p;
      if (opaque(*p.command) && (!frameOf || area(p.rect) > area(frameOf->rect))) frameOf = &p;
    }
    // A small opaque picture on a large see-through one (an icon on a bar) is no frame.
    if (frameOf && area(frameOf->rect) < 0.5f * area(background->rect)) frameOf = nullptr;
    // Drawn above the main screen: nothing of the main screen comes after it where it lies.
    if (extent) {
      for (const Drawn& m : mainScreen) {
        if (m.index < *first[w] || !overlap(m.rect, *extent)) continue;
        faults.push_back(win.name + " lies under the main screen's " + pathOf(*m.command) + " " + rectText(m.rect));
        break;
      }
    }
    // A window just opened lies above the others: nothing of another window
    // (but what floats above all, a window of a higher layer and one opened
    // with it, as its side panel) is drawn after it where its frame lies.
    if (win.fresh && frameOf) {
      for (size_t o = 0; o < windows.size(); ++o) {
        if (o == w || windows[o].mainScreen || windows[o].floating || windows[o].fresh || windows[o].order > win.order)
          continue;
        bool over = false;
        for (const auto* drawn : {&pictures[o], &texts[o]})
          for (const Drawn& d : *drawn) {
            if (over || d.index < *first[w] || !overlap(d.rect, frameOf->rect)) continue;
            faults.push_back(windows[o].name + "'s " + pathOf(*d.command) + " " + rectText(d.rect) + " is drawn over " +
                             win.name);
            over = true;
          }
      }
    }
    // A pop-up's texts stand on a picture of its own.
    std::optional<engine::Rect> textExtent;
    for (const Drawn& t : texts[w]) textExtent = textExtent ? unite(*textExtent, t.rect) : t.rect;
    bool bare = false;
    if (win.popup && textExtent) {
      const std::optional<engine::Rect> covered = background ? overlap(*textExtent, background->rect) : std::nullopt;
      if (!covered || area(*covered) < 0.6f * area(*textExtent)) {
        faults.push_back(win.name + " has no background behind its texts " + rectText(*textExtent));
        bare = true;
      }
    }
    // A pop-up's background hides what lies under it.
    if (win.popup && !win.floating && !bare && background && !opaque(*background->command)) {
      faults.push_back(win.name + ": its background " + pathOf(*background->command) + " " +
                       rectText(background->rect) + " lets what lies under it show through");
      bare = true;  // one fault for the window's texts
    }
    // What the window draws keeps to its frame (or, without one, to what its pictures cover).
    if (win.floating) bare = true;  // no frame of its own by nature
    const std::optional<engine::Rect> bounds =
        win.floating ? std::nullopt
        : frameOf    ? std::optional<engine::Rect>(grown(frameOf->rect, kFrameMargin))
                     : extent;
    const std::string boundsText = frameOf ? rectText(frameOf->rect) : extent ? rectText(*extent) : std::string();
    int spills = 0, overlaps = 0, loose = 0, wide = 0, outside = 0;
    std::vector<const engine::Node*> spilt;
    for (const Drawn& p : pictures[w]) {
      if (!frameOf || !bounds || &p == frameOf || within(p.rect, *bounds)) continue;
      const engine::Node* owner = widgetOf(*p.command);
      if (std::find(spilt.begin(), spilt.end(), owner) != spilt.end()) continue;
      spilt.push_back(owner);
      if (outside++ < kPerWindow)
        faults.push_back(win.name + ": " + pathOf(*p.command) + " " + rectText(p.rect) + " lies outside its window " +
                         boundsText);
    }
    // A picture the window cannot find stands as an empty see-through box
    // with a thin outline; one of a panel's size takes the place of a frame,
    // a backdrop or a figure the window was composed around.
    int empty = 0;
    for (const Drawn& p : pictures[w]) {
      if (!p.command->missing || p.rect.size.width < kEmptyPanelSide || p.rect.size.height < kEmptyPanelSide) continue;
      if (empty++ < kPerWindow)
        faults.push_back(win.name + ": " + pathOf(*p.command) + " " + rectText(p.rect) +
                         " stands as an empty outlined box: its picture \"" + p.command->name + "\" is missing");
    }
    std::vector<const Widget*> captioned;
    for (size_t i = 0; i < texts[w].size(); ++i) {
      const Drawn& a = texts[w][i];
      const bool out = bounds && !within(a.rect, *bounds);
      if (out && spills++ < kPerWindow)
        faults.push_back(win.name + ": " + pathOf(*a.command) + " \"" + a.command->name + "\" " + rectText(a.rect) +
                         " lies outside its window " + boundsText);
      // The window's content stands on the window: an opaque picture of its
      // own, drawn before it, lies under the text.
      const bool backed = std::any_of(pictures[w].begin(), pictures[w].end(), [&](const Drawn& p) {
        return p.index < a.index && opaque(*p.command) && holds(p.rect, middle(a.rect));
      });
      if (!backed && !out && !bare && loose++ < kPerWindow)
        faults.push_back(win.name + ": " + pathOf(*a.command) + " \"" + a.command->name + "\" " + rectText(a.rect) +
                         " stands on nothing of its window");
      // A text keeps to the box it is laid out in: a one-line text to its
      // width, a wrapped one to its height.
      const DrawCommand& ac = *a.command;
      if (ac.size.width > 0 && ac.size.height > 0 && !isMarkupOrFileName(ac.name)) {
        const engine::Size needs = ink(ac).size;
        const engine::Size box = ac.transform.applyRect(engine::Rect(engine::Vec2::ZERO, ac.size)).size;
        const bool tooWide = !ac.wrap && needs.width > box.width * 1.25f + 8;
        const bool tooHigh = ac.wrap && needs.height > box.height * 1.5f + 8;
        if ((tooWide || tooHigh) && wide++ < kPerWindow)
          faults.push_back(win.name + ": " + pathOf(ac) + " \"" + ac.name + "\" needs " +
                           std::to_string(static_cast<int>(needs.width)) + "x" +
                           std::to_string(static_cast<int>(needs.height)) + " points, its box " +
                           std::to_string(static_cast<int>(box.width)) + "x" +
                           std::to_string(static_cast<int>(box.height)));
      }
      // An item's count stays in its cell, over its icon, not on the next one
      // beside it (a count set as a caption under the cell is its own choice).
      if (const Widget* cell = countCellOf(ac)) {
        const engine::Rect box = cell->getWorldRect();
        const bool beside = a.rect.getMinY() < box.getMaxY() && a.rect.getMaxY() > box.getMinY();
        const bool leaves = a.rect.getMinX() < box.getMinX() - kSlack || a.rect.getMaxX() > box.getMaxX() + kSlack;
        if (box.size.width > 0 && box.size.height > 0 && beside && leaves && wide++ < kPerWindow)
          faults.push_back(win.name + ": " + pathOf(ac) + " \"" + ac.name + "\" " + rectText(a.rect) +
                           " leaves its item cell " + rectText(box));
      }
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
        // Two texts of one button: it shows two captions.
        const Widget* button = buttonOf(*a.command);
        if (button && button == buttonOf(*b.command)) {
          if (std::find(captioned.begin(), captioned.end(), button) == captioned.end()) {
            captioned.push_back(button);
            faults.push_back(win.name + ": " + button->getPath() + " shows two captions, \"" + a.command->name +
                             "\" and \"" + b.command->name + "\"");
          }
          continue;
        }
        if (overlaps++ < kPerWindow)
          faults.push_back(win.name + ": " + pathOf(*b.command) + " \"" + b.command->name + "\" " + rectText(b.rect) +
                           " lies over " + pathOf(*a.command) + " \"" + a.command->name + "\" " + rectText(a.rect));
      }
    }
    // One page of a tab set shows at a time.
    for (const auto& set : win.tabSets) {
      std::vector<std::optional<engine::Rect>> drawnBy(set.size());
      for (const auto* drawn : {&pictures[w], &texts[w]})
        for (const Drawn& d : *drawn)
          for (const engine::Node* n = d.command->node; n; n = n->getParent()) {
            const auto page = std::find_if(set.begin(), set.end(), [&](const auto& s) { return s.second == n; });
            if (page == set.end()) continue;
            auto& r = drawnBy[page - set.begin()];
            r = r ? unite(*r, d.rect) : d.rect;
            break;
          }
      for (size_t i = 0; i < set.size(); ++i)
        for (size_t j = i + 1; j < set.size(); ++j) {
          if (!drawnBy[i] || !drawnBy[j]) continue;
          const std::optional<engine::Rect> both = overlap(*drawnBy[i], *drawnBy[j]);
          if (both && area(*both) > 0.25f * std::min(area(*drawnBy[i]), area(*drawnBy[j])))
            faults.push_back(win.name + " shows the pages " + set[i].first + " and " + set[j].first +
                             " of one tab set at once");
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
