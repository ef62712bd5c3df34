// The auction house: players list bag items for ingots and buy what others
// listed. The server holds the listings and pushes one message per listing
// and per listing gone; the controller asks for them until the first
// arrives, keeps them in the model, checks a listing's price and the free
// listing slots before sending, refreshes the open auction window and opens
// the listing dialog.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/mvc/BaseController.h"
#include "qvgame/paimai/model/paimaiModel.h"

namespace core {
struct NetMessage;
}

namespace game {

// What the controller asks of the open auction window and listing dialog.
class AuctionWindowApi {
 public:
  virtual ~AuctionWindowApi() = default;
  virtual void updataItem() = 0;
};
class AuctionDialogApi {
 public:
  virtual ~AuctionDialogApi() = default;
  // A bag record to list, or an own listing's record (with gold) to withdraw.
  virtual void updataInfo(const core::Value& record) = 0;
};

class paimaiController : public BaseController {
  CLIENT_CLASS(paimaiController, BaseController, "qvgame.paimai.paimaiController")

 public:
  static paimaiController* instance();
  void ctor(int);
  void dtor() override;

  void auction_item_info(const core::NetMessage& m);
  void auction_del_item(const core::NetMessage& m);

  const std::vector<Listing>& get_auction_item_info(int64_t ttype, int64_t job, std::pair<int64_t, int64_t> level);
  std::vector<Listing>& get_my_auction();
  // The price is checked here: a whole number of ingots from 1 to the
  // field's largest; false when refused (with the tip) or not sent.
  bool send_auction_add_item(int64_t itemid, int64_t amount, int64_t gold);
  static void send_auction_query_info();
  static void send_auction_del_item(int64_t itemid);
  static void send_auction_buy_item(int64_t itemid);
  void showTips(const core::Value& record);
  int64_t getCanCellCout() const;
  bool received() const { return received_; }

  paimaiModel& model() const;

 private:
  paimaiModel* modelOrNull() const;
  void refreshWindow() const;
  bool received_ = false;
};

}  // namespace game
