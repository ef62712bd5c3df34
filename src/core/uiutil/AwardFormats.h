// Awards, icons, prices and number formats; text colours and packed flags; the awards a player can use.
// One part of the UI helper toolkit; callers reach it through core::UIUtil.
#pragma once

#include "core/uiutil/Common.h"

namespace core {

class AwardFormats {
 public:
  // The award types the game constants know, by type.
  static std::map<int64_t, AwardTypeInfo>& awardTypes();
  // The player's level, for level-dependent awards (the player data sets it).
  static std::function<int64_t()>& playerLevelSource();

  static std::vector<ItemEntry> getAwardTable(const std::vector<int64_t>& types, const std::vector<int64_t>& ids,
                                              const std::vector<double>& nums);
  // (name, quality colour index); a currency gives its name and 1.
  static std::pair<std::string, int> getAwardName(const Award& award);
  // The picture of an award; nothing for an item missing from the item table.
  static std::optional<std::string> getAwardIcon(const Award& award);
  // A bare item type: its icon, "" when the item is unknown.
  static std::string getItemIcon(int64_t itemType);
  static void setItemIcon(qv::Widget* picture, int64_t itemType);
  // The amount scaled by the level function of its award type, formatted.
  static Value getAwardCount(const Award& award);
  static double getAwardCount2(const Award& award);
  // The total gold-ingot price of the awards.
  static double getItemValue(const std::vector<Award>& awards);
  static std::string getRoleIconPath(int look = 11);
  static std::string getSquareSkillIcon(const std::string& picture);

  // Compact amounts: a text with 万 or 亿, or the number itself.
  static Value getFormatNum(double value, bool whole = false, bool force = false);
  static Value getFormatNum2(std::optional<double> value);
  static void setFormatNum(qv::Widget* label, double value, bool force = false);
  // {whole, tenth} of current / old in tenths; {"0", "0"} when either is missing.
  static std::pair<std::string, std::string> getDiscountTab(std::optional<double> current, std::optional<double> old);
  // "零" to "二十"; nothing beyond.
  static std::optional<std::string> toChineseNumber(const Value& number);

  // ------------------------------------------------------ text colours, flags
  static void setTextColor(qv::Widget* label, bool enough);
  static std::optional<std::string> setTextColorExp(const std::optional<std::string>& text, bool enough);
  static void setNodeColorAndTxt(bool red, qv::Widget* label, const std::string& text);
  // (text prefix + "have/need" green or red, have >= need).
  static std::pair<std::string, bool> get_txt_by_need_and_have(const std::string& prefix = "需要: ", double have = 0,
                                                               double need = 0);
  // How many of an item type the bag holds (the inventory sets it).
  static std::function<double(int64_t itemType)>& itemCountSource();
  // ("<font align='center'>name: have/need</font>", have >= need); "" for an unknown item.
  static std::pair<std::string, bool> getItemNumColorText(std::optional<int64_t> itemType, double need = 1);
  // With an item type: its name in its quality colour; else `des` in `colour`.
  static void setColorAndStr(qv::Widget* label, std::optional<int64_t> itemType,
                             std::optional<qv::ColourValue> colour = std::nullopt, const std::string& des = "");
  static std::vector<int> getModuleBitData(double value, int count);
  static std::vector<int> getModuleBitDataNoOff(double value, int count);
  // The server-age gate of the data tables.
  static bool checkOpenState(int64_t mergeStart = 0, int64_t mergeEnd = 99999, int64_t countStart = 0,
                             int64_t countEnd = 9999);
  // The characters of `text` from character `start` (1-based), `drop` fewer than it has.
  static std::string getStrSplit(const std::string& text, int64_t start, int64_t drop);
  // Makes a text from a player or the server safe inside rich-text markup.
  static std::string escapeMarkup(const std::string& text);

  // ---------------------------------------- awards the player can use, prices
  // Keeps, in order, the awards the player's job and sex can use.
  static std::vector<Award> filterAwards(const std::vector<Award>& awards);
  // The price field of an item record for a currency; 0 when the currency has none.
  static double getItemPrice(const Value& itemRecord, int64_t currency);
  // A skill-bar shortcut: a skill (value = skill id) or a bag item (value = item type).
  struct ShortcutSlot {
    int64_t type = 0;
    int64_t value = 0;
  };
  static constexpr int64_t SKILL_BOX = 1;
  static constexpr int64_t BAG_BOX = 2;
  static void setShortCutPic(qv::Widget* picture, const ShortcutSlot& slot);
  // "icons/avatar/" + the avatar row's photo + ".png", sized to its style.
  static void setAvatar(qv::Widget* picture, int64_t avatarId);
  // The follow-up of a quick purchase of one piece: the sold-out tip, or the
  // use effect of an item that is used at once. Needs no answer from the server.
  static void buyAndUserShow(int64_t quickBuyItemType);
  // What these operations ask of features that install their own answers.
  struct WidgetServices {
    std::function<Value(int64_t itemType)> quickBuyRow;  // {itemtype, currency_type, buy_limit, auto_use} or nil
    std::function<double(int64_t itemType)> quickBuyLeft;  // quick purchases left today
    std::function<void(int64_t itemType, int64_t count)> showUserItemEffect;
    std::function<std::string(int64_t skillId, int level)> skillIcon;
  };
  static WidgetServices& widgetServices();
};

}  // namespace core
