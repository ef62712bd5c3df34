// The tip service's item, reward and selection windows, its gain effects and
// its result panels. Each window keeps its content here and is drawn by its
// view while the view manager runs (see setDialogViewEnabled); its buttons
// come back here, so a window also works, and can be answered, without one.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/ErrorHandler.h"
#include "core/UIUtil.h"
#include "core/base/Logging.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "config/MessageGrowthData.h"
#include "platform/base/Error.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/tip/JumpAnchor.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tip/view/TipWindowViews.h"
#include "core/sdk/SdkUtil.h"
#include "qvgame/tip/PlayerMenu.h"
#include "qvgame/tip/TipHooks.h"
#include "qvgame/tip/view/PlayerMenuView.h"

namespace game {

namespace {

// The ways of a jump list (a BottomData row): each link's name, following its
// jump link.
std::vector<TipController::GetWay> jumpListWays(int64_t listId) {
  // Walks link_id from 1 to its size, as config tables count from 1. An unknown list gives no
  // table and so an empty result.
  std::vector<TipController::GetWay> ways;
  const core::Value links = ConfigManager::getConfig("BottomData", core::Value(listId)).get("link_id");
  for (size_t i = 1; links.isTable() && i <= links.size(); ++i) {
    const core::Value link = ConfigManager::getConfig("JumplinkData", links.get(static_cast<int64_t>(i)));
    // A link id without its row has nothing to show or follow.
    if (!link.isTable()) continue;
    const std::string jump = link.get("jump_id").toText();
    // The jump text is captured by value because the link is followed long after this loop. A link
    // with an empty jump is still listed, but pressing it goes nowhere.
    ways.push_back({link.get("name").toText(), [jump] {
                      if (!jump.empty()) TransportUtil::instance().split_event_by_str(jump);
                    }});
  }
  return ways;
}

// Whole numbers lose their fraction and others get two decimals: 3.0 gives "3", 2.5 gives "2.50".
// The 1e15 bound keeps the cast within long long; larger values go through snprintf.
std::string numberText(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// The currencies of the money numbering that callers name by id.
std::string moneyName(int64_t id) {
  // These fixed names win over the award table, which is asked only for other ids. An id that
  // neither knows gives "", and isMoney relies on that to tell currencies from items.
  switch (id) {
    case 0: return "元宝";
    case 1: return "金币";
    case 7: return "经验";
    case 14: return "内功经验";
    case 15: return "积分";
    case 16: return "声望";
    case 17: return "行会贡献";
    case 19: return "功勋";
    default: break;
  }
  const auto& types = core::UIUtil::awardTypes();
  auto it = types.find(id);
  return it != types.end() && !it->second.name.empty() ? it->second.name : std::string();
}

// The order is the reverse of moneyName: the award table's icon comes first and the fixed pictures
// stand in for it. It never returns an empty name, since unknown ids get jifen.png.
std::string moneyPicture(int64_t id) {
  const auto& types = core::UIUtil::awardTypes();
  auto it = types.find(id);
  if (it != types.end() && !it->second.icon.empty()) return it->second.icon;
  switch (id) {
    case 0: return "yuanbao.png";
    case 1: return "jinbi.png";
    case 7: return "jingyan.png";
    case 14: return "neigongjingyan.png";
    default: return "jifen.png";
  }
}

// A caller's format text with its %s and %d filled in order by the given
// texts ("%%" is a per cent sign); missing values leave the rest as it is.
std::string fillFormat(const std::string& format, const std::vector<std::string>& values) {
  // Copies the format while replacing placeholders from left to right. "%s: %d%%" with {"A", "5"}
  // gives "A: 5%"; with {"A"} alone it gives "A: %d%". Since the values are already text, %s and
  // %d are treated alike, and a form such as %5d is copied unchanged.
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      char c = format[i + 1];
      if (c == '%') {
        out += '%';
        ++i;
        continue;
      }
      if ((c == 's' || c == 'd') && next < values.size()) {
        out += values[next++];
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

// Both tests are needed: the id must lie below 1000000 and have a currency name, otherwise callers
// treat it as an item type.
bool isMoney(int64_t id) { return id >= 0 && id < 1000000 && !moneyName(id).empty(); }

// Fills in what the item tables know of a type: name, icon, name colour and description. Colour
// and description are left unset when the tables have none; levels, count and buttons are the
// caller's to add.
TipController::ItemTipWindow itemWindow(const std::string& kind, int64_t itemType) {
  TipController::ItemTipWindow w;
  w.kind = kind;
  w.item_type = itemType;
  core::Value type(itemType);
  w.name = ConfigManager::getItemName(type);
  w.icon = ConfigManager::getItemIcon(type);
  core::Value colour = ConfigManager::getItemColor(type);
  if (!colour.isNil()) w.nameColor = colour.toText();
  std::string desc = ConfigManager::getItemDesc(type);
  if (!desc.empty()) w.lines.push_back(desc);
  return w;
}

// Zero or negative means the level is not known or not reached, so no line is added.
void addLevel(TipController::ItemTipWindow& w, const char* label, double value) {
  if (value > 0) w.lines.push_back(std::string(label) + numberText(value));
}

}  // namespace

// ---------------------------------------------------------------- windows

void TipController::openWindow(const std::string& name) {
  // Callers store the window's content before they come here, because an open window is refreshed
  // at once. With the dialog views off nothing is drawn, yet the stored content can still be
  // answered through the press, choose and confirm methods.
  if (!dialogView_) return;
  core::pcall([&name] {
    auto& ui = core::UI::instance();
    // An open window shows the new content in place.
    if (auto* open = dynamic_cast<BaseView*>(ui.getOpenedUI(name))) {
      refreshTipWindow(open);
    } else {
      ui.open(name);
    }
  });
}

void TipController::closeWindow(const std::string& name) {
  if (!dialogView_) return;
  // The content has already been reset by most callers, so this only takes down the view, and only
  // if it is open.
  core::pcall([&name] {
    auto& ui = core::UI::instance();
    if (ui.isOpened(name)) ui.close(name);
  });
}

// ------------------------------------------------------------- item tips

void TipController::showItemCommTips(const ItemTip& item) { showItemCommTips(item, ItemTipOptions()); }

// Builds the tip that most item entry points here end in: header, count, level lines, the
// features' lines, then buttons. The finished window replaces any tip shown before.
void TipController::showItemCommTips(const ItemTip& item, const ItemTipOptions& options) {
  int64_t type = item.item_type;
  if (type == 0 && item.itemData.isTable()) type = item.itemData.get("item_type").asInt();
  ItemTipWindow w;
  // A tip is a currency's only when itype says so and agrees with the type. Some small ids could
  // otherwise be read either way, so a bare item_type goes to the item tables.
  if (item.itype && isMoney(*item.itype) && type == *item.itype) {
    w.kind = "award";
    w.item_type = type;
    w.name = moneyName(type);
    w.icon = moneyPicture(type);
  } else {
    w = itemWindow(config::ItemTypeId{type}.major() == 1 ? "equip" : "item", type);
  }
  if (item.itemData.isTable()) {
    core::Value num = item.itemData.get("num");
    if (num.isNumber()) w.count = num.asNumber();
  }
  // A bag record shows that very item: its own levels where the options give none.
  namespace F = BagConst::ITEM_FIELD_DATA_TYPE;
  const core::Value extra = item.itemData.isTable() ? item.itemData.get("exdata") : core::Value();
  // A positive level in the options wins, then the record's exdata, then 0, which addLevel drops.
  // Options with jjlv 5 show 5 even if the record says 3; with jjlv 0 the record's 3 is shown.
  auto own = [&extra](double given, int64_t key) { return given > 0 ? given : extra.get(key).asNumber(0); };
  // The record's deputy level, when it is a number, decides which field supplies the star line
  // below; otherwise the wuhun star level does.
  const core::Value deputy = extra.get(F::ITEM_FIEDL_DATA_DEPUTY_LEVEL);
  addLevel(w, "进阶等级：", own(options.jjlv, F::ITEM_FIELD_DATA_MERGED_LEVEL));
  addLevel(w, "龙甲等级：", own(options.tl_lv, F::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL));
  addLevel(w, "星级：", own(options.starLv, deputy.isNumber() ? F::ITEM_FIEDL_DATA_DEPUTY_LEVEL : F::ITEM_FIELD_DATA_WUHUN_STAR_LEVEL));
  addLevel(w, "幸运：", options.lucky);
  addLevel(w, "灵力等级：", own(options.superLv, F::ITEM_FIEDL_DATA_SUPER_LEVEL));
  if (!options.fzSuiteStr.empty()) w.lines.push_back(options.fzSuiteStr);
  // Runs after the built-in lines, so features see those and can append to them or change them.
  TipHooks::itemTipLines()(type, w.lines);

  // The item record's own buttons stand in for the options' on their side.
  TipButton left{item.btnName1, item.btnFunc1};
  // Text and callback are replaced together, and the text decides: a record button without a label
  // is dropped with its callback in favour of the options' button.
  if (left.text.empty()) left = {options.leftBtnTxt, options.leftCallBack};
  TipButton right{item.btnName2, item.btnFunc2};
  if (right.text.empty()) right = {options.rightBtnTxt, options.rightCallBack};
  // A flag set on either side counts, and hiding both buttons outranks showing one.
  const bool none = item.hideboth || options.hideboth;
  const bool one = item.showOneBtn || options.showOneBtn;
  if (!none) {
    // Showing one button keeps the right one. It is then the first in the list, so pressItemTip(1)
    // presses it, whereas with two buttons it is number 2.
    if (!one && !left.text.empty()) w.buttons.push_back(left);
    if (!right.text.empty()) w.buttons.push_back(right);
  }
  // Recorded before the move below, which would leave w.name unspecified.
  shown_.push_back({TipKind::ItemTips, w.name, static_cast<double>(type)});
  itemTip_ = std::move(w);
  openWindow("TipItemView");
}

void TipController::showGuanYinTips(int64_t rank) {
  ItemTipWindow w;
  w.kind = "item";
  w.name = "官印";
  w.icon = "ui/gz_name/guanyin_" + std::to_string(rank) + ".png";
  w.lines.push_back("官职排行第" + std::to_string(rank) + "名");
  shown_.push_back({TipKind::ItemTips, w.name, static_cast<double>(rank)});
  itemTip_ = std::move(w);
  openWindow("TipItemView");
}

// Shows the seal as an ordinary item tip, using its record, but with both buttons hidden whatever
// the record names.
void TipController::showGuanYinTips(const ItemTip& seal) {
  ItemTipOptions o;
  o.hideboth = true;
  showItemCommTips(seal, o);
}

void TipController::showItemTips(int64_t itemType) {
  ItemTip t;
  t.item_type = itemType;
  showItemCommTips(t);
}

// Passes on the type alone, so the tip carries none of the record's levels, count or buttons.
void TipController::showCommonItemTips(const ItemTip& item) {
  ItemTip t;
  t.item_type = item.item_type;
  showItemCommTips(t);
}

void TipController::showEquipTips(const ItemTip& item) {
  ItemTip t;
  t.item_type = item.item_type;
  showItemCommTips(t);
  // The kind chosen from the type's major number is overruled here, as the caller has said that it
  // is equipment.
  if (itemTip_) itemTip_->kind = "equip";
}

void TipController::showCommonEquipTips(const EquipTip& item) {
  ItemTip t;
  t.item_type = item.item_type;
  ItemTipOptions o;
  if (item.jinjieLv) o.jjlv = static_cast<double>(*item.jinjieLv);
  showItemCommTips(t, o);
  if (!itemTip_) return;
  itemTip_->kind = "equip";
  if (item.jinJieAttrId) itemTip_->lines.push_back("进阶属性：" + std::to_string(*item.jinJieAttrId));
}

// Shows a single right-hand button that runs btnFunc. Its label is param's btnName when that is a
// string, otherwise the default confirm text.
void TipController::showEquipAttrView(int64_t typeId, std::function<void()> btnFunc, const core::Value& param) {
  ItemTip t;
  t.item_type = typeId;
  std::string label = param.get("btnName").isString() ? param.get("btnName").asString() : std::string("确 定");
  t.btnName2 = label;
  t.btnFunc2 = std::move(btnFunc);
  t.showOneBtn = true;
  showItemCommTips(t);
  if (itemTip_) itemTip_->kind = "equipAttr";
}

// The type is left at 0, so showItemCommTips takes it from the record. An empty button text hides
// both buttons, and the callback is then not kept.
void TipController::showFuShiTips(const core::Value& item, const std::string& btnText, std::function<void()> callback) {
  ItemTip t;
  t.itemData = item;
  if (!btnText.empty()) {
    t.btnName2 = btnText;
    t.btnFunc2 = std::move(callback);
    t.showOneBtn = true;
  } else {
    t.hideboth = true;
  }
  showItemCommTips(t);
  if (itemTip_) itemTip_->kind = "fuShi";
}

// Reuses the item tip window for a skill, so it replaces an open item tip and is pressed and
// closed through the same methods.
void TipController::showSkillTip(int64_t skillId, int64_t level) {
  ItemTipWindow w;
  w.kind = "skill";
  w.item_type = skillId;
  // The skill's own name, icon and description where the table has them.
  const core::Value row = ConfigManager::getMagic(skillId).isNil() ? core::Value() : ConfigManager::getMagicByLv(skillId, level);
  // A skill without a row still gets a tip: skill 12 is titled "技能12" and shows its level, with no
  // icon or description.
  w.name = row.get("name").isString() ? row.get("name").asString() : "技能" + std::to_string(skillId);
  if (row.get("icon").isString()) w.icon = row.get("icon").asString();
  w.lines.push_back("等级：" + std::to_string(level));
  if (row.get("desc").isString() && !row.get("desc").asString().empty())
    w.lines.push_back(core::UIUtil::escapeMarkup(row.get("desc").asString()));
  shown_.push_back({TipKind::SkillTip, w.name, static_cast<double>(skillId)});
  itemTip_ = std::move(w);
  openWindow("TipItemView");
}

// An id of 0 or less, or a missing one, shows nothing. The level is raised to at least 1, so a
// record with level 0 shows level 1.
void TipController::showLianJiSkillTips(const core::Value& skillData) {
  const int64_t id = skillData.get("id").asInt(0);
  if (id <= 0) return;
  showSkillTip(id, std::max<int64_t>(1, skillData.get("level").asInt(1)));
}

void TipController::showLianJiEquipTips() {
  const std::string text = TipHooks::comboSuitText()();
  if (!text.empty()) showTextTips(text);
}

void TipController::showFubenTips(int64_t activityId) {
  const std::string rules = ConfigManager::getFubenTipsInfo(core::Value(static_cast<long long>(activityId))).get("desc").toText();
  if (!rules.empty()) showTextTips(rules);
}

// An award with id 0 is named by its type. Type 1 with num 500 takes the currency branch and shows
// 金币 with a count of 500; an award with an id shows that item. Setting itype equal to the type is
// what makes showItemCommTips choose the currency.
void TipController::showAwardTips(const core::Award& award) {
  if (award.id == 0 && isMoney(award.type)) {
    ItemTip t;
    t.item_type = award.type;
    t.itype = award.type;
    showItemCommTips(t);
  } else {
    showItemTips(award.id != 0 ? award.id : award.type);
  }
  if (itemTip_) itemTip_->count = award.num;
}

// Buttons count from 1; a number out of range, or no open tip, returns false and changes nothing.
bool TipController::pressItemTip(int button) {
  if (!itemTip_ || button < 1 || button > static_cast<int>(itemTip_->buttons.size())) return false;
  // Copied first because closing destroys the window that holds it. Closing comes before the call
  // so that a tip opened by the callback is not closed again.
  auto call = itemTip_->buttons[static_cast<size_t>(button - 1)].call;
  closeItemTip();
  if (call) call();
  return true;
}

void TipController::closeItemTip() {
  itemTip_.reset();
  closeWindow("TipItemView");
}

// ---------------------------------------------------------------- rewards

void TipController::showBoxAwards(const std::vector<core::ItemEntry>& list, const std::string& name,
                                  const std::string& picture) {
  // The record keeps the name as given, while the window falls back to a default title when it is
  // empty.
  shown_.push_back({TipKind::BoxAwards, name, static_cast<double>(list.size())});
  awards_ = AwardsWindow{name.empty() ? "宝箱奖励" : name, picture, list};
  openWindow("TipBoxAwardsView");
}

void TipController::closeBoxAwards() {
  awards_.reset();
  closeWindow("TipBoxAwardsView");
}

// Lists the ways to obtain an item or currency. When getWays is set it alone supplies the list,
// even an empty one; without it only id 0 gets an entry, the one leading to recharge.
void TipController::showTipsGetItem(int64_t id) {
  shown_.push_back({TipKind::GetItem, std::to_string(id), static_cast<double>(id)});
  GetWayWindow w;
  w.id = id;
  w.name = isMoney(id) ? moneyName(id) : ConfigManager::getItemName(core::Value(id));
  // This list has no anchor of its own, so one left by an earlier jump list must not place it.
  JumpAnchor::set(std::nullopt);
  if (getWays) {
    w.ways = getWays(id);
  } else if (id == 0) {
    w.ways.push_back({"前往充值", [this] {
                        if (openRecharge) openRecharge();
                      }});
  }
  getWay_ = std::move(w);
  openWindow("TipGetWayView");
}

void TipController::showTipJumpView(const TipJump& r) {
  shown_.push_back({TipKind::JumpView, std::to_string(r.id), static_cast<double>(r.id)});
  GetWayWindow w;
  w.id = r.id;
  w.ways = jumpListWays(r.id);
  w.callFunc = r.callFunc;
  // Set before the window opens, so that the view can find its place. The anchor holds a plain
  // pointer to the parent and does not own it.
  JumpAnchor::set(r.parent ? std::optional<JumpAnchor::Anchor>(
                                 JumpAnchor::Anchor{static_cast<const qv::Widget*>(r.parent), r.offx, r.offy})
                           : std::nullopt);
  getWay_ = std::move(w);
  openWindow("TipGetWayView");
}

// Follows the entry counted from 1, then runs the list's own callback. Both are copied before
// closeGetWay destroys the window, and either may be empty.
bool TipController::followGetWay(int index) {
  if (!getWay_ || index < 1 || index > static_cast<int>(getWay_->ways.size())) return false;
  auto go = getWay_->ways[static_cast<size_t>(index - 1)].go;
  auto after = getWay_->callFunc;
  closeGetWay();
  if (go) go();
  if (after) after();
  return true;
}

void TipController::closeGetWay() {
  getWay_.reset();
  // Drops the parent pointer together with the window, so it does not outlast the list it was
  // meant for.
  JumpAnchor::set(std::nullopt);
  closeWindow("TipGetWayView");
}

// --------------------------------------------------------------- quantities

void TipController::showQuickBuyTips(int64_t itemType, int count) {
  NumWindow w;
  w.kind = "quickBuy";
  w.item_type = itemType;
  w.name = ConfigManager::getItemName(core::Value(itemType));
  w.okText = "购 买";
  w.cancelText = "取 消";
  w.minNum = 1;
  w.maxNum = 99;
  // The starting count is forced into the window's range: 0 becomes 1 and 150 becomes 99.
  w.num = std::clamp(count, 1, 99);
  // The total shown is what the item's quick-buy offer costs, where one sells it.
  const core::Value offer = ConfigManager::getQuickBuyItems(core::Value(itemType));
  // An offer counts only with a price above 0; without one the item's ordinary price is used, with
  // 0 passed as its second argument.
  w.onePrice = offer.isTable() && offer.get("price").asNumber() > 0 ? offer.get("price").asNumber()
                                                                   : ConfigManager::getItemPrice(core::Value(itemType), 0);
  // quickBuy is looked up when the player confirms, not now, so a handler set while the window is
  // open is still used.
  w.confirm = [this, itemType](int n) {
    if (quickBuy) quickBuy(itemType, n);
  };
  shown_.push_back({TipKind::QuickBuy, w.name, static_cast<double>(itemType)});
  num_ = std::move(w);
  openWindow("TipBuyNumView");
}

void TipController::showBuyItemTips(const BuyItemTip& r) {
  NumWindow w;
  w.kind = "buyItem";
  w.item_type = r.itemTypeId;
  w.name = ConfigManager::getItemName(core::Value(r.itemTypeId));
  w.okText = r.okTxt.empty() ? "确定" : r.okTxt;
  w.cancelText = "取 消";
  // At least 1, and the maximum below is at least this minimum, because std::clamp in setNum needs
  // its bounds in order. A request for 5 to 3 becomes 5 to 5.
  w.minNum = std::max(1, r.buyMinNum);
  w.maxNum = std::max(w.minNum, r.buyMaxNum);
  w.num = w.minNum;
  w.onePrice = r.onePrice;
  w.priceType = r.price_type;
  w.confirm = r.callback;
  shown_.push_back({TipKind::BuyItem, w.name, static_cast<double>(r.itemTypeId)});
  num_ = std::move(w);
  openWindow("TipBuyNumView");
}

void TipController::showVipBuyCnt(const VipBuyCnt& r) {
  NumWindow w;
  w.kind = "vipBuyCnt";
  // The second button confirms and the first cancels.
  w.okText = r.btnName2;
  w.cancelText = r.btnName1;
  w.minNum = std::max(1, r.buyMinNum);
  w.maxNum = std::max(w.minNum, r.buyMaxNum);
  w.num = w.minNum;
  w.onePrice = r.req_money;
  w.confirm = r.callBack;
  // The texts are copied, since describe runs after this call has returned and must not refer to
  // r.
  const std::string dest1 = r.dest1, dest2 = r.dest2;
  const double price = r.req_money;
  // Uses the caller's own buyMaxNum, before any raising to the minimum: buyMaxNum 3 and curBuy 2
  // give 5.
  const int allowance = r.buyMaxNum + r.curBuy;
  // Called with the count to describe. The VIP level is read on each call and is 0 without a
  // handler. At a price of 20 and n of 3, the second placeholder receives "60" and the third "3".
  w.describe = [this, dest1, dest2, price, allowance](int n) {
    const long long vip = vipLevel ? static_cast<long long>(vipLevel()) : 0;
    const std::string allowed = std::to_string(allowance);
    // The caller's format text takes the colour, the total price, the count,
    // the VIP level and the allowance, in that order.
    std::string text = fillFormat(dest1, {"'#ffff00'", numberText(price * n), std::to_string(n), std::to_string(vip),
                                          std::to_string(allowance)});
    if (!dest2.empty()) text += "<br/>" + dest2;
    return text;
  };
  shown_.push_back({TipKind::VipBuyCnt, r.dest2, price});
  num_ = std::move(w);
  openWindow("TipBuyNumView");
}

void TipController::showChaiFenView(const core::Value& item) {
  const int count = static_cast<int>(item.get("num").asNumber());
  const int64_t type = item.get("item_type").asInt();
  NumWindow w;
  w.kind = "chaiFen";
  w.item_type = type;
  w.name = ConfigManager::getItemName(core::Value(type));
  w.okText = "拆 分";
  w.cancelText = "取 消";
  w.minNum = 1;
  // One piece stays behind in a larger stack: of 10, at most 9 can be split off. The lower bound
  // of 1 keeps the range valid for smaller counts.
  w.maxNum = std::max(1, count - 1);
  w.num = 1;
  // Holds its own core::Value of the item, so confirming does not depend on the caller's
  // reference.
  w.confirm = [this, item](int n) {
    if (splitItem) splitItem(item, n);
  };
  shown_.push_back({TipKind::ChaiFen, w.name, static_cast<double>(type)});
  num_ = std::move(w);
  openWindow("TipBuyNumView");
}

// Returns the number really kept, so a caller can show it: 120 in a window of 1 to 99 gives 99.
// With no window open it returns 0.
int TipController::setNum(int n) {
  if (!num_) return 0;
  num_->num = std::clamp(n, num_->minNum, num_->maxNum);
  return num_->num;
}

bool TipController::confirmNum() {
  if (!num_) return false;
  // Callback and number are taken out before closeNum resets the window, and the call comes last
  // so that it may open another quantity window.
  auto confirm = num_->confirm;
  const int n = num_->num;
  closeNum();
  if (confirm) confirm(n);
  return true;
}

void TipController::closeNum() {
  num_.reset();
  closeWindow("TipBuyNumView");
}

// ---------------------------------------------------------------- selection

void TipController::showGlobalSelectTip(const SelectTip& r) {
  shown_.push_back({TipKind::SelectTip, "", static_cast<double>(r.showTab.size())});
  select_ = r;
  openWindow("TipSelectView");
}

// Options count from 1, and the callback receives that same number. As with the other windows, it
// is copied and the list closed before it runs.
bool TipController::chooseOption(int index) {
  if (!select_ || index < 1 || index > static_cast<int>(select_->showTab.size())) return false;
  auto call = select_->callFunc;
  closeSelect();
  if (call) call(index);
  return true;
}

void TipController::closeSelect() {
  select_.reset();
  closeWindow("TipSelectView");
}

void TipController::showTipBuffFC(double killTime) {
  shown_.push_back({TipKind::TipBuffFC, "", killTime});
  // The kill time is recorded above even when no view may be drawn.
  if (!dialogView_) return;
  std::optional<double> power = revengePower ? revengePower() : std::nullopt;
  ViewArgs args{core::Value(killTime)};
  // The power is passed only when known, so the view receives either one argument or two.
  if (power) args.push_back(core::Value(*power));
  core::pcall([&] {
    auto& ui = core::UI::instance();
    // An open notice shows the new kill time in place.
    if (!TipHooks::updateOpenKillNotice()(killTime, power)) ui.open("tipBuffFC", nullptr, args);
  });
}

void TipController::showTipBuffTscf(int64_t first, int64_t second) {
  // A state without a name in the table is shown by its number.
  auto name = [](int64_t id) {
    const std::string n = ConfigManager::getStatusData(core::Value(static_cast<long long>(id))).get("name").toText();
    return n.empty() ? std::to_string(id) : n;
  };
  std::string text = "获得状态：" + name(first);
  if (second > 0) text += "、" + name(second);
  showTip(text);
}

// ------------------------------------------------------------------ effects

void TipController::addEffect(Effect e) {
  // Each effect gets its full time here, whatever the caller set. Effects run side by side, and
  // adding one does not prolong the others.
  e.left = kEffectSeconds;
  core::log_debug("tip effect " + e.kind + " " + std::to_string(e.id));
  effects_.push_back(std::move(e));
  openWindow("TipEffectView");
  ensureWindowTicker();
}

// One frame callback serves both the effects and the result panel's countdown; a second request
// while it runs does nothing.
void TipController::ensureWindowTicker() {
  if (windowTicker_ != core::kNoTimer) return;
  windowTicker_ = core::TimerManager::instance().addEachFrame([this](double dt) {
    tickWindows(dt);
    // Checked after the tick, because a panel's callback may have added an effect or opened
    // another panel. The id is cleared so that the next request registers a new callback.
    if (effects_.empty() && !fbResult_) {
      windowTicker_ = core::kNoTimer;
      return core::FrameResult::Remove;
    }
    return core::FrameResult::Keep;
  });
}

void TipController::tickWindows(double dt) {
  // Remembered so that the view is closed only in the frame in which the last effect ends, not in
  // later frames that find the list empty.
  const size_t before = effects_.size();
  for (auto& e : effects_) e.left -= dt;
  effects_.erase(std::remove_if(effects_.begin(), effects_.end(), [](const Effect& e) { return e.left <= 0; }),
                 effects_.end());
  if (before && effects_.empty()) closeWindow("TipEffectView");
  if (fbResult_ && fbResult_->secondsLeft > 0) {
    // A panel whose time is not above 0 never gets here and waits for a press. Pressing resets
    // fbResult_, so the panel must not be used after that call.
    fbResult_->secondsLeft -= dt;
    // Time is up: the panel answers as its left button would (leaving), or
    // with its only button.
    if (fbResult_->secondsLeft <= 0) pressFbResult(fbResult_->leftText.empty() ? 2 : 1);
  }
}

void TipController::showPlayMenu(int64_t playerId, int btnList, const std::string& name) {
  // The head of a player: what the map allows.
  if (btnList == PlayerMenuUI::kHeadSet) btnList = PlayerMenuUI::headSet();
  // Tested after the head's set has been worked out, so a map that allows no entries opens no menu
  // and leaves the remembered player alone.
  if (btnList <= 0 || playerId <= 0) return;
  menuPlayer_ = playerId;
  menuSet_ = btnList;
  menuName_ = name;
  if (menuName_.empty()) menuName_ = TipHooks::playerName()(playerId);
  // Player, entries and name are stored above even when the menu has no definition to open, so
  // playMenuAction can still act on them.
  if (!core::UIDefine::instance().row("playMenu")) return;
  // A menu already open shows the new player.
  if (auto* open = dynamic_cast<PlayerMenuView*>(core::UI::instance().getOpenedUI("playMenu"))) {
    open->refresh();
    return;
  }
  core::UI::instance().open("playMenu", nullptr, core::ViewArgs{core::Value(static_cast<long long>(playerId))});
}

// Acts on the player remembered by the last accepted showPlayMenu. Copying the name is done here;
// an entry without a registered action is ignored.
void TipController::playMenuAction(int entry) {
  if (entry == PlayerMenuUI::CopyName) {
    core::sdk::SdkUtil::setClipboard(core::Value(menuName_));
    return;
  }
  // The other entries belong to the features that act on them.
  const auto& actions = TipHooks::playerMenuActions();
  auto it = actions.find(entry);
  if (it != actions.end() && it->second) it->second(menuPlayer_, menuName_);
}

void TipController::showEffect(int64_t effectId, double a, double b) {
  Effect e{"effect", effectId};
  // Both numbers travel as one text: 1 and 2.5 become "1,2.50".
  e.text = numberText(a) + "," + numberText(b);
  addEffect(std::move(e));
}

void TipController::showGetEffect(int64_t itemType) {
  Effect e{"getItem", itemType};
  e.picture = ConfigManager::getItemIcon(core::Value(itemType));
  addEffect(std::move(e));
}

void TipController::showUserItemEffect(int64_t itemType, double count) {
  Effect e{"useItem", itemType};
  e.picture = ConfigManager::getItemIcon(core::Value(itemType));
  e.text = "x" + numberText(count);
  addEffect(std::move(e));
}

void TipController::_showUserItemEffect(const core::Value& picture, double count) {
  // A number is an item type, whose icon is looked up; anything else is taken as the picture's own
  // name, with effect id 0.
  if (picture.isNumber()) {
    showUserItemEffect(picture.asInt(), count);
    return;
  }
  Effect e{"useItem", 0};
  e.picture = picture.toText();
  e.text = "x" + numberText(count);
  addEffect(std::move(e));
}

void TipController::showUserItemEffectByAward_type(int64_t awardType, double gain) {
  shown_.push_back({TipKind::Award, std::to_string(awardType), gain});
  // The gain is recorded first, so a zero or negative one is still noted but not drawn. Written
  // with the negation, the test also stops NaN.
  if (!(gain > 0)) return;
  Effect e{"award", awardType};
  e.picture = moneyPicture(awardType);
  e.text = "+" + numberText(gain);
  addEffect(std::move(e));
}

void TipController::showYBEffect() { addEffect(Effect{"yb", 0}); }

void TipController::showExpEffect(double x, double y) {
  // 7 is the experience currency's id in moneyName; x and y give the effect its place.
  Effect e{"exp", 7};
  e.picture = "jingyan.png";
  e.x = x;
  e.y = y;
  addEffect(std::move(e));
}

void TipController::showNodeFlyEffect(int64_t itemType, int destId) {
  Effect e{"nodeFly", itemType};
  e.picture = ConfigManager::getItemIcon(core::Value(itemType));
  // The destination id travels in the text field.
  e.text = std::to_string(destId);
  addEffect(std::move(e));
}

void TipController::showFlyImgTip() { addEffect(Effect{"flyImg", 0}); }

void TipController::showGetSuiPian(int64_t itemType, const core::Value&, const std::string& title) {
  Effect e{"suiPian", itemType};
  e.picture = ConfigManager::getItemIcon(core::Value(itemType));
  // An empty title becomes "获得", followed by a space and the item's name.
  e.text = (title.empty() ? std::string("获得") : title) + " " + ConfigManager::getItemName(core::Value(itemType));
  addEffect(std::move(e));
}

void TipController::showSkillName() { addEffect(Effect{"skillName", 0}); }
void TipController::showSSZNName() { addEffect(Effect{"ssznName", 0}); }

// ------------------------------------------------------------ result panels

void TipController::showFbGetTipsA2(const std::vector<FbEntry>& entries, std::function<void(int)> onDone,
                                    double seconds, const std::string& leftText, const std::string& rightText,
                                    const std::string& imgDesPath) {
  FbResultWindow w;
  w.entries = entries;
  w.onDone = std::move(onDone);
  w.secondsLeft = seconds;
  w.leftText = leftText;
  // The right button always has a label, whereas an empty left text means that there is no left
  // button.
  w.rightText = rightText.empty() ? "确定" : rightText;
  w.imgDesPath = imgDesPath;
  shown_.push_back({TipKind::FbGetTipsA2, w.rightText, static_cast<double>(entries.size())});
  // Replaces a panel still open; that panel's onDone is not called.
  fbResult_ = std::move(w);
  openWindow("TipFbResultView");
  // Only a countdown needs the ticker. With 0 seconds the panel stays until it is pressed or
  // closed.
  if (seconds > 0) ensureWindowTicker();
}

// Shares the panel slot with showFbGetTipsA2, with waves set to tell the two apart. It has one
// button and no onDone, so pressing it just closes the panel.
void TipController::showFbGetTips(const FbGetTips& r) {
  FbResultWindow w;
  w.waves = true;
  w.num = r.num;
  w.exp = r.exp;
  w.stage = r.count;
  w.rightText = "确定";
  shown_.push_back({TipKind::FbGetTips, numberText(r.count), r.num});
  fbResult_ = std::move(w);
  openWindow("TipFbResultView");
}

// Button 1 is the left one and is refused when it has no text; 2 is the right one. False means
// that the panel, if there is one, stays open.
bool TipController::pressFbResult(int button) {
  if (!fbResult_) return false;
  if (button != 1 && button != 2) return false;
  if (button == 1 && fbResult_->leftText.empty()) return false;
  // Copied before the panel is destroyed and called after it, so onDone can show the next panel
  // without having it closed.
  auto done = fbResult_->onDone;
  closeFbGetTipsA();
  if (done) done(button);
  return true;
}

// Closes without calling onDone; only pressFbResult, by hand or when time runs out, gives an
// answer.
void TipController::closeFbGetTipsA() {
  if (!fbResult_) return;
  fbResult_.reset();
  closeWindow("TipFbResultView");
}

namespace JumpAnchor {

namespace {
// One anchor for the whole program, empty until the first set.
std::optional<Anchor>& slot() {
  static std::optional<Anchor> a;
  return a;
}
}  // namespace

void set(std::optional<Anchor> anchor) { slot() = anchor; }
// Returns a reference to the shared slot, so a later set changes what the holder sees; copy it to
// keep a value.
const std::optional<Anchor>& get() { return slot(); }

}  // namespace JumpAnchor

}  // namespace game
