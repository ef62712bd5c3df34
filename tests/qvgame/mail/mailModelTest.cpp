// The mailbox's own rules: derived attachment fields, the unread count kept
// step by step, the expiry purge, the order, the notice test.
#include "qvgame/mail/model/mailModel.h"

#include <gtest/gtest.h>

#include "qvgame/mail/constData/mailConst.h"

namespace {

using core::Value;
constexpr int64_t kDay = 24 * 3600;

Value mail(int64_t id, int64_t time, int64_t flag, std::vector<int64_t> items = {}, std::vector<int64_t> data = {}) {
  Value a = Value::array(), d = Value::array();
  for (int64_t x : items) a.push(Value(x));
  for (int64_t x : data) d.push(Value(x));
  return Value::table({{"id", Value(id)}, {"time", Value(time)}, {"sender", Value("系统")}, {"titles", Value("t")},
                       {"content", Value("c")}, {"flag", Value(flag)}, {"attach_itmes", a}, {"attach_data", d}});
}

TEST(MailModelTest, AttachmentFieldsAreDerivedFromTheMail) {
  struct Case {
    int64_t flag;
    std::vector<int64_t> items, data;
    bool fujian, waiting, taken;
    int64_t rows;
  } cases[] = {
      {0, {4190002, 2, 0, 1001011, 1, 10001}, {1, 1000}, true, true, false, 3},
      {2, {}, {}, true, false, true, 0},  // taken, no attachments left: still shows as taken
      {1, {}, {}, false, false, false, 0},
      {2, {4190002, 1, 0}, {}, true, false, true, 1},
  };
  for (const Case& c : cases) {
    const game::MailRecord m = game::mailModel::fromRecord(mail(1, 0, c.flag, c.items, c.data));
    EXPECT_EQ(m.fujian, c.fujian);
    EXPECT_EQ(m.havaffujian, c.waiting);
    EXPECT_EQ(m.havaffujian2, c.waiting ? 1 : 0);
    EXPECT_EQ(m.haveGet, c.taken);
    EXPECT_EQ(m.count, c.rows);
  }
}

TEST(MailModelTest, TheUnreadCountFallsOnceHoweverTheReadArrives) {
  auto m = core::create<game::mailModel>();
  m->set_mail_info(mail(1, 100, 0));
  m->set_mail_info(mail(2, 200, 0));
  EXPECT_EQ(m->weiduCount(), 2);
  m->set_read(0);                     // read here first
  m->set_mail_info(mail(1, 100, 1));  // then the server's copy
  EXPECT_EQ(m->weiduCount(), 1);
  m->set_mail_info(mail(1, 100, 0));  // a stale unread copy keeps it read
  EXPECT_EQ(m->weiduCount(), 1);
  EXPECT_TRUE(m->remove(2));
  EXPECT_FALSE(m->remove(2));
  EXPECT_EQ(m->weiduCount(), 0);
}

TEST(MailModelTest, ThePurgeRemovesOnlyEndedMailsWithoutWaitingAttachments) {
  auto m = core::create<game::mailModel>();
  const int64_t now = 100 * kDay;
  m->set_mail_info(mail(1, now - 16 * kDay, 0));
  m->set_mail_info(mail(2, now - 15 * kDay, 1));
  m->set_mail_info(mail(3, now - 14 * kDay, 0));
  m->set_mail_info(mail(4, now - 20 * kDay, 0, {4190002, 1, 0}));  // its attachments are still the server's to give
  m->purge(static_cast<double>(now));
  ASSERT_EQ(m->list().size(), 2u);
  EXPECT_EQ(m->list()[0].id, 3);
  EXPECT_EQ(m->list()[1].id, 4);
  EXPECT_EQ(m->weiduCount(), 2);
}

TEST(MailModelTest, OrderAndNoticeFollowTheWholeBox) {
  auto m = core::create<game::mailModel>();
  m->set_mail_info(mail(1, 10, 1));
  m->set_mail_info(mail(2, 30, 0));
  m->set_mail_info(mail(3, 20, 0));
  m->set_mail_info(mail(4, 5, 1, {4190002, 1, 0}));
  m->set_mail_info(mail(5, 40, 2, {4190002, 1, 0}));
  m->sort();
  std::vector<int64_t> order;
  for (const auto& r : m->list()) order.push_back(r.id);
  EXPECT_EQ(order, (std::vector<int64_t>{4, 2, 3, 1, 5}));  // waiting attachments, unread, newest
  EXPECT_TRUE(m->showNotice());
  for (size_t i = 0; i < m->list().size(); ++i) m->set_read(i);
  EXPECT_TRUE(m->showNotice()) << "attachments still wait";
  m->set_mail_info(mail(4, 5, 2, {4190002, 1, 0}));
  EXPECT_FALSE(m->showNotice());
}

// A box at its bound refuses new mails (a changed copy of a kept one still
// comes in); a mail whose time is near the largest number is kept by the
// purge, not wrapped into the past.
TEST(MailModelTest, TheBoxIsBoundedAndFarTimesDoNotOverflow) {
  auto m = core::create<game::mailModel>();
  const int64_t n = static_cast<int64_t>(game::mailModel::kMaxMails);
  for (int64_t id = 1; id <= n + 50; ++id) m->set_mail_info(mail(id, 100, 0));
  EXPECT_EQ(m->list().size(), game::mailModel::kMaxMails);
  EXPECT_EQ(m->weiduCount(), n) << "only the kept mails count as unread";
  EXPECT_TRUE(m->set_mail_info(mail(1, 100, 1)));
  EXPECT_EQ(m->weiduCount(), n - 1);
  for (int64_t id = 1; id <= n + 50; ++id) m->remove(id);
  EXPECT_TRUE(m->list().empty());
  EXPECT_EQ(m->weiduCount(), 0);
  m->set_mail_info(mail(7, INT64_MAX, 0));
  m->set_mail_info(mail(8, INT64_MAX - 100, 1));
  m->purge(1e9);
  EXPECT_EQ(m->list().size(), 2u);
  EXPECT_GT(game::mailModel::lifeEnd(INT64_MAX), 9e18);
}

}  // namespace
