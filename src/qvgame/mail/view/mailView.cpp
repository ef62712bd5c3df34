#include "qvgame/mail/view/mailView.h"

#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "core/utils/Time.h"
#include "core/utils/Utility.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/chat/ChatUtil.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mail/constData/mailConst.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.mail.view.mailView", mailView);
CLIENT_REGISTER_UI("mailView", {.filename = "qvgame.mail.view.mailView", .ctrl = "mailController"});

namespace {
using core::Value;
mailController* ctrl() { return mailController::instance(); }
// A named part of a widget.
qv::Widget* partOf(qv::Widget* w, const char* name) { return w ? w->getChild(name) : nullptr; }
struct Attachment {
  int64_t type = 0, count = 0, third = 0;
};
// Row k (from 1) of a mail's attachments: its items first, then its values.
Attachment attachmentAt(const MailRecord& m, size_t k) {
  const size_t items = m.attach_itmes.size() / 3;
  Attachment a;
  if (k <= items) {
    a.type = m.attach_itmes[3 * k - 3];
    a.count = m.attach_itmes[3 * k - 2];
    a.third = m.attach_itmes[3 * k - 1];
  } else if (2 * (k - items) <= m.attach_data.size()) {
    a.type = m.attach_data[2 * (k - items) - 2];
    a.count = m.attach_data[2 * (k - items) - 1];
  }
  if (a.type > 0 && a.type < 100) {
    auto it = mailConst::MAIL_TO_ITEM().find(a.type);
    a.type = it == mailConst::MAIL_TO_ITEM().end() ? 0 : it->second;
  }
  return a;
}
}  // namespace

void mailView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mailView.ui"); }

