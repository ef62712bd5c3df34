// The star-up of the deputy gear the mount and the wing wear (slots 1..4 of
// their gear packages), and the tips of a mount or wing, the own or another
// player's. The server keeps the stars in the piece's extra data.
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Utility.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/ride/RideHooks.h"

namespace game {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
// Full stars: from 10 on, a piece is refused before any row is read.
constexpr int64_t kStarTop = 10;
// Rows are keyed by the star they lead to, so a piece with 3 stars reads row 4. The result is not
// a table when there is no such row, which callers must test.
Value starRow(const rideController::StarPiece& p) {
  return ConfigManager::getConfig("deputyUplevelData", Value(p.record.get("item_type").asInt())).get(p.stars() + 1);
}
}  // namespace

int64_t rideController::StarPiece::stars() const {
  return record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_DEPUTY_LEVEL).asInt();
}

// Mount gear comes first, then wing gear, each by grid. Empty grids and pieces without a star
// table are left out, so a place in this list is not a grid number: with mount grid 1 empty, the
// piece on grid 2 comes first.
std::vector<rideController::StarPiece> rideController::getCanUpStarEquip() const {
  std::vector<StarPiece> out;
  BagController* bag = BagController::instance();
  if (!bag) return out;
  for (int64_t pkg : {static_cast<int64_t>(PT::PACKEGE_TYPE_HORSE_EQUIP), static_cast<int64_t>(PT::PACKAGE_TYPE_WING_EQUIP)}) {
    const BagModel::Grid* worn = bag->getItemDatasByPackageType(pkg);
    if (!worn) continue;
    for (int64_t grid = 1; grid <= 4; ++grid) {
      auto it = worn->find(grid);
      if (it == worn->end()) continue;
      if (!ConfigManager::getConfig("deputyUplevelData", Value(it->second.get("item_type").asInt())).isTable()) continue;
      out.push_back({pkg, grid, it->second});
    }
  }
  return out;
}

// The badge says "can" only when the button would send: the level it needs is part of it.
bool rideController::checkIsCanUp(const StarPiece* piece) const {
  if (!piece || piece->stars() >= kStarTop) return false;
  const Value row = starRow(*piece);
  if (!row.isTable()) return false;
  return BagController::countInBag(row.get("req_item").asInt()) >= row.get("req_num").asInt() &&
         MainPlayData::instance().getAllLevel() >= row.get("req_level").asInt();
}

bool rideController::checkUpdateStar() const {
  for (const StarPiece& p : getCanUpStarEquip())
    if (checkIsCanUp(&p)) return true;
  return false;
}

// The result is a 1-based place in the getCanUpStarEquip list. It is also 1 when nothing can be
// raised or the list is empty, so callers must check it against the list's size.
int64_t rideController::getFirstRedIndex() const {
  const std::vector<StarPiece> list = getCanUpStarEquip();
  for (size_t i = 0; i < list.size(); ++i)
    if (checkIsCanUp(&list[i])) return static_cast<int64_t>(i) + 1;
  return 1;
}

// An empty text means the star-up may be sent. If both level and material fall short, the material
// message wins, as it overwrites the level message.
std::string rideController::starRefusal(const StarPiece& piece) const {
  if (piece.stars() >= kStarTop) return "当前装备已满星";
  const Value row = starRow(piece);
  if (!row.isTable()) return "当前装备已满星";
  std::string tip;
  const int64_t need = row.get("req_level").asInt();
  // Needs below 1000 read as a level, others by their thousands: 250 is shown as 250级 and 3000 as
  // 3转.
  if (MainPlayData::instance().getAllLevel() < need)
    tip = need < 1000 ? core::utility::fillPlaceholders("%d级可操作", {std::to_string(need)})
                      : core::utility::fillPlaceholders("%d转可操作", {std::to_string(need / 1000)});
  const int64_t material = row.get("req_item").asInt();
  if (BagController::countInBag(material) < row.get("req_num").asInt())
    tip = core::utility::fillPlaceholders("%s不足", {ConfigManager::getItemName(Value(material))});
  return tip;
}

// Checks afresh before sending, so a caller holding an older refusal text cannot skip the rules.
// The piece is named by its package and item_id, not by its item type.
void rideController::requestStarUp(const StarPiece& piece) const {
  const std::string refusal = starRefusal(piece);
  if (!refusal.empty()) return TipController::instance().showTip(refusal);
  core::Network::instance().sendMsg("deputy_uplevel", {Value(piece.packageType), piece.record.get("item_id")});
}

// ---------------------------------------------------------------- tips

void rideController::showHorseTip(int type) {
  if (type == 1 && !hasHorseAct()) return TipController::instance().showTip("请先激活坐骑");
  if (type == 2 && RideHooks::wings().level() <= 0) return TipController::instance().showTip("请先激活翅膀");
  // Opens the tip only when it is not there yet, so a second call redraws the open one. The view
  // is looked up again after opening, and nothing is drawn if it is still absent.
  if (!getView("HorstTip")) core::UI::instance().open("HorstTip");
  if (auto* tip = dynamic_cast<HorseTipView*>(getView("HorstTip"))) tip->updateView(type);
}

void rideController::showOtherHorseTip(const OtherHorse& args) {
  // Type and level are both required; without either the call does nothing. Only the look may be
  // missing.
  if (!args.utype || !args.level) return;
  if (*args.level <= 0)
    return TipController::instance().showTip(*args.utype == 1 ? "请先激活坐骑" : "请先激活翅膀");
  // The job is the look without its last digit: 21 gives 2. Without a look the division 11 / 10
  // gives job 1.
  const int64_t job = args.look ? *args.look / 10 : 11 / 10;
  if (!getView("HorstTip")) core::UI::instance().open("HorstTip");
  if (auto* tip = dynamic_cast<HorseTipView*>(getView("HorstTip"))) tip->updateOtherView(*args.utype, *args.level, job);
}

}  // namespace game
