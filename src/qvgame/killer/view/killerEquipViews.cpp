/*
 * Draws the slaughter and dragon-seal upgrade page, the suit-effect pop-up, the suit exchange page
 * and two talent pop-ups. On the upgrade page a selection redraws one of two side panels and
 * leaves behind an upgrade state, which the button handler reads before it sends a request. The
 * exchange page takes its rows once on opening and afterwards refreshes only the counts around
 * them. The signet pop-up alone runs a timer, which its own cooldown drawing stops. Upgrades and
 * exchanges leave here as network messages, and the views do not change the bag themselves.
 */
#include "qvgame/killer/view/killerEquipViews.h"

#include <algorithm>
#include <cmath>

#include "config/AttributeText.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "config/SceneTables.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widget.h"
#include "qvgame/LongYin/LongYinController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/model/SkillVo.h"
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.killer.view.killerEquip", killerEquip);
CLIENT_REGISTER_VIEW("qvgame.killer.view.killerEquipSuit", killerEquipSuit);
CLIENT_REGISTER_VIEW("qvgame.killer.view.killerSuitExchange", killerSuitExchange);
CLIENT_REGISTER_VIEW("qvgame.killer.view.killerGift2", killerGift2);
CLIENT_REGISTER_VIEW("qvgame.killer.view.killerGift", killerGift);
CLIENT_REGISTER_UI("killerGift", {.filename = "qvgame.killer.view.killerGift", .ctrl = "killerController",
                                  .order = core::UI_ORDER_FRAME + 4});
CLIENT_REGISTER_UI("killerEquip", {.filename = "qvgame.killer.view.killerEquip", .ctrl = "killerController",
                                   .order = core::UI_ORDER_FRAME});
