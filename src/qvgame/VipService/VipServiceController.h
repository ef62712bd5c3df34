// The VIP customer service: players whose total recharge reaches their
// channel's level get a private contact (a number to copy, or the channel's
// service link). The window reads the channel's row and the deposit record.
#pragma once

#include <optional>

#include <cstdint>

#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class VipServiceController : public BaseController {
  CLIENT_CLASS(VipServiceController, BaseController, "qvgame.VipService.VipServiceController")

 public:
  static VipServiceController* instance();
  void ctor(int) {}
  void dtor() override {}
  // The channel has a row and the total recharged reaches its level.
  static bool checkServiceOpen();
  static bool qualifies(const core::Value& row, int64_t totalYuan);
};

class VipService : public BaseView {
  CLIENT_CLASS(VipService, BaseView, "qvgame.VipService.VipService")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/VipService.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onCopy();

 private:
  std::string url_;
  int64_t qqid_ = 0;
  std::optional<float> serX_;  // the service picture's place in the skin
};

}  // namespace game
