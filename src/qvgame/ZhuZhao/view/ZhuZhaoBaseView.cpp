/*
 * Shows as text how far the worn pieces and stones have come, with one page class behind all six
 * tabs. A tab change hands the page its tab number, sheet builds that tab's texts afresh from
 * ZhuZhaoController and the bag, and redraw writes them into the widgets. The page stores just the
 * tab number, so an item update is answered by running redraw again.
 */
#include "qvgame/ZhuZhao/view/ZhuZhaoBaseView.h"

#include <algorithm>
#include <string>

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/ZhuZhao/ZhuZhaoController.h"
#include "qvgame/global/model/constData/BagConst.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ZhuZhao.view.ZhuZhaoBaseView", ZhuZhaoBaseView);
CLIENT_REGISTER_UI("ZhuZhaoBaseView", {.filename = "qvgame.ZhuZhao.view.ZhuZhaoBaseView", .ctrl = "ZhuZhaoController",
                                       .order = core::UI_ORDER_FRAME, .sys_id = 800});
CLIENT_REGISTER_VIEW("qvgame.ZhuZhao.view.ZhuZhaoPage", ZhuZhaoPage);
CLIENT_REGISTER_UI("ZhuZhaoPage", {.filename = "qvgame.ZhuZhao.view.ZhuZhaoPage", .ctrl = "ZhuZhaoController"});

namespace {
using core::Value;
namespace T = ZhuZhaoTabs;
namespace FD = BagConst::ITEM_FIELD_DATA_TYPE;
namespace ZC = ZhuZhaoConsts;

PageRow tab(const char* title, int badge, int sysId) {
  PageRow r;
  r.tilte = title;
  r.uiName = "ZhuZhaoPage";
  r.red_dot = badge;
  r.sys_id = sysId;
  return r;
}
std::string n(int64_t v) { return std::to_string(v); }
std::string name(int64_t itemType) { return ConfigManager::getItemName(Value(itemType)); }
std::string heldLine(int64_t itemType) { return "持有" + name(itemType) + ": " + n(BagController::countInBag(itemType)); }

// One line per worn piece: its position, its name and its level of `key` out of `cap`.
std::vector<std::string> levelLines(int64_t key, int64_t cap, const char* what) {
  std::vector<std::string> out;
  for (const auto& [pos, piece] : ZhuZhaoController::wornPieces()) {
    // Fusion has no common cap: each piece brings its own and the caller's cap is ignored, which
    // is why the fusion tab passes 0.
    const int64_t top = key == FD::ITEM_FIELD_DATA_MERGED_LEVEL ? ZhuZhaoController::fusionCap(piece) : cap;
    const std::string head = n(pos) + ". " + name(piece.get("item_type").asInt()) + "  ";
    // A stored level above the cap is shown as the cap: level 17 with a cap of 15 reads 15/15.
    out.push_back(top == 0 ? head + "不可" + what
                           : head + what + " " + n(std::min(ZhuZhaoController::pieceLevel(piece, key), top)) + "/" + n(top));
  }
  if (out.empty()) out.push_back("未穿戴装备");
  return out;
}
}  // namespace

void ZhuZhaoBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  // The order of these rows must match the Tab numbers, because onChangePage passes the page index
  // to showTab unchanged.
  v.set("TITLE_NAME", "锻    造");
  v.setTyped("PAGECONFIG", PageConfig{tab("强\n化", T::kBadge[T::QIANGHUA], 501), tab("精\n炼", T::kBadge[T::JINGLIAN], 502),
                                      tab("注\n灵", T::kBadge[T::ZHULING], 504), tab("融\n合", T::kBadge[T::RONGHE], 504),
                                      tab("宝\n石", T::kBadge[T::STONES], 502), tab("升\n星", T::kBadge[T::SHENGXING], 501)});
}

void ZhuZhaoBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  // The first tab is picked only while the index is still 0, so a selection the base class has
  // already made stands.
  if (curSelcetIndex() == 0) selectPage(1);
}

void ZhuZhaoBaseView::onChangePage(int index, BaseView* page) {
  if (auto* p = dynamic_cast<ZhuZhaoPage*>(page)) p->showTab(index);
}

void ZhuZhaoPage::addAllGlobalEventHandler() {
  // The event's item is ignored and the whole tab redrawn, as a level, a held count or a compose
  // line may have changed.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value&) { redraw(); });
}

