// The view base's item tiles: the one routine that draws an item into a tile
// and the standard tap on it (the item tip, or in the bag and the guild
// warehouse a double tap that wears or uses the item).
#include <memory>

#include "config/ItemData.h"
#include "core/UIUtil.h"
#include "core/utils/Color.h"
#include "platform/base/Error.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/ViewHooks.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {

namespace F = BagConst::ITEM_FIELD_DATA_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;

// Martial-soul equipment: item types whose hundred-thousands read 43.
constexpr int64_t kWuhunKind = 43;
constexpr const char* kUpMark = "images/hzbs.png";
constexpr const char* kSelectFrame = "select_bag.png";
constexpr int kSelectOrder = 999;

// Gives no value when the key holds anything but a number, so callers can tell a missing entry
// from a stored 0.
std::optional<int64_t> field(const core::Value& extra, int64_t key) {
  const core::Value v = extra.get(key);
  if (!v.isNumber()) return std::nullopt;
  return v.asInt();
}

// The options' level where given, else the record's extra data, else 0.
int64_t levelOf(const std::optional<int64_t>& given, std::optional<int64_t> extra) {
  // A given level wins even when it is 0, so a caller can force a level of 0 over the one in the
  // record.
  if (given) return *given;
  return extra.value_or(0);
}

std::optional<int64_t> intParam(const qv::Widget* tile, const char* name) {
  if (!tile->hasParam(name)) return std::nullopt;
  return tile->getIntParam(name);
}

}  // namespace

