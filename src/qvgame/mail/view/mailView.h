// The mail page of the friend/mail window: the mails with their remaining
// life and read state, the selected mail's title, time, body and
// attachments, and the operations: take or delete the selected mail, take
// all attachments, delete all read mails.
#pragma once

#include <cstddef>
#include <string>

#include "qvgame/mail/mailController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class mailView : public BaseView, public MailPageApi {
  CLIENT_CLASS(mailView, BaseView, "qvgame.mail.view.mailView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void updataInfo() override;
  // Selects the mail at a position (from 1).
  void selectMail(size_t index);
  size_t selected() const { return curSelectIndex_; }
  void onAction();
  void onTakeAll();
  void onDeleteAll();
  // A link of the mail's body: followed, and the page closes.
  void onLink(const std::string& link);
  // The remaining-life text of a mail sent at `time`.
  static std::string lifeText(int64_t time);

 private:
  void updataCurMail();
  void fillRow(const qv::EventArgs& e);
  void fillAttachment(const qv::EventArgs& e);
  const MailRecord* current() const;
  size_t curSelectIndex_ = 0;
};

}  // namespace game