void ZhuZhaoPage::showTab(int tab) {
  // A number outside 1 to 6 falls back to strengthening.
  tab_ = tab >= 1 && tab <= T::COUNT ? tab : T::QIANGHUA;
  redraw();
}

ZhuZhaoPage::Sheet ZhuZhaoPage::sheet(int tab) {
  Sheet s;
  switch (tab) {
    case T::JINGLIAN:
      s = {"精炼: 每级消耗(当前等级+1)个精炼石", levelLines(ZC::ITEM_FIELD_DATA_REFINE_LEVEL, ZC::JL_MAX_LEVEL, "精炼"),
           heldLine(ZC::JL_STONE)};
      break;
    case T::ZHULING:
      s = {"注灵: 每级消耗(当前等级+1)个通灵石", levelLines(ZC::ITEM_FIELD_DATA_ZHULING_LEVEL, ZC::ZL_MAX_LEVEL, "注灵"),
           heldLine(ZC::ZL_STONE)};
      break;
    case T::RONGHE:
      s = {"融合: 最高" + n(ZC::EQUIP_FUSION_MAX_LV) + "级", levelLines(FD::ITEM_FIELD_DATA_MERGED_LEVEL, 0, "融合"), ""};
      break;
    case T::SHENGXING: {
      s = {"升星与合成: 至尊装备用星辰石, 淬炼装备用淬炼石",
           levelLines(FD::ITEM_FIEDL_DATA_SUPER_LEVEL, ZC::STAR_MAX_LEVEL, "星级"),
           heldLine(ZC::STAR_STONE) + "  " + heldLine(ZC::QUEN_STONE)};
      // The composes follow the pieces, as many as the page has lines for.
      const char* kinds[] = {"至尊装备", "特戒", "道具", "战魂"};
      // The inner min keeps the unsigned subtraction from wrapping below zero. With 8 pieces
      // listed, 10 - 8 leaves room for the first 2 composes; with 10 pieces there is room for
      // none.
      const size_t lines = kLines, room = std::min<size_t>(4, lines - std::min(lines, s.lines.size()));
      for (size_t k = 1; k <= room; ++k)
        s.lines.push_back(std::string(kinds[k - 1]) + "合成: " +
                          (ZhuZhaoController::checkRedDotComposite(static_cast<int64_t>(k)) ? "材料已齐" : "材料不足"));
      break;
    }
    case T::STONES: {
      const auto [lowest, total] = ZhuZhaoController::getCurSuitIndex();
      s.heading = "宝石: 魂石同类同级" + n(ZC::HS_MERGE_COUNT) + "个可合成高一级, 最高" + n(ZC::HS_MAX_LEVEL) + "级";
      s.lines.push_back("符石总等级: " + n(total) + "  最低符石等级: " + n(lowest));
      for (const auto& [type, count] : ZhuZhaoController::soulStones()) {
        // The summary line takes one of the ten, so at most nine soul stone types are listed,
        // lowest item type first because the map is sorted by it.
        if (static_cast<int>(s.lines.size()) == kLines) break;
        s.lines.push_back(name(type) + " x" + n(count));
      }
      if (s.lines.size() == 1) s.lines.push_back("没有魂石");
      break;
    }
    default:
      s = {"强化: 每级消耗(当前等级+1)个强化石",
           levelLines(FD::ITEM_FIELD_DATA_ADDTION_LVE, ZC::QH_MAX_LEVEL, "强化"), heldLine(ZC::QH_STONE)};
      break;
  }
  if (static_cast<int>(s.lines.size()) > kLines) s.lines.resize(kLines);
  return s;
}

void ZhuZhaoPage::redraw() {
  const Sheet s = sheet(tab_);
  if (qv::Widget* h = widget("heading")) h->setText(s.heading);
  // Lines past the end of the sheet are written too, as empty text; otherwise a shorter tab would
  // keep the tail of the previous one.
  for (int i = 1; i <= kLines; ++i)
    if (qv::Widget* l = widget("line" + std::to_string(i)))
      l->setText(i <= static_cast<int>(s.lines.size()) ? s.lines[static_cast<size_t>(i - 1)] : std::string());
  if (qv::Widget* m = widget("materials")) m->setText(s.materials);
}

}  // namespace game
