#include "qvgame/login/view/loginNoticeView.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/sdk/SdkUtil.h"
#include "core/utils/WebUtil.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.login.view.loginNoticeView", loginNoticeView);
CLIENT_REGISTER_UI("loginNoticeView", {.filename = "qvgame.login.view.loginNoticeView", .ctrl = "LoginController",
                                       .order = core::UI_LOGIN + 2, .style = core::UI_STYLE::MODAL});

void loginNoticeView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/loginNoticeView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"closeBtn", bind(&loginNoticeView::onClose)},
                                            {"closeBtn2", bind(&loginNoticeView::onClose)}});
}

void loginNoticeView::ctor() {
  core::WebUtil::requestTimes = 1;
  std::weak_ptr<BaseView> self = weak_from_this();
  core::WebUtil::requestLoginNotice([self](const core::Value& reply) {
    std::shared_ptr<BaseView> view = self.lock();
    if (!view) return;
    static_cast<loginNoticeView&>(*view).updateNotice(reply);
  });
}

void loginNoticeView::active(const ViewArgs& args) { BaseView::active(args); }

void loginNoticeView::deactive() { BaseView::deactive(); }

std::string loginNoticeView::failureText(const core::Value& reply) {
  const core::Value code = reply.get("errorcode");
  std::string shown;
  if (code.isNumber()) {
    shown = std::to_string(code.asInt());
  } else if (code.isString()) {
    // The back end may send its code as text; a number in it reads as one.
    const std::string& text = code.asString();
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    shown = end != text.c_str() && *end == '\0' ? std::to_string(n) : text;
  } else {
    shown = "0";
  }
  return "获取公告失败(" + shown + ")";
}

void loginNoticeView::updateNotice(const core::Value& date) {
  // A reply for a view that is closed (or closing) changes nothing.
  if (isnil() || !ui() || core::UI::instance().getOpenedUI(getName()) != this) return;
  if (core::sdk::SdkUtil::isShenHe()) return;
  auto* label = dynamic_cast<qv::RichText*>(widget("s_rlabBase"));
  auto* list = dynamic_cast<qv::ListView*>(widget("s_list"));
  if (!label || !list) return;
  // A reply that is not a record reads as refused.
  const bool ok = date.isTable() && date.get("status").asNumber(0) == 1;
  if (ok) {
    // The bulletin stands inside the list's frame, a margin from its edges.
    const float width = list->getContentSize().width;
    label->setSize(width - 2 * MARGIN, label->getHeight());
    label->setText(date.get("data").get("content").toText());
    qv::Widget* frame = qv::Widget::create("s_rlabFrame");
    frame->setSize(width, label->getHeight() + 2 * MARGIN);
    // Held across the move: the frame takes the label out of its old parent first.
    label->retain();
    label->removeFromParent();
    frame->addChildWidget(label);
    label->release();
    label->setPosition(engine::Vec2(width / 2, frame->getHeight() / 2));
    list->pushBackCustomItem(frame);
  } else {
    label->setText(failureText(date));
  }
  // The spacer lets the list scroll over the part of the bulletin that runs
  // below the label's own box.
  qv::Widget* spacer = label->clone("s_rlabSpacer");
  spacer->setText("");
  const float overflow = std::max(0.0f, label->getTextHeight() - SHOWN_HEIGHT);
  spacer->setSize(SPACER_WIDTH, overflow);
  list->pushBackCustomItem(spacer);
}

void loginNoticeView::onClose(const qv::EventArgs&) { close(); }

}  // namespace game
