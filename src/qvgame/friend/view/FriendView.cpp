/*
 * Fills and drives the friend page: one expanded section at a time shows its rows, and a friend's
 * row opens the private chat panel. curSelect_ holds the expanded section (0 for none) and
 * shownGroup() turns it into the model's group, so headers, rows and taps all read the same
 * choice. Rows are not built here directly: refill() resets the list's count and the list's
 * ItemAdd event calls fillRow(). The chat partner lives in fid_ and fname_, set by openChat() and
 * needed by onSend() and addChatMesg(). The view keeps no copy of the lists; each row number is
 * looked up again in the model and checked against its current size.
 */
#include "qvgame/friend/view/FriendView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/UIDefine.h"
#include "core/managers/TimerManager.h"
#include "core/utils/Calendar.h"
#include "core/utils/Utility.h"
#include "platform/qv/RichMarkup.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.friend.view.FriendView", FriendView);
CLIENT_REGISTER_UI("FriendView", {.filename = "qvgame.friend.view.FriendView", .ctrl = "FriendController"});

namespace {
using core::Value;
const FriendGroup kEmpty;
// A named part of a widget.
qv::Widget* partOf(qv::Widget* w, const char* name) { return w ? w->getChild(name) : nullptr; }
// A value that is not text, nil included, reads as empty text.
std::string textOf(const Value& v) { return v.isString() ? v.asString() : std::string(); }
// Where the second and third headers and the list stand, by the expanded
// section (none, friends, enemies, black list): the headers under the open
// section sit beneath its list.
struct SectionPlaces {
  float header2, header3, list;
};
// The index is curSelect_ itself, so the order of the rows must stay that of the sections.
constexpr std::array<SectionPlaces, 4> kSectionPlaces = {{
    {460, 400, 220},  // none: the list under the three headers, empty
    {160, 100, 340},  // friends: the list under the first header
    {460, 100, 280},  // enemies: the list under the second header
    {460, 400, 220},  // black list: the list under the third header
}};
// Puts the arguments in place of the "%s" marks from left to right: "%s[%s/%s]" with "A", "3",
// "12" gives "A[3/12]". A mark without an argument vanishes, spare arguments are ignored and any
// other percent sign is copied. Inserted text is not scanned again, so a "%s" typed by a player
// stays as typed.
std::string fill(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out;
  size_t a = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
      if (a < args.size()) out += args[a++];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}
}  // namespace

void FriendView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/friendView.ui"); }

// The pauses between sends run on the client's frame clock, as every timer does.
double FriendView::now() { return core::TimerManager::instance().getCurrentTime(); }

// A widget absent from the layout is skipped, here and in the other methods. The handlers get the
// view as a parameter instead of capturing it.
void FriendView::ctor(const ViewOptions&) {
  bindTextField(dynamic_cast<qv::EditBox*>(widget("editbox")));
  for (int s = 1; s <= 3; ++s)
    if (qv::Widget* h = widget("btn" + std::to_string(s)))
      bindEvent(h, "Clicked", [s](BaseView& v, const qv::EventArgs&) { static_cast<FriendView&>(v).onHeader(s); });
  if (auto* list = dynamic_cast<qv::ListView*>(widget("friendGird")))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<FriendView&>(v).fillRow(e); });
  auto on = [this](const char* name, void (*f)(FriendView&)) {
    if (qv::Widget* b = widget(name))
      bindEvent(b, "Clicked", [f](BaseView& v, const qv::EventArgs&) { f(static_cast<FriendView&>(v)); });
  };
  on("addBtn", [](FriendView&) { if (auto* c = FriendController::instance()) c->showFindWin(); });
  on("removeBtn", [](FriendView&) { if (auto* c = FriendController::instance()) c->showDeleteWin(); });
  on("moreBtn", [](FriendView&) { ChatController::instance().ShowChatMenu(true); });
  on("btnSend", [](FriendView& v) { v.onSend(); });
  if (qv::Widget* panel = widget("chatInfo")) panel->setVisible(false);
}

