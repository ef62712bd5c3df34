#include "core/UIUtil.h"

#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "core/UIConsts.h"
#include "core/UIGameData.h"
#include "core/base/Bit.h"
#include "core/base/Runtime.h"
#include "core/utils/Color.h"
#include "core/utils/Math.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"

namespace core {

namespace {

qv::Widget* makeChild(qv::Widget* parent, const std::string& name, const std::string& kind = "Picturebox") {
  return parent->createChild(name, kind);
}

void destroyChild(qv::Widget* parent, const std::string& name) {
  if (!parent) return;
  if (qv::Widget* c = parent->getChild(name)) c->destroy();
}

void destroyAllChildren(qv::Widget* w) {
  for (qv::Widget* c : w->getChildWidgets()) c->destroy();
}

// Sizes a picture to the size its picture's style gives it, when known.
void styleSize(qv::Widget* w) { w->sizeToPicture(); }

std::string printf1(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

std::string fill(const std::string& pattern, const std::string& value) {
  std::string out = pattern;
  auto p = out.find("%s");
  if (p == std::string::npos) p = out.find("%d");
  if (p != std::string::npos) out.replace(p, 2, value);
  return out;
}

// The shortest decimal text of a number: no trailing zeros, no point for a whole one.
std::string shortest(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", v);
  return buf;
}

std::unordered_set<const qv::Widget*>& flashing() {
  return Runtime::current().get<std::unordered_set<const qv::Widget*>>();
}

}  // namespace

// ------------------------------------------------------------------ instance

UIUtil& UIUtil::instance() { return Runtime::current().get<UIUtil>(); }

TilePool::~TilePool() {
  globItemBase_.clear();
  itemIndex_ = 1;
  count_ = kInitialPoolSize;
}

std::map<int64_t, AwardTypeInfo>& AwardFormats::awardTypes() {
  static std::map<int64_t, AwardTypeInfo> types = {
      {0, {"元宝", "icon_yuanbao.png", nullptr}},   {1, {"金币", "icon_jinbi.png", nullptr}},
      {7, {"经验", "icon_exp.png", nullptr}},       {8, {"经验", "icon_exp.png", nullptr}},
      {15, {"积分", "icon_jifen.png", nullptr}},    {16, {"声望", "icon_shengwang.png", nullptr}},
  };
  return types;
}

std::function<int64_t()>& AwardFormats::playerLevelSource() {
  static std::function<int64_t()> source;
  return source;
}

// ----------------------------------------------------------------- tile pool

qv::Widget* TilePool::cloneTile() {
  if (!itemBase_) platform::raise("UIUtil: the item tile pool has no template yet");
  qv::Widget* t = itemBase_->clone("");
  if (t->getParent()) t->removeFromParent();
  if (!freshSentinel_) {
    fresh_.clear();
    auto* sentinel = new engine::Ref();
    sentinel->autorelease();
    freshSentinel_ = sentinel;
  }
  fresh_.insert(t);
  return t;
}

void TilePool::initGloabItemBase(qv::Widget* templ) {
  if (!templ) return;
  itemBase_ = engine::RefPtr<qv::Widget>(templ);
  if (static_cast<int>(globItemBase_.size()) < count_) globItemBase_.resize(count_);
  for (int i = 0; i < count_; ++i) {
    if (!globItemBase_[i]) globItemBase_[i] = engine::RefPtr<qv::Widget>(cloneTile());
  }
  auto& wm = qv::WidgetManager::getSingleton();
  for (const char* g : {"ui/plist/icom", "ui/plist/icom2", "ui/plist/icom3", "ui/plist/icom4"}) wm.preloadResourceGroup(g);
}

bool TilePool::isPoolTileFree(const qv::Widget* tile) const {
  // Only the pool's own reference left (a taker's hold counts until the frame
  // ends).
  if (!tile || tile->getParent()) return false;
  const unsigned pending = freshSentinel_ && fresh_.count(tile) ? 1 : 0;
  return tile->getReferenceCount() == 1 + pending;
}

qv::Widget* TilePool::poolSlot(int slot) const {
  if (slot < 1 || slot > static_cast<int>(globItemBase_.size())) return nullptr;
  return globItemBase_[slot - 1].get();
}

qv::Widget* TilePool::getGloabItemBase(bool forceNew, const std::string& background) {
  if (globItemBase_.empty()) platform::raise("UIUtil: getGloabItemBase before the pool was filled");
  auto take = [&](qv::Widget* t) {
    // A tile whose last window was destroyed comes back to life here.
    if (t->isDestroyed()) t->reviveTree();
    t->retain();
    t->autorelease();  // the caller's hold, until its parent holds the tile
    resetTheItem(t, background);
    return t;
  };
  for (int i = itemIndex_; i <= count_; ++i) {
    qv::Widget* t = globItemBase_[i - 1].get();
    if (isPoolTileFree(t)) {
      itemIndex_ = i + 1 >= count_ ? 1 : i + 1;
      return take(t);
    }
    if (i == count_) {
      itemIndex_ = 1;
      if (forceNew) {
        globItemBase_.emplace_back(cloneTile());
        ++count_;
        return take(globItemBase_.back().get());
      }
      return getGloabItemBase(true, background);
    }
  }
  return nullptr;
}

namespace {

enum class ResetAction { Icon, Background, ClearText, Hide, Destroy, DestroyBelowIcon };

const std::unordered_map<std::string, std::pair<int, ResetAction>>& resetTable() {
  static const auto table = [] {
    std::unordered_map<std::string, std::pair<int, ResetAction>> t;
    int slot = 0;
    auto add = [&](std::initializer_list<const char*> names, ResetAction a) {
      for (const char* n : names) t.emplace(n, std::make_pair(slot++, a));
    };
    add({"icon"}, ResetAction::Icon);
    add({"item_bg2"}, ResetAction::Background);
    add({"count", "name", "qianghua", "zl_lv", "ttTag"}, ResetAction::ClearText);
    add({"item_bg", "lv_tag", "job_icon", "icontag", "bind", "upState", "useState", "redPot", "select", "is_krh"},
        ResetAction::Hide);
    add({"add_jump", "lianjieBg", "rxszBg", "zsszBg", "jinjieBg", "jinjieTagBg", "rxszIcon", "szIcon", "fzIcon",
         "sjIcon", "xx_bg", "selectImg", "effectBg"},
        ResetAction::Destroy);
    add({"starTagBg", "swBg"}, ResetAction::DestroyBelowIcon);
    return t;
  }();
  return table;
}

}  // namespace

void TilePool::resetTheItem(qv::Widget* tile, const std::string& background) {
  if (!tile) return;
  // One walk over the tile, nearest level first; each name is handled at its
  // nearest match only, as a lookup by name would find it.
  const auto& table = resetTable();
  uint64_t handled = 0;
  std::vector<qv::Widget*> doomed;
  std::vector<std::pair<qv::Widget*, bool>> level{{tile, false}}, next;  // (widget, below "icon")
  qv::Widget* icon = nullptr;
  while (!level.empty()) {
    next.clear();
    for (auto [w, belowIcon] : level) {
      for (qv::Widget* c : w->getChildWidgets()) {
        if (c->isDestroyed()) continue;
        bool childBelowIcon = belowIcon;
        auto it = table.find(c->getName());
        if (it != table.end()) {
          const auto [slot, action] = it->second;
          const uint64_t bit = uint64_t{1} << slot;
          const bool applies = action != ResetAction::DestroyBelowIcon || belowIcon;
          if (applies && !(handled & bit)) {
            handled |= bit;
            switch (action) {
              case ResetAction::Icon:
                icon = c;
                childBelowIcon = true;
                c->setVisible(false);
                c->setTouchEnabled(false);
                c->setSize(64, 64);
                c->setScale(1);
                c->setGrey(false);
                break;
              case ResetAction::Background:
                c->setVisible(true);
                c->setPicture(background.empty() ? kDefaultItemBg : background);
                break;
              case ResetAction::ClearText: c->setText(""); break;
              case ResetAction::Hide: c->setVisible(false); break;
              case ResetAction::Destroy:
              case ResetAction::DestroyBelowIcon: doomed.push_back(c); continue;
            }
          }
        }
        if (c == icon) childBelowIcon = true;
        if (!c->getChildWidgets().empty()) next.emplace_back(c, childBelowIcon);
      }
    }
    level.swap(next);
  }
  for (qv::Widget* w : doomed) w->destroy();
  tile->setScale(1);
  const std::pair<const char*, long long> params[] = {
      {"package_type", 0}, {"grid", 0}, {"item_type", -1}, {"tl_lv", -1}};
  for (const auto& [name, value] : params) {
    if (tile->hasParam(name)) tile->setIntParam(name, value);
  }
}

void TilePool::removeItemColorBG(qv::Widget* tile, const std::string& background) {
  if (!tile) return;
  if (auto* bg = tile->getChild("item_bg2"))
    bg->setPicture(background.empty() ? std::string(DEFAULT_ITEM_BG) : background);
}

// ------------------------------------------------- awards and number formats

std::vector<ItemEntry> AwardFormats::getAwardTable(const std::vector<int64_t>& types, const std::vector<int64_t>& ids,
                                             const std::vector<double>& nums) {
  std::vector<ItemEntry> out;
  for (size_t i = 0; i < ids.size(); ++i) {
    const int64_t type = ids[i] != 0 ? ids[i] : (i < types.size() ? types[i] : 0);
    out.push_back({type, i < nums.size() ? nums[i] : 0});
  }
  return out;
}

std::pair<std::string, int> AwardFormats::getAwardName(const Award& a) {
  auto& types = awardTypes();
  if (auto it = types.find(a.type); it != types.end() && !it->second.name.empty() && a.id == 0) {
    return {it->second.name, 1};
  }
  const int64_t id = a.id != 0 ? a.id : a.type;
  Value item = UIGameData::current().itemRecord(id);
  if (item.isNil()) platform::raise("getAwardName: item " + std::to_string(id) + " is not in the item table");
  return {item.get("name").asString(), static_cast<int>(item.get("name_color").asInt(1))};
}

std::optional<std::string> AwardFormats::getAwardIcon(const Award& a) {
  auto& types = awardTypes();
  if (auto it = types.find(a.type); it != types.end() && !it->second.icon.empty()) return it->second.icon;
  const int64_t id = a.id != 0 ? a.id : a.type;
  Value item = UIGameData::current().itemRecord(id);
  if (item.isNil()) return std::nullopt;
  return item.get("icon").toText();
}

std::string AwardFormats::getItemIcon(int64_t itemType) {
  Value item = UIGameData::current().itemRecord(itemType);
  if (item.isNil()) return "";
  return item.get("icon").toText();
}

void AwardFormats::setItemIcon(qv::Widget* picture, int64_t itemType) {
  if (!picture) return;
  picture->setPicture(getItemIcon(itemType));
}

double AwardFormats::getAwardCount2(const Award& a) {
  double n = a.num;
  auto& types = awardTypes();
  if (auto it = types.find(a.type); it != types.end() && it->second.count) {
    const int64_t level = playerLevelSource() ? playerLevelSource()() : 1;
    n *= it->second.count(level);
  }
  return n;
}

Value AwardFormats::getAwardCount(const Award& a) { return getFormatNum(getAwardCount2(a)); }

double AwardFormats::getItemValue(const std::vector<Award>& awards) {
  double total = 0;
  for (const auto& a : awards) {
    const int64_t id = a.id != 0 ? a.id : a.type;
    total += UIGameData::current().itemPrice(id, 0) * (a.num != 0 ? a.num : 1);
  }
  return total;
}

std::string AwardFormats::getRoleIconPath(int look) { return "icon/head/s" + std::to_string(look) + ".png"; }

std::string AwardFormats::getSquareSkillIcon(const std::string& p) {
  // Any character followed by "png" becomes "_s.png".
  std::string out;
  size_t i = 0;
  while (i < p.size()) {
    if (i + 4 <= p.size() && p.compare(i + 1, 3, "png") == 0) {
      out += "_s.png";
      i += 4;
    } else {
      out += p[i++];
    }
  }
  return out;
}

Value AwardFormats::getFormatNum(double v, bool whole, bool force) {
  if (v <= 0 && !force) return Value(0);
  if (v >= 100000) whole = true;
  if (v >= 99999999) {
    const double x = Math::getFloorDecimal(Value(v / 100000000.0), Value(1)).asNumber();
    return Value(printf1("%.1f", x) + "亿");
  }
  if (v >= 99999) {
    if (whole) return Value(std::to_string(static_cast<int64_t>(std::floor(v / 10000))) + "万");
    std::string t = printf1("%.1f", v / 10000);
    if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
    return Value(t + "万");
  }
  return Value(v);
}

Value AwardFormats::getFormatNum2(std::optional<double> value) {
  if (!value || *value <= 0) return Value(0);
  const double v = *value;
  if (v > 99999999) {
    const double x = Math::getFloorDecimal(Value(v / 100000000.0), Value(2)).asNumber();
    return Value(shortest(x) + "亿");
  }
  if (v > 999999) {
    const auto w = static_cast<int64_t>(std::floor(v / 10000));
    const auto k = static_cast<int64_t>(std::floor(std::fmod(v, 10000) / 1000));
    return Value(std::to_string(w) + "." + std::to_string(k) + "万");
  }
  return Value(v);
}

void AwardFormats::setFormatNum(qv::Widget* label, double value, bool force) {
  if (!label) return;
  label->setText(getFormatNum(value, false, force).toText());
}

std::pair<std::string, std::string> AwardFormats::getDiscountTab(std::optional<double> current, std::optional<double> old) {
  if (!current || !old) return {"0", "0"};
  const std::string t = printf1("%.1f", *current / *old * 10);
  const auto dot = t.find('.');
  if (dot == std::string::npos) return {t, "0"};
  return {t.substr(0, dot), t.substr(dot + 1)};
}

std::optional<std::string> AwardFormats::toChineseNumber(const Value& number) {
  static const char* names[] = {"零",   "一",   "二",   "三",   "四",   "五",   "六",
                                "七",   "八",   "九",   "十",   "十一", "十二", "十三",
                                "十四", "十五", "十六", "十七", "十八", "十九", "二十"};
  double n = 0;
  if (number.isNumber()) {
    n = number.asNumber();
  } else if (number.isString()) {
    try {
      size_t used = 0;
      n = std::stod(number.asString(), &used);
      if (used != number.asString().size()) return std::nullopt;
    } catch (...) {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  if (n < 0 || n > 20 || n != std::floor(n)) return std::nullopt;
  return std::string(names[static_cast<int>(n)]);
}

// ------------------------------------------------------ text colours, flags

void AwardFormats::setTextColor(qv::Widget* label, bool enough) {
  if (!label) return;
  label->setTextColour(enough ? Color::GREEN : Color::RED);
}

std::optional<std::string> AwardFormats::setTextColorExp(const std::optional<std::string>& text, bool enough) {
  if (!text) return std::nullopt;
  return enough ? Color::getGreenTxt(Value(*text)) : Color::getRedTxt(Value(*text));
}

void AwardFormats::setNodeColorAndTxt(bool red, qv::Widget* label, const std::string& text) {
  if (!label) return;
  label->setText(text);
  label->setTextColour(red ? Color::RED : Color::GREEN);
}

std::pair<std::string, bool> AwardFormats::get_txt_by_need_and_have(const std::string& prefix, double have, double need) {
  const bool ok = have >= need;
  const std::string counts = Value(have).toText() + "/" + Value(need).toText();
  return {prefix + (ok ? Color::getGreenTxt(Value(counts)) : Color::getRedTxt(Value(counts))), ok};
}

std::function<double(int64_t)>& AwardFormats::itemCountSource() {
  static std::function<double(int64_t)> source;
  return source;
}

std::pair<std::string, bool> AwardFormats::getItemNumColorText(std::optional<int64_t> itemType, double need) {
  if (!itemType) return {"", false};
  Value item = UIGameData::current().itemRecord(*itemType);
  if (item.isNil()) return {"", false};
  const double have = itemCountSource() ? itemCountSource()(*itemType) : 0;
  const bool ok = have >= need;
  const std::string name = Color::getItemNameTxt(Value(item.get("name").asString() + ":"),
                                                 std::clamp<int64_t>(item.get("name_color").asInt(1), 1, 7));
  const std::string counts = Value(have).toText() + "/" + Value(need).toText();
  const std::string coloured = ok ? Color::getGreenTxt(Value(counts)) : Color::getRedTxt(Value(counts));
  return {"<font align='center'>" + name + " " + coloured + "</font>", ok};
}

void AwardFormats::setColorAndStr(qv::Widget* label, std::optional<int64_t> itemType, std::optional<qv::ColourValue> colour,
                            const std::string& des) {
  if (!label) return;
  if (itemType) {
    Value item = UIGameData::current().itemRecord(*itemType);
    label->setText(item.isNil() ? "" : item.get("name").asString());
    const int64_t q = item.isNil() ? 1 : item.get("name_color").asInt(1);
    label->setTextColour(Color::COLOR_ITEM[std::clamp<int64_t>(q, 1, 7)]);
  } else if (colour) {
    label->setText(des);
    label->setTextColour(*colour);
  }
}

std::vector<int> AwardFormats::getModuleBitData(double value, int count) {
  std::vector<int> out(std::max(count, 0), 0);
  if (value < 0) return out;
  const auto v = static_cast<uint32_t>(static_cast<int64_t>(value) & 0xffffffffLL);
  for (int i = 1; i <= count && i <= 32; ++i) out[i - 1] = (v >> (i - 1)) & 1u;
  return out;
}

std::vector<int> AwardFormats::getModuleBitDataNoOff(double value, int count) {
  std::vector<int> out(std::max(count, 0), 0);
  if (value < 0) return out;
  const auto v = static_cast<uint32_t>(static_cast<int64_t>(value) & 0xffffffffLL);
  for (int i = 1; i <= count && i <= 31; ++i) out[i - 1] = (v >> i) & 1u;
  return out;
}

bool AwardFormats::checkOpenState(int64_t ms, int64_t me, int64_t cs, int64_t ce) {
  const UIGameData::ServerAge age = UIGameData::current().serverAge();
  const int64_t d = age.startDay;
  const int64_t c = age.mergeCount;
  const int64_t m = age.mergeDay;
  if (ms == 0) return (c > 0 || d <= me) && c <= ce;
  return cs <= c && c <= ce && ms <= m && m <= me;
}

std::string AwardFormats::getStrSplit(const std::string& s, int64_t start, int64_t drop) {
  std::vector<std::pair<size_t, size_t>> chars;  // (offset, length)
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t len = b >= 240 ? 4 : b >= 224 ? 3 : b >= 192 ? 2 : 1;
    len = std::min(len, s.size() - i);
    chars.emplace_back(i, len);
    i += len;
  }
  const int64_t total = static_cast<int64_t>(chars.size());
  const int64_t take = total - drop;
  if (start < 1) start = 1;
  if (take <= 0 || start > total) return "";
  const int64_t end = std::min(total, start - 1 + take);
  const size_t from = chars[start - 1].first;
  const size_t to = chars[end - 1].first + chars[end - 1].second;
  return s.substr(from, to - from);
}

std::string AwardFormats::escapeMarkup(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// ----------------------------------------------------------- fight power

int64_t FightPanel::fightCapacity(std::optional<int64_t> id, std::optional<int> job, const Value& record) {
  return UIGameData::current().fightCapacity(id, job, record);
}

double FightPanel::getRandomNum(double lower, double upper) {
  auto& r = platform::random();
  if (upper > 100000000) {
    const double lo = lower / 10000, hi = upper / 10000;
    const double a = lo + (hi - lo) * r.real(), b = lo + (hi - lo) * r.real();
    return (a + b) * 10000;
  }
  return static_cast<double>(r.integer(static_cast<int64_t>(lower), static_cast<int64_t>(upper)));
}

namespace {
double shownNumber(const qv::Widget* label) {
  if (!label) return 0;
  std::string t = label->getText();
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  try {
    return t.empty() ? 0 : std::stod(t);
  } catch (...) {
    return 0;
  }
}
std::string wholeText(double v) { return std::to_string(static_cast<int64_t>(std::floor(v))); }
int digits(double v) { return static_cast<int>(wholeText(std::fabs(v)).size()); }
}  // namespace

TimerId FightPanel::startRoll(qv::Widget* label, std::map<const qv::Widget*, TimerId>& rolls, const qv::Widget* panel,
                          const std::string& prefix, double oldValue, double newValue, bool gain) {
  auto& tm = TimerManager::instance();
  if (auto it = rolls.find(panel); it != rolls.end()) tm.removeTimer(it->second, true);
  // A gain spins all its digits; a value keeps the digits above the change.
  const double change = gain ? newValue : newValue - oldValue;
  double base = std::pow(10.0, digits(change));
  if (std::fmod(oldValue, base) + change >= base) base *= 10;
  const double kept = gain ? 0 : std::floor(newValue / base) * base;
  auto ticks = std::make_shared<int>(0);
  engine::Weak<qv::Widget> weak(label);
  const TimerId id = tm.addTimer(
      [weak, ticks, prefix, kept, base, newValue](double) {
        qv::Widget* l = weak.get();
        if (!l || l->isDestroyed()) return;
        if (++*ticks >= 20) {
          l->setText(prefix + wholeText(newValue));
        } else {
          l->setText(prefix + wholeText(kept + getRandomNum(base / 10 + 1, base - 1)));
        }
      },
      0.03, 20);
  rolls[panel] = id;
  label->subscribeEvent("Destroy", [id](const qv::EventArgs&) {
    TimerManager::instance().removeTimer(id, true);
    return true;
  });
  return id;
}

void FightPanel::updateFight(qv::Widget* parent, const std::vector<int64_t>& ids, float x, float y, bool noRoll,
                         std::optional<double> given, float offx, const FightOptions& o) {
  if (!parent) return;
  qv::Widget* value = parent->getChild("_fightValue");
  const bool existed = value != nullptr;
  qv::Widget* bg = nullptr;
  qv::Widget* arrow = nullptr;
  qv::Widget* gain = nullptr;
  if (!existed) {
    bg = makeChild(parent, "_fightBg");
    bg->setPicture(o.fightBg.value_or("zhandoulibg_a1.png"));
    styleSize(bg);
    bg->setPosition(x, y);
    qv::Widget* img = makeChild(bg, "_fightImg");
    img->setPicture("zhandouli_a1.png");
    img->setPosition(54 + offx, 30 + o.offy);
    value = makeChild(img, "_fightValue", "BitmapLabel");
    static_cast<qv::Label*>(value)->setFontName("fonts/figth_A1.fnt");
    value->setText("0");
    value->setPosition(78, 22);
    value->setAnchorPoint(engine::Vec2(0, 0.5f));
    arrow = makeChild(value, "_upArrowImg");
    arrow->setPicture("jiantou_a6.png");
    arrow->setPosition(150, 20);
    gain = makeChild(arrow, "_addFightValue", "BitmapLabel");
    static_cast<qv::Label*>(gain)->setFontName("fonts/extraFight.fnt");
    gain->setText("0");
    gain->setPosition(40, 22);
    gain->setAnchorPoint(engine::Vec2(0, 0.5f));
    arrow->setVisible(o.hasNewAttrIds || o.is_show_up);
    gain->setVisible(o.hasNewAttrIds);
  } else {
    bg = parent->getChild("_fightBg");
    arrow = value->getChild("_upArrowImg");
    gain = arrow ? arrow->getChild("_addFightValue") : nullptr;
  }
  const double shown = shownNumber(value);
  const double shownGain = shownNumber(gain);
  double v = 0;
  std::string prefix = "+";
  if (given) {
    v = *given;
    prefix.clear();
    if (bg) bg->setPicture("");
  } else {
    for (int64_t id : ids) {
      if (id) v += static_cast<double>(fightCapacity(id));
    }
  }
  if (existed && !noRoll && v > shown) {
    startRoll(value, valueRolls_, parent, prefix, shown, v, false);
  } else {
    value->setText(prefix + wholeText(v));
  }
  double next = 0;
  for (int64_t id : o.newAttrIds) {
    if (id) next += static_cast<double>(fightCapacity(id));
  }
  const double g = next - v;
  if (arrow) arrow->setPositionX(value->getWidth() + 20);
  if (gain) {
    if (shownGain != 0 && g > 0 && g != shownGain) {
      startRoll(gain, gainRolls_, parent, "", shownGain, g, true);
    } else {
      gain->setText(wholeText(g));
    }
  }
}

// ------------------------------------------------------ mark and star rows

void ItemMarks::createRH(const MarkRow& row) {
  if (!row.parent) return;
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "extraIconTag" + std::to_string(i);
    qv::Widget* mark = row.parent->getChild(name);
    if (!mark) mark = makeChild(row.parent, name);
    mark->setPosition(13.0f * i - 5, 9);
    mark->setSize(row.sizeX, row.sizeY);
    const bool lit = i <= row.lv;
    mark->setPicture(lit ? row.path : row.pathBg);
    mark->setVisible(lit || row.showStarBg);
  }
}

void ItemMarks::createStar(qv::Widget* parent, int lv) {
  if (!parent) return;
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
  destroyAllChildren(parent);
  for (int i = 1; i <= rowLength; ++i) {
    qv::Widget* star = makeChild(parent, "xin" + std::to_string(i));
    star->setPosition(35.0f * i + startX, 20);
    star->setPicture(i <= level ? "common_star.png" : "common_star_bg.png");
    styleSize(star);
    if (kind == "level_up" && i == level) {
      if (auto burst = EffectShows::addEffect3(star, 79995, 15, 15, false, nullptr, true)) burst->first->setLocalZOrder(999);
    }
  }
}

void ItemMarks::updataXingXingWithColor(const ColourStars& r) {
  if (!r.parent || r.max_num <= 0) return;
  destroyAllChildren(r.parent);
  static const char* tiers[] = {"start_a1.png", "start_a2.png", "start_a3.png", "start_a4.png", "star_b2.png"};
  const int stage = static_cast<int>(std::ceil(static_cast<double>(r.level) / r.max_num)) + 1;
  int lit = r.level % r.max_num;
  if (lit == 0) lit = r.max_num;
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
  level = std::min(level, 10);
  const bool small = sizeKind == 2;
  const char* big[] = {"start_a1.png", "star_b1.png", "star_b2.png"};
  const char* little[] = {"star0.png", "star1.png", "star2.png"};
  const char** pics = small ? little : big;
  const float spacing = small ? 12 : 35, y = small ? 9 : 20;
  int rest = level % 5;
  if (level > 0 && rest == 0) rest = 5;
  for (int i = 1; i <= 5; ++i) {
    qv::Widget* star = makeChild(parent, "xin" + std::to_string(i));
    const int pic = i <= rest ? (level > 5 ? 3 : 2) : (level > 5 ? 2 : 1);
    star->setPicture(pics[pic - 1]);
    star->setPosition(spacing * i + startX, y);
    styleSize(star);
  }
}

std::optional<int> ItemMarks::frameEffectOfRow(int64_t row) {
  static const int effects[] = {79999, 79998, 79997, 79956, 79955, 79901, 79834};
  if (row < 1 || row > 7) return std::nullopt;
  return effects[row - 1];
}

std::optional<int> ItemMarks::frameEffectOfViewType(int viewType) {
  static const int effects[] = {79998, 79999, 79997, 79955, 79901, 79956};
  if (viewType < 1 || viewType > 6) return std::nullopt;
  return effects[viewType - 1];
}

std::optional<int> ItemMarks::getShowEffectID(int64_t itemType, bool special) {
  if (special) return frameEffectOfRow(5);
  Value item = UIGameData::current().itemRecord(itemType);
  if (item.isNil()) return std::nullopt;
  return frameEffectOfRow(item.get("icon_effect").asInt(0));
}

void ItemMarks::removeTheRXIcon(qv::Widget* icon) { destroyChild(icon, "szIcon"); }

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

// ------------------------------------------------------ markers and badges

bool Badges::isFlashing(const qv::Widget* w) { return w && flashing().count(w) != 0; }

void Badges::runFlashEffect(qv::Widget* w, float sx, float sy, bool keepPicture) {
  if (!w || isFlashing(w)) return;
  if (!keepPicture) {
    w->setPicture("button_select2.png");
    if (qv::Widget* p = w->getParentWidget()) {
      w->setSize(p->getWidth(), p->getHeight());
      w->setPosition(p->getWidth() / 2, p->getHeight() / 2);
    }
  }
  w->stopAllActions();
  using namespace qv;
  w->runAction(RepeatForever::create(Sequence::create(
      {ScaleTo::create(0.0001f, 1.0f), ScaleTo::create(0.5f, sx, sy), FadeOut::create(0.4f)})));
  w->runAction(RepeatForever::create(
      Sequence::create({FadeTo::create(0.0001f, 0.0f), FadeTo::create(0.4f, 1.0f), DelayTime::create(0.5f)})));
  flashing().insert(w);
  w->subscribeEvent("Destroy", [w](const qv::EventArgs&) {
    flashing().erase(w);
    return true;
  });
}

void Badges::stopFlashEffect(qv::Widget* w) {
  if (!isFlashing(w)) return;
  flashing().erase(w);
  w->stopAllActions();
}

void Badges::addFlashEffect(qv::Widget* w, float sx, float sy, float offx, float offy, const std::string& picture) {
  if (!w) return;
  qv::Widget* img = w->getChild("flashimg");
  if (!img) {
    img = makeChild(w, "flashimg");
    img->setPicture(picture.empty() ? "select_a1.png" : picture);
  }
  img->setVisible(true);
  img->setAnchorPoint(w->getAnchorPoint());
  img->setSize(w->getWidth() + 3, w->getHeight() + 3);
  img->setPosition(w->getWidth() / 2 + offx, w->getHeight() / 2 + offy);
  runFlashEffect(img, sx, sy, true);
}

void Badges::removeFlashEffect(qv::Widget* w) {
  if (!w || w->isDestroyed()) return;
  if (isFlashing(w)) {
    w->setVisible(false);
    w->stopAllActions();
  }
  if (qv::Widget* img = w->getChild("flashimg")) {
    img->setVisible(false);
    img->stopAllActions();
    img->destroy();
  }
}

void Badges::runArrowAction(qv::Widget* w, float dx, float dy) {
  if (!w) return;
  using namespace qv;
  w->stopAllActions();
  w->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(0.3f, dx, dy), DelayTime::create(0.05f), MoveBy::create(0.3f, -dx, -dy),
       MoveBy::create(0.3f, -dx, -dy), DelayTime::create(0.05f), MoveBy::create(0.3f, dx, dy)})));
}

