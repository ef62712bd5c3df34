// The mailbox feature: the server's mails with their attachments, the
// mail operations (read, delete, take one, take all, delete all read), the
// main screen's mail tip and the mail page of the friend/mail window. The
// server owns the mails: apart from marking a mail read, every change waits
// for the server's mail_info and mail_delete.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qvgame/mail/model/mailModel.h"
#include "qvgame/mvc/BaseController.h"

namespace core {
struct NetMessage;
}

namespace game {

// What the controller asks of the open mail page.
class MailPageApi {
 public:
  virtual ~MailPageApi() = default;
  virtual void updataInfo() = 0;
};

class mailController : public BaseController {
  CLIENT_CLASS(mailController, BaseController, "qvgame.mail.mailController")

 public:
  static mailController* instance();
  void ctor(int);
  void dtor() override;

  void mail_info(const core::NetMessage& m);
  void mail_delete(const core::NetMessage& m);

  // The list after the expiry purge (the live list; callers read it).
  std::vector<MailRecord>& get_mail_info();
  int64_t get_weidu_count() const;
  void sort_mail_info();
  void set_read(size_t index);
  void send_mail_info(int64_t type, int64_t id);
  void deleteAllMail();
  bool getMailIsShowNotice() const;
  // Days, hours, minutes, seconds left of the life of a mail sent at `time`.
  static std::array<int64_t, 4> getMailLeftDay(int64_t time);
  void openWin();
  // The main screen's mail tip from the whole box.
  void updateTip() const;

  mailModel& model() const;

 private:
  mailModel* modelOrNull() const;
  MailPageApi* page() const;
};

}  // namespace game
