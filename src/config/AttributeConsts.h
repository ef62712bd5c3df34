// The attribute constants: the ids under which the game server names the live
// attributes of the player and of other actors, the field each one fills, and
// the vocabulary of attribute sets (which keys are shown, in which order and
// under which name, which form a low/high pair, which are percentages, which
// are special, which are hidden for a profession).
// Read-only data for the life of the process.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace AttributeConsts {

// One shown attribute: the name placed before the value, the attribute key
// and, for a low/high pair, the key of the high value ("" for a single one).
struct KeyEntry {
  std::string name;
  std::string key;
  std::string high;
  bool isPair() const { return !high.empty(); }
};
using KeyList = std::vector<KeyEntry>;
using KeySet = std::unordered_set<std::string>;

// Role-attribute ids of the server's attribute messages.
inline constexpr int _ROLEATTRIB_LEVEL = 1;
inline constexpr int _ROLEATTRIB_EXP = 2;
inline constexpr int _ROLEATTRIB_HP = 3;
inline constexpr int _ROLEATTRIB_MAXHP = 4;
inline constexpr int _ROLEATTRIB_MP = 5;
inline constexpr int _ROLEATTRIB_MAXMP = 6;
inline constexpr int _ROLEATTRIB_GOLD = 7;
inline constexpr int _ROLEATTRIB_GOLD_BIND = 8;
inline constexpr int _ROLEATTRIB_MONEY = 9;
inline constexpr int _ROLEATTRIB_MONEY_BIND = 10;
inline constexpr int _ROLEATTRIB_COMBAT_POWER = 11;
inline constexpr int _ROLEATTRIB_VIP_LEVEL = 12;
inline constexpr int _ROLEATTRIB_METEM_LEVEL = 13;
inline constexpr int _ROLEATTRIB_NQ = 14;
inline constexpr int _ROLEATTRIB_PK = 15;
inline constexpr int _ROLEATTRIB_SPIRIT_LEVEL = 16;
inline constexpr int _ROLEATTRIB_TURNPOST_TIMES = 17;
inline constexpr int _ROLEATTRIB_OFFICIAL_TITLE_LEVEL = 18;
inline constexpr int _ROLEATTRIB_WUHUN_LEVEL = 19;
inline constexpr int _ROLEATTRIB_WUHUN_EXP = 20;
inline constexpr int _ROLEATTRIB_SHOW_ARTIFACT_TYPE = 21;
inline constexpr int _ROLEATTRIB_GHOST_LEVEL = 22;
inline constexpr int _ROLEATTRIB_REFINED_SOUL_LEVEL = 23;
inline constexpr int _ROLEATTRIB_PET_CUR_SKIN_TYPE = 24;
inline constexpr int _ROLEATTRIB_OWNER_ID = 25;
inline constexpr int _ROLEATTRIB_GUILD_NAME = 26;
// Fixed by the developer command list ("@addattribute 52 ...", "@addattribute 55 ...").
inline constexpr int _ROLEATTRIB_STARS_EXP = 52;
inline constexpr int _ROLEATTRIB_REFINED_SOUL_EXP = 55;

// Role-attribute id -> the field that holds the value on the player's data
// and on the scene's actor records.
extern const std::unordered_map<int, std::string> ATTR_DATA_LIST;

// Every displayable attribute, normal and special, in display order.
extern const KeyList StaticAttrSpecialAndNormal;
// The normal attributes in display order; every key has a default in the
// default attribute record.
extern const KeyList StaticAttrName;
// The special attributes in display order.
extern const KeyList SpeciaAttrName;
// The special attribute keys.
extern const KeySet SpeciaAttrKey;
// Special keys shown as a level bonus ("+3级").
extern const KeySet SpecailAttrKey_Target;
// Keys whose values are in units of 0.01 % (10000 is 100 %).
extern const KeySet StaticAttrPercent;
// Low key -> high key of the pairs.
extern const std::unordered_map<std::string, std::string> AttrTowValue;
// Profession (1, 2, 4) -> the keys hidden for it.
extern const std::unordered_map<int, KeySet> JobAttrFilter;
// Percentage bonus key -> the attributes it raises (combat power).
extern const std::unordered_map<std::string, std::vector<std::string>> AttrPercentToAdd;

// Premium attributes of items: index = code + 1, counted from 1.
struct TongLingEntry {
  std::string name;
  std::string key;
};
extern const std::vector<TongLingEntry> StaticTongLingAttr;
// The entry of a premium code, or nullptr when the list has none.
const TongLingEntry* tongLingEntry(int code);
// A premium list item is value * 1000 + code.
struct Premium {
  long long value;
  int code;
};
Premium decodePremium(long long item);

struct OwnerTypes {
  int OWNER_TYPE_CAMP;
  int OWNER_TYPE_GUILD;
};
inline constexpr OwnerTypes OWNER_TYPE{1, 2};

// Camp number -> display name; players without a camp show HIDDEN_NAME.
extern const std::unordered_map<int, std::string> CAMP_NAME;
inline constexpr const char* HIDDEN_NAME = "勇士";
// The shown name of a player of the camp.
std::string campName(int camp);

// Whether a key is a member of a set; an empty key never is.
inline bool has(const KeySet& set, const std::string& key) { return !key.empty() && set.count(key) != 0; }
// The keys hidden for a profession; empty for a profession without an entry.
const KeySet& hiddenFor(int profession);

}  // namespace AttributeConsts