void Badges::runRotation(qv::Widget* w, double duration, double angle, std::function<void()> done) {
  if (!w) return;
  const double start = w->getRotation();
  auto elapsed = std::make_shared<double>(0);
  engine::Weak<qv::Widget> weak(w);
  auto& tm = TimerManager::instance();
  auto id = std::make_shared<TimerId>(kNoTimer);
  *id = tm.addEachFrame([weak, start, duration, angle, elapsed, done](double dt) {
    qv::Widget* target = weak.get();
    if (!target || target->isDestroyed()) return FrameResult::Remove;
    *elapsed += dt;
    if (*elapsed <= duration) {
      target->setRotation(static_cast<float>(start + angle * *elapsed / duration));
      return FrameResult::Keep;
    }
    target->setRotation(static_cast<float>(start + angle));
    if (done) done();
    return FrameResult::Remove;
  });
  w->subscribeEvent("Destroy", [id](const qv::EventArgs&) {
    TimerManager::instance().removeEachFrame(*id);
    return true;
  });
}

void Badges::addRedDot(qv::Widget* w, float offx, float offy) {
  if (!w || w->getChild("red_dot")) return;
  qv::Widget* dot = makeChild(w, "red_dot");
  dot->setPicture("red_dot.png");
  styleSize(dot);
  dot->setPosition(w->getWidth() - 7 + offx, w->getHeight() - 7 + offy);
  dot->setOrder(999);
}

