// The friend page of the friend/mail window: three collapsible sections
// (friends, enemies, black list) with their online and total counts, the
// rows of the expanded one, and the private chat panel with the friend whose
// row was tapped: the last private messages and the input.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/friend/FriendController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class FriendView : public BaseView, public FriendPageApi {
  CLIENT_CLASS(FriendView, BaseView, "qvgame.friend.view.FriendView")

 public:
  static constexpr double kSendPause = 10;
  static constexpr size_t kShownMessages = 33;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void updataType(int64_t group) override;
  void addChatMesg(const core::Value& msg, int64_t key) override;
  void sortFriend() override;
  void addEditboxText(const std::string& text) override;

  void onHeader(int section);
  void onRow(size_t index);
  void onSend();
  int expanded() const { return curSelect_; }
  int64_t chatPartner() const { return fid_; }

 private:
  void fillRow(const qv::EventArgs& e);
  void refill();
  void placeSections();
  void openChat(const FriendRecord& f);
  void appendMessage(const core::Value& msg);
  const FriendGroup& shownGroup() const;
  static double now();

  int curSelect_ = 0;
  int64_t fid_ = 0;
  std::string fname_;
  double cd_ = 0;
};

}  // namespace game
