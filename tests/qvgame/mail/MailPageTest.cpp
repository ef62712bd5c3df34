// The mail page over mails handed to its controller as the server sends
// them: opening it reads the first mail, the count header and a mail's
// attachment rows, an empty page's button, and the selection after a delete.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/mail/constData/mailConst.h"
#include "qvgame/mail/mailController.h"
#include "qvgame/mail/view/mailView.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;

// The mail page runs here in the headless host on the production wiring. Mails enter through the
// controller's message handler, the page is opened by name, and the results are read from widget
// paths and from the controller's list and unread count. The controller must exist before the
// first mail is handed over, and the host has to run after a change before the page's texts are
// checked.
class MailPageTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::mail);
    // The tip controller is shared between tests; clearing it makes the last tip one of this
    // test's own.
    game::TipController::instance().clear();
  }
  void TearDown() override {
    core::UI::instance().close("mailView");
    // One tick runs between closing the page and dropping the game, so work left for the next
    // frame still finds the game.
    host.tick(0.1);
    game.reset();
  }
  static Value ints(std::vector<int64_t> v) {
    Value a = Value::array();
    for (int64_t n : v) a.push(Value(n));
    return a;
  }
  // The values are positional: id, time, sender, title, content, flag, items, values. The time is
  // the current server time, which keeps the mail clear of the expiry purge.
  void mail(int64_t id, int64_t flag, std::vector<int64_t> items = {}, std::vector<int64_t> values = {}) {
    const auto& table = core::ScriptInit::instance().server2client();
    core::NetMessage m;
    m.id = table.idOf("mail_info").value_or(0);
    m.row = table.row(m.id);
    const auto now = static_cast<int64_t>(game::GameData::instance().getCurServerTime());
    m.values = {Value(id),           Value(now),          Value("系统"), Value("标题" + std::to_string(id)),
                Value("正文"),       Value(flag),         ints(items),   ints(values)};
    game::mailController::instance()->mail_info(m);
  }
  bool open() {
    core::UI::instance().open("mailView");
    host.run(1);
    return core::UI::instance().getOpenedUI("mailView") != nullptr;
  }
  std::string text(const std::string& path) { return host.get(path).getText(); }
  std::shared_ptr<GameMode> game;
};

TEST_F(MailPageTest, OpeningReadsTheFirstMailAndItsAttachmentsListItemsFirst) {
  namespace F = game::mailConst::MAILFLAG;
  // Items come in threes and values in pairs, so two items and one value make the three rows
  // counted below.
  mail(1, F::MAILFLAG_UNREAD, {4190002, 2, 0, 4010001, 1, 0}, {1, 500});
  mail(2, F::MAILFLAG_UNREAD);
  ASSERT_TRUE(open());
  auto* c = game::mailController::instance();
  EXPECT_EQ(c->get_weidu_count(), 1) << "the first mail was read on opening";
  EXPECT_EQ(text("mailView/s_mailcount"), "邮箱列表<font color = '#00ff00'>（2/2）</font>")
      << "the unread figure is the one of the refresh before the read";
  auto* rows = dynamic_cast<qv::ListView*>(host.find("mailView/s_fujianList"));
  ASSERT_NE(rows, nullptr);
  EXPECT_TRUE(rows->isVisible());
  EXPECT_EQ(rows->getItemCount(), 3);
  EXPECT_EQ(text("mailView/getBtn/lab"), "提取附件");
}

TEST_F(MailPageTest, AMailArrivingOnAnEmptyPageIsShownAndADeletedLastMailLeavesTheFirstShown) {
  namespace F = game::mailConst::MAILFLAG;
  ASSERT_TRUE(open());
  EXPECT_EQ(text("mailView/s_mailcount"), "邮箱列表<font color = '#818181'>（0/0）</font>");
  EXPECT_EQ(text("mailView/getBtn/lab"), "删 除");
  // With no mail to delete, the click only shows a tip.
  ASSERT_TRUE(host.click("mailView/getBtn"));
  auto& tips = game::TipController::instance();
  ASSERT_FALSE(tips.tips().empty());
  EXPECT_EQ(tips.tips().back(), "暂无邮件");
  auto* c = game::mailController::instance();
  mail(5, F::MAILFLAG_READ);
  mail(6, F::MAILFLAG_UNREAD);
  c->sort_mail_info();
  host.run(0.2);
  // The title is copied because its record leaves the list below. It is read from the list, so the
  // test need not assume which mail came second.
  const std::string second = c->get_mail_info().at(1).titles;
  auto* page = dynamic_cast<game::mailView*>(core::UI::instance().getOpenedUI("mailView"));
  ASSERT_NE(page, nullptr);
  // The page counts mails from 1, the controller's list from 0.
  page->selectMail(2);
  EXPECT_EQ(text("mailView/s_mailName"), second);
  // The selected last mail goes: the first is selected and shown.
  const auto& table = core::ScriptInit::instance().server2client();
  core::NetMessage del;
  del.id = table.idOf("mail_delete").value_or(0);
  del.row = table.row(del.id);
  del.values = {Value(c->get_mail_info().at(1).id)};
  c->mail_delete(del);
  host.run(0.2);
  ASSERT_EQ(c->get_mail_info().size(), 1u);
  EXPECT_EQ(text("mailView/s_mailName"), c->get_mail_info().at(0).titles);
  EXPECT_NE(text("mailView/s_mailName"), second);
  // Mail 6 was the only one to arrive unread, so a count of zero means that showing it has read
  // it.
  EXPECT_EQ(c->get_weidu_count(), 0) << "the mail shown is read";
}

}  // namespace