void Badges::removeRedDot(qv::Widget* w) {
  if (!w) return;
  if (qv::Widget* dot = w->getChild("red_dot")) dot->removeFromParent();
}

void Badges::setRedDocVisible(qv::Widget* w, bool visible, float x, float y) {
  if (!w) return;
  qv::Widget* badge = w->getChild("redDocNotice");
  if (!visible) {
    if (badge) badge->setVisible(false);
    return;
  }
  if (!badge) {
    badge = makeChild(w, "redDocNotice");
    badge->setPicture("img_reddot.png");
    styleSize(badge);
    badge->setPosition(w->getWidth() - badge->getWidth() / 2 + x, w->getHeight() - badge->getHeight() / 2 + y);
  }
  badge->setVisible(true);
}


namespace {
std::vector<qv::ActionPtr> swaySteps(float dx, float dy) {
  using namespace qv;
  return {MoveBy::create(0.3f, dx, dy),   DelayTime::create(0.05f), MoveBy::create(0.3f, -dx, -dy),
          MoveBy::create(0.3f, -dx, -dy), DelayTime::create(0.05f), MoveBy::create(0.3f, dx, dy)};
}
struct SelectionHolder {
  engine::Weak<qv::Widget> w;
};
engine::Weak<qv::Widget>& selectionHolder() { return Runtime::current().get<SelectionHolder>().w; }
}  // namespace

