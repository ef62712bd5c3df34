// The marks of an item icon and the star and mark rows.
// One part of the UI helper toolkit; callers reach it through core::UIUtil.
#pragma once

#include "core/uiutil/Common.h"

namespace core {

class ItemMarks {
 public:
  // What the decorations need to know of an item type; the inventory sets
  // these, the defaults read the digits of the id.
  struct ItemKinds {
    std::function<bool(int64_t)> isWuHunEquip;      // martial-soul equipment
    std::function<bool(int64_t)> isFuZhuangEquip;   // sub-equipment (mount and wing pieces)
    std::function<int(int64_t)> fzEquipLevel;
    std::function<bool(int64_t)> isShengZhuangEquip;  // holy armour
    std::function<int(int64_t)> szType;             // legend-set type 1 to 4, else 0
    std::function<int(int64_t)> equipLevel;
    std::function<int(int64_t)> shenWenPos;         // rune slot
  };
  static ItemKinds& itemKinds();
  // Rune star positions by rune group, then by star count, in the
  // coordinates of a 68-pixel icon (the kill-god constants).
  static std::map<int, std::map<int, std::vector<std::pair<float, float>>>>& shenWenStarPos();
  struct ItemEffectOptions {
    int fusionLevel = 0;
    bool special = false;
    int starLevel = 0;
    int spiritLevel = 0;
    int runeStars = 0;
    bool hideFrame = false;
  };
  // Every mark of an item's icon: fusion marks, stars or spirit stars, set,
  // sub-equipment and holy-armour icons, the quality frame and rune stars.
  static void addItemEffect(qv::Widget* icon, std::optional<int64_t> itemType);
  static void addItemEffect(qv::Widget* icon, std::optional<int64_t> itemType, const ItemEffectOptions& o);
  static void addShenWenStar(qv::Widget* icon, int64_t itemType, int count);
  // The frame of a feature's view type around a widget; other types remove it.
  static void addViewItemEffect(qv::Widget* w, int viewType, float x = 0, float y = 0);

  // ---------------------------------------------------- mark and star rows
  struct MarkRow {
    qv::Widget* parent = nullptr;
    int lv = 0;
    std::string path = "a_rh_lv.png";
    std::string pathBg = "small_star_bg.png";
    bool showStarBg = false;
    float sizeX = 13, sizeY = 18;
  };
  static void createRH(const MarkRow& row);
  static void createStar(qv::Widget* parent, int lv = 0);
  static void updataXingXing(qv::Widget* parent, int level, const std::string& kind = "", int rowLength = 10,
                             float startX = 0);
  struct ColourStars {
    qv::Widget* parent = nullptr;
    int level = 0;
    int max_num = 10;
    float startX = 0, scale = 1, dis = 35, posY = 20;
  };
  static void updataXingXingWithColor(const ColourStars& row);
  static void updataTLXingXing(qv::Widget* parent, int level, int sizeKind = 1, float startX = 0);
  // The quality frame effect of an item (special items take the fifth).
  static std::optional<int> getShowEffectID(int64_t itemType, bool special = false);
  static std::optional<int> frameEffectOfRow(int64_t row);
  static std::optional<int> frameEffectOfViewType(int viewType);
  static void removeTheRXIcon(qv::Widget* icon);
};

}  // namespace core