void mailView::ctor(const ViewOptions&) {
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_mailList")))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<mailView&>(v).fillRow(e); });
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_fujianList")))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<mailView&>(v).fillAttachment(e); });
  if (qv::Widget* b = widget("getBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<mailView&>(v).onAction(); });
  if (qv::Widget* b = widget("getAllBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<mailView&>(v).onTakeAll(); });
  if (qv::Widget* b = widget("deletAllBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<mailView&>(v).onDeleteAll(); });
  if (qv::Widget* body = widget("s_content"))
    bindEvent(body, "ElementClicked", [](BaseView& v, const qv::EventArgs& e) {
      if (e.elem && e.elem->touch && !e.elem->value.empty()) static_cast<mailView&>(v).onLink(e.elem->value);
    });
}

void mailView::onLink(const std::string& link) {
  TransportUtil::instance().split_event_by_str(link);
  // The page goes with the window that holds it.
  if (BaseView* frame = getParent())
    frame->close();
  else
    close();
}

void mailView::dtor() {
  // A delete-all took the tip away; the box as it stands decides it again.
  if (mailController* c = ctrl()) c->updateTip();
}

void mailView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (mailController* c = ctrl()) c->sort_mail_info();
  updataInfo();
  selectMail(1);
}

const MailRecord* mailView::current() const {
  mailController* c = ctrl();
  if (!c) return nullptr;
  const auto& list = c->model().list();
  const size_t i = curSelectIndex_ == 0 ? 1 : curSelectIndex_;
  return i <= list.size() ? &list[i - 1] : nullptr;
}

std::string mailView::lifeText(int64_t time) {
  const auto left = mailController::getMailLeftDay(time);
  if (left[0] > 0) return "剩余时间：" + std::to_string(left[0]) + "天";
  if (left[1] > 0) return "剩余时间：" + std::to_string(left[1]) + "小时";
  if (left[2] > 0) return "剩余时间：" + std::to_string(left[2]) + "分";
  return "";
}

void mailView::updataInfo() {
  mailController* c = ctrl();
  if (!c) return;
  const auto& list = c->get_mail_info();
  if (curSelectIndex_ > list.size()) curSelectIndex_ = list.empty() ? 0 : 1;
  if (auto* view = dynamic_cast<qv::ListView*>(widget("s_mailList"))) {
    view->setItemCount(0);
    view->setItemCount(static_cast<int>(list.size()));
  }
  const int64_t unread = std::max<int64_t>(0, c->get_weidu_count());
  if (qv::Widget* head = widget("s_mailcount"))
    head->setText(core::utility::fillPlaceholders(unread > 0 ? "邮箱列表<font color = '#00ff00'>（%s/%s）</font>"
                                                             : "邮箱列表<font color = '#818181'>（%s/%s）</font>",
                                                  {std::to_string(unread), std::to_string(list.size())}));
  updataCurMail();
}

void mailView::selectMail(size_t index) {
  if (index == curSelectIndex_) return;
  curSelectIndex_ = index;
  if (auto* view = dynamic_cast<qv::ListView*>(widget("s_mailList"))) view->refreshItems();
  updataCurMail();
}

void mailView::updataCurMail() {
  mailController* c = ctrl();
  const MailRecord* m = curSelectIndex_ ? current() : nullptr;
  qv::Widget* title = widget("s_mailName");
  qv::Widget* body = widget("s_content");
  qv::Widget* time = widget("mail_time");
  qv::Widget* list = widget("s_fujianList");
  qv::Widget* taken = widget("s_yilinqu");
  qv::Widget* header = widget("fujian_img");
  if (qv::Widget* lab = partOf(widget("getBtn"), "lab")) lab->setText(m && m->havaffujian ? "提取附件" : "删 除");
  if (!m || !c) {
    for (qv::Widget* w : {title, body, time})
      if (w) w->setText("");
    for (qv::Widget* w : {list, taken, header})
      if (w) w->setVisible(false);
    return;
  }
  if (m->flag == mailConst::MAILFLAG::MAILFLAG_UNREAD) {
    c->send_mail_info(mailConst::OP::READ, m->id);
    c->set_read(curSelectIndex_ - 1);
  }
  if (title) title->setText(m->titles);
  // Mail bodies come from the server: their text is drawn as text, and only
  // well-formed link elements become links.
  if (body) body->setText(ChatUtil::analysisMailBody(m->content));
  if (time) time->setText("时间：" + core::Time::getTimeStamp2(static_cast<double>(m->time)));
  if (header) header->setVisible(m->fujian);
  if (taken) taken->setVisible(m->fujian && m->haveGet);
  if (list) list->setVisible(m->havaffujian);
  if (auto* view = dynamic_cast<qv::ListView*>(list)) {
    view->setItemCount(0);
    view->setItemCount(m->havaffujian ? static_cast<int>(m->count) : 0);
  }
  if (auto* rows = dynamic_cast<qv::ListView*>(widget("s_mailList"))) rows->refreshItems();
}

void mailView::fillRow(const qv::EventArgs& e) {
  mailController* c = ctrl();
  if (!c || !e.item || e.index < 0) return;
  const auto& list = c->model().list();
  const size_t i = static_cast<size_t>(e.index);
  if (i >= list.size()) return e.item->setVisible(false);
  const MailRecord& m = list[i];
  e.item->setVisible(true);
  const bool read = m.flag != mailConst::MAILFLAG::MAILFLAG_UNREAD;
  if (qv::Widget* name = e.item->getChild("name")) {
    name->setText(m.titles);
    name->setTextColour(read ? core::Color::GRAY : core::Color::WHITE);
  }
  if (qv::Widget* time = e.item->getChild("time")) {
    time->setText(lifeText(m.time));
    time->setTextColour(read ? core::Color::GRAY : core::Color::WHITE);
  }
  if (qv::Widget* state = e.item->getChild("state")) state->setPicture(read ? "main_x-1.png" : "main_x.png");
  if (qv::Widget* icon = e.item->getChild("icon")) {
    icon->setVisible(m.fujian);
    icon->setGrey(m.haveGet);
  }
  if (qv::Widget* mark = e.item->getChild("selected")) mark->setVisible(i + 1 == curSelectIndex_);
  unbindEvent(e.item, "Clicked");
  bindEvent(e.item, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<mailView&>(v).selectMail(i + 1); });
}

void mailView::fillAttachment(const qv::EventArgs& e) {
  const MailRecord* m = current();
  if (!m || !e.item || e.index < 0) return;
  const Attachment a = attachmentAt(*m, static_cast<size_t>(e.index) + 1);
  e.item->setVisible(a.type != 0);
  if (a.type == 0) return;
  if (qv::Widget* icon = e.item->getChild("icon")) icon->setPicture(core::UIUtil::getItemIcon(a.type));
  if (qv::Widget* count = e.item->getChild("count")) count->setText(std::to_string(a.count));
  if (qv::Widget* bind = e.item->getChild("bind"))
    bind->setVisible(BagController::isBandItem(a.type, Value::table({{"flag", Value(a.third)}})));
  unbindEvent(e.item, "Clicked");
  bindEvent(e.item, "Clicked", [a](BaseView&, const qv::EventArgs&) {
    if (a.third >= 10000) {
      if (BagController* bag = BagController::instance()) bag->setReqItemType(a.type);
      core::Network::instance().sendMsg("query_item_base_info", {Value(a.third), Value(int64_t{1})});
      return;
    }
    TipController::ItemTip tip;
    tip.item_type = a.type;
    tip.hideboth = true;
    TipController::instance().showItemCommTips(tip);
  });
}

void mailView::onAction() {
  mailController* c = ctrl();
  // Only a selected mail is acted on.
  const MailRecord* m = curSelectIndex_ ? current() : nullptr;
  if (!c || !m) return TipController::instance().showTip("暂无邮件");
  c->send_mail_info(m->havaffujian ? mailConst::OP::TAKE : mailConst::OP::DELETE, m->id);
}

void mailView::onTakeAll() {
  mailController* c = ctrl();
  if (!c) return;
  auto& list = c->model().list();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].flag == mailConst::MAILFLAG::MAILFLAG_UNREAD) {
      c->send_mail_info(mailConst::OP::READ, list[i].id);
      c->set_read(i);
    }
  if (list.empty()) return TipController::instance().showTip("无邮件可提取");
  const bool waiting = std::any_of(list.begin(), list.end(), [](const MailRecord& m) { return m.havaffujian; });
  if (!waiting) return TipController::instance().showTip("无附件可提取");
  c->send_mail_info(mailConst::OP::TAKE_ALL, 0);
}

void mailView::onDeleteAll() {
  mailController* c = ctrl();
  if (!c) return;
  if (c->model().list().empty()) return TipController::instance().showTip("暂无邮件");
  TipController::instance().showConfirm(
      "提示", "<font align ='center'>是否删除所有已读邮件？<br/>（不删除含有附件的邮件）</font>", "确定", "取消",
      [] {
        if (mailController* m = mailController::instance()) m->deleteAllMail();
      },
      nullptr);
}

}  // namespace game
