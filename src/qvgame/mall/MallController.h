// The shop's state: which rows of the shop table a page offers the player
// now, how many units of a row are still to be bought today, the pages' red
// flags, and the mystery page's six slots. The server owns every purchase
// and count; the client reads the purchase-count, score, VIP-mark and
// mystery-shop records and never counts a purchase itself.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace MallDefine {
namespace MallPageConst {
inline constexpr int64_t Page_Mystery = 1, Page_Book = 2, Page_Score = 3, Page_Prestige = 4, Page_BindGold = 5,
                         Page_Vip = 6;
}
// The mystery page's automatic refresh moments of a day (HHMMSS), as the server keeps them.
inline const std::vector<int64_t>& MysFrushTime() {
  static const std::vector<int64_t> t = {120000, 180000, 210000};
  return t;
}
inline constexpr int64_t UNLIMITED = 999999999;  // units left of a row without a limit
inline constexpr int64_t MAX_RICH_SHOWN = 2;     // unbought precious rows shown at a time
inline constexpr int64_t MYSTERY_SLOTS = 6;
inline constexpr int64_t MYSTERY_REDRAWS = 99;
inline constexpr int64_t MYSTERY_REDRAW_PRICE = 200;
inline constexpr int64_t BARGAIN = 50;  // a discount of this or less is a bargain
inline constexpr int64_t SYS_ID = 1800;
// Badges of the shop window's tabs.
inline constexpr int RED_SCORE = 2401, RED_VIP = 2402, RED_MYSTERY = 2403, RED_PRESTIGE = 2404;
}  // namespace MallDefine

// What a purchase costs: price times units, reckoned in 64 bits; nothing
// when it would not fit (a balance can never cover it).
std::optional<int64_t> mallCost(int64_t unitPrice, int64_t units);
// Whether a balance covers `units` at `unitPrice`.
bool mallAffords(double balance, int64_t unitPrice, int64_t units);

// What the controller asks of the open product page.
class MallProductPageApi {
 public:
  virtual ~MallProductPageApi() = default;
  virtual void updateView(int64_t page) = 0;
};

class MallController : public BaseController {
  CLIENT_CLASS(MallController, BaseController, "qvgame.mall.MallController")

 public:
  static MallController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  static int64_t getLimmitCount(int64_t key);
  int64_t getCanBuyNum(int64_t page, const core::Value& row) const;
  // The rows page `page` offers now, in display order.
  std::vector<core::Value> getPageItemData(int64_t page) const;
  std::vector<core::Value> dealTheMedalEquip(const std::vector<core::Value>& rows) const;
  bool checkMallPageRed(int64_t page) const;
  void setPageRedTag(int64_t page, bool flag) { pageRed_[page] = flag; }
  bool checkVip_Red(int64_t level) const;
  void setVipPageRed();
  void setMallVIpRedTag(int64_t level, int64_t value);
  static int64_t getMallVIpRedTag(int64_t level);
  void initPageRedTag();
  void changePage(int64_t page);
  // The day filter of an arriving purchase-count record (the store calls it
  // before storing the record): a stale record keeps key 1 and the
  // once-per-person counts only. Always false: the store keeps the record.
  static bool clearModule(const core::Value& record);

  // The item a row sells for the player's job class.
  static int64_t rowItem(const core::Value& row);

  // The mystery page.
  int64_t getStageIndex() const;
  // Slot -> goods row, from slot 1 up to the first empty one.
  std::map<int64_t, core::Value> getShowItemData() const;
  static int64_t getLeftFushCnt();
  static bool hasBuyItem(int64_t slot);
  bool hasBuyAllItems() const;
  static int64_t getItemDiscount(int64_t slot);
  bool hasDiscoutUnBuy() const;
  static int64_t getNextFrushTime();
  // A slot's full and current price (full x discount / 100, rounded down).
  static int64_t mysteryFullPrice(const core::Value& goods);
  static int64_t mysteryPrice(const core::Value& goods, int64_t discount);
  // What buying every remaining slot the player's VIP level allows costs, by currency (0 diamonds, 3 coins).
  std::map<int64_t, int64_t> mysteryTotals() const;

 private:
  void coverItemFormat();
  void onModuleChange(const core::Value& args);
  void onEnterGame(const core::Value&);
  void onPlayerData(const core::Value& args);

  std::map<int64_t, bool> pageRed_;
  bool enterFinish_ = false;
  // stage -> group -> index -> goods row
  std::map<int64_t, std::map<int64_t, std::map<int64_t, core::Value>>> meteryShopCfg_;
};

}  // namespace game
