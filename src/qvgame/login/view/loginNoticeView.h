// The login bulletin: fetched from the web back end each time the view is
// created and shown as rich text in a scrolling list.
#pragma once

#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class loginNoticeView : public BaseView {
  CLIENT_CLASS(loginNoticeView, BaseView, "qvgame.login.view.loginNoticeView")

 public:
  // The part of the bulletin label's laid-out height that its own box shows;
  // the spacer after it makes room for the rest.
  static constexpr float SHOWN_HEIGHT = 325;
  static constexpr float SPACER_WIDTH = 700;
  static constexpr float MARGIN = 20;

  static void declareClassValues(core::ClassValues& v);
  void ctor();
  void active(const ViewArgs& args) override;
  void deactive() override;

  // Fills the view from a bulletin reply {status, data = {content}, errorcode}.
  void updateNotice(const core::Value& date);
  // The text shown for a reply the back end refused.
  static std::string failureText(const core::Value& reply);

  void onClose(const qv::EventArgs&);
};

}  // namespace game