// Draws in one pass, then stores on the tile what baseItemClick needs later, and binds the tap
// last. The table check comes before the null check, so bad item data raises even without a tile.
void BaseView::updateTheItemShowByParam(qv::Widget* tile, const core::Value& itemData, const ItemShowParam& p) {
  if (!itemData.isTable()) platform::raise("UIUtil function updateTheItemShow itemData Must be a Table ");
  if (!tile) return;

  const int64_t type = itemData.get("item_type").asInt(0);
  double count = itemData.get("item_num").asNumber(0);
  const core::Value extra = itemData.get("exdata");
  std::optional<int64_t> jj, tl, star, super;
  if (extra.isTable()) {
    // The pile number in the extra data overrides item_num: a record with item_num 1 and a pile of
    // 20 shows 20.
    if (auto pile = field(extra, F::ITEM_FIELD_DATA_PILE_NUM)) count = static_cast<double>(*pile);
    jj = field(extra, F::ITEM_FIELD_DATA_MERGED_LEVEL);
    tl = field(extra, F::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL);
    star = field(extra, F::ITEM_FIEDL_DATA_DEPUTY_LEVEL);
    // The second key is asked only when the first holds no number; a stored 0 under the first key
    // still counts as the star level.
    if (!star) star = field(extra, F::ITEM_FIELD_DATA_WUHUN_STAR_LEVEL);
    super = field(extra, F::ITEM_FIEDL_DATA_SUPER_LEVEL);
  }
  // These plain numbers feed the icon effect below. The optionals they come from are kept, because
  // the tile's parameters must tell "no level" from level 0.
  const int64_t jjlv = levelOf(p.jjlv, jj), tl_lv = levelOf(p.tl_lv, tl), starLv = levelOf(p.starLv, star),
                superLv = levelOf(p.superLv, super);
  std::optional<int64_t> swStar = p.swStar;
  // Integer division keeps the millions of the type, which name its kind. For a rune with no given
  // swStar, the number of entries in attrs is used.
  if (!swStar && type / 1000000 == BagConst::ITEM_TYPE::ITEM_TYPE_SHENWEN && itemData.get("attrs").isTable())
    swStar = static_cast<int64_t>(itemData.get("attrs").size());

  qv::Widget* icon = tile->getChild("icon");
  if (icon) {
    icon->setVisible(true);
    icon->setPicture(core::UIUtil::getItemIcon(type));
  }
  if (qv::Widget* bg = tile->getChild("item_bg2")) {
    bg->setPicture(p.bgPath.empty() ? "item_a1.png" : p.bgPath);
    bg->sizeToPicture();
  }
  if (qv::Widget* num = tile->getChild("count")) {
    // A count of 1 or less shows as an empty label, so single items carry no number.
    if (count > 1) {
      num->setText(core::UIUtil::getFormatNum(count).toText());
      num->setVisible(true);
    } else {
      num->setText("");
    }
  }
  if (qv::Widget* up = tile->getChild("upState")) {
    up->setPicture(kUpMark);
    up->setVisible(p.showUp);
    up->setPosition({55, 55});
  }
  if (qv::Widget* name = tile->getChild("name"); name && p.showName) {
    std::string text;
    int64_t quality = 1;
    // Types below 10000 take name and quality together from the award names; from 10000 up both
    // come from the item config. So 9999 is looked up as an award and 10000 as an item.
    if (type < 10000) {
      std::tie(text, quality) = core::UIUtil::getAwardName(core::Award{type, 0, 0});
    } else {
      text = ConfigManager::getItemName(core::Value(type));
      quality = ConfigManager::getItemColor(core::Value(type)).asInt(1);
    }
    name->setText(text);
    // A quality without an entry in the colour table leaves the label's colour as it is.
    if (core::Color::COLOR_ITEM.has(quality)) name->setTextColour(core::Color::COLOR_ITEM[quality]);
  }
  if (qv::Widget* rare = tile->getChild("xy_img"); rare && p.value) {
    rare->setPicture(*p.value == 0 ? "" : *p.value == 1 ? "wyx.png" : "xy.png");
  }
  qv::Widget* select = tile->getChild("selectImg");
  if (p.isSelect) {
    // The frame is made once and found by name on later draws, so drawing a selected tile again
    // does not stack frames. Drawing it unselected destroys the frame.
    if (!select) {
      select = tile->createChild("selectImg", "Picturebox");
      select->setPicture(kSelectFrame);
      select->setOrder(kSelectOrder);
      select->sizeToPicture();
      select->setPosition({tile->getWidth() / 2, tile->getHeight() / 2});
    }
  } else if (select) {
    select->destroy();
  }

  // What the tap handler reads back.
  const core::Value pkg = itemData.get("package_type"), grid = itemData.get("grid");
  if (pkg.isNumber()) tile->setIntParam("package_type", pkg.asInt());
  if (grid.isNumber()) tile->setIntParam("grid", grid.asInt());
  tile->setIntParam("item_type", type);
  // Writes a parameter only for a value that exists; baseItemClick reads a parameter that is not
  // there as 0.
  auto keep = [tile](const char* name, const std::optional<int64_t>& v) {
    if (v) tile->setIntParam(name, *v);
  };
  // Same precedence as levelOf: the caller's level first, then the record's.
  keep("jjlv", p.jjlv ? p.jjlv : jj);
  keep("tl_lv", p.tl_lv ? p.tl_lv : tl);
  keep("starLv", p.starLv ? p.starLv : star);
  keep("lucky", p.lucky);
  keep("superLv", p.superLv ? p.superLv : super);
  if (p.fzSuiteStr) tile->setStringParam("fzSuiteStr", *p.fzSuiteStr);

  // The effect is attached to the icon, so a tile without an icon child gets none.
  if (icon) {
    core::UIUtil::ItemEffectOptions o;
    o.fusionLevel = static_cast<int>(jjlv);
    o.special = tl_lv > 0;
    o.starLevel = static_cast<int>(starLv);
    o.spiritLevel = static_cast<int>(superLv);
    o.runeStars = static_cast<int>(swStar.value_or(0));
    o.hideFrame = p.hidItemEffect;
    core::UIUtil::addItemEffect(icon, type, o);
  }
  core::UIUtil::itemIsNeedShowJob(tile, itemData, !p.not_showJob);

  // Everything above is already drawn and stored by now; only the binding is skipped.
  if (p.unbind) return;
  if (p.onClickFunc) {
    bindEvent(tile, "Clicked", p.onClickFunc);
  } else {
    // The handler calls through the view it is handed, and baseItemClick is virtual, so a view
    // class can override the standard tap.
    bindEvent(tile, "Clicked", [tile](BaseView& v, const qv::EventArgs&) { v.baseItemClick(tile); });
  }
}

// Packs the positional arguments into an ItemShowParam; the options it has no argument for keep
// their defaults, and so does the frame picture when bgPath is empty.
void BaseView::updateTheItemShow(qv::Widget* tile, const core::Value& itemData, bool showName,
                                 std::optional<int64_t> value, bool unbind, bool isSelect, const std::string& bgPath,
                                 std::optional<int64_t> jjlv, ViewBinding::Callback onClickFunc, bool not_showJob) {
  ItemShowParam p;
  p.showName = showName;
  p.value = value;
  p.unbind = unbind;
  p.isSelect = isSelect;
  if (!bgPath.empty()) p.bgPath = bgPath;
  p.jjlv = jjlv;
  p.onClickFunc = std::move(onClickFunc);
  p.not_showJob = not_showJob;
  updateTheItemShowByParam(tile, itemData, p);
}

