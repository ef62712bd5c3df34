#include "qvgame/mail/model/mailModel.h"

#include <algorithm>

#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mail/constData/mailConst.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.mail.model.mailModel", mailModel);

namespace {
using core::Value;
std::vector<int64_t> ints(const Value& list) {
  std::vector<int64_t> out;
  if (!list.isTable()) return out;
  for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(static_cast<int64_t>(i)).asInt());
  return out;
}
std::string textOf(const Value& v) { return v.isString() ? v.asString() : std::string(); }
}  // namespace

void mailModel::dtor() {
  mail_list_.clear();
  weiduCount_ = 0;
}

MailRecord mailModel::fromRecord(const Value& r) {
  MailRecord m;
  m.id = r.get("id").asInt();
  m.time = r.get("time").asInt();
  m.sender = textOf(r.get("sender"));
  m.titles = textOf(r.get("titles"));
  m.content = textOf(r.get("content"));
  m.flag = r.get("flag").asInt();
  m.attach_itmes = ints(r.get("attach_itmes"));
  m.attach_data = ints(r.get("attach_data"));
  const int64_t rows = static_cast<int64_t>(m.attach_itmes.size() / 3 + m.attach_data.size() / 2);
  if (m.hasAttachments()) {
    m.fujian = m.havaffujian = true;
    m.havaffujian2 = 1;
    m.count = rows;
  }
  if (m.flag >= mailConst::MAILFLAG::MAILFLAG_TAKE) {
    m.haveGet = m.fujian = true;
    m.havaffujian = false;
    m.havaffujian2 = 0;
    m.count = rows;
  }
  return m;
}

double mailModel::lifeEnd(int64_t time) { return static_cast<double>(time) + static_cast<double>(mailConst::kLifeSeconds); }

bool mailModel::set_mail_info(const Value& record) {
  MailRecord m = fromRecord(record);
  auto it = std::find_if(mail_list_.begin(), mail_list_.end(), [&](const MailRecord& o) { return o.id == m.id; });
  if (it != mail_list_.end()) {
    if (it->flag == mailConst::MAILFLAG::MAILFLAG_UNREAD && m.flag != mailConst::MAILFLAG::MAILFLAG_UNREAD) --weiduCount_;
    // The server's unread copy of a mail read here stays read: it was read.
    if (it->flag != mailConst::MAILFLAG::MAILFLAG_UNREAD && m.flag == mailConst::MAILFLAG::MAILFLAG_UNREAD)
      m.flag = mailConst::MAILFLAG::MAILFLAG_READ;
    *it = std::move(m);
  } else {
    if (mail_list_.size() >= kMaxMails) {
      core::log_refused("mail: beyond the limit", "mail: refused mail " + std::to_string(m.id) + " beyond the " + std::to_string(kMaxMails) +
                      " kept");
      return false;
    }
    if (m.flag == mailConst::MAILFLAG::MAILFLAG_UNREAD) ++weiduCount_;
    mail_list_.push_back(std::move(m));
  }
  return true;
}

bool mailModel::remove(int64_t id) {
  auto it = std::find_if(mail_list_.begin(), mail_list_.end(), [&](const MailRecord& o) { return o.id == id; });
  if (it == mail_list_.end()) return false;
  if (it->flag == mailConst::MAILFLAG::MAILFLAG_UNREAD) --weiduCount_;
  mail_list_.erase(it);
  return true;
}

void mailModel::purge(double now) {
  std::erase_if(mail_list_, [&](const MailRecord& m) {
    // Waiting attachments stay claimable on the server: such a mail leaves
    // only through the server's removal.
    const bool ended = lifeEnd(m.time) - now <= 0 && !m.havaffujian;
    if (ended && m.flag == mailConst::MAILFLAG::MAILFLAG_UNREAD) --weiduCount_;
    return ended;
  });
}

void mailModel::sort() {
  std::stable_sort(mail_list_.begin(), mail_list_.end(), [](const MailRecord& a, const MailRecord& b) {
    if (a.havaffujian2 != b.havaffujian2) return a.havaffujian2 > b.havaffujian2;
    if (a.flag != b.flag) return a.flag < b.flag;
    return a.time > b.time;
  });
}

void mailModel::set_read(size_t index) {
  if (index >= mail_list_.size()) return;
  MailRecord& m = mail_list_[index];
  if (m.flag == mailConst::MAILFLAG::MAILFLAG_UNREAD) {
    --weiduCount_;
    m.flag = mailConst::MAILFLAG::MAILFLAG_READ;
  }
}

bool mailModel::showNotice() const {
  return std::any_of(mail_list_.begin(), mail_list_.end(), [](const MailRecord& m) {
    return m.flag == mailConst::MAILFLAG::MAILFLAG_UNREAD ||
           (m.hasAttachments() && m.flag < mailConst::MAILFLAG::MAILFLAG_TAKE);
  });
}

}  // namespace game