// The exchange page lives in the dragon-seal exchange window, over the kill-god window.
CLIENT_REGISTER_UI("killerSuitExchange", {.filename = "qvgame.killer.view.killerSuitExchange",
                                          .ctrl = "killerController", .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("killerEquipSuit", {.filename = "qvgame.killer.view.killerEquipSuit", .ctrl = "killerController",
                                       .order = core::UI_ORDER_FRAME + 4});
CLIENT_REGISTER_UI("killerGift2", {.filename = "qvgame.killer.view.killerGift2", .ctrl = "killerController",
                                   .order = core::UI_ORDER_FRAME + 4});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace KC = killerConst;
constexpr int64_t kLongYinSys = 11700;
constexpr int64_t kTalentEffect = 79900, kFigureEffect = 100006001, kTalentModelEffect = 500001;
// The name under which drawSuitSide finds its earlier effect node again in order to remove it.
constexpr const char* kEffectName = "killerPieceEffect";
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
std::string num(int64_t v) { return std::to_string(v); }
void tip(const std::string& text) { TipController::instance().showTip(text); }
std::string nameOf(int64_t t) { return ConfigManager::getItemName(L(t)); }
// The result indexes COLOR_ITEM, so it is held between 1 and 7: a colour of 0 becomes 1 and a
// colour of 9 becomes 7.
int64_t qualityOf(int64_t t) { return std::clamp<int64_t>(ConfigManager::getItemData(L(t)).get("name_color").asInt(), 1, 7); }
std::string colouredName(int64_t t) { return core::Color::getItemNameTxt(Value(nameOf(t)), qualityOf(t)); }
int64_t held(int64_t t) { return BagController::countInBag(t); }
// "have/need", green when enough.
std::string countPair(int64_t have, int64_t need) {
  const std::string pair = num(have) + "/" + num(need);
  return have >= need ? core::Color::getGreenTxt(Value(pair)) : core::Color::getRedTxt(Value(pair));
}
const BagModel::Grid& grid(int64_t package) {
  // One shared empty grid stands in while there is no bag controller, so callers can search or
  // loop without a null test.
  static const BagModel::Grid none;
  BagController* bag = BagController::instance();
  return bag ? bag->model().grid(package) : none;
}
// A null parent gives a null child, so nested calls fall through a missing widget, and setText and
// setShown then do nothing with it.
qv::Widget* child(qv::Widget* w, const char* name) { return w ? w->getChild(name) : nullptr; }
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
void setShown(qv::Widget* w, bool shown) {
  if (w) w->setVisible(shown);
}
// The item ids of every normal-bag stack of an item type.
Value stacksOf(int64_t itemType) {
  // Stays an empty array when no stack matches; onExchange tests for that before it sends.
  Value ids = Value::array();
  for (const auto& [g, r] : grid(PT::PACKAGE_TYPE_NORMAL))
    if (r.get("item_type").asInt() == itemType) ids.push(r.get("item_id"));
  return ids;
}
// A skill's record at a level; nil for a skill or level the table lacks.
Value skillAt(int64_t skillId, int64_t level) {
  // The skill is tested before the level lookup, so an id of 0, which suitSkill returns when there
  // is no suit, gives nil at once.
  if (skillId <= 0 || ConfigManager::getMagic(skillId).isNil()) return Value();
  return ConfigManager::getMagicByLv(skillId, level);
}
// The page's power panel, without a backdrop; with a gain set, what it would add shows beside the power.
void fight(qv::Widget* holder, int64_t attributeId, int64_t gainId = 0) {
  // An id of 0 or below returns before the panel is touched, so it keeps the power it last showed.
  if (!holder || attributeId <= 0) return;
  core::FightOptions o;
  o.fightBg = std::string();
  if (gainId > 0) {
    o.newAttrIds = {gainId};
    o.hasNewAttrIds = true;
  }
  core::UIUtil::instance().updateFight(holder, {attributeId}, 0, 0, true, std::nullopt, 0, o);
  holder->setIntParam("attr", attributeId);
  holder->setIntParam("gain", gainId);
}
}  // namespace

// ---------------------------------------------------------------- the slaughter page

void killerEquip::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/killerEquip.ui"); }

// Binds the handlers, adds the two standing effects and then calls onShow for the first drawing.
// The handlers receive the view as an argument and cast it instead of capturing this.
void killerEquip::active(const ViewArgs& args) {
  BaseView::active(args);
  qv::Widget* left = widget("panel_left");
  for (int i = 1; i <= kTiles; ++i)
    bindEvent(child(left, ("tile_" + num(i)).c_str()), "Clicked",
              [i](BaseView& v, const qv::EventArgs&) { static_cast<killerEquip&>(v).select(i); });
  bindEvent(widget("btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<killerEquip&>(v).onUp(); });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    // Read at click time, because the same button serves both groups of tiles: indexes up to
    // kSuitTiles are slaughter pieces, the higher ones dragon seals.
    const bool seal = static_cast<killerEquip&>(v).selected() > kSuitTiles;
    TipController::instance().showTextTips(core::Common::lang(seal ? KC::LONGYIN_EQUIP_HELP : KC::KILLER_EQUIP_HELP));
  });
  bindEvent(widget("getFrom"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getFrom");
    j.id = static_cast<killerEquip&>(v).selected() > kSuitTiles ? KC::LONGYIN_EQUIP_GETWAY : KC::KILLER_EQUIP_GETWAY;
    TipController::instance().showTipJumpView(j);
  });
  bindEvent(child(left, "killerSuit"), "Clicked", [](BaseView&, const qv::EventArgs&) { killerController::showKillerEquipSuit(); });
  bindEvent(child(left, "giftNode"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("killerGift2"); });
  bindEvent(child(widget("view_1"), "equipIcon"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    const int64_t t = static_cast<killerEquip&>(v).rightTargetType();
    // drawSealSide sets the target to 0, and then there is no piece to describe.
    if (t == 0) return;
    TipController::ItemTip item;
    item.item_type = t;
    item.package_type = PT::PACKEGE_TYPE_MASSACRE_EQUIP;
    TipController::instance().showItemCommTips(item);
  });
  core::EffectShows::addEffect2(child(child(left, "giftNode"), "giftIcon"), kTalentEffect);
  core::EffectShows::addEffect2(child(left, "roleImg"), kFigureEffect);
  onShow();
}

void killerEquip::onShow() {
  BaseView::onShow();
  // Must run before the search below, since the first call is what sets sealsShown_.
  refreshSlots();
  // Every show starts at the first piece that can be upgraded.
  int first = 1;
  for (int i = 1; i <= kTiles; ++i) {
    const Value r = recordAt(i);
    // Hidden seal tiles are passed over, so the page cannot open on a tile the player does not
    // see. With tiles 2 and 5 ready for an upgrade, tile 2 is chosen; with none ready, tile 1
    // stays the choice.
    if ((i <= kSuitTiles || sealsShown_) && r.isTable() && killerController::checkCanLvUp(r.get("item_type").asInt())) {
      first = i;
      break;
    }
  }
  select(first);
}

// Maps a tile index, counted from 1, to the worn record: the index chooses the package, and the
// position table gives the key inside it. Nil means an index out of range or an empty slot, so
// callers test isTable before they read fields.
Value killerEquip::recordAt(int index) const {
  if (index < 1 || index > kTiles) return Value();
  const auto& worn = grid(index <= kSuitTiles ? PT::PACKEGE_TYPE_MASSACRE_EQUIP : PT::PACKAGE_TYPE_DRAGON_STAMP);
  auto it = worn.find(KC::KILLER_VIEW_CHANGE_POS_TAB[static_cast<size_t>(index)]);
  return it == worn.end() ? Value() : it->second;
}

void killerEquip::refreshSlots() {
  // The seal tiles show when dragon seals are open at the first build.
  if (!built_) sealsShown_ = TransportUtil::instance().is_open_sys(L(kLongYinSys));
  // From here on the answer is fixed for this view object: later refreshes reuse sealsShown_ even
  // if the system opens in the meantime.
  built_ = true;
  qv::Widget* left = widget("panel_left");
  for (int i = 1; i <= kTiles; ++i) {
    qv::Widget* tile = child(left, ("tile_" + num(i)).c_str());
    if (!tile) continue;
    if (i > kSuitTiles) setShown(tile, sealsShown_);
    const Value r = recordAt(i);
    // Type 0 stands for an empty tile; it hides the icon and keeps checkCanLvUp from being asked.
    const int64_t t = r.isTable() ? r.get("item_type").asInt() : 0;
    if (qv::Widget* icon = child(tile, "icon")) {
      icon->setVisible(t != 0);
      icon->setPicture(t != 0 ? core::UIUtil::getItemIcon(t) : "");
    }
    tile->setPicture(i <= kSuitTiles ? "item_a1.png" : "item_a2.png");
    setShown(child(tile, "redPot"), t != 0 && killerController::checkCanLvUp(t));
    setShown(child(tile, "select"), i == curSelectIndex_);
  }
}

// Redraws after a change while keeping the player's tile, where onShow would choose one anew.
// Selecting the current index again is what rebuilds the side panel and its upgrade state.
void killerEquip::updateViewInfo() {
  refreshSlots();
  select(curSelectIndex_);
}

void killerEquip::select(int index) {
  if (index < 1 || index > kTiles) return;
  qv::Widget* left = widget("panel_left");
  // The old mark must go out before curSelectIndex_ is overwritten. Going from tile 3 to 5 clears
  // tile_3 and then marks tile_5; choosing the same tile again clears and restores its mark. There
  // is no early return for that case, because updateViewInfo relies on the redraw.
  setShown(child(child(left, ("tile_" + num(curSelectIndex_)).c_str()), "select"), false);
  curSelectIndex_ = index;
  setShown(child(child(left, ("tile_" + num(index)).c_str()), "select"), true);
  if (index <= kSuitTiles) drawSuitSide();
  else drawSealSide();
}

// Shows one piece, chosen by what is worn: the upgrade target when a recipe exists, the worn piece
// itself when it has no further step, or the level 1 piece of the slot when nothing is worn. It
// also sets upState_ and rightTargetType_, which the button and the icon click read later.
void killerEquip::drawSuitSide() {
  qv::Widget* side = widget("view_1");
  setShown(side, true);
  setShown(widget("view_2"), false);
  // Starts from the open state; the branches below replace it when the piece is at its top or the
  // material falls short.
  upState_ = kCanUp;
  qv::Widget* button = widget("btn_up");
  setShown(button, true);
  const Value worn = recordAt(curSelectIndex_);
  const int64_t slot = KC::KILLER_VIEW_CHANGE_POS_TAB[static_cast<size_t>(curSelectIndex_)];
  int64_t shown = 0;
  if (worn.isTable()) {
    setText(child(button, "text"), "合成");
    const int64_t wornType = worn.get("item_type").asInt();
    const Value recipe = ConfigManager::getItemUpgradeData(L(wornType));
    // A recipe row with target 0 counts the same as no row: the piece is at its last step, so the
    // button disappears and onUp would answer with the top-level tip.
    if (!recipe.isTable() || recipe.get("target_itemtype").asInt() == 0) {
      setText(child(side, "labDes"), "");
      setShown(child(side, "nameBg"), true);
      setShown(button, false);
      upState_ = kTop;
      shown = wornType;
    } else {
      setShown(child(side, "nameBg"), false);
      // The lists are read at 1, their first entry, so only the first material and its amount take
      // part in the display and the state.
      const int64_t material = recipe.get("req_id").get(1).asInt(), need = recipe.get("req_num").get(1).asInt();
      const int64_t have = held(material);
      setText(child(side, "labDes"), core::utility::fillPlaceholders("<font align='center'>%s%s:%s</font>",
                                                                     {core::Color::getGrayTxt(Value("消耗:")), colouredName(material),
                                                                      countPair(have, need)}));
      // With 3 held and 5 needed the label reads 3/5 in red and the state becomes kShort, which
      // makes onUp show a tip instead of sending. Holding exactly 5 is enough.
      if (have < need) upState_ = kShort;
      shown = recipe.get("target_itemtype").asInt();
    }
  } else {
    setText(child(button, "text"), "前往获得");
    setText(child(side, "labDes"), "");
    setShown(child(side, "nameBg"), true);
    shown = killerController::killerPiece(slot, 1);
  }
  // Kept for the click on the icon, so that its tip describes the piece drawn here and not the one
  // worn.
  rightTargetType_ = shown;
  setText(child(side, "nameDesc"), nameOf(shown));
  if (qv::Widget* name = child(side, "nameDesc")) name->setTextColour(core::Color::COLOR_ITEM[qualityOf(shown)]);
  // The power is that of the piece shown, which for an upgradable slot is the target, without a
  // separate gain.
  fight(widget("fight_bg"), ConfigManager::getItemData(L(shown)).get("attribute_id").asInt());
  qv::Widget* icon = child(side, "equipIcon");
  if (qv::Widget* pic = child(icon, "icon")) pic->setPicture(core::UIUtil::getItemIcon(shown));
  const int64_t effect = killerController::getKillerSuitEffect(slot, BagController::getSignetEquipLevel(shown));
  // An unchanged effect is left running instead of being removed and added again. When the icon is
  // missing, effectId_ also stays as it was, since nothing was drawn.
  if (!icon || effect == effectId_) return;
  // The earlier node goes first, otherwise two effects would lie on the same icon. An effect of 0
  // stops after this removal and is still recorded below, so the next real effect counts as a
  // change.
  icon->removeChildByName(kEffectName);
  auto offset = KC::EFFECT_OFFSET.find(slot);
  // Slots without an entry of their own use the offset 10, 0.
  const auto [x, y] = offset == KC::EFFECT_OFFSET.end() ? std::pair<float, float>{10, 0} : offset->second;
  if (effect > 0)
    if (engine::Node* n = core::EffectShows::addEffect2(icon, effect, x, y, 1, true).first) n->setName(kEffectName);
  effectId_ = effect;
}

// Lays out the upgrade as three cells: the worn seal, the material and the target. Unlike the
// slaughter side it keeps the button visible at the top level, where onUp answers with a tip.
void killerEquip::drawSealSide() {
  qv::Widget* side = widget("view_2");
  setShown(side, true);
  setShown(widget("view_1"), false);
  upState_ = kCanUp;
  // This side has no single target icon, so the value left by drawSuitSide is dropped.
  rightTargetType_ = 0;
  qv::Widget* button = widget("btn_up");
  setShown(button, true);
  // Fills one cell by name; type 0 empties the picture, which is how the cells are reset below.
  auto fill = [&](const char* name, int64_t t, const std::string& count) {
    qv::Widget* cell = child(side, name);
    if (qv::Widget* icon = child(cell, "icon")) icon->setPicture(t ? core::UIUtil::getItemIcon(t) : "");
    setText(child(cell, "count"), count);
  };
  // All three cells are cleared first because the exits below fill only some of them: an empty
  // slot fills the target alone, a seal at its top only the worn cell. Without this, pictures of
  // the previously selected tile would remain.
  for (const char* name : {"item_have_equip", "item_material", "item_target"}) fill(name, 0, "");
  const Value worn = recordAt(curSelectIndex_);
  const int64_t slot = KC::KILLER_VIEW_CHANGE_POS_TAB[static_cast<size_t>(curSelectIndex_)];
  if (!worn.isTable()) {
    const int64_t first = LongYinController::getLongYinEquipIdByRules(slot, 1);
    fight(widget("fight_bg"), ConfigManager::getItemData(L(first)).get("attribute_id").asInt());
    fill("item_target", first, nameOf(first));
    setText(child(button, "text"), "前往兑换");
    // upState_ is still kCanUp at this point; onUp looks for a worn piece before it reads the
    // state, so the button leads to the exchange and does not send an upgrade.
    return;
  }
  setText(child(button, "text"), "合成");
  const int64_t wornType = worn.get("item_type").asInt();
  fill("item_have_equip", wornType, "1/1");
  if (qv::Widget* c = child(child(side, "item_have_equip"), "count")) c->setTextColour(core::Color::parseStr("#00ff00"));
  const int64_t wornSet = ConfigManager::getItemData(L(wornType)).get("attribute_id").asInt();
  // Drawn without a gain first, so a seal at its top has its power shown before the return below.
  // When there is a target, the last call of this method draws the panel again with both attribute
  // sets.
  fight(widget("fight_bg"), wornSet);
  const Value recipe = ConfigManager::getItemUpgradeData(L(wornType));
  if (!recipe.isTable() || recipe.get("target_itemtype").asInt() == 0) {
    upState_ = kTop;
    return;
  }
  const int64_t material = recipe.get("req_id").get(1).asInt(), need = recipe.get("req_num").get(1).asInt();
  const int64_t have = held(material);
  // The count is plain text here and gets its colour from the widget, where the slaughter side
  // builds coloured text with countPair.
  fill("item_material", material, num(have) + "/" + num(need));
  if (qv::Widget* c = child(child(side, "item_material"), "count"))
    c->setTextColour(core::Color::parseStr(have >= need ? "#00ff00" : "#ff0000"));
  fill("item_target", recipe.get("target_itemtype").asInt(), nameOf(recipe.get("target_itemtype").asInt()));
  if (have < need) upState_ = kShort;
  // Passes the worn set as the base and the target's set as the gain, so the panel can show the
  // difference beside the current power.
  fight(widget("fight_bg"), wornSet, ConfigManager::getItemData(recipe.get("target_itemtype")).get("attribute_id").asInt());
}

// Tests in a fixed order: nothing worn, top level, too little material, then the kill-god stage.
// Only when all four pass does the request go out, and each refusal ends with its own jump or tip.
void killerEquip::onUp() {
  const bool seal = curSelectIndex_ > kSuitTiles;
  const Value worn = recordAt(curSelectIndex_);
  if (!worn.isTable()) return TransportUtil::instance().split_event_by_str(seal ? "@use,3,10604,2" : "@use,3,1700,1");
  // upState_ comes from the last drawing and is not worked out again here, so a bag change reaches
  // the button only after the side panel has been redrawn.
  if (upState_ == kTop) return tip("已满阶");
  if (upState_ == kShort) return tip("道具不足");
  const Value recipe = ConfigManager::getItemUpgradeData(worn.get("item_type"));
  // The stage is asked for the target piece, not for the worn one. If the target needs stage 4 and
  // the player stands at 3, the tip names 4 and nothing is sent.
  const int64_t need = killerController::neededStage(recipe.get("target_itemtype").asInt());
  if (killerController::get_kill_god_jie() < need) return tip(core::utility::fillPlaceholders("杀神等级不足%s阶", {num(need)}));
  // The request names the package, the worn item and every normal-bag stack of the first material;
  // the choice of package has to match the group that recordAt read the piece from.
  core::Network::instance().sendMsg("item_upgrade", {L(seal ? PT::PACKAGE_TYPE_DRAGON_STAMP : PT::PACKEGE_TYPE_MASSACRE_EQUIP),
                                                     worn.get("item_id"), stacksOf(recipe.get("req_id").get(1).asInt())});
}

// ---------------------------------------------------------------- the suit pop-up

void killerEquipSuit::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/killerEquipSuit.ui"); }

void killerEquipSuit::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btnClose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  // These two widgets are templates: they stay hidden, and addEntry clones them and makes the
  // copies visible.
  for (const char* name : {"suitAttr", "skillBG"}) setShown(widget(name), false);
}

