// The friend feature's small windows: the friend requests (accept one,
// accept all, refuse all), the search by name, and the delete window whose
// check marks belong to friends (by id), not to row positions.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "qvgame/friend/FriendController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class FriendAddView : public BaseView {
  CLIENT_CLASS(FriendAddView, BaseView, "qvgame.friend.view.FriendAddView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // Rows brought in line with the requests; closes when none is left.
  void syncRows();

 private:
  core::HandlerKey listening_ = core::HandlerKey::unique();
};

class friendFind : public BaseView {
  CLIENT_CLASS(friendFind, BaseView, "qvgame.friend.view.friendFind")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void onAdd();
};

class friendDelView : public BaseBigView5, public FriendDeleteApi {
  CLIENT_CLASS(friendDelView, BaseBigView5, "qvgame.friend.view.friendDelView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void reload() override;
  // Turns the mark of the friend at a row (from 0) over.
  void toggle(size_t row);
  void onDelete();
  const std::set<int64_t>& marked() const { return marked_; }

 private:
  void fillRow(const qv::EventArgs& e);
  std::vector<FriendRecord> friendData_;
  std::set<int64_t> marked_;  // friend ids
};

}  // namespace game
