/*
 * Decorates item icons with stars, fusion marks, set and stage icons, quality frames and rune
 * stars, and places the wing and weapon pictures of character previews. Each decoration is a child
 * widget with a fixed name, and that name is how a later call finds, refreshes or removes it, so
 * one icon can be reused for different items. addItemEffect drives most of the work: it checks the
 * item's table rows and the replaceable functions of itemKinds, then hands over to the row
 * builders, the frame holder and addShenWenStar. The star rows can also be drawn alone on a widget
 * of the caller's.
 */
#include "core/uiutil/ItemMarks.h"

#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <unordered_set>

#include "core/settings/Config.h"
#include "core/UIConsts.h"
#include "core/UIGameData.h"
#include "core/View.h"
#include "core/base/Bit.h"
#include "core/base/Runtime.h"
#include "core/base/Stage.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/Profiler.h"
#include "core/sdk/SdkUtil.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/model/FileMd5Data.h"
#include "core/utils/Color.h"
#include "core/utils/Math.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/qv/ClippingNode.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "core/uiutil/Parts.h"

namespace core {

using namespace uiutil;

// ------------------------------------------------------ mark and star rows

void ItemMarks::createRH(const MarkRow& row) {
  if (!row.parent) return;
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "extraIconTag" + std::to_string(i);
    qv::Widget* mark = row.parent->getChild(name);
    if (!mark) mark = makeChild(row.parent, name);
    // The centres fall at x 8, 21, 34, 47 and 60, which fits the 64-wide strips made in
    // addItemEffect.
    mark->setPosition(13.0f * i - 5, 9);
    mark->setSize(row.sizeX, row.sizeY);
    const bool lit = i <= row.lv;
    mark->setPicture(lit ? row.path : row.pathBg);
    mark->setVisible(lit || row.showStarBg);
  }
}

void ItemMarks::createStar(qv::Widget* parent, int lv) {
  if (!parent) return;
  // The star and its label are made once; later calls change just the number.
  if (!parent->getChild("starIconTag")) {
    qv::Widget* star = makeChild(parent, "starIconTag");
    star->setPicture("small_star.png");
    star->setSize(12, 11);
    star->setPosition(60, 8);
    star->setScale(1.3f);
    qv::Widget* lab = makeChild(parent, "starLabLv", "Label");
    lab->setSize(20, 20);
    lab->setPosition(48, 10);
    lab->setFontSize(16);
  }
  if (qv::Widget* lab = parent->getChild("starLabLv")) lab->setText(std::to_string(lv));
}

void ItemMarks::updataXingXing(qv::Widget* parent, int level, const std::string& kind, int rowLength, float startX) {
  if (!parent) return;
  // Clears everything under the parent, not just stars, so the parent should hold nothing but this
  // row.
  destroyAllChildren(parent);
  for (int i = 1; i <= rowLength; ++i) {
    qv::Widget* star = makeChild(parent, "xin" + std::to_string(i));
    star->setPosition(35.0f * i + startX, 20);
    star->setPicture(i <= level ? "common_star.png" : "common_star_bg.png");
    styleSize(star);
    // The burst plays once on the star just reached and then releases itself. A level outside 1 to
    // rowLength matches no star and shows none.
    if (kind == "level_up" && i == level) {
      if (auto burst = EffectShows::addEffect3(star, 79995, 15, 15, false, nullptr, true)) burst->first->setLocalZOrder(999);
    }
  }
}