// The headers are drawn at once from what the model already holds, and then the server is asked
// for the lists.
void FriendView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int64_t g = 0; g <= 2; ++g) updataType(g);
  if (auto* c = FriendController::instance()) c->query_friend_info();
  // onHeader() toggles, so calling it while the friends are already expanded would collapse them.
  if (curSelect_ != 1) onHeader(1);
}

// Section s shows group s - 1: the friends are section 1 and group 0, the black list section 3 and
// group 2. With nothing expanded the result is the empty group, which makes the list empty too.
const FriendGroup& FriendView::shownGroup() const {
  auto* c = FriendController::instance();
  return c && curSelect_ > 0 ? c->model().group(curSelect_ - 1) : kEmpty;
}

// Redraws one header's counts, and the rows if that section is expanded. Groups outside 0 to 2
// have no header on this page and are ignored.
void FriendView::updataType(int64_t group) {
  if (group < 0 || group > 2) return;
  auto* c = FriendController::instance();
  if (!c) return;
  // The sorting call is used so that the friends are in order before refill() reads them;
  // shownGroup() itself does not sort.
  const FriendGroup& g = c->model().getFriendDataSort().at(group);
  if (qv::Widget* label = partOf(widget("btn" + std::to_string(group + 1)), "name"))
    label->setText(fill("%s[%s/%s]", {FriendConst::groupLabel(group), std::to_string(g.onlineCount), std::to_string(g.count)}));
  if (curSelect_ == group + 1) refill();
}

void FriendView::refill() {
  if (auto* list = dynamic_cast<qv::ListView*>(widget("friendGird"))) {
    // Going through 0 makes the list start over even when the new size equals the old one, as it
    // does when only the order or a badge changed.
    list->setItemCount(0);
    list->setItemCount(static_cast<int>(shownGroup().List.size()));
    list->jumpToIndex(0);
  }
}

// Expands the section, or collapses it when it is the expanded one: with 1 open, a tap on 1 leaves
// 0 and a tap on 3 leaves 3. All marks are cleared first, so at most one header stays marked.
void FriendView::onHeader(int section) {
  for (int s = 1; s <= 3; ++s) {
    if (qv::Widget* mark = partOf(widget("btn" + std::to_string(s)), "select")) mark->setVisible(false);
    if (qv::Widget* arrow = partOf(widget("btn" + std::to_string(s)), "arrow")) arrow->setRotation(180);
  }
  // Must be settled before placeSections() and refill(), which both read it.
  curSelect_ = curSelect_ == section ? 0 : section;
  if (curSelect_) {
    if (qv::Widget* mark = partOf(widget("btn" + std::to_string(curSelect_)), "select")) mark->setVisible(true);
    if (qv::Widget* arrow = partOf(widget("btn" + std::to_string(curSelect_)), "arrow")) arrow->setRotation(0);
  }
  placeSections();
  refill();
}

void FriendView::placeSections() {
  // The clamp keeps the index inside the four rows of the table whatever curSelect_ holds.
  const SectionPlaces& at = kSectionPlaces[static_cast<size_t>(std::clamp(curSelect_, 0, 3))];
  if (qv::Widget* h = widget("btn2")) h->setPositionY(at.header2);
  if (qv::Widget* h = widget("btn3")) h->setPositionY(at.header3);
  if (qv::Widget* list = widget("friendGird")) list->setPositionY(at.list);
}