void BaseView::baseItemClick(qv::Widget* tile) {
  if (!tile) return;
  const int64_t pkg = intParam(tile, "package_type").value_or(0), grid = intParam(tile, "grid").value_or(0);
  const int64_t type = intParam(tile, "item_type").value_or(0);
  const std::string suite = tile->getStringParam("fzSuiteStr");
  // The bag is asked at the moment of the tap, so the tip or action works on what the grid holds
  // now, not on what was drawn.
  const core::Value item = ViewHooks::bagItemAt()(pkg, grid);
  if (item.isTable()) {
    if (pkg == PT::PACKAGE_TYPE_NORMAL || pkg == PT::PACKAGE_TYPE_GUILD_STORAGE) return doubleClick(item, pkg);
    if (pkg == PT::PACKAGE_TYPE_AMULET_STONE) return ViewHooks::showFuShiTipBag()(item);
    TipController::ItemTip tip;
    // The bag record's own type comes first; the type stored on the tile only fills in when the
    // record has none.
    tip.item_type = item.get("item_type").asInt(type);
    tip.itemData = item;
    tip.package_type = pkg;
    tip.grid = grid;
    TipController::ItemTipOptions options;
    options.fzSuiteStr = suite;
    return TipController::instance().showItemCommTips(tip, options);
  }
  // An award or display tile (a reset pool tile holds item type -1).
  if (type <= 0) return;
  TipController::ItemTip tip;
  tip.item_type = type;
  tip.package_type = pkg;
  tip.grid = grid;
  TipController::ItemTipOptions options;
  // With no bag record to read, the levels come from the parameters stored when the tile was
  // drawn.
  options.jjlv = static_cast<double>(intParam(tile, "jjlv").value_or(0));
  options.tl_lv = static_cast<double>(intParam(tile, "tl_lv").value_or(0));
  options.starLv = static_cast<double>(intParam(tile, "starLv").value_or(0));
  options.lucky = static_cast<double>(intParam(tile, "lucky").value_or(0));
  options.superLv = static_cast<double>(intParam(tile, "superLv").value_or(0));
  options.fzSuiteStr = suite;
  TipController::instance().showItemCommTips(tip, options);
}

// The first tap opens a window of CLICK_DELAY_TIME and the outcome is decided when it ends, so
// even a single tap shows its tip only after that delay.
void BaseView::doubleClick(const core::Value& bagItem, int64_t packageType) {
  const int64_t id = bagItem.get("item_id").asInt(0);
  // A tap on another item while the first one's window runs is dropped.
  if (m_delayFun != core::kNoTimer && id != lastItemId) {
    // The running window stays open for the first item, but its count restarts. Taps A, A, B end
    // with 0 and show A's tip; A, B, A, A end with 2 and act on A.
    m_clickTimes = 0;
    return;
  }
  ++m_clickTimes;
  lastItemId = id;
  // Later taps in the window only raise the count; a second timer would decide the same taps
  // twice.
  if (m_delayFun != core::kNoTimer) return;
  // The timer holds the view weakly, so a pending tap neither keeps a closed view alive nor calls
  // into a destroyed one.
  std::weak_ptr<BaseView> self = weak_from_this();
  m_delayFun = core::TimerManager::instance().safeDelayToTime(
      core::kNoTimer,
      [self, bagItem, packageType](double) {
        auto v = self.lock();
        if (!v) return;
        // The count is copied and the state cleared before acting, so the next tap opens a fresh
        // window whatever the action does.
        const int taps = v->m_clickTimes;
        v->m_delayFun = core::kNoTimer;
        v->m_clickTimes = 0;
        v->lastItemId = 0;
        const int64_t type = bagItem.get("item_type").asInt(0);
        if (taps != 2) {
          TipController::ItemTip tip;
          tip.item_type = type;
          tip.itemData = bagItem;
          tip.package_type = packageType;
          tip.grid = bagItem.get("grid").asInt(0);
          return TipController::instance().showItemCommTips(tip);
        }
        // The kind is read at two depths: type 4312345 gives 4 in the millions for the wear set,
        // then 43 in the hundred-thousands for martial-soul equipment. The wear set is checked
        // first, and whatever matches neither is used.
        if (BagConst::DCLICK_PUT_ON_EQUIP.count(type / 1000000))
          ViewHooks::wearItem()(bagItem);
        else if (type / 100000 == kWuhunKind)
          ViewHooks::putOnWuhun()(bagItem);
        else
          ViewHooks::useItem()(bagItem);
      },
      BagConst::CLICK_DELAY_TIME);
}

}  // namespace game