// Builds the rich text of one suit effect. A piece without a suit gives the bare heading, a suit
// without attributes the coloured heading alone, and otherwise the attribute lines follow it. An
// inactive suit has its attribute lines in grey.
std::string killerEquipSuit::entryText(int64_t piece, const std::string& heading, bool active) {
  const int64_t slot = BagController::getEquipPosByItemType(piece);
  // A slot that belongs to a part type looks up its suit under the piece number plus 10,000,000,
  // so piece 1234 is sought as 10,001,234. Other slots use the piece number itself.
  const int64_t key = KC::PART_TO_TYPE(slot) ? 10'000'000 + piece : piece;
  const Value suitId = ConfigManager::getEquipSuitId(L(key));
  if (suitId.isNil()) return heading;
  const Value suit = ConfigManager::getSuitEquipAttr(suitId);
  const std::string head = core::utility::fillPlaceholders("<font color='#d08e4d'>%s</font><br/>", {heading});
  const int64_t attrs = suit.get("attribute_id").asInt();
  if (attrs <= 0) return head;
  ConfigManager::AttributeDestOptions normal;
  normal.color2 = active ? "#46b038" : "#6C6C6C";
  normal.color1 = active ? "#d4b75e" : "#6C6C6C";
  return head + ConfigManager::getAttributeDest(attrs, normal) +
         ConfigManager::getSpeciallAttributeDest(attrs, Value(), active ? "#8ac624" : "#6C6C6C", active ? "#dd68ff" : "#6C6C6C");
}

