/*
 * Drives the chat window: it reads lines out of ChatController's lists, shows one list at a time
 * and sends what the player types or says. current_ is the list being read and speakable_ the
 * channel being written to; they differ while the list of all lines, the system list or the
 * message list is open. rows_ is the window's own copy of the shown lines: showList fills it,
 * takeQueued extends it by sequence number, and the list widget asks fillRow for each row. A typed
 * line passes from input_ through the controller's speak rules to sendMassage.
 */
#include "qvgame/chat/view/ChatView.h"

#include <algorithm>
#include <cmath>

#include "core/UIDefine.h"
#include "core/managers/TimerManager.h"
#include "core/utils/Color.h"
#include "platform/qv/Actions.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.chat.view.ChatView", ChatView);
CLIENT_REGISTER_UI("ChatView", {.filename = "qvgame.chat.view.ChatView", .ctrl = "ChatModule", .order = core::UI_ORDER_FRAME});

namespace {
namespace C = ChatConst;
// A named part of a widget.
qv::Widget* partOf(qv::Widget* w, const char* name) { return w ? w->getChild(name) : nullptr; }
}  // namespace

void ChatView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/chatView.ui"); }

// The pauses between sends run on the client's frame clock, as every timer does.
double ChatView::now() { return core::TimerManager::instance().getCurrentTime(); }