void ItemMarks::updataXingXingWithColor(const ColourStars& r) {
  // A max_num of 0 would divide by zero below, so such a row is left untouched.
  if (!r.parent || r.max_num <= 0) return;
  destroyAllChildren(r.parent);
  static const char* tiers[] = {"start_a1.png", "start_a2.png", "start_a3.png", "start_a4.png", "star_b2.png"};
  // Each full row of stars moves on to the next picture. Level 13 with max_num 10 gives stage 3
  // and 3 lit stars: the first three show "start_a3.png" and the other seven "start_a2.png", the
  // picture of the row already filled.
  const int stage = static_cast<int>(std::ceil(static_cast<double>(r.level) / r.max_num)) + 1;
  int lit = r.level % r.max_num;
  // An exact multiple means a full row, not an empty one: level 10 of 10 lights all ten.
  if (lit == 0) lit = r.max_num;
  // The clamp keeps the index inside the five pictures, so higher stages stay on the last one.
  auto tier = [&](int s) { return tiers[std::clamp(s, 1, 5) - 1]; };
  for (int i = 1; i <= r.max_num; ++i) {
    qv::Widget* star = makeChild(r.parent, "xin" + std::to_string(i));
    // Level 0 lights nothing: every star shows the first tier.
    const bool on = r.level > 0 && i <= lit;
    star->setPicture(on ? tier(stage) : tier(std::max(1, stage - 1)));
    star->setPosition(r.dis * i + r.startX, r.posY);
    styleSize(star);
    star->setScale(r.scale);
  }
}

void ItemMarks::updataTLXingXing(qv::Widget* parent, int level, int sizeKind, float startX) {
  if (!parent) return;
  destroyAllChildren(parent);
  // Five stars are filled twice over, so 10 is the highest level that can be shown.
  level = std::min(level, 10);
  const bool small = sizeKind == 2;
  const char* big[] = {"start_a1.png", "star_b1.png", "star_b2.png"};
  const char* little[] = {"star0.png", "star1.png", "star2.png"};
  const char** pics = small ? little : big;
  const float spacing = small ? 12 : 35, y = small ? 9 : 20;
  int rest = level % 5;
  // Levels 5 and 10 end a pass and light all five stars; level 0 must stay at 0 and lights none.
  if (level > 0 && rest == 0) rest = 5;
  for (int i = 1; i <= 5; ++i) {
    qv::Widget* star = makeChild(parent, "xin" + std::to_string(i));
    // Picture numbers count from 1. Level 7 leaves a rest of 2: stars 1 and 2 show picture 3, and
    // stars 3 to 5 show picture 2 from the finished first pass.
    const int pic = i <= rest ? (level > 5 ? 3 : 2) : (level > 5 ? 2 : 1);
    star->setPicture(pics[pic - 1]);
    star->setPosition(spacing * i + startX, y);
    styleSize(star);
  }
}

std::optional<int> ItemMarks::frameEffectOfRow(int64_t row) {
  static const int effects[] = {79999, 79998, 79997, 79956, 79955, 79901, 79834};
  // Values outside 1 to 7 mean no frame, and the check also keeps the array index in range.
  if (row < 1 || row > 7) return std::nullopt;
  return effects[row - 1];
}

// View types have their own order, not that of frameEffectOfRow: 1 gives 79998 here and 79999
// there, so the two numberings cannot be swapped.
std::optional<int> ItemMarks::frameEffectOfViewType(int viewType) {
  static const int effects[] = {79998, 79999, 79997, 79955, 79901, 79956};
  if (viewType < 1 || viewType > 6) return std::nullopt;
  return effects[viewType - 1];
}

std::optional<int> ItemMarks::getShowEffectID(int64_t itemType, bool special) {
  // A special item takes row 5, effect 79955, without its record being read.
  if (special) return frameEffectOfRow(5);
  Value item = UIGameData::current().itemRecord(itemType);
  if (item.isNil()) return std::nullopt;
  // A missing icon_effect reads as 0, which is outside the rows and so gives no frame.
  return frameEffectOfRow(item.get("icon_effect").asInt(0));
}

void ItemMarks::removeTheRXIcon(qv::Widget* icon) { destroyChild(icon, "szIcon"); }

// Shifts and scales the picture by wing stage. Both are set from baseY and 1, not from the current
// state, so repeated calls do not add up. Stage 3 with baseY 200 gives y 150; a stage not listed
// stays at baseY with scale 1.
void EffectShows::updateWingPos(qv::Widget* picture, int stage, float baseY) {
  if (!picture) return;
  struct Place {
    int stage;
    float dy, scale;
  };
  static const Place places[] = {{2, 0, 0.85f},  {3, -50, 1},   {4, -40, 0.85f}, {5, -65, 1}, {6, 0, 1.15f},
                                 {7, -70, 0.8f}, {8, 0, 1.1f},  {9, 80, 1},      {10, 80, 1}, {23, 70, 1}};
  float dy = 0, scale = 1;
  for (const auto& p : places) {
    if (p.stage == stage) {
      dy = p.dy;
      scale = p.scale;
    }
  }
  picture->setPositionY(baseY + dy);
  picture->setScale(scale);
}