// Rebuilds the three blocks. Blocks 1 and 2 stand for the part types of the same number, while
// block 3 passes no type and so asks for the whole suit.
void killerEquipSuit::updateViewInfo(const Value&) {
  // Index 0 is a filler so that the block number can be used directly.
  static const char* kNames[] = {"", "[杀神%s]防具套装", "[杀神%s]首饰套装", "[杀神%s]杀戮套装"};
  for (int block = 1; block <= 3; ++block) {
    qv::Widget* view = widget("viewBG_" + num(block));
    if (!view) continue;
    const std::optional<int64_t> type = block < 3 ? std::optional<int64_t>(block) : std::nullopt;
    const KillerSuitText now = killerController::getTheKillerSuit(std::nullopt, type);
    // One piece is enough to find a suit's effect, so the first slot of the part type represents
    // the block, and slot 1 represents the whole suit.
    const int64_t slot = type ? KC::TYPE_TO_PART.at(*type).front() : 1;
    const int64_t piece = killerController::killerPiece(slot, now.level);
    if (qv::Widget* name = child(view, "suitName")) {
      name->setText(core::utility::fillPlaceholders(kNames[block], {num(now.level)}));
      name->setTextColour(core::Color::COLOR_ITEM[6]);
    }
    auto* list = dynamic_cast<qv::ListView*>(child(view, "showList"));
    if (!list) continue;
    // The list is emptied first, or each update would add its entries below the old ones.
    list->removeAllItems();
    addEntry(*list, piece, "当前效果<br/>" + now.text, now.complete);
    // The next level is listed only once the current one is complete. Complete at 4 gives an
    // active entry for 4 and a grey one for 5; an incomplete suit, or one complete at 10, gives a
    // single entry.
    if (now.complete && now.level < 10) {
      const KillerSuitText up = killerController::getTheKillerSuit(now.level + 1, type);
      addEntry(*list, killerController::killerPiece(slot, up.level), "下级效果<br/>" + up.text, false);
    }
  }
}

