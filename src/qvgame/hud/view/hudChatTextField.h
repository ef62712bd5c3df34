// The typing overlay: a thin bar at the top of the main screen that mirrors
// the text of the field being typed into, so that the player sees it while
// the on-screen keyboard covers the lower screen. It goes when the keyboard
// goes, when the player taps it, or when the chat panel slides in.
#pragma once

#include <memory>

#include "platform/engine/Weak.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class hudChatTextField : public BaseView {
  CLIENT_CLASS(hudChatTextField, BaseView, "qvgame.hud.view.hudChatTextField")

 public:
  // The delay between a tap on the overlay and its closing.
  static constexpr double kCloseDelay = 0.1;
  using Callback = ViewBinding::Callback;

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}

  // Mirrors `field` (nothing without one); `callback` hears each change with
  // the listener, while the listener lives.
  void updateInfo(qv::EditBox* field, BaseView* listener, Callback callback);
  void onTextChange(const qv::EventArgs& e);
  void onEndInput(const qv::EventArgs& e);
  // A tap on the text: the keyboard and the overlay go a moment later,
  // unless the overlay is gone by then.
  void tryclose(const qv::EventArgs& e);
  qv::EditBox* field() const { return field_.get(); }

 private:
  engine::Weak<qv::EditBox> field_;
  std::weak_ptr<BaseView> listener_;
  Callback callback_;
};

}  // namespace game
