/*
 * Lets the player pick a job and sex by head, shows the matching figure and skills, and sends the
 * creation request. The pair job_ and sex_ is the whole choice: the head index, the display key
 * and the look sent to the server are computed from it. ctor draws a random pair, active paints it
 * through refreshChoice, and a tap on a head changes the pair and paints again. Figures are built
 * on first use and kept per head. Entering filters the typed name, then either sends the request
 * or hands over to the invitation tip.
 */
#include "qvgame/login/view/LoginCreateRoleNew.h"

#include "config/MagicData.h"
#include "core/Audio.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/sdk/SdkUser.h"
#include "core/sdk/SdkUtil.h"
#include "platform/base/Clock.h"
#include "platform/engine/Label.h"
#include "platform/qv/String.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.login.view.LoginCreateRoleNew", LoginCreateRoleNew);
// Above the login screen and above the selection screen it opens over.
CLIENT_REGISTER_UI("LoginCreateRoleNew", {.filename = "qvgame.login.view.LoginCreateRoleNew",
                                          .ctrl = "LoginController", .order = core::UI_LOGIN + 5});

namespace {

// Display key (job * 10 + sex) by head, the inverse of headIndex(): head 4 gives 22, so job 2 and
// sex 2, and (2 - 1) * 2 + 2 is 4 again. Reordering one side breaks the select mark and the figure
// cache.
constexpr int kDisplayKeys[6] = {11, 12, 21, 22, 31, 32};
constexpr double kEnterGuard = 1;

struct Figure {
  int key;
  int64_t body, weapon;
};
// Keyed by display key, so the third job is 31 and 32 here, not the 41 and 42 of the wire look.
// The body differs by sex; both sexes of a job share a weapon.
constexpr Figure kFigures[] = {{11, 1402052, 1401031}, {12, 1402053, 1401031}, {21, 1402055, 1401024},
                               {22, 1402056, 1401024}, {31, 1402058, 1401017}, {32, 1402059, 1401017}};

constexpr int64_t kSkills[3][2] = {{10008, 10009}, {20009, 20011}, {30009, 30010}};

// The rows of a name table by row number.
int64_t rowCount(const core::Value& table) {
  // List items and keyed fields are both counted, so a table of either shape gives its row total;
  // a value that is no table gives 0.
  auto t = table.asTable();
  return t ? static_cast<int64_t>(t->items().size() + t->fields().size()) : 0;
}

// A uniformly drawn row's field; row 1 when the drawn row is missing.
std::string draw(const char* table, const char* field) {
  core::Value rows = ConfigManager::getConfig(table);
  const int64_t n = rowCount(rows);
  core::Value row = rows.get(platform::random().integer(1, n));
  // The count is used as the highest row number, so in a table with gaps in its numbering a drawn
  // number may have no row.
  if (row.isNil()) row = rows.get(1);
  return row.get(field).toText();
}

}  // namespace

void LoginCreateRoleNew::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/createRole.ui");
  ViewBindings b{{"quming", bind(&LoginCreateRoleNew::onRandomName)},
                 {"enterBtn", bind(&LoginCreateRoleNew::onEnter)},
                 {"backBtn", bind(&LoginCreateRoleNew::onBack)},
                 {"name", bind(&LoginCreateRoleNew::onNameClicked)}};
  // The six heads share one handler, which tells them apart by the "id" parameter that ctor puts
  // on the widgets.
  for (int i = 1; i <= 6; ++i) b.push_back({"head" + std::to_string(i), bind(&LoginCreateRoleNew::onHead)});
  for (int i = 1; i <= 3; ++i) b.push_back({"skillIcon" + std::to_string(i), bind(&LoginCreateRoleNew::onSkillIcon)});
  v.setTyped("EVENT_BINDINGS", std::move(b));
}

// Job 3 with sex 2 becomes 42, while job 1 with sex 2 stays 12. Use this for what goes to the
// server and displayKey() for pictures and figures.
int64_t LoginCreateRoleNew::wireLookOf(int job, int sex) { return (job == 3 ? 4 : job) * 10 + sex; }

