// The recharge shares: each row pays one share of its reward for every so
// many yuan recharged today, up to its daily maximum of shares. The family
// counts the shares earned and taken; the page shows what waits, leads to the
// recharge window when nothing does and claims one share at a time.
#pragma once

#include <string>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeCZYL : public BaseActView2 {
  CLIENT_CLASS(ActTypeCZYL, BaseActView2, "qvgame.ActPages.view.ActTypeCZYL")

 public:
  struct Shares {
    int64_t has = 0, got = 0, max = 0;
    int64_t remain() const { return has - got; }
    // 1 a share waits, 2 the maximum is taken, 0 otherwise (recharge for more).
    int state() const { return remain() > 0 ? 1 : got >= max ? 2 : 0; }
  };
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZYL.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // A row's shares from the family's counts by row id; a row without counts has none.
  static Shares sharesOf(const core::Value& numInfos, const core::Value& row);
  // "(taken/earned)", green while a share waits, red otherwise.
  static std::string remainText(const Shares& s);
  static std::string describe(const core::Value& row);
  void onGetFunc(int row);

 private:
  void drawRow(int i, qv::Widget* w);
  core::Value record_;
};

}  // namespace game