// One effect entry: a copy of the attribute template holding its text and, for
// a piece of the whole suit only, a copy of the skill row naming the suit skill
// at the piece's level.
void killerEquipSuit::addEntry(qv::ListView& list, int64_t piece, const std::string& heading, bool active) {
  qv::Widget* attrTemplate = widget("suitAttr");
  qv::Widget* skillTemplate = widget("skillBG");
  // Names are numbered from the items already in the list. If the first call added entry1 and
  // skill1, the second one starts at 3 and adds entry3.
  const int n = static_cast<int>(list.getItems().size()) + 1;
  if (attrTemplate) {
    qv::Widget* entry = attrTemplate->clone("entry" + num(n));
    entry->setVisible(true);
    entry->setSize(kEntryWidth, entry->getHeight());
    entry->setText(entryText(piece, heading, active));
    // The height can be measured only after the text and the width are set, because the width
    // decides where lines break. Short text still gets a height of 20.
    if (auto* rich = dynamic_cast<qv::RichText*>(entry)) rich->setSize(kEntryWidth, std::max(rich->getTextHeight(), 20.0f));
    list.pushBackCustomItem(entry);
  }
  // A piece of a part type ends here; its suit would be stored under the raised key, while the
  // lookup below uses the plain piece number.
  if (KC::PART_TO_TYPE(BagController::getEquipPosByItemType(piece)) || !skillTemplate) return;
  const int64_t skillId = ConfigManager::getSuitEquipAttr(ConfigManager::getEquipSuitId(L(piece))).get("magic_type").asInt();
  const Value data = skillAt(skillId, BagController::getEquipLevelByItemType(piece));
  // No row is added when the suit names no skill or the skill has no record at this level.
  if (!data.isTable()) return;
  qv::Widget* row = skillTemplate->clone("skill" + num(n));
  row->setVisible(true);
  if (qv::Widget* icon = row->getChild("skill_icon")) icon->setPicture("icon/magic/shashenzhinu.png");
  setText(row->getChild("skill_des"), core::utility::fillPlaceholders("<font color='#dd68ff'>%s[%s]<br/>%s</font>",
                                                                       {"", data.get("name").toText(), data.get("desc").toText()}));
  list.pushBackCustomItem(row);
}