std::string LoginCreateRoleNew::randomName(int sex) {
  const bool woman = sex == 2;
  const std::string symbol = draw("FristnameData", "fristname");
  // Six draws in ten give a two-part name, with the shared symbol before or after the given name
  // at even odds. The other four give three parts with the symbol in the middle.
  if (platform::random().integer(1, 10) <= 6) {
    const std::string given = woman ? draw("NamewomanData", "name_woman") : draw("NameManData", "name_man");
    return platform::random().integer(1, 2) == 1 ? symbol + given : given + symbol;
  }
  const std::string prefix = woman ? draw("AdjectivenamelistWomanData", "adjectivenamelist_woman")
                                   : draw("AdjectivenamelistManData", "adjectivenamelist_man");
  const std::string popular = sex == 1 ? draw("HotspotnamelistManData", "hotspotnamelist_man")
                                       : draw("HotspotnamelistWomanData", "hotspotnamelist_woman");
  return prefix + symbol + popular;
}

void LoginCreateRoleNew::ctor() {
  if (auto* input = dynamic_cast<qv::EditBox*>(widget("name"))) input->setMaxLength(kNameLength);
  if (qv::UIWidget* root = ui()) {
    auto* bg = qv::Picturebox::create("createRoleBackdrop");
    bg->setPicture("ui/jpg/createRoleBg.jpg");
    bg->setSize(root->getContentSize().width, root->getContentSize().height);
    bg->setPosition(root->getContentSize().width / 2, root->getContentSize().height / 2);
    bg->setOrder(-1);
    root->addChildWidget(bg);
  }
  for (int i = 1; i <= 6; ++i)
    if (qv::Widget* w = widget("head" + std::to_string(i))) w->setIntParam("id", i);
  for (int i = 1; i <= 3; ++i)
    if (qv::Widget* w = widget("skillIcon" + std::to_string(i))) w->setIntParam("id", i);
  // The first choice is drawn here, before active() calls refreshChoice(), which needs a job of 1
  // to 3 to index the skill table.
  job_ = static_cast<int>(platform::random().integer(1, 3));
  sex_ = static_cast<int>(platform::random().integer(1, 2));
}

void LoginCreateRoleNew::active(const ViewArgs& args) {
  BaseView::active(args);
  refreshChoice();
  // The creation screen has its own track (map 2); the login screen plays map 1.
  if (core::Audio* audio = core::Audio::current()) audio->playMapMusic(core::Value(2));
  core::UIUtil::runFlashEffect(widget("effectImg"), 1.01f, 1.01f, true);
  core::sdk::SdkUser::notifyOther(2);
}

void LoginCreateRoleNew::deactive() { BaseView::deactive(); }

qv::Widget* LoginCreateRoleNew::figure(int head) const {
  auto it = figures_.find(head);
  return it == figures_.end() ? nullptr : it->second.get();
}

void LoginCreateRoleNew::refreshChoice() {
  if (qv::Widget* w = widget("jobImg")) w->setPicture("create_job_a1" + std::to_string(job_) + ".png");
  for (int i = 0; i < 2; ++i) {
    core::Value rec = ConfigManager::getSkillData(kSkills[job_ - 1][i], 1);
    if (qv::Widget* w = widget("skillIcon" + std::to_string(i + 1))) w->setPicture(rec.get("icon").toText());
    if (qv::Widget* w = widget("skillName" + std::to_string(i + 1))) w->setText(rec.get("name").toText());
  }
  // A new name is drawn with each refresh, so choosing a head replaces whatever was typed.
  if (qv::Widget* w = widget("name")) w->setText(randomName(sex_));
  const int current = headIndex();
  for (int i = 1; i <= 6; ++i)
    if (qv::Widget* head = widget("head" + std::to_string(i)))
      if (qv::Widget* mark = head->getChild("select")) mark->setVisible(i == current);
  // The figures already built are hidden first, then the chosen one is shown, so at most one is
  // visible. A head whose figure is missing or gone gets a new one below.
  for (auto& [head, node] : figures_)
    if (qv::Widget* w = node.get()) w->setVisible(false);
  qv::Widget* node = figure(current);
  qv::Widget* holder = widget("effectBg");
  if (!node && holder) {
    auto* box = qv::Picturebox::create(std::to_string(current));
    box->setSize(holder->getWidth(), holder->getHeight());
    box->setPosition(holder->getWidth() / 2, holder->getHeight() / 2);
    holder->addChildWidget(box);
    for (const Figure& f : kFigures)
      if (f.key == displayKey()) core::UIUtil::addRoleShow(box, f.body, f.weapon, 0, 60, 285);
    figures_[current] = box;
    node = box;
  }
  if (node) node->setVisible(true);
  // In this mode a still picture stands in for the figure, which stays built but hidden.
  if (core::sdk::SdkUtil::isShenHe()) {
    if (node) node->setVisible(false);
    if (qv::Widget* img = widget("roleImg")) {
      img->setVisible(true);
      img->setPicture("createRole/selectRole_" + std::to_string(displayKey()) + ".png");
    }
  }
}

