#include "qvgame/mail/mailController.h"

#include <algorithm>
#include <cmath>

#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "core/sdk/SdkUtil.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mail/constData/mailConst.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::mail, {.dic = "mail",
                                        .ctrl = "mailController",
                                        .model = "mailModel",
                                        .protocol = std::vector<int64_t>{14010, 14011}});
CLIENT_REGISTER_CONTROLLER("qvgame.mail.mailController", mailController);

namespace {
using core::Value;
namespace F = mailConst::MAILFLAG;
}  // namespace

mailController* mailController::instance() { return Globals::instance().as<mailController>("mailController"); }

void mailController::ctor(int) {
  bindSocketHandler("mail_info", &mailController::mail_info);
  bindSocketHandler("mail_delete", &mailController::mail_delete);
}

void mailController::dtor() {
  if (mailModel* m = modelOrNull()) m->dtor();
}

mailModel* mailController::modelOrNull() const {
  return dynamic_cast<mailModel*>(const_cast<mailController*>(this)->getModel());
}

mailModel& mailController::model() const {
  mailModel* m = modelOrNull();
  if (!m) platform::raise("the mail model is missing");
  return *m;
}

MailPageApi* mailController::page() const { return dynamic_cast<MailPageApi*>(getView("mailView")); }

void mailController::mail_info(const core::NetMessage& m) {
  if (core::sdk::SdkUtil::isShenHe()) return;
  if (!model().set_mail_info(m.record())) return;
  updateTip();
  if (MailPageApi* p = page()) p->updataInfo();
}

void mailController::mail_delete(const core::NetMessage& m) {
  model().remove(m.get("id").asInt());
  if (MailPageApi* p = page()) p->updataInfo();
}

// The tip follows the whole box, not the one mail that arrived.
void mailController::updateTip() const {
  if (HudController* hud = HudController::instance()) hud->addMailEffect(getMailIsShowNotice());
}

std::vector<MailRecord>& mailController::get_mail_info() {
  model().purge(GameData::instance().getCurServerTime());
  return model().list();
}

int64_t mailController::get_weidu_count() const { return model().weiduCount(); }
void mailController::sort_mail_info() { model().sort(); }
void mailController::set_read(size_t index) { model().set_read(index); }
bool mailController::getMailIsShowNotice() const { return model().showNotice(); }

void mailController::send_mail_info(int64_t type, int64_t id) {
  core::Network::instance().sendMsg("mail_info", {Value(type), Value(id)});
}

void mailController::deleteAllMail() {
  const auto& list = model().list();
  const bool deletable = std::any_of(list.begin(), list.end(), [](const MailRecord& m) {
    return m.flag >= F::MAILFLAG_TAKE || (m.flag == F::MAILFLAG_READ && !m.havaffujian);
  });
  if (deletable) {
    send_mail_info(mailConst::OP::DELETE_READ, 0);
  } else if (list.empty()) {
    TipController::instance().showTip("没有邮件可以删除");
  } else {
    const bool waiting = std::any_of(list.begin(), list.end(), [](const MailRecord& m) { return m.havaffujian; });
    TipController::instance().showTip(waiting ? "附件未领取" : "没有已读邮件可以删除");
  }
  if (HudController* hud = HudController::instance()) hud->addMailEffect(false);
}

std::array<int64_t, 4> mailController::getMailLeftDay(int64_t time) {
  const double left = mailModel::lifeEnd(time) - GameData::instance().getCurServerTime();
  // A life beyond any date is shown as a very long one, not an overflow.
  constexpr double most = 1e15;
  const int64_t s = left > 0 ? static_cast<int64_t>(std::floor(std::min(left, most))) : 0;
  return {s / 86400, s % 86400 / 3600, s % 3600 / 60, s % 60};
}

void mailController::openWin() {
  if (!page()) TransportUtil::instance().split_event_by_str("@use,3,2500,2");
}

}  // namespace game
