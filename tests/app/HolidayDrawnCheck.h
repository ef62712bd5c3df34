// What a player sees of a holiday window, page or pop-up: it stands above the
// main screen, a window or pop-up lies on a background picture of its own, and
// no plain label shows markup or a picture name as its text (markup is for
// rich-text widgets, which draw it).
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "platform/qv/Widget.h"

namespace apptest {

inline bool showsMarkup(const std::string& t) {
  for (const char* tag : {"<font", "</font", "<br", "<img", "<u>", "<a "})
    if (t.find(tag) != std::string::npos) return true;
  return false;
}

inline bool showsPictureName(const std::string& t) {
  for (const char* ext : {".png", ".jpg", ".ui"})
    if (t.find(ext) != std::string::npos) return true;
  return false;
}

// One line per fault; empty when the view is drawn as a player should see it.
inline std::vector<std::string> drawnFaults(const std::string& viewName, bool ownBackground) {
  std::vector<std::string> out;
  core::View* v = core::UI::instance().getOpenedUI(viewName);
  if (!v || !v->ui()) return {viewName + " is not open"};
  const qv::Widget* root = v->ui();
  if (root->getOrder() <= core::UI_ORDER_MAIN)
    out.push_back(viewName + " stands at order " + std::to_string(root->getOrder()) + ", not above the main screen");
  float skinArea = 0, biggestPicture = 0;
  for (const qv::Widget* top : root->getChildWidgets())
    if (top->isVisible()) skinArea = std::max(skinArea, top->getWidth() * top->getHeight());
  std::vector<std::pair<const qv::Widget*, std::string>> todo{{root, viewName}};
  while (!todo.empty()) {
    auto [w, path] = todo.back();
    todo.pop_back();
    if (!w->isVisible()) continue;
    if (!w->getPicture().empty()) biggestPicture = std::max(biggestPicture, w->getWidth() * w->getHeight());
    const std::string& text = w->getText();
    const bool rich = std::string(w->getTypeName()) == "RichText";
    if (!rich && showsMarkup(text)) out.push_back(path + " shows markup as text: " + text);
    if (showsPictureName(text)) out.push_back(path + " shows a picture name as text: " + text);
    for (const qv::Widget* c : w->getChildWidgets()) todo.push_back({c, path + "/" + c->getName()});
  }
  if (ownBackground && (skinArea <= 0 || biggestPicture < 0.4f * skinArea))
    out.push_back(viewName + " has no background picture under it");
  return out;
}

}  // namespace apptest