void LoginCreateRoleNew::chooseHead(int head) {
  // The range check guards the table index below. Head 6 then gives key 32: job 3 from the
  // division, sex 2 from the remainder.
  if (head < 1 || head > 6) return;
  const int key = kDisplayKeys[head - 1];
  job_ = key / 10;
  sex_ = key % 10;
  refreshChoice();
}

void LoginCreateRoleNew::onHead(const qv::EventArgs& e) {
  if (e.sender) chooseHead(static_cast<int>(e.sender->getIntParam("id")));
}

void LoginCreateRoleNew::onRandomName(const qv::EventArgs&) {
  if (qv::Widget* w = widget("name")) w->setText(randomName(sex_));
}

void LoginCreateRoleNew::onNameClicked(const qv::EventArgs&) {
  if (qv::Widget* w = widget("name")) w->setText("");
}

std::string LoginCreateRoleNew::cleanName(const std::string& text) {
  qv::Widget* input = widget("name");
  qv::UIWidget* root = ui();
  if (!root) return text;
  // A hidden label in the input's font size measures one character at a time; those without width
  // are dropped. The label is a child of the root while measuring and has to be removed again
  // before returning.
  auto* probe = engine::Label::createWithSystemFont("", "", static_cast<float>(input ? input->getFontSize() : 24));
  probe->setVisible(false);
  root->addChild(probe);
  const qv::String all(text);
  std::string kept;
  for (size_t i = 0, n = all.length(); i < n; ++i) {
    const std::string ch = all.substr(i, 1).asUTF8();
    probe->setString(ch);
    if (probe->getContentSize().width > 0) kept += ch;
  }
  probe->removeFromParent();
  return kept;
}

void LoginCreateRoleNew::onEnter(const qv::EventArgs&) {
  const double now = core::TimerManager::instance().getCurrentTime();
  // Presses within one second of an accepted one are ignored: after one at 10.0, 10.6 is dropped
  // and 11.0 passes. sent_ lets the first press through whatever the clock reads, since lastSend_
  // starts at 0.
  if (sent_ && now - lastSend_ < kEnterGuard) return;
  sent_ = true;
  lastSend_ = now;
  qv::Widget* input = widget("name");
  const std::string name = cleanName(input ? input->getText() : std::string());
  // From the fourth open day the tip gets the name and look, and no create_role message is sent
  // from here.
  if (LoginController::instance().getSerOpenDay() >= 4) {
    TipController::instance().showInviteTip(name, wireLook());
    return;
  }
  core::Network::instance().sendMsg("create_role", {core::Value(name), core::Value(static_cast<long long>(wireLook())),
                                                    core::Value("")});
}

void LoginCreateRoleNew::onBack(const qv::EventArgs&) {
  hide();
  // With no roles there is nothing to select, so the way back leads to the login screen instead of
  // the selection screen.
  if (LoginController::instance().model().getRoleList().empty())
    LoginController::instance().selectRoleBackLogin();
  else
    core::UI::instance().show("LoginSelectRole");
}

}  // namespace game