void Badges::addArrow(const ArrowOptions& o) {
  if (!o.parent) return;
  qv::Widget* arrow = o.parent->getChild("arrow");
  if (!arrow) {
    arrow = makeChild(o.parent, "arrow");
    arrow->setPicture(o.imgpath.empty() ? "zhishi.png" : o.imgpath);
    styleSize(arrow);
  }
  const float y = o.parent->getHeight() / 2 + o.offy;
  const float x = o.isRevers ? -(arrow->getWidth() / 2) + o.offx : o.parent->getWidth() / 2 + arrow->getWidth() + o.offx;
  arrow->setPosition(x, y);
  arrow->stopAllActions();
  arrow->setRotation(o.upAndDown ? 90 : 0);
  arrow->setScaleX(o.isRevers ? -std::fabs(arrow->getScaleX()) : std::fabs(arrow->getScaleX()));
  arrow->runAction(qv::RepeatForever::create(qv::Sequence::create(o.upAndDown ? swaySteps(0, 10) : swaySteps(10, 0))));
}

void Badges::removeArrow(qv::Widget* w) {
  if (!w) return;
  if (qv::Widget* arrow = w->getChild("arrow")) {
    arrow->stopAllActions();
    arrow->destroy();
  }
}

qv::Widget* Badges::addArrowEffect(qv::Widget* w, float offx, float offy, const std::string& textPicture) {
  if (!w) return nullptr;
  qv::Widget* img = w->getChild("arrowimg");
  if (!img) {
    img = makeChild(w, "arrowimg");
    img->setPicture("a_task_bg.png");
    qv::Widget* txt = makeChild(img, "txt_img");
    txt->setPicture(textPicture);
    txt->setPosition(140, 40);
    styleSize(txt);
  }
  img->setVisible(true);
  img->setAnchorPoint(w->getAnchorPoint());
  img->setSize(w->getWidth() + 3, w->getHeight() + 3);
  img->setPosition(w->getWidth() / 2 + offx, w->getHeight() / 2 + offy);
  runArrowAction(img, 10, 0);
  return img;
}