// Offsets are added to the base position passed in, so calls can be repeated. An id whose last
// three digits are 511 to 599 is raised by 85; otherwise the lists decide, and an unlisted id
// stays at the base. Id 1050031 moves by -5 and 95.
void EffectShows::updateWeaponPos(qv::Widget* picture, int64_t id, float baseY, float baseX) {
  if (!picture) return;
  float dx = 0, dy = 0;
  if (id == 1030902 || id == 1050031 || id == 1050032) dx = -5;
  const int64_t tail = id % 1000;
  if (tail >= 511 && tail <= 599) {
    dy = 85;
  } else {
    for (int64_t v : {1010101, 1010102, 1030501, 1030502, 1050011, 1050012, 1050021, 1050022})
      if (id == v) dy = 85;
    for (int64_t v : {1030902, 1050031, 1050032})
      if (id == v) dy = 95;
    for (int64_t v : {1010901, 1010902, 1020901, 1020902, 1030901})
      if (id == v) dy = 105;
  }
  picture->setPosition(baseX + dx, baseY + dy);
}

// ---------------------------------------------------- item icon decorations

ItemMarks::ItemKinds& ItemMarks::itemKinds() {
  // Entries are matched to the struct's fields by position, so their order must follow the
  // declaration. By default id 6012340 counts as sub-equipment of level 34, and no item has a
  // legend set or holy armour. The object is shared, so a replaced function affects every icon
  // decorated afterwards.
  static ItemKinds kinds{
      [](int64_t t) { return t / 100000 == 43; },
      [](int64_t t) { return t / 1000000 == 6; },
      [](int64_t t) { return static_cast<int>(t / 10 % 100); },
      [](int64_t) { return false; },
      [](int64_t) { return 0; },
      [](int64_t t) { return static_cast<int>(t % 1000 / 10); },
      [](int64_t t) { return static_cast<int>(t % 1000000 / 10000); },
  };
  return kinds;
}

std::map<int, std::map<int, std::vector<std::pair<float, float>>>>& ItemMarks::shenWenStarPos() {
  // Group 1: a row along the bottom of the icon, centred, 11 pixels apart.
  static std::map<int, std::map<int, std::vector<std::pair<float, float>>>> pos = [] {
    std::map<int, std::map<int, std::vector<std::pair<float, float>>>> p;
    for (int n = 1; n <= 6; ++n) {
      // Three stars land at x 23, 34 and 45; two at 28.5 and 39.5.
      for (int i = 1; i <= n; ++i) p[1][n].emplace_back(34 + (i - (n + 1) / 2.0f) * 11, 10);
    }
    return p;
  }();
  return pos;
}

namespace {

// A decoration child of an icon: reused when there, else made.
qv::Widget* decoration(qv::Widget* icon, const std::string& name, const std::string& kind = "Picturebox") {
  if (qv::Widget* c = icon->getChild(name)) return c;
  return icon->createChild(name, kind);
}

// A fresh decoration child, replacing any earlier one.
qv::Widget* freshDecoration(qv::Widget* icon, const std::string& name, const std::string& kind = "Picturebox") {
  destroyChild(icon, name);
  return icon->createChild(name, kind);
}

// The %s takes the item's level. An unknown set type gives an empty pattern, which the caller
// tests before setting a picture.
std::string legendSetPicture(int setType) {
  switch (setType) {
    case 1: return "a_com_rx%s.png";
    case 2:
    case 3: return "a_rx_%s.png";
    case 4: return "a_jie_%s.png";
    default: return "";
  }
}

// The frame effect in a holder at the widget's centre plus the offsets.
qv::Widget* frameHolder(qv::Widget* w, int effect, float x, float y) {
  qv::Widget* holder = freshDecoration(w, "effectBg", "Widget");
  holder->setPosition(w->getWidth() / 2 + x, w->getHeight() / 2 + y);
  EffectShows::addEffect2(holder, effect, -2, -2);
  return holder;
}

}  // namespace