// Fills one row on the list's ItemAdd event. Every part is set afresh and old handlers are taken
// off first, as a row widget may have served another entry before.
void FriendView::fillRow(const qv::EventArgs& e) {
  const FriendGroup& g = shownGroup();
  if (!e.item || e.index < 0 || static_cast<size_t>(e.index) >= g.List.size()) return;
  const FriendRecord& f = g.List[static_cast<size_t>(e.index)];
  auto* c = FriendController::instance();
  if (qv::Widget* head = e.item->getChild("head")) {
    // The look is job x 10 + gender, so job 2 with gender 1 gives head_a21.png.
    head->setPicture("head_a" + std::to_string(f.look) + ".png");
    head->setGrey(f.online != FriendConst::USER_ONLINE);
    // The handler keeps the row number, not a reference to the record: the model's list can change
    // between drawing and tap, which would leave a reference dangling. The number is checked
    // against the list again at the tap.
    const size_t index = static_cast<size_t>(e.index);
    unbindEvent(head, "Clicked");
    bindEvent(head, "Clicked", [index](BaseView& v, const qv::EventArgs&) {
      auto& self = static_cast<FriendView&>(v);
      const FriendGroup& grp = self.shownGroup();
      if (index < grp.List.size())
        TipController::instance().showPlayMenu(grp.List[index].id, self.curSelect_ + 1, grp.List[index].name);
    });
  }
  if (qv::Widget* name = e.item->getChild("name")) name->setText(f.name);
  if (qv::Widget* level = e.item->getChild("level")) level->setText(FriendConst::levelText(f.level, true));
  if (qv::Widget* badge = e.item->getChild("badge")) {
    // Private messages not yet seen from this player; openChat() and addChatMesg() reset the
    // number.
    const int64_t unseen = c ? c->getMsgCount(f.id) : 0;
    badge->setVisible(unseen > 0);
    badge->setText(std::to_string(unseen));
  }
  // The chat partner's row is highlighted in the friends section only, even if the same id stands
  // in another group.
  if (qv::Widget* bg = e.item->getChild("bg"))
    bg->setPicture(curSelect_ == 1 && f.id == fid_ ? "tiltebg_firend2.png" : "tiltebg_firend1.png");
  const size_t index = static_cast<size_t>(e.index);
  unbindEvent(e.item, "Clicked");
  e.item->setTouchEnabled(true);
  bindEvent(e.item, "Clicked", [index](BaseView& v, const qv::EventArgs&) { static_cast<FriendView&>(v).onRow(index); });
  // A pending request to start a chat is served by the first friend row that gets filled.
  if (curSelect_ == 1 && c && c->default_friend_chat) {
    // Cleared before onRow(), because that leads through openChat() and refill() back into
    // fillRow(). With the flag still set, each pass would open the chat again without end.
    c->default_friend_chat = false;
    if (HudController* hud = HudController::instance()) hud->removeMainTipIcon(HudDefine::ChatViewTips().at("chatMsg"));
    onRow(index);
  }
}

// A friend's row opens the chat; an enemy's or black-listed player's row hides the chat panel and
// opens the player menu instead.
void FriendView::onRow(size_t index) {
  const FriendGroup& g = shownGroup();
  if (index >= g.List.size()) return;
  if (qv::Widget* panel = widget("chatInfo")) panel->setVisible(curSelect_ == 1);
  if (curSelect_ == 1) return openChat(g.List[index]);
  TipController::instance().showPlayMenu(g.List[index].id, curSelect_ + 1, g.List[index].name);
}

// Makes the friend the chat partner and rebuilds the message list. The partner is set before the
// list is looked up, so sending works from the same state even when the layout has no message
// list.
void FriendView::openChat(const FriendRecord& f) {
  fid_ = f.id;
  fname_ = f.name;
  // Reset before the refill() below, so that the redrawn row no longer shows a badge.
  if (auto* c = FriendController::instance()) c->clearMsgCount(f.id);
  auto* list = dynamic_cast<qv::ListView*>(widget("chatList"));
  if (!list) return;
  list->removeAllItems();
  const auto& messages = ChatController::instance().getPrivateMsg(f.id);
  // Only the newest 33 messages are shown: of 40, numbers 7 to 39 are added; of 20, all of them.
  const size_t from = messages.size() > kShownMessages ? messages.size() - kShownMessages : 0;
  for (size_t i = from; i < messages.size(); ++i) appendMessage(messages[i]);
  // Redraws the rows for the new highlight and the cleared badge.
  refill();
}