// ---------------------------------------------------------------- the suit exchange

void killerSuitExchange::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/killerSuitExchange.ui"); }

// Binds the row and button handlers, fetches the exchange rows, picks the starting row and draws
// both halves. The widgets are bound for all kRows rows, whatever number of rows the config gives.
void killerSuitExchange::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int i = 1; i <= kRows; ++i) {
    qv::Widget* row = widget("row_" + num(i));
    bindEvent(row, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<killerSuitExchange&>(v).select(i); });
    bindEvent(child(row, "item_bg"), "Clicked", [i](BaseView& v, const qv::EventArgs&) {
      const auto& rows = static_cast<killerSuitExchange&>(v).rows();
      // There may be fewer config rows than row widgets, so a click past the end is ignored.
      // Widget rows count from 1 and the vector from 0.
      if (i > static_cast<int>(rows.size())) return;
      TipController::ItemTip item;
      // The formula key carries the item type in its lower digits: 10,001,234 leaves 1234, the
      // type that item lookups expect.
      item.item_type = rows[static_cast<size_t>(i - 1)].get("itemtype").asInt() % 10'000'000;
      TipController::instance().showItemCommTips(item);
    });
  }
  bindEvent(widget("btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<killerSuitExchange&>(v).onExchange(); });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    TipController::instance().showTextTips(core::Common::lang(KC::SUIT_EXCHANGE_HELP));
  });
  bindEvent(widget("getFrom"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getFrom");
    j.offx = 230;
    j.offy = 50;
    j.id = KC::SUIT_EXCHANGE_GETWAY;
    TipController::instance().showTipJumpView(j);
  });
  killerController* c = killerController::instance();
  // Taken once for each activation; updateView draws from the same rows. Without a controller the
  // page has no rows.
  rows_ = c ? c->getDHConfig() : std::vector<Value>{};
  // The first row whose material suffices is chosen once, on opening; the player's choice stays after that.
  selected_ = 1;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (held(rows_[i].get("req_id").get(1).asInt()) >= rows_[i].get("req_num").get(1).asInt()) {
      selected_ = static_cast<int>(i + 1);
      break;
    }
  drawRows();
  drawRight();
}

// Material counts and red dots are read anew here, while the rows and the selection stay as they
// are.
void killerSuitExchange::updateView() {
  drawRows();
  drawRight();
}

void killerSuitExchange::drawRows() {
  for (int i = 1; i <= kRows; ++i) {
    qv::Widget* row = widget("row_" + num(i));
    if (!row) continue;
    // A widget without a config row, or whose row has no item type, is hidden and gets no further
    // drawing.
    const bool used = i <= static_cast<int>(rows_.size()) && !rows_[static_cast<size_t>(i - 1)].get("itemtype").isNil();
    row->setVisible(used);
    if (!used) continue;
    const Value& f = rows_[static_cast<size_t>(i - 1)];
    const int64_t piece = f.get("itemtype").asInt() % 10'000'000;
    if (qv::Widget* icon = child(child(row, "item_bg"), "icon")) icon->setPicture(core::UIUtil::getItemIcon(piece));
    if (qv::Widget* name = child(row, "equip_name")) {
      name->setText(nameOf(piece));
      name->setTextColour(core::Color::COLOR_ITEM[qualityOf(piece)]);
    }
    setShown(child(row, "red_dot"), held(f.get("req_id").get(1).asInt()) >= f.get("req_num").get(1).asInt());
    setShown(child(row, "select"), i == selected_);
  }
}

