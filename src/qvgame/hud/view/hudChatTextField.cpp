/*
 * Mirrors the text of another edit box in a field of its own while the keyboard is up. updateInfo
 * ties the view to that box and to a listener, each change is copied and passed on, and the end of
 * input closes the view. The box and the listener are held weakly, so this view keeps neither
 * alive.
 */
#include "qvgame/hud/view/hudChatTextField.h"

#include "core/GameHost.h"
#include "core/UIDefine.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "qvgame/hud/HudHooks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.hud.view.hudChatTextField", hudChatTextField);
CLIENT_REGISTER_UI("hudChatTextField", {.filename = "qvgame.hud.view.hudChatTextField", .ctrl = "HudController",
                                        .order = core::UI_ORDER_TIP, .style = core::UI_STYLE::NONE,
                                        .sys_id = std::nullopt});

void hudChatTextField::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/hudChatTextField.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"inputBox", bind(&hudChatTextField::tryclose)}});
}

void hudChatTextField::ctor(const ViewOptions&) {
  if (qv::Widget* box = widget("inputBox")) box->setText("");
}

void hudChatTextField::updateInfo(qv::EditBox* field, BaseView* listener, Callback callback) {
  // The old box is released first, otherwise its typing would still change the mirror and its end
  // of input would close the view. The event names must match those bound below.
  if (qv::EditBox* old = field_.get()) {
    unbindEvent(old, "TextChanged");
    unbindEvent(old, "DetachWithIme");
  }
  field_ = engine::Weak<qv::EditBox>(field);
  listener_ = listener ? std::weak_ptr<BaseView>(listener->shared_from_this()) : std::weak_ptr<BaseView>();
  callback_ = std::move(callback);
  // A null field leaves the view detached, with the old bindings gone and the new listener and
  // callback stored.
  if (!field) return;
  bindEvent(field, "DetachWithIme", [](BaseView& v, const qv::EventArgs& e) { static_cast<hudChatTextField&>(v).onEndInput(e); });
  bindEvent(field, "TextChanged", [](BaseView& v, const qv::EventArgs& e) { static_cast<hudChatTextField&>(v).onTextChange(e); });
  if (qv::Widget* box = widget("inputBox")) box->setText(field->getText());
}

void hudChatTextField::onTextChange(const qv::EventArgs& e) {
  // The mirror is updated even without a callback; the callback runs only while its listener still
  // exists.
  if (qv::Widget* box = widget("inputBox")) box->setText(e.text);
  if (!callback_) return;
  if (std::shared_ptr<BaseView> listener = listener_.lock()) callback_(*listener, e);
}

void hudChatTextField::onEndInput(const qv::EventArgs&) { close(); }

void hudChatTextField::tryclose(const qv::EventArgs&) {
  engine::Node* scene = core::GameHost::current().runningScene();
  if (!scene) scene = engine::Director::getInstance()->getRunningScene();
  // The delayed call runs on the scene, not on this view, so it can outlive the view and must hold
  // it weakly.
  std::weak_ptr<BaseView> self = shared_from_this();
  auto closeNow = [self] {
    std::shared_ptr<BaseView> view = self.lock();
    if (!view || view->isnull()) return;
    HudHooks::closeKeyboard()();
    // Closing the keyboard can end the input and close this view through onEndInput, so its state
    // is tested again before closing.
    if (std::shared_ptr<BaseView> still = self.lock(); still && !still->isnull()) still->close();
  };
  // Without a scene there is nothing to carry the delay, so the view closes at once.
  if (!scene) return closeNow();
  engine::performWithDelay(scene, closeNow, kCloseDelay);
}

}  // namespace game