// Sets up state before handlers. Handlers get the view as an argument, so none of them captures
// `this`; they capture plain values such as the list number, which outlive the loop that bound
// them.
void ChatView::ctor(const ViewOptions&) {
  ChatController& chat = ChatController::instance();
  // The controller keeps a pointer to this window from here on; dtor takes it back.
  chat.setWindow(this);
  chat.setOpenView(this);
  if (ui()) ui()->setVisible(false);
  bindTextField(dynamic_cast<qv::EditBox*>(widget("editbox")));
  // Return in the input sends the line, as the send button does.
  if (qv::Widget* box = widget("editbox"))
    bindEvent(box, "Return", [](BaseView& v, const qv::EventArgs&) { static_cast<ChatView&>(v).onSend(); });
  // The laid out button positions are read before initKuafuBtn first moves a button, since it
  // deals these places out again. A missing button still adds an entry, so place and list number
  // agree.
  for (int list = 0; list < C::kLists; ++list) {
    qv::Widget* b = widget("ch" + std::to_string(list));
    buttonPlaces_.push_back(b ? b->getPosition() : engine::Vec2());
  }
  enableUpdate(true);
  // The window is made at the player's first tap: whoever spoke privately before is a partner, the first the partner.
  for (const auto& [name, id] : chat.privateSpeakers()) addChannelStrPrivate(name, id);
  // The server's talk settings decide the channels' levels and the send pause.
  GlobalController::instance().querySystemInfo(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_SET_TALK);
  // selectList does the switch in any case; the text it may return says why the player can't speak
  // there, and is shown as a tip.
  for (int list = 0; list < C::kLists; ++list) {
    if (qv::Widget* b = widget("ch" + std::to_string(list)))
      bindEvent(b, "Clicked", [list](BaseView& v, const qv::EventArgs&) {
        auto& self = static_cast<ChatView&>(v);
        if (auto text = self.selectList(list)) TipController::instance().showTip(*text);
      });
  }
  if (auto* list = dynamic_cast<qv::ListView*>(widget("chatList")))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<ChatView&>(v).fillRow(e); });
  if (qv::Widget* b = widget("btnSend"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ChatView&>(v).onSend(); });
  if (qv::Widget* b = widget("clearBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ChatView&>(v).onClear(); });
  if (qv::Widget* b = widget("closeBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ChatView&>(v).slideIn(); });
  if (qv::Widget* b = widget("moreBtn"))
    bindEvent(b, "Clicked", [](BaseView&, const qv::EventArgs&) { ChatController::instance().ShowChatMenu(false); });
  // The partner button opens and closes the popup of partners.
  if (qv::Widget* b = widget("partnerBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ChatView&>(v).togglePartnerPop(); });
  if (auto* list = dynamic_cast<qv::ListView*>(widget("partnerList")))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      auto& self = static_cast<ChatView&>(v);
      // The list's item count follows partners_ only when drawPartnerPop runs, so the index is
      // checked against the vector itself.
      if (!e.item || e.index < 0 || static_cast<size_t>(e.index) >= self.partners_.size()) return;
      e.item->setText(self.partners_[static_cast<size_t>(e.index)].first);
      // The old tap handler goes first, so a row that is filled again answers for its new index
      // alone. The index is copied because the event is gone by the time of the tap.
      self.unbindEvent(e.item, "Clicked");
      const size_t index = static_cast<size_t>(e.index);
      self.bindEvent(e.item, "Clicked", [index](BaseView& w, const qv::EventArgs&) { static_cast<ChatView&>(w).onPartnerRow(index); });
    });
  if (qv::Widget* b = widget("yuyinBtn")) {
    // Level and restriction are both checked before anything is recorded, and a refusal returns
    // before onStartLuYin. Selecting speakable_ also brings up the list the recording will go to:
    // with the list of all lines open and speakable_ at 2, a press switches the window to list 2.
    auto press = [](BaseView& v, const qv::EventArgs& e) {
      auto& self = static_cast<ChatView&>(v);
      const int64_t level = ChatController::instance().rules().channelLevel(self.speakable_);
      if (ChatController::instance().speaker(true).allLevel < level)
        return TipController::instance().showTip(ChatSpeakRules::levelText(level));
      if (auto text = self.selectList(self.speakable_)) return TipController::instance().showTip(*text);
      if (qv::Widget* rec = self.widget("luyin")) {
        // The recording mark pulses between 0.7 of its size and its full size.
        rec->setVisible(true);
        rec->stopAllActions();
        rec->setScale(kPulseSmall);
        rec->runAction(qv::RepeatForever::create(qv::Sequence::create(
            {qv::ScaleTo::create(kPulseHalf, 1.0f), qv::ScaleTo::create(kPulseHalf, kPulseSmall)})));
      }
      ChatController::instance().onStartLuYin(e);
    };
    // The controller handles the move first, as the cancel mark shows the state that this leaves
    // behind.
    auto move = [](BaseView& v, const qv::EventArgs& e) {
      ChatController& chat = ChatController::instance();
      chat.onCanceLuYin(e);
      if (qv::Widget* cancel = static_cast<ChatView&>(v).widget("cancel")) cancel->setVisible(chat.recordingCancelled());
    };
    // Serves both lifting the finger and leaving the button. The endless pulse is stopped before
    // the scale is reset, or it would go on changing it. Nothing here tests whether the press was
    // accepted, so the controller is told of the end after a refused press too.
    auto end = [](BaseView& v, const qv::EventArgs& e) {
      if (qv::Widget* rec = static_cast<ChatView&>(v).widget("luyin")) {
        rec->stopAllActions();
        rec->setScale(1.0f);
        rec->setVisible(false);
      }
      ChatController::instance().onEndLuYin(e);
    };
    bindEvent(b, "TouchBegan", press);
    bindEvent(b, "TouchMoved", move);
    bindEvent(b, "TouchEnded", end);
    bindEvent(b, "TouchLeaved", end);
  }
}

// Receives the answer to the talk settings query made in ctor. Records of other types are ignored,
// and entries without an integer key and a numeric value are skipped. A record with no IntValues
// table still reaches applyTalkSettings, with an empty map.
void ChatView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::SystemInfoChange, [](const core::Value& record) {
    if (record.get("type").asInt() != GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_SET_TALK) return;
    std::map<int64_t, int64_t> ints;
    if (auto t = record.get("IntValues").asTable())
      t->forEach([&ints](const core::Key& k, const core::Value& v) {
        if (k.isInt() && v.isNumber()) ints[k.asInt()] = v.asInt();
      });
    ChatController::instance().rules().applyTalkSettings(ints);
  });
}

// A panel that is sliding away has a running action and is left visible here; its own Hide step
// ends the slide. Without that test it would vanish at once.
void ChatView::onShow() {
  BaseView::onShow();
  // The window stands from the game's start with its panel in, out of sight and out of reach.
  if (!panelOut_ && ui() && ui()->getNumberOfRunningActions() == 0) ui()->setVisible(false);
}

// The pointers are compared first, so a window that registered itself later is not unregistered by
// the end of this one.
void ChatView::dtor() {
  ChatController& chat = ChatController::instance();
  if (chat.window() == this) chat.setWindow(nullptr);
  if (chat.openView() == this) chat.setOpenView(nullptr);
}

// The buttons come first because initKuafuBtn may move current_ to another list; showList then
// draws whichever list is left.
void ChatView::active(const ViewArgs& args) {
  BaseView::active(args);
  initKuafuBtn();
  showList(current_);
}

// ---------------------------------------------------------------- lists and buttons

std::vector<int> ChatView::shownLists() const {
  const GameData& game = GameData::instance();
  // Tested before isKuaFu, whose filter would drop the nearby list, the one list kept here.
  if (game.isCleanScene()) return {C::LIST_NEARBY};
  std::vector<int> lists;
  for (int list = 0; list < C::kLists; ++list)
    if (!game.isKuaFu() || (list != C::LIST_NEARBY && list != C::LIST_PRIVATE)) lists.push_back(list);
  return lists;
}

void ChatView::initKuafuBtn() {
  if (qv::Widget* world = widget("ch1"))
    world->setText(GlobalController::instance().getKuafuActivity(C::kCampWarActivity) ? "战区" : "世界");
  const std::vector<int> shown = shownLists();
  // The shown buttons stand in list order with no gaps.
  size_t place = 0;
  // Hidden buttons use up no place. With list 3 alone hidden, button 4 moves to place 3, the ones
  // after it follow, and the last place stays empty.
  for (int list = 0; list < C::kLists; ++list) {
    qv::Widget* b = widget("ch" + std::to_string(list));
    if (!b) continue;
    const bool on = std::find(shown.begin(), shown.end(), list) != shown.end();
    b->setVisible(on);
    if (on && place < buttonPlaces_.size()) b->setPosition(buttonPlaces_[place++]);
  }
  // Must follow the loop above, since the tag takes its position from the button's new one.
  moveTag(speakable_);
  // When the list being read has just been hidden, the first shown one takes over, so the player
  // isn't left on a list without a button.
  if (!shown.empty() && std::find(shown.begin(), shown.end(), current_) == shown.end()) selectList(shown.front());
}

// ---------------------------------------------------------------- the panel

void ChatView::togglePanel() {
  // The flag flips before anything else: slidePanel takes its direction from it, and selectList,
  // which initKuafuBtn may call, clears the private message icon only while it is set.
  panelOut_ = !panelOut_;
  if (!panelOut_)
    if (HudController* hud = HudController::instance()) hud->noticeCloseEditBoxTyping();
  if (!panelOut_)
    if (qv::Widget* pop = widget("partnerPop")) pop->setVisible(false);
  // The main screen's chat strip gives way while the panel is out.
  if (HudController* hud = HudController::instance()) hud->setHudChatState(!panelOut_);
  slidePanel();
  initKuafuBtn();
  if (panelOut_) {
    // rows_ gets no new lines while the panel is in, because addItem and onUpdate both hold back
    // then, so the list is copied afresh on opening.
    showList(current_);
    if (current_ == 5)
      if (HudController* hud = HudController::instance()) hud->removeMainTipIcon(HudDefine::ChatViewTips().at("chatMsg"));
  }
}

// The panel slides up into its place from below the screen's edge, and back
// down out of view, where it hides; a slide either way cuts off the other.
void ChatView::slidePanel() {
  qv::Widget* panel = ui();
  if (!panel) return;
  // The resting place is read once, before the first slide moves the panel. Read later, it could
  // be a point halfway through a slide.
  if (!home_) home_ = panel->getPosition();
  // One panel height below home: home y 0 and height 600 give y -600.
  const engine::Vec2 away(home_->x, home_->y - panel->getHeight());
  // Also drops a pending Hide from a slide down, which would otherwise hide a panel that had just
  // been called up again.
  panel->stopAllActions();
  if (panelOut_) {
    panel->setVisible(true);
    // A slide up starts from below the edge even if it cuts off a slide down; a slide down starts
    // from wherever the panel is.
    panel->setPosition(away);
    panel->runAction(qv::MoveTo::create(kSlide, home_->x, home_->y));
  } else {
    panel->runAction(qv::Sequence::create({qv::MoveTo::create(kSlide, away.x, away.y), qv::Hide::create()}));
  }
}

// True once the slide up has finished. Before the first slide home_ is unset and the answer is
// false. The half unit of tolerance absorbs rounding in the float positions.
bool ChatView::panelInPlace() const {
  const qv::Widget* panel = const_cast<ChatView*>(this)->ui();
  return panelOut_ && panel && home_ && panel->getNumberOfRunningActions() == 0 &&
         std::fabs(panel->getPositionY() - home_->y) < 0.5f && std::fabs(panel->getPositionX() - home_->x) < 0.5f;
}

// The test makes repeated calls harmless; a bare toggle would bring the panel back out.
void ChatView::slideIn() {
  if (panelOut_) togglePanel();
}

// ---------------------------------------------------------------- lists

void ChatView::showList(int list) {
  for (int i = 0; i < C::kLists; ++i)
    if (qv::Widget* mark = partOf(widget("ch" + std::to_string(i)), "select")) mark->setVisible(i == list);
  const auto& lines = ChatController::instance().listLines(list);
  // A copy, so that the shown rows and their indexes hold still while the controller's list grows,
  // until takeQueued or another showList brings them up to date.
  rows_.assign(lines.begin(), lines.end());
  redrawRows(true);
}

// With toNewest false the rows are refreshed with the item count unchanged and no jump, which
// suits a change of voice badges. With true the list is rebuilt and jumps to its last row.
void ChatView::redrawRows(bool toNewest) {
  auto* view = dynamic_cast<qv::ListView*>(widget("chatList"));
  if (!view) return;
  const int n = static_cast<int>(rows_.size());
  if (!toNewest) {
    view->refreshItems();
    return;
  }
  // The count passes through 0 because it may come out the same although the lines differ: a full
  // list that gains two lines also drops two.
  view->setItemCount(0);
  view->setItemCount(n);
  if (n > 0) view->jumpToIndex(n - 1);
}

// An empty or missing list counts as resting at its newest row, so first lines can come in. A list
// under the finger does not, even at the bottom, so it isn't rebuilt during a drag. With a largest
// offset of 500, 499 and above is close enough.
bool ChatView::atNewest() const {
  auto* view = dynamic_cast<qv::ListView*>(const_cast<ChatView*>(this)->widget("chatList"));
  if (!view || view->getItemCount() == 0) return true;
  if (view->isDragging()) return false;
  return view->getScrollOffset() >= view->getMaxOffset() - 1.0f;
}

void ChatView::takeQueued(size_t most) {
  const auto& lines = ChatController::instance().listLines(current_);
  const uint64_t last = rows_.empty() ? 0 : rows_.back().seq;
  size_t taken = 0;
  for (const ChatLine& line : lines) {
    if (line.seq <= last) continue;
    if (taken == most) break;
    rows_.push_back(line);
    ++taken;
  }
  if (taken == 0) return;
  // The copy is trimmed from its oldest end, and the message list has a limit of its own.
  const size_t cap = current_ == C::LIST_MESSAGE ? C::kKeptLines : C::kListLines;
  while (rows_.size() > cap) rows_.pop_front();
  redrawRows(true);
}

bool ChatView::partnerPopShown() const {
  const qv::Widget* pop = const_cast<ChatView*>(this)->widget("partnerPop");
  return pop && pop->isVisible();
}

void ChatView::drawPartnerPop() {
  qv::Widget* pop = widget("partnerPop");
  auto* list = dynamic_cast<qv::ListView*>(widget("partnerList"));
  if (!pop || !list) return;
  // The popup's height stays between the two row limits; partners beyond the upper one are reached
  // by scrolling the list.
  const size_t rows = std::clamp(partners_.size(), C::kPartnerRowsMin, C::kPartnerRowsMax);
  // 40 stands in when the list reports no item height, which would otherwise flatten the popup to
  // nothing.
  const float rowHeight = list->getItemSize().height > 0 ? list->getItemSize().height : 40;
  const float height = rowHeight * static_cast<float>(rows);
  // The popup stands on the partner button and grows upwards.
  const float bottom = pop->getPositionY() - pop->getHeight() / 2;
  // The bottom edge was worked out from the old height, so it had to be read before this resize.
  // Position is the popup's centre: a bottom at 100 and three rows of 40 give height 120 and y
  // 160.
  pop->setContentSize(engine::Size(pop->getWidth(), height));
  pop->setPositionY(bottom + height / 2);
  for (qv::Widget* part : {pop->getChild("bg"), static_cast<qv::Widget*>(list)}) {
    if (!part) continue;
    part->setContentSize(engine::Size(part->getWidth(), height));
    part->setPositionY(height / 2);
  }
  list->setItemCount(0);
  list->setItemCount(static_cast<int>(partners_.size()));
}

void ChatView::togglePartnerPop() {
  qv::Widget* pop = widget("partnerPop");
  if (!pop) return;
  // It stays closed while nobody has spoken privately.
  if (partners_.empty() || pop->isVisible()) return pop->setVisible(false);
  // Drawn on each opening, since addPrivateList redraws the popup only while it is shown and
  // partners may have joined since.
  drawPartnerPop();
  pop->setVisible(true);
}

void ChatView::onPartnerRow(size_t index) {
  if (index >= partners_.size()) return;
  // Copied because privateChat takes the name by reference and may itself add to partners_.
  const auto chosen = partners_[index];
  // The partner is set before the list is selected, so selectList finds the new prefix in the
  // input and leaves it alone.
  privateChat(chosen.first, chosen.second);
  if (qv::Widget* pop = widget("partnerPop")) pop->setVisible(false);
  selectList(C::LIST_PRIVATE);
}

// Lines up the two centres, working from corner positions: a button at x 100 of width 80 and a tag
// of width 20 put the tag at 130. If either widget is missing the tag stays put.
void ChatView::moveTag(int list) {
  qv::Widget* tag = widget("chTag");
  qv::Widget* button = widget("ch" + std::to_string(list));
  if (!tag || !button) return;
  tag->setPosition(engine::Vec2(button->getPositionX() + button->getWidth() / 2 - tag->getWidth() / 2,
                                button->getPositionY() + button->getHeight() / 2 - tag->getHeight() / 2));
}

// Eight lines a call spread a burst over several frames. The badge steps on even while the list is
// scrolled back.
void ChatView::onUpdate(double dt) {
  // New lines reach the shown list only while it rests at its newest row.
  if (panelOut_ && atNewest()) takeQueued(8);
  animateBadge(dt);
}

std::string ChatView::badgePicture(int frame) { return "chat_yuyinbiaozhi" + std::to_string(frame) + ".png"; }

void ChatView::animateBadge(double dt) {
  if (playing_.empty()) return;
  badgeTime_ += dt;
  if (badgeTime_ < kBadgeFrame) return;
  // Reset to zero instead of reduced by a frame's length, so a long pause moves the badge one step
  // and not several.
  badgeTime_ = 0;
  // Runs 3, 1, 2, 3: from 3 the remainder is 0 and the next frame 1.
  badgeFrame_ = badgeFrame_ % 3 + 1;
  auto* view = dynamic_cast<qv::ListView*>(widget("chatList"));
  if (!view) return;
  // playing_ carries a four character extension that the rows' file names lack: "ab12.ogg" becomes
  // "ab12". Shorter names are used whole, which keeps the length from going below zero.
  const std::string base = playing_.size() > 4 ? playing_.substr(0, playing_.size() - 4) : playing_;
  // Rows without a widget at the moment are skipped. The visibility test matters because fillRow
  // hides the badge of a text line but leaves its old "file" value in place.
  for (int i = 0; i < view->getItemCount(); ++i)
    if (qv::Widget* row = view->getVisitItem(i))
      if (qv::Widget* badge = row->getChild("voice"); badge && badge->isVisible() && badge->getStringParam("file") == base)
        badge->setPicture(badgePicture(badgeFrame_));
}

// Channel 0 marks a message line, whose value is wrapped into the five part form that parseTapped
// reads; if it can't be parsed, the tap does nothing. Rumours need their id as well, and other
// channels go by the value alone.
void ChatView::onRowTapped(const std::string& value, int64_t channel, int64_t rumorId) {
  if (channel == 0) {
    // A message line's element carries the item type.
    if (const auto t = ChatUtil::parseTapped("2|" + value + "|0|0|0")) ChatController::instance().linkTapped(*t);
    return;
  }
  if (channel == ChatConst::TXTATR_RUMOR) return ChatUtil::deal_rumor_data(value, rumorId);
  ChatUtil::clickMessge(value);
}

void ChatView::fillRow(const qv::EventArgs& e) {
  if (!e.item || e.index < 0 || static_cast<size_t>(e.index) >= rows_.size()) return;
  const ChatLine& line = rows_[static_cast<size_t>(e.index)];
  qv::Widget* text = e.item->getChild("text");
  if (text) {
    unbindEvent(text, "ElementClicked");
    // Copied out of the line, because takeQueued and showList may remove it from rows_ before the
    // player taps.
    const int64_t channel = line.channel, rumour = line.rumorId;
    bindEvent(text, "ElementClicked", [channel, rumour](BaseView& v, const qv::EventArgs& a) {
      if (a.elem && a.elem->touch && !a.elem->value.empty()) static_cast<ChatView&>(v).onRowTapped(a.elem->value, channel, rumour);
    });
  }
  qv::Widget* badge = e.item->getChild("voice");
  std::string base, said;
  // True for a voice line, and then base holds its file name and said its words.
  const bool voice = ChatController::splitVoice(line.raw, base, said);
  if (badge) {
    badge->setVisible(voice);
    unbindEvent(badge, "Clicked");
  }
  if (!voice) {
    if (text) text->setText(line.text);
    return;
  }
  auto colour = C::ChatChannelColor().find(line.channel);
  // A channel without a colour of its own gets white.
  const std::string c = colour == C::ChatChannelColor().end() ? "#ffffff" : colour->second;
  // The spoken words are escaped because they go inside markup, where a "<" in them could be read
  // as a tag.
  if (text) text->setText(line.text + "            <font color = '" + c + "'>" + core::UIUtil::escapeMarkup(said) + "</font>");
  if (badge) {
    // The duration is in hundredths of a second and rounds up: 200 gives 2, 201 gives 3.
    const int64_t seconds = (ChatController::voiceDuration(base) + 99) / 100;
    badge->setText(std::to_string(seconds) + "\"");
    badge->setStringParam("file", base);
    // The row that is playing takes the current frame, so a redraw doesn't break its animation;
    // the others rest on frame 3.
    badge->setPicture(badgePicture(playing_ == base + ".ogg" ? badgeFrame_ : 3));
    // The file is read from the badge at the tap, so it is the one last set on that widget.
    bindEvent(badge, "Clicked", [](BaseView&, const qv::EventArgs& a) {
      if (a.sender) ChatController::instance().LoadYuYin(a.sender->getStringParam("file"));
    });
  }
}

// Returning early loses nothing: the controller's list has the line, and showList copies it when
// that list is next opened. Automatic play doesn't depend on the scroll position, so it also
// happens for a player who has scrolled back.
void ChatView::addItem(const ChatLine& line) {
  if (line.list != current_ || !panelOut_) return;
  // A player who scrolled back keeps his place; the line waits in the list's queue.
  if (atNewest()) takeQueued(8);
  std::string base, said;
  // A voice line plays by itself in its own channel's list when that list's flag is on.
  if (current_ != C::LIST_ALL && ChatController::splitVoice(line.raw, base, said) &&
      ChatController::instance().getChanelYuYinSet(current_))
    ChatController::instance().LoadYuYin(base, "auto");
}

// One file plays at a time as far as the badges go: a new name replaces the old, and the redraw
// puts the earlier row back on its resting frame without moving the list.
void ChatView::onPlayYuyin(const std::string& file) {
  playing_ = file;
  // The playing badge starts on its last frame and steps through the three.
  badgeFrame_ = 3;
  badgeTime_ = 0;
  redrawRows(false);
}

// The name is compared so that a late stop for an earlier file leaves the badge of a newer one
// running.
void ChatView::stopYunyin(const std::string& file) {
  if (playing_ == file) playing_.clear();
  redrawRows(false);
}

// ---------------------------------------------------------------- channels

std::optional<std::string> ChatView::restriction() const {
  // Judged by the channel being written to, which need not be the list on screen.
  return ChatController::instance().rules().restriction(speakable_, ChatController::instance().speaker(hasPartner()));
}

// Switches the window to a list and returns the reason the player can't speak in its channel. An
// empty result doesn't promise that he can: it also comes back for a number out of range and for
// the system and message lists, where there is no input at all.
std::optional<std::string> ChatView::selectList(int list) {
  if (list < 0 || list >= C::kLists) return std::nullopt;
  current_ = list;
  const bool talkable = list != C::LIST_SYSTEM && list != C::LIST_MESSAGE;
  if (qv::Widget* row = widget("inputRow")) row->setVisible(talkable);
  if (qv::Widget* note = widget("noTalk")) {
    note->setVisible(!talkable);
    note->setText(list == C::LIST_SYSTEM ? "系统频道不可聊天" : list == C::LIST_MESSAGE ? "消息频道不可聊天" : "");
  }
  // The list of all lines and the two silent ones leave the channel as it was: going from list 2
  // to the system list keeps speakable_ at 2.
  if (talkable && list != C::LIST_ALL) speakable_ = list;
  if (C::ShowChatTagChannel(list)) moveTag(list);
  // Every list but the one of all lines can be cleared.
  if (qv::Widget* b = widget("clearBtn")) b->setVisible(list != C::LIST_ALL);
  if (qv::Widget* b = widget("partnerBtn")) b->setVisible(speakable_ == 5);
  qv::Widget* box = widget("editbox");
  const std::string typed = box ? box->getText() : std::string();
  // Tests the channel and not the list, so the private prefix also survives a look at the list of
  // all lines.
  if (speakable_ == 5) {
    if (panelOut_)
      if (HudController* hud = HudController::instance()) hud->removeMainTipIcon(HudDefine::ChatViewTips().at("chatMsg"));
    if (!partner_.first.empty()) {
      // A leading "@" is taken as a prefix already in place. Calling privateChat then would wipe
      // what the player has typed after it.
      if (typed.empty() || typed[0] != '@') privateChat(partner_.first, partner_.second);
    } else if (!partners_.empty()) {
      // With no partner chosen yet, the one added last is taken.
      privateChat(partners_.back().first, partners_.back().second);
    }
  } else if (!partner_.first.empty() && box && typed.rfind("@" + partner_.first, 0) == 0) {
    // Leaving the private channel takes the partner's prefix out of the input.
    box->setText("");
    // The box and input_ are cleared together, or the next line would be built from pieces no
    // longer on screen.
    input_.clear();
  }
  showList(list);
  if (!talkable) return std::nullopt;
  return restriction();
}

void ChatView::addChannelStrPrivate(const std::string& name, int64_t id) {
  // The first one to speak privately while the player has no partner becomes the partner.
  if (partner_.first.empty()) return privateChat(name, id);
  addPrivateList(name, id);
}

// Partners are told apart by name; a known name is ignored and keeps the id it first came with. An
// open popup is redrawn to include the newcomer.
void ChatView::addPrivateList(const std::string& name, int64_t id) {
  if (name.empty()) return;
  for (const auto& p : partners_)
    if (p.first == name) return;
  partners_.emplace_back(name, id);
  if (partnerPopShown()) drawPartnerPop();
}

// Makes someone the partner and starts the input afresh with the prefix. An empty name keeps the
// present partner and just restores the prefix, as onSend needs after each private line; with no
// partner at all nothing happens.
void ChatView::privateChat(const std::string& name, int64_t id) {
  if (!name.empty()) partner_ = {name, id};
  if (partner_.first.empty()) return;
  input_.clear();
  qv::Widget* box = widget("editbox");
  // The prefix goes in as one marked piece: for a partner Ann it is "^{@Ann }^", and onSend later
  // looks for "@Ann" at the start of the box.
  const std::string shown = input_.add("", "^{@" + partner_.first + " }^");
  if (box) box->setText(shown);
  if (qv::Widget* b = widget("partnerBtn")) b->setText(partner_.first);
  addPrivateList(partner_.first, partner_.second);
}

void ChatView::addPiece(const std::string& markup) {
  qv::Widget* box = widget("editbox");
  if (!box) return;
  // The box's present text goes along, since the player may have typed since the last piece was
  // added.
  box->setText(input_.add(box->getText(), markup));
}

// ---------------------------------------------------------------- sending

void ChatView::onSend() {
  qv::Widget* box = widget("editbox");
  if (!box) return;
  ChatController& chat = ChatController::instance();
  const ChatSpeaker who = chat.speaker(hasPartner());
  const std::string shown = box->getText();
  const bool privateList = speakable_ == 5;
  // A private line goes out only while the partner's prefix stands in the input.
  const bool prefixKept = !privateList || shown.compare(0, 1 + partner_.first.size(), "@" + partner_.first) == 0;
  // Brings input_ up to date with the player's own typing and deleting; markup() must come after
  // it, or it would build the line from an older state.
  input_.sync(shown);
  const std::string line = input_.markup();
  if (line.empty()) return;
  if (!prefixKept) {
    // The player removed the partner's prefix: the line is dropped.
    box->setText("");
    input_.clear();
    return;
  }
  // The rules see the markup and not the text on screen, along with the time that their pauses are
  // measured by.
  if (auto refusal = chat.rules().trySend(speakable_, line, who, now())) {
    // The repeat refusal empties the input; every other refusal leaves it.
    if (*refusal == "请勿发送重复内容") {
      // Recognised by its exact wording, so this text and the one the rules return have to change
      // together.
      box->setText("");
      input_.clear();
    }
    TipController::instance().showTip(*refusal);
    return;
  }
  box->setText("");
  input_.clear();
  ChatController::sendMassage(C::toServerChannel(speakable_), line, privateList ? partner_.first : "",
                              privateList ? partner_.second : 0);
  // Puts the prefix back, so the next line goes to the same partner.
  if (privateList) privateChat("", 0);
}

// Sends a voice message's words under the voice rules. The input is left untouched and no prefix
// is asked for; a private message finds its receiver through partner_ alone.
void ChatView::sendTalk(const std::string& words) {
  ChatController& chat = ChatController::instance();
  if (auto refusal = chat.rules().trySendVoice(speakable_, chat.speaker(hasPartner()), now()))
    return TipController::instance().showTip(*refusal);
  const bool privateList = speakable_ == 5;
  ChatController::sendMassage(C::toServerChannel(speakable_), words, privateList ? partner_.first : "",
                              privateList ? partner_.second : 0);
}

void ChatView::onClear() {
  // The list of all lines is never cleared.
  if (current_ == C::LIST_ALL) return;
  if (now() - lastClear_ < kClearBlock) return TipController::instance().showTip("操作过于频繁");
  // Set only when a clear goes through, so impatient taps don't lengthen the wait.
  lastClear_ = now();
  ChatController::instance().clearList(current_);
  // rows_ is a copy and would go on showing the cleared lines without this.
  showList(current_);
}

}  // namespace game