void Badges::removeArrowEffect(qv::Widget* w) {
  if (!w || w->isDestroyed()) return;
  if (qv::Widget* img = w->getChild("arrowimg")) {
    img->setVisible(false);
    img->stopAllActions();
    img->destroy();
  }
}

std::vector<qv::ActionPtr> Badges::moveArrow(float d, float t, float wait) {
  using namespace qv;
  return {MoveBy::create(t, 0, d),  DelayTime::create(wait), MoveBy::create(t, 0, -d),
          MoveBy::create(t, 0, -d), DelayTime::create(wait), MoveBy::create(t, 0, d)};
}

std::vector<qv::ActionPtr> Badges::breathShow(float maxScale, float minScale, float moveTime, float delyTime) {
  using namespace qv;
  return {ScaleTo::create(moveTime, maxScale), DelayTime::create(delyTime), ScaleTo::create(moveTime, minScale)};
}

void Badges::playSelectEffect(qv::Widget* w, std::optional<float> width, std::optional<float> height) {
  auto& holder = selectionHolder();
  if (qv::Widget* old = holder.get()) {
    if (qv::Widget* img = old->getChild("uiutil_selectImg")) img->destroy();
  }
  holder.reset();
  if (!w) return;
  qv::Widget* img = makeChild(w, "uiutil_selectImg");
  img->setPicture("button_select.png");
  img->setSize(width.value_or(w->getWidth()), height.value_or(w->getHeight()));
  img->setPosition(w->getWidth() / 2, w->getHeight() / 2);
  runFlashEffect(img, 1.01f, 1.01f, true);
  holder = w;
  w->subscribeEvent("Destroy", [w](const qv::EventArgs&) {
    auto& h = selectionHolder();
    if (h.get() == w) h.reset();
    return true;
  });
}

