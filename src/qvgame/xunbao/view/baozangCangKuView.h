// The treasure-hunt storage: the items the server keeps in the storage
// package, five to a row; a tap on one takes it into the bag (the inventory
// takes out through the storage while this window is loaded).
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class baozangCangKuView : public BaseView {
  CLIENT_CLASS(baozangCangKuView, BaseView, "qvgame.xunbao.view.baozangCangKuView")

 public:
  static constexpr int kPerRow = 5;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/baozangCangKuView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  void takeOut(int64_t itemId);
  // The storage's item ids in the order shown.
  const std::vector<int64_t>& shownIds() const { return shown_; }

 private:
  void fill();
  std::vector<int64_t> shown_;
};

}  // namespace game
