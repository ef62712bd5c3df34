// The client's copy of the mailbox: the mails as the server last sent them,
// with the derived attachment fields, and the unread count kept step by step.
// A mail's life ends 15 days after its sending; the purge removes only mails
// whose life has ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

struct MailRecord {
  int64_t id = 0;
  int64_t time = 0;
  std::string sender;
  std::string titles;
  std::string content;
  int64_t flag = 0;
  std::vector<int64_t> attach_itmes;  // type, count, flag or instance id; three per item
  std::vector<int64_t> attach_data;   // kind, amount; two per value
  // Derived.
  bool fujian = false;       // has attachments, or they were taken
  bool havaffujian = false;  // attachments waiting
  int64_t havaffujian2 = 0;
  bool haveGet = false;
  int64_t count = 0;  // attachment rows
  bool hasAttachments() const { return !attach_itmes.empty() || !attach_data.empty(); }
};

class mailModel : public BaseModel {
  CLIENT_CLASS(mailModel, BaseModel, "qvgame.mail.model.mailModel")

 public:
  // The most mails kept; a new mail past them is refused with a line (the
  // server sends the box again at the next login).
  static constexpr size_t kMaxMails = 500;
  // The server time a mail's life ends at (no overflow for any sending time).
  static double lifeEnd(int64_t time);

  void ctor() {}
  void dtor() override;

  // A mail from the server: new, or the changed copy of a kept one; false
  // when refused.
  bool set_mail_info(const core::Value& record);
  // The mail left the box: false when no mail had that id.
  bool remove(int64_t id);
  // Removes the mails whose life has ended at `now` (server seconds).
  void purge(double now);
  void sort();
  // Marks the mail at a position (from 0) read.
  void set_read(size_t index);
  std::vector<MailRecord>& list() { return mail_list_; }
  const std::vector<MailRecord>& list() const { return mail_list_; }
  int64_t weiduCount() const { return weiduCount_; }
  // Some mail unread, or with attachments waiting.
  bool showNotice() const;

  static MailRecord fromRecord(const core::Value& record);

 private:
  std::vector<MailRecord> mail_list_;
  int64_t weiduCount_ = 0;
};

}  // namespace game