void killerSuitExchange::drawRight() {
  // With no rows at all selected_ is still 1, so this test also covers the empty page and leaves
  // the right half untouched.
  if (selected_ < 1 || selected_ > static_cast<int>(rows_.size())) return;
  const Value& f = rows_[static_cast<size_t>(selected_ - 1)];
  const int64_t material = f.get("req_id").get(1).asInt(), need = f.get("req_num").get(1).asInt();
  const int64_t piece = f.get("itemtype").asInt() % 10'000'000;
  setText(widget("lab_cost"), core::utility::fillPlaceholders("<font color='#d5ba5c' align='center'>消耗%s:%s</font>",
                                                              {colouredName(material), countPair(held(material), need)}));
  qv::Widget* target = widget("target_item");
  if (qv::Widget* icon = child(target, "icon")) icon->setPicture(core::UIUtil::getItemIcon(piece));
  setText(child(target, "name"), nameOf(piece));
  const int64_t attrs = ConfigManager::getItemData(L(piece)).get("attribute_id").asInt();
  const auto [names, values] = ConfigManager::getTheNameAndTheValue(attrs);
  setText(widget("attrNameN"), names);
  setText(widget("attrValueN"), values);
  fight(widget("fight_bg"), attrs);
}

// Picking the current row again changes nothing and skips the redraw. Both halves are drawn after
// a change, since the mark is on the left and the cost and attributes are on the right.
void killerSuitExchange::select(int row) {
  if (row == selected_ || row < 1 || row > static_cast<int>(rows_.size())) return;
  selected_ = row;
  drawRows();
  drawRight();
}

void killerSuitExchange::onExchange() {
  if (selected_ < 1 || selected_ > static_cast<int>(rows_.size())) return tip("请选中道具");
  const Value& f = rows_[static_cast<size_t>(selected_ - 1)];
  const int64_t material = f.get("req_id").get(1).asInt();
  const Value ids = stacksOf(material);
  // Only a complete lack of the material stops the request here, and the player is then shown
  // where to get it. Holding 3 of 5 needed still passes.
  if (ids.size() == 0) {
    TipController::instance().showTipsGetItem(material);
    return tip("材料不足");
  }
  // The server judges the count.
  core::Network::instance().sendMsg("item_formula", {f.get("itemtype"), ids, L(1)});
}

// ---------------------------------------------------------------- the slaughter talent

int64_t killerGift2::suitSkill() {
  // A suit level of 0 is raised to 1, so a player without an active suit still sees which skill
  // the suit gives.
  const int64_t level = std::max<int64_t>(1, killerController::getSuitSkillLevel());
  const Value suit = ConfigManager::getEquipSuitId(L(killerController::killerPiece(1, level)));
  return suit.isNil() ? 0 : ConfigManager::getSuitEquipAttr(suit).get("magic_type").asInt();
}

// Fills the window from two levels that may differ: the header uses the level the player has
// learnt, the effect texts use the level the worn suit activates.
void killerGift2::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  const int64_t skillId = suitSkill();
  auto desc = [&](int64_t level) { return skillAt(skillId, level).get("desc").toText(); };
  // The second number is the count of worn pieces out of the ten needed, so 7 pieces at level 3
  // read as level 3 (7/10).
  auto line = [](int64_t level, int64_t worn) {
    return core::utility::fillPlaceholders("穿戴杀戮神装%s阶（%s/%s）", {num(level), num(worn), "10"});
  };
  auto colour = [this](const char* name, bool met) {
    if (qv::Widget* w = widget(name)) w->setTextColour(core::Color::parseStr(met ? "#00ff00" : "#ff0000"));
  };
  // The header reads the level the player has learnt (1 when not learnt).
  SkillController* skills = SkillController::instance();
  const SkillVo* learnt = skills && skillId > 0 ? skills->getSkillInfo(skillId) : nullptr;
  // Covers a missing controller, an unknown skill and a learnt level of 0 alike: each falls back
  // to level 1.
  const Value head = skillAt(skillId, learnt && learnt->getLevel() > 0 ? learnt->getLevel() : 1);
  if (qv::Widget* icon = widget("icon")) icon->setPicture(head.get("icon").toText());
  setText(widget("name"), head.get("name").toText());
  // Integer division drops part seconds: 1500 ms reads as 1 second.
  setText(widget("s_cd_time"), core::utility::fillPlaceholders("CD时间：<font color='#00ff00'>%s秒</font>",
                                                               {num(head.get("cd_ms").asInt() / 1000)}));
  setText(widget("des"), head.get("spc_desc").toText());
  const int64_t act = killerController::getSuitSkillLevel();
  qv::Widget* block = widget("effect_bg2");
  // Without an active level the window describes level 1 as the next goal and leaves the current
  // effect blank. The next-level block moves by 40 into the space this frees.
  if (act <= 0) {
    const int64_t worn = BagController::getKillerSuitNum(1);
    setText(widget("next_level"), line(1, worn));
    colour("next_level", worn >= 10);
    setText(widget("cur_des"), "");
    setText(widget("next_des"), desc(1));
    if (block) block->setPositionY(block->getPositionY() + 40);
  } else {
    setText(widget("cur_des"), desc(act));
    setText(widget("s_isAct"), "");
    // Level 10 is the last one, so the next-level block is hidden. At level 4 the current text is
    // that of 4, while the block counts the worn pieces for level 5 and shows its text.
    if (act >= 10) {
      setShown(block, false);
    } else {
      const int64_t worn = BagController::getKillerSuitNum(act + 1);
      setText(widget("next_level"), line(act + 1, worn));
      colour("next_level", worn >= 10);
      setText(widget("next_des"), desc(act + 1));
    }
  }
  core::EffectShows::addEffect2(widget("icon"), kTalentEffect);
  core::EffectShows::addEffect2(widget("effectBG"), kTalentModelEffect);
}