// With default options the levels are all 0, so marks left by an earlier item are removed and just
// those that follow from the item type are drawn.
void ItemMarks::addItemEffect(qv::Widget* icon, std::optional<int64_t> itemType) {
  addItemEffect(icon, itemType, ItemEffectOptions{});
}

void ItemMarks::addItemEffect(qv::Widget* icon, std::optional<int64_t> itemType, const ItemEffectOptions& o) {
  // Without an item type nothing is touched, so marks already on the icon remain.
  if (!icon || !itemType) return;
  const int64_t t = *itemType;
  const ItemKinds& kinds = itemKinds();
  const float h = icon->getHeight();

  int fusion = o.fusionLevel;
  // A level counts just for items listed in the matching table; stars accept a row in either of
  // two tables.
  if (row("EquipFusionData", t).isNil()) fusion = 0;
  int star = o.starLevel;
  if (row("deputyUplevelData", t).isNil() && row("WuHunStarData", t).isNil()) star = 0;

  // Fusion marks, only where no star row is drawn.
  if (fusion > 0 && star == 0) {
    qv::Widget* bg = decoration(icon, "jinjieTagBg");
    bg->setPicture("a_gray_bg.png");
    bg->setSize(64, 18);
    bg->setPosition(32, h - 9);
    bg->setOrder(1);
    // The strip is reused but its contents are not. Fusion or star marks and spirit stars use
    // different child names, so leftovers of one kind would remain beneath the other.
    destroyAllChildren(bg);
    MarkRow marks;
    marks.parent = bg;
    marks.lv = fusion;
    createRH(marks);
  } else {
    destroyChild(icon, "jinjieTagBg");
  }

  // This comes after the fusion test, which still saw the star level, so a starred item of this
  // kind gets neither fusion marks nor a star row. The functions can be replaced, and calling an
  // empty one would throw, hence the test before each call.
  if (kinds.isWuHunEquip && kinds.isWuHunEquip(t)) star = 0;
  if (star > 0 || o.spiritLevel > 0) {
    qv::Widget* bg = decoration(icon, "starTagBg");
    bg->setPicture("title_bg_5.png");
    bg->setSize(64, 18);
    bg->setPosition(30, 10);
    bg->setOrder(999);
    destroyAllChildren(bg);
    if (star > 0) {
      MarkRow stars;
      stars.parent = bg;
      stars.showStarBg = true;
      stars.sizeX = 12;
      stars.sizeY = 11;
      // Levels above 5 start a second pass over the first: star level 7 shows two "star2.png"
      // followed by three "a_xing.png".
      if (star <= 5) {
        stars.lv = star;
        stars.path = "a_xing.png";
        stars.pathBg = "small_star_bg.png";
      } else {
        stars.lv = star - 5;
        stars.path = "star2.png";
        stars.pathBg = "a_xing.png";
      }
      createRH(stars);
    } else {
      updataTLXingXing(bg, o.spiritLevel, 2, -2);
    }
  } else {
    destroyChild(icon, "starTagBg");
  }

  // Legend-set icon.
  const int setType = kinds.szType ? kinds.szType(t) : 0;
  // Removed before the type is known, so a set icon from an earlier item goes even when the new
  // item has none.
  destroyChild(icon, "szIcon");
  if (setType > 0) {
    const int level = kinds.equipLevel ? kinds.equipLevel(t) : 0;
    if (level > 0) {
      qv::Widget* sz = icon->createChild("szIcon", "Picturebox");
      const std::string pattern = legendSetPicture(setType);
      if (!pattern.empty()) sz->setPicture(fill(pattern, std::to_string(level)));
      sz->sizeToPicture();
      sz->setScale(0.9f);
      sz->setPosition(10, h - 18);
      sz->setOrder(999);
    }
  }

  // Sub-equipment stage.
  destroyChild(icon, "fzIcon");
  if (kinds.isFuZhuangEquip && kinds.isFuZhuangEquip(t)) {
    qv::Widget* fz = icon->createChild("fzIcon", "Picturebox");
    fz->setPicture(fill("%sjie.png", std::to_string(kinds.fzEquipLevel ? kinds.fzEquipLevel(t) : 0)));
    fz->sizeToPicture();
    fz->setPosition(15, h - 10);
    fz->setOrder(999);
  }

  // Holy-armour stage.
  destroyChild(icon, "sjIcon");
  if (kinds.isShengZhuangEquip && kinds.isShengZhuangEquip(t)) {
    qv::Widget* sj = icon->createChild("sjIcon", "Picturebox");
    // The stage is read straight from the id's digits, not through equipLevel: an id ending in 070
    // gives stage 7.
    sj->setPicture(fill("a_ql_stage_%s.png", std::to_string(t % 1000 / 10)));
    sj->sizeToPicture();
    sj->setPosition(9, h - 30);
    sj->setOrder(999);
  }

  // Quality frame.
  const std::optional<int> frame = getShowEffectID(t, o.special);
  if (!o.hideFrame && frame) {
    qv::Widget* holder = frameHolder(icon, *frame, 0, 0);
    // Scaling the holder fits the frame to icons of other widths than the design width.
    holder->setScale(icon->getWidth() / kDesignIconWidth);
  } else {
    destroyChild(icon, "effectBg");
  }

  if (o.runeStars > 0) {
    addShenWenStar(icon, t, o.runeStars);
  } else {
    destroyChild(icon, "swBg");
  }
}