// Adds one message as a copy of the list's template row; without a list or a template nothing is
// added.
void FriendView::appendMessage(const Value& msg) {
  auto* list = dynamic_cast<qv::ListView*>(widget("chatList"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  qv::Widget* row = templ->clone("msg" + std::to_string(list->getItems().size()));
  row->setVisible(true);
  // Picks the markup pair below: entries 2 and 3 for the player's own lines, 0 and 1 for the
  // partner's, head first and body second.
  const bool mine = msg.get("id_speaker").asInt() == MainPlayData::instance().getPlayerId();
  const std::string when =
      core::calendar::format("%Y-%m-%d  %H:%M:%S", core::calendar::localFields(static_cast<double>(msg.get("time").asInt())));
  // The name goes into rich markup, so a name containing markup characters is escaped to appear as
  // plain text. The own name is replaced by a fixed word.
  const std::string name = mine ? "我" : core::UIUtil::escapeMarkup(textOf(msg.get("speaker_name")));
  const std::string body = ChatUtil::analysisMessage(ChatController::withoutPrefix(textOf(msg.get("words"))));
  if (qv::Widget* head = row->getChild("head")) head->setText(fill(FriendConst::CHAT_HEAD[mine ? 2 : 0], {name, when}));
  if (qv::Widget* text = row->getChild("body")) {
    text->setText(fill(FriendConst::CHAT_HEAD[mine ? 3 : 1], {body}));
    // A link in a private line is followed as in the chat window.
    bindEvent(text, "ElementClicked", [](BaseView&, const qv::EventArgs& e) {
      if (e.elem && e.elem->touch && !e.elem->value.empty()) ChatUtil::clickMessge(e.elem->value);
    });
  }
  list->pushBackCustomItem(row);
  // Keeps the newest line in view; the index is counted from 0, hence the size less one.
  list->jumpToIndex(static_cast<int>(list->getItems().size()) - 1);
}

// Takes a new private message for the open chat and drops those of other partners. A partner id of
// 0 means no chat was opened, so a key of 0 must not match it. The message is shown right away and
// therefore does not count as unseen.
void FriendView::addChatMesg(const Value& msg, int64_t key) {
  if (key != fid_ || fid_ == 0) return;
  if (auto* c = FriendController::instance()) c->clearMsgCount(key);
  appendMessage(msg);
}

// Redraws the friends in the order the model now has; the sorting itself is not done here.
void FriendView::sortFriend() {
  if (curSelect_ == 1) refill();
}

void FriendView::addEditboxText(const std::string& text) {
  if (qv::Widget* box = widget("editbox")) box->setText(box->getText() + text);
}

// The checks run from partner to level to pause, and the first that fails shows its tip and ends
// the call. A refused message stays in the input and does not start a new pause.
void FriendView::onSend() {
  if (fid_ == 0) return TipController::instance().showTip("请先选择好友");
  const int64_t need = ChatController::instance().rules().channelLevel(5);
  if (MainPlayData::instance().getAllLevel() < need) return TipController::instance().showTip(ChatSpeakRules::levelText(need));
  qv::Widget* box = widget("editbox");
  const std::string text = box ? box->getText() : "";
  const double t = now();
  // The remaining time is rounded up, so 3.2 seconds are announced as 4 and the tip never says 0.
  // At exactly cd_ sending is allowed again.
  if (t < cd_) return TipController::instance().showTip(std::to_string(static_cast<int64_t>(std::ceil(cd_ - t))) + "秒后才可发言");
  // The pause belongs to the view, not to the partner: after switching to another friend the rest
  // of the 10 seconds still has to pass.
  cd_ = t + kSendPause;
  ChatController::sendMassage(ChatConst::TXTATR_PRIVATE, text, fname_, fid_);
  if (box) box->setText("");
}

}  // namespace game