void Badges::setMatchIconViisble(qv::Widget* w, bool visible, float x, float y) {
  if (!w) return;
  qv::Widget* badge = w->getChild("matching");
  if (!visible) {
    if (badge) badge->setVisible(false);
    return;
  }
  if (!badge) {
    badge = makeChild(w, "matching");
    badge->setPicture("img_matching.png");
    styleSize(badge);
    badge->setOrder(100);
    badge->setPosition(badge->getWidth() / 2 + x, w->getHeight() - badge->getHeight() / 2 + y);
  }
  badge->setVisible(true);
}

void EffectShows::addRoleShow(qv::Widget* parent, int64_t bodyId, int64_t weaponId, int64_t wingId, float offx,
                         float offy) {
  if (!parent) return;
  struct Part {
    int64_t id;
    const char* name;
    int depth;
    float width, height;
  };
  const Part parts[] = {{bodyId, "roleBody", 3, 240, 360}, {weaponId, "roleWeapon", 999, 120, 300},
                        {wingId, "roleWing", 2, 400, 260}};
  const float cx = parent->getWidth() / 2 + offx;
  const float cy = parent->getHeight() / 2 + offy;
  for (const Part& p : parts) {
    if (p.id <= 0) continue;
    auto* anim = qv::SpriteWidget::create(p.name);
    const std::string effect = "effect/" + std::to_string(p.id + 100000000) + ".png";
    anim->setSprite(effect);
    if (auto known = qv::WidgetManager::getSingleton().pictureSize(effect))
      anim->setSize(known->width, known->height);
    else
      anim->setSize(p.width, p.height);
    anim->setPosition(cx, cy);
    anim->setOrder(p.depth);
    parent->addChildWidget(anim);
    anim->play("idle", true);
  }
}

}  // namespace core