// ---------------------------------------------------------------- the signet talent

void killerGift::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  // Icon and name are taken from level 1 whatever level is active; drawEffects handles the parts
  // that depend on the level.
  const Value head = skillAt(KC::SIGNET_MAGIC_TYPE, 1);
  if (qv::Widget* icon = widget("icon")) icon->setPicture(head.get("icon").toText());
  setText(widget("name"), head.get("name").toText());
  drawEffects();
  drawCooldown();
  // Started after drawCooldown, which would stop a running timer at once if the skill is ready. In
  // that case the first tick, a second later, ends the timer.
  startTicking();
}

void killerGift::close() {
  // The timer is removed before the base class closes the window.
  stopTicking();
  BaseView::close();
}

void killerGift::stopTicking() {
  // The id is reset after removal, so a second call does nothing and the skill event can tell that
  // a new timer is needed.
  if (tick_ != core::kNoTimer) core::TimerManager::instance().removeTimer(tick_);
  tick_ = core::kNoTimer;
}

void killerGift::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::SkillInfoChange, [this](const Value& e) {
    // The event is raised for other skills too; only a change of the signet skill concerns this
    // window.
    if (e.get("magic_type").asInt() != KC::SIGNET_MAGIC_TYPE) return;
    drawEffects();
    drawCooldown();
    // A second timer would overwrite tick_ and leave the first one with no id to remove it by, so
    // a running tick is kept.
    if (tick_ == core::kNoTimer) startTicking();
  });
}

void killerGift::startTicking() {
  // The window may go without closing (its whole layer dropped): the tick holds it weakly.
  std::weak_ptr<BaseView> self = weak_from_this();
  tick_ = core::TimerManager::instance().addTimer(
      [self](double) {
        // Once the view is gone the lock fails and the tick does nothing, so it does not reach a
        // destroyed window.
        if (auto v = self.lock()) static_cast<killerGift&>(*v).drawCooldown();
      },
      1.0);
}

// Writes the remaining time and also ends the ticking: when nothing is left, it blanks the label
// and stops the timer that called it. A later skill event starts the timer again.
void killerGift::drawCooldown() {
  SkillController* skills = SkillController::instance();
  SkillVo* vo = skills ? skills->getSkillInfo(KC::SIGNET_MAGIC_TYPE) : nullptr;
  // A missing controller or a skill not learnt counts as no cooldown.
  const double left = vo ? vo->getRemainCd() : 0;
  if (left > 0) {
    // Rounded up, so 12.4 seconds read as 13 and the last fraction still reads as 1; the label
    // does not show 0 while time remains.
    setText(widget("s_cd_time"), core::utility::fillPlaceholders("CD时间：<font color='#00ff00'>%s秒</font>",
                                                                 {num(static_cast<int64_t>(std::ceil(left)))}));
    return;
  }
  setText(widget("s_cd_time"), "");
  stopTicking();
}

void killerGift::drawEffects() {
  const Value levels = ConfigManager::getShippedConfig("MagicTypeData", L(KC::SIGNET_MAGIC_TYPE));
  // The number of level rows is taken as the highest level; a missing table gives 0.
  const int64_t top = levels.isTable() ? static_cast<int64_t>(levels.size()) : 0;
  const int64_t act = killerController::getActSkillLevel();
  BagController* bag = BagController::instance();
  auto worn = [bag](int64_t level) { return bag ? bag->getWearKillEquipNum(level) : 0; };
  auto desc = [](int64_t level) { return skillAt(KC::SIGNET_MAGIC_TYPE, level).get("desc").toText(); };
  auto line = [](int64_t level, int64_t n) {
    return core::utility::fillPlaceholders("穿戴杀神印记%s阶（%s/%s）", {num(level), num(n), "6"});
  };
  qv::Widget* block = widget("effect_bg2");
  // The block stands 40 higher while no level is active, in the place of the empty current effect.
  if (block && !raised_ && act <= 0) block->setPositionY(block->getPositionY() + 40);
  if (block && raised_ && act > 0) block->setPositionY(block->getPositionY() - 40);
  // Remembers where the block stands, because this method runs again on each change of the skill.
  // For active levels 0, 0 and 2 in turn, the block rises by 40, stays, and drops back by 40;
  // without the flag the second pass would move it again.
  raised_ = act <= 0;
  const int64_t next = act <= 0 ? 1 : act + 1;
  setText(widget("cur_des"), act > 0 ? desc(act) : "");
  if (act > 0) setText(widget("s_isAct"), "");
  // With three levels, level 2 shows the block for level 3, and level 3 hides it and returns
  // below. The second condition keeps the block visible for an inactive signet even when the table
  // is missing and top is 0.
  setShown(block, act < top || act <= 0);
  if (act > 0 && act >= top) return;
  const int64_t n = worn(next);
  setText(widget("next_level"), line(next, n));
  // Six worn pieces of the next level turn the line green, matching the 6 written into its text;
  // five leave it red.
  if (qv::Widget* w = widget("next_level")) w->setTextColour(core::Color::parseStr(n >= 6 ? "#00ff00" : "#ff0000"));
  setText(widget("next_des"), desc(next));
}

}  // namespace game
