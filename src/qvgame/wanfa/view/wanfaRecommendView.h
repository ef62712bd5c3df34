// The recommendation window: the ways to grow stronger that a recommendation
// page lists (the growth guide's rows of that page: the way's name, its
// stars, what it yields and a button that follows its jump link and closes
// the window). Opened with one record whose `jump_id` names the page.
#pragma once

#include <cstdint>
#include <optional>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class wanfaRecommendView : public BaseView {
  CLIENT_CLASS(wanfaRecommendView, BaseView, "qvgame.wanfa.view.wanfaRecommendView")

 public:
  // At most this many ways are listed.
  static constexpr size_t kMaxWays = 10;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  // The growth guide's page a recommendation id stands for, if any.
  static std::optional<int64_t> pageOf(int64_t jumpId);
  // The ways of a recommendation id (growth guide rows), at most kMaxWays.
  static core::Value waysOf(int64_t jumpId);
  void show(int64_t jumpId);
  size_t wayCount() const { return ways_.isTable() ? ways_.size() : 0; }
  // Follows way `way` (from 1) and closes the window.
  void jump(size_t way);

 private:
  core::Value ways_;
};

}  // namespace game
