// Small helpers that the parts of the UI helper toolkit share. Internal to
// the toolkit's sources (src/core/uiutil/*.cpp).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/UIUtil.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "platform/qv/Widgets.h"

namespace core::uiutil {

inline qv::Widget* makeChild(qv::Widget* parent, const std::string& name, const std::string& kind = "Picturebox") {
  return parent->createChild(name, kind);
}

inline void destroyChild(qv::Widget* parent, const std::string& name) {
  if (!parent) return;
  if (qv::Widget* c = parent->getChild(name)) c->destroy();
}

inline void destroyAllChildren(qv::Widget* w) {
  for (qv::Widget* c : w->getChildWidgets()) c->destroy();
}

// Sizes a picture to the size its picture's style gives it, when known.
inline void styleSize(qv::Widget* w) { w->sizeToPicture(); }

inline std::string printf1(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

inline std::string fill(const std::string& pattern, const std::string& value) {
  std::string out = pattern;
  auto p = out.find("%s");
  if (p == std::string::npos) p = out.find("%d");
  if (p != std::string::npos) out.replace(p, 2, value);
  return out;
}

// The shortest decimal text of a number: no trailing zeros, no point for a whole one.
inline std::string shortest(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", v);
  return buf;
}

inline std::unordered_set<const qv::Widget*>& flashing() {
  return Runtime::current().get<std::unordered_set<const qv::Widget*>>();
}

inline std::string fillInt(const char* pattern, long long v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, pattern, v);
  return buf;
}

// Item kinds by the digits of the item type id.
namespace kind {
constexpr int64_t EQUIP = 1;         // equipment
constexpr int64_t FUZHUANG = 6;      // mount and wing sub-equipment
constexpr int64_t XINGXIU = 9;       // star-lodge pieces
constexpr int64_t SHENHUN = 10;      // god-soul equipment
constexpr int64_t SHENGZHUANG = 11;  // holy armour

inline int64_t major(int64_t t) { return t / 1000000; }
inline int64_t family(int64_t t) { return t / 100000; }
inline bool isTotem(int64_t t) { return t / 10000 == 410; }
inline bool isKillerSignet(int64_t t) { return major(t) == EQUIP && family(t) == 15; }
inline bool isKillerSuit(int64_t t) { return major(t) == EQUIP && family(t) == 16; }
inline bool isLongYin(int64_t t) { return family(t) == 17; }
inline bool isGuanZhi(int64_t t) { return family(t) == 18; }
inline bool isShenHun(int64_t t) { return major(t) == SHENHUN; }
inline bool isXingXiu(int64_t t) { return major(t) == XINGXIU; }
// Sub-equipment family: 0 wing, 1 mount, 2 mount god-equipment, 3 wing god-equipment.
inline int64_t fzType(int64_t t) { return family(t) % 10; }
inline int64_t fzLevel(int64_t t) { return t / 10 % 100; }
inline int64_t signetLevel(int64_t t) { return t / 10 % 100; }
inline int64_t xingXiuType(int64_t t) { return isXingXiu(t) ? family(t) % 10 : 0; }
inline int64_t xingXiuLevel(int64_t t) { return t % 1000 / 10; }
}  // namespace kind

constexpr float kDesignIconWidth = 68;
constexpr int kEffectLoadPriority = 2;

inline std::string effectSpritePath(int64_t id) {
  const std::string s = std::to_string(id);
  return "effect/" + s + "/" + s + ".csprite";
}

inline Value row(std::string_view table, int64_t key) { return ConfigManager::getConfig(table, Value(key)); }

// Ties an effect's life to its widget.
inline void endWithWidget(qv::Widget* w, const EffectShows::EffectPtr& effect) {
  w->subscribeEvent("Destroy", [effect](const qv::EventArgs&) { effect->destroy(); });
}

}  // namespace core::uiutil