void ItemMarks::addShenWenStar(qv::Widget* icon, int64_t itemType, int count) {
  if (!icon) return;
  if (count <= 0) {
    destroyChild(icon, "swBg");
    return;
  }
  const Value colour = UIGameData::current().itemRecord(itemType)["name_color"];
  // The colour picks the star picture; an item without one uses 3.
  const int64_t c = colour.isNil() ? 3 : colour.asInt(3);
  qv::Widget* holder = icon->getChild("swBg");
  if (holder) {
    // The count may have changed, so old stars go before new ones are created under the same
    // names.
    destroyAllChildren(holder);
  } else {
    holder = icon->createChild("swBg", "Widget");
  }
  holder->setVisible(true);
  holder->setSize(icon->getWidth(), icon->getHeight());
  holder->setPosition(icon->getWidth() / 2, icon->getHeight() / 2);
  holder->setOrder(999);

  const float f = icon->getWidth() / kDesignIconWidth;
  const ItemKinds& kinds = itemKinds();
  const int slot = kinds.shenWenPos ? kinds.shenWenPos(itemType) : 0;
  // Six slots form a group: slots 1 to 6 give 1 and 7 to 12 give 2. Dividing by 6.0 keeps the
  // fraction that ceil needs. Slot 8 with colour 4 gives "a_sw_star24.png".
  const int group = static_cast<int>(std::ceil(slot / 6.0));
  const std::string picture = "a_sw_star" + std::to_string(group) + std::to_string(c) + ".png";

  auto& table = shenWenStarPos();
  auto g = table.find(group);
  // A group without positions of its own borrows those of group 1 but keeps its own picture. A
  // count with no entry, such as 7 in the default table, draws no stars.
  if (g == table.end()) g = table.find(1);
  if (g == table.end()) return;
  auto entry = g->second.find(count);
  if (entry == g->second.end()) return;
  int k = 0;
  for (const auto& [x, y] : entry->second) {
    qv::Widget* star = holder->createChild("swStar" + std::to_string(++k), "Picturebox");
    star->setPicture(picture);
    star->setSize(19, 19);
    star->sizeToPicture();
    star->setScale(f);
    // Table positions are in design-size coordinates, so they scale with the icon just as the
    // stars do.
    star->setPosition(x * f, y * f);
  }
}

// Uses the same "effectBg" child as addItemEffect, so on one widget the later call replaces or
// removes the other's frame. Here the frame is not scaled to the widget's width.
void ItemMarks::addViewItemEffect(qv::Widget* w, int viewType, float x, float y) {
  if (!w) return;
  const std::optional<int> frame = frameEffectOfViewType(viewType);
  if (!frame) {
    destroyChild(w, "effectBg");
    return;
  }
  frameHolder(w, *frame, x, y)->setOrder(999);
}

}  // namespace core
