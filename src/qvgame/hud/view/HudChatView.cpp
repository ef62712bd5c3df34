/*
 * Runs the chat strip of the main screen together with the voice row, the two orbs, the tip icons,
 * the status effects and the gather bar. Chat entries arrive by event, wait in a bounded queue,
 * and a timer moves one at a time into the list, where the oldest line is reused once the list is
 * full. The orbs are drawn from four cached numbers that initUI fills and the player data events
 * then update singly. Layout widgets are looked up by name when needed, and a missing one skips
 * its step. initUI has to run before the voice row is used, because it records where the talk
 * buttons rest; dtor stops the timers whose callbacks hold the view.
 */
#include "qvgame/hud/view/HudChatView.h"
#include "qvgame/hud/HudHooks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/sdk/SdkUtil.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/team/constData/TeamConsts.h"

namespace game {

namespace {
using core::Value;

// These exclude one another: addEffect takes the other two away before it shows one of them.
constexpr int64_t kAutoEffects[] = {HudController::kEffectAutoWalk, HudController::kEffectAutoFight,
                                    HudController::kEffectAutoEscort};

// Nil becomes empty text, so a field absent from a chat entry adds nothing to the line.
std::string str(const Value& v) { return v.isString() ? v.asString() : v.isNil() ? std::string() : v.toText(); }

// The recording's length in hundredths of a second: the last four characters
// of the voice file's name, 0 when they are no number.
int voiceLength(const std::string& file) {
  // With fewer than four characters size() - 4 would wrap round, and substr would throw.
  if (file.size() < 4) return 0;
  const std::string tail = file.substr(file.size() - 4);
  for (char c : tail)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  // The tail is four digits here, so stoi can neither fail nor overflow. A name ending in "0350"
  // gives 350, which is 3.5 seconds.
  return std::stoi(tail);
}

// The table is keyed by text while the icons carry a number, hence the walk through the rows. The
// result points into the table itself; an unknown id gives null.
const HudDefine::TipIcon* tipRow(int id) {
  for (const auto& [key, row] : HudDefine::ChatViewTips())
    if (row.id == id) return &row;
  return nullptr;
}
}  // namespace

// Each talk button has its own press handler, because the press decides the channel, while moving
// and ending are shared. The end is bound to TouchLeaved as well as TouchEnded, so sliding off the
// button also ends the talk.
void HudChatView::declareClassValues(core::ClassValues& v) {
  v.setTyped("EVENT_BINDINGS", HudBindings{
                                   {"chat_view", bind(&HudChatView::onChatTap)},
                                   {"yuyinBtn", bind(&HudChatView::onVoiceToggle)},
                                   {"shijieBtn", bind(&HudChatView::onWorldPress), "TouchBegan"},
                                   {"bangpaiBtn", bind(&HudChatView::onGuildPress), "TouchBegan"},
                                   {"shijieBtn", bind(&HudChatView::onTalkMove), "TouchMoved"},
                                   {"bangpaiBtn", bind(&HudChatView::onTalkMove), "TouchMoved"},
                                   {"shijieBtn", bind(&HudChatView::onTalkEnd), "TouchEnded"},
                                   {"bangpaiBtn", bind(&HudChatView::onTalkEnd), "TouchEnded"},
                                   {"shijieBtn", bind(&HudChatView::onTalkEnd), "TouchLeaved"},
                                   {"bangpaiBtn", bind(&HudChatView::onTalkEnd), "TouchLeaved"},
                                   {"blood", bind(&HudChatView::onOrbTap)},
                                   {"release_blood", bind(&HudChatView::onOrbTap)},
                                   {"caijiPro", bind(&HudChatView::onGatherEnd), "AnimFinished"},
                               });
}

// The view's own layout is searched first, then the wider one, so a name present in both resolves
// to the view's own widget. Callers must expect null.
qv::Widget* HudChatView::w(const std::string& name) const {
  qv::Widget* found = ui_ ? ui_->getChild(name) : nullptr;
  if (!found && allui_) found = allui_->getChild(name);
  return found;
}

void HudChatView::initUI(HudController& ctrl, qv::Widget* widget) {
  HudMainNewBase::initUI(ctrl, widget);
  auto& me = MainPlayData::instance();
  // Starting values for the orbs. The update event brings one number at a time, but drawing needs
  // both the current value and the maximum.
  hp_ = me.attr("hp").asNumber(0);
  maxHp_ = me.attr("maxHp").asNumber(0);
  mp_ = me.attr("mp").asNumber(0);
  maxMp_ = me.attr("maxMp").asNumber(0);
  for (const char* name : {"shijieBtn", "bangpaiBtn"})
    if (qv::Widget* b = w(name)) {
      // Taken before anything moves the button. Opening and closing the row both place it from
      // this point, so repeated toggling cannot make it drift.
      talkHome_[name] = b->getPosition();
      b->setVisible(false);
    }
  if (auto* list = dynamic_cast<qv::ListView*>(w("tipsList"))) list->removeAllItems();
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(w("caijiPro"))) bar->setPercent(0);
  if (qv::Widget* t = w("task_text_chat")) t->setVisible(false);
  chatTimer_ = core::TimerManager::instance().addTimer([this](double) { drawNextLine(); }, kLineTick);
  core::UIUtil::addEffect2(w("bloodNode"), 79977, -30, 8, 1, true);
  core::UIUtil::addEffect2(w("mpNode"), 79975, -29, 12, 1, true);
  core::UIUtil::addEffect2(w("blood"), 79976, -30, 10, 1, true);
  drawOrb("hpScissor", hp_, maxHp_);
  drawOrb("mpScissor", mp_, maxMp_);
  // The features' tips (the friend requests waiting, the mailbox) as the strip is built.
  for (const auto& [key, wanted] : HudHooks::chatTipsWanted()) {
    const auto& tips = HudDefine::ChatViewTips();
    // A key without a row in the table, or an entry without a test, adds no icon.
    if (auto row = tips.find(key); row != tips.end() && wanted && wanted()) addTips(row->second);
  }
  guide_func_skill();
}

void HudChatView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::AddChatInfo, [this](const Value& entry) {
    chatList_.push_back(entry);
    // In a flood the oldest waiting entries are dropped undrawn, which bounds the queue and keeps
    // the strip close to the newest talk.
    if (chatList_.size() > kMaxWaitingLines) chatList_.pop_front();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const int64_t key = e.get("key").asInt();
    const double value = e.get("value").asNumber(0);
    // The new number is stored before the orb is redrawn. A change of maximum moves the level too:
    // 500 of 1000 fills half, and a new maximum of 2000 makes it a quarter.
    switch (key) {
      case AttributeConsts::_ROLEATTRIB_HP: hp_ = value; return drawOrb("hpScissor", hp_, maxHp_);
      case AttributeConsts::_ROLEATTRIB_MAXHP: maxHp_ = value; return drawOrb("hpScissor", hp_, maxHp_);
      case AttributeConsts::_ROLEATTRIB_MP: mp_ = value; return drawOrb("mpScissor", mp_, maxMp_);
      case AttributeConsts::_ROLEATTRIB_MAXMP: maxMp_ = value; return drawOrb("mpScissor", mp_, maxMp_);
      case AttributeConsts::_ROLEATTRIB_LEVEL: return set_guide_skill();
      default: return;
    }
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& record) {
    if (record.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG) guide_func_skill();
  });
}

void HudChatView::dtor() {
  // Both timer callbacks capture this view, so they must be removed before it goes. Once the
  // scheduler's life handle has expired, the scheduler is not called; the ids are still reset
  // below.
  if (!schedulerLife_.expired()) {
    auto& tm = core::TimerManager::instance();
    tm.removeTimer(caijiTime_);
    tm.removeTimer(chatTimer_);
  }
  caijiTime_ = chatTimer_ = core::kNoTimer;
  // A node may already have been destroyed by other means, so each is tested before it is
  // destroyed here.
  for (auto& [id, show] : effectNodes_)
    if (show.second && !show.second->isDestroyed()) show.second->destroy();
  effectNodes_.clear();
}

// ------------------------------------------------------------ chat lines

void HudChatView::drawNextLine() {
  if (chatList_.empty()) return;
  Value entry = chatList_.front();
  chatList_.pop_front();
  // The entry has already left the queue at this point, so in this mode talk is used up silently
  // instead of piling up to be drawn later.
  if (core::sdk::SdkUtil::isShenHe()) return;
  drawLine(entry);
}

// Entry field 1 is the text to show, field 2 the source that tells a voice message from a written
// one, and field 3 the channel, which picks the colour of a voice message's words.
void HudChatView::drawLine(const Value& entry) {
  auto* list = dynamic_cast<qv::ListView*>(w("texttList_chat"));
  qv::Widget* templ = w("textBase_chat");
  if (!list || !templ) return;
  qv::Widget* line = nullptr;
  // Holds a reused line between leaving the list and joining it again: the
  // list is its only owner.
  engine::RefPtr<qv::Widget> keep;
  std::vector<qv::Widget*> items = list->getItems();
  if (items.size() >= kMaxLines) {
    // The oldest line is emptied and reused at the end.
    keep = items.front();
    line = items.front();
    list->removeItem(0);
    // Voice lines carry a bubble as a child. Without this a reused line would show the old bubble
    // beside its new text.
    for (qv::Widget* c : line->getChildWidgets()) c->destroy();
    // A line taken out of the list may be marked destroyed, and has to be live again before it
    // gets text and rejoins.
    if (line->isDestroyed()) line->reviveTree();
    line->setText("");
  } else {
    line = templ->clone("chatLine");
    line->setVisible(true);
  }
  std::string text = str(entry.get(1));
  const std::string source = str(entry.get(2));
  const std::string marker = HudHooks::voiceMarker()();
  // The marker must stand at the very start of the source. An empty marker is ruled out first,
  // since it would match every line.
  if (!marker.empty() && source.rfind(marker, 0) == 0) {
    const size_t ogg = source.find(".ogg");
    // The source reads marker, file name, ".ogg", words. After the marker, "ab0350.ogghello" gives
    // the file "ab0350" and the words "hello". Without ".ogg" the whole rest is the file name and
    // there are no words.
    const std::string file = source.substr(marker.size(), (ogg == std::string::npos ? source.size() : ogg) - marker.size());
    const std::string words = ogg == std::string::npos ? "" : source.substr(ogg + 4);
    const int length = voiceLength(file);
    if (qv::Widget* bubbleTempl = w("yuyinBase")) {
      qv::Widget* bubble = bubbleTempl->clone("yuyinBubble");
      bubble->setVisible(true);
      bubble->setTouchEnabled(false);
      // Hundredths are rounded up to whole seconds: 350 shows 4, and 301 also shows 4.
      if (qv::Widget* len = bubble->getChild("len"))
        len->setText(std::to_string(static_cast<int>(std::ceil(length / 100.0))));
      float textEnd = 0;
      if (auto* measure = dynamic_cast<qv::RichText*>(w("baseLab_chat"))) {
        // A separate label measures the text before the words are appended, so the bubble lands
        // right behind the text and in front of the words.
        measure->setText(text);
        textEnd = measure->getTextWidth();
      }
      bubble->setAnchorPoint(engine::Vec2(0, 0.5f));
      bubble->setPosition(engine::Vec2(textEnd + 5, line->getHeight() / 2 - bubbleTempl->getHeight() / 2));
      line->addChildWidget(bubble);
    }
    const std::string colour = HudHooks::channelColour()(entry.get(3).asInt());
    const std::string c = colour.empty() ? "#ffffff" : colour;
    // The run of spaces leaves room for the bubble. The words are escaped because the line is rich
    // text, where a "<" in them would be read as the start of a tag.
    text = text + "           <font color = '" + c + "'>" + core::UIUtil::escapeMarkup(words) + "</font>";
  }
  line->setText(text);
  // The width is set back to the template's, so a long text does not widen the line; the height
  // stays as the line has it now.
  line->setContentSize(engine::Size(templ->getWidth(), line->getHeight()));
  list->pushBackCustomItem(line);
  list->jumpToBottom();
}

// ------------------------------------------------------------ voice row

void HudChatView::onChatTap(const qv::EventArgs&) { HudHooks::openChat()(); }

// Opens the row, or closes it when it is open. The buttons appear at their resting place and rise
// by kVoiceRise within a tenth of a second.
void HudChatView::onVoiceToggle(const qv::EventArgs&) {
  if (isShowYuYin_) return closeVoiceRow();
  isShowYuYin_ = true;
  if (qv::Widget* t = w("yuyinBtn")) t->setPicture("main_voice2.png");
  for (const auto& [name, home] : talkHome_) {
    qv::Widget* b = w(name);
    if (!b) continue;
    // A rise still running from an earlier tap is stopped before the button is put home; otherwise
    // two moves would pull at it.
    b->stopAllActions();
    b->setPosition(home);
    b->setVisible(true);
    if (qv::Widget* more = b->getChild("more")) more->setVisible(true);
    b->runAction(qv::MoveTo::create(0.1f, home.x, home.y + kVoiceRise));
  }
}

// Also called when the normal layout returns, so it must work on a row that is already closed.
void HudChatView::closeVoiceRow() {
  isShowYuYin_ = false;
  if (qv::Widget* t = w("yuyinBtn")) t->setPicture("main_voice.png");
  for (const auto& [name, home] : talkHome_) {
    qv::Widget* b = w(name);
    if (!b) continue;
    // Stopped before the position is set, or a rise under way would carry the button off again.
    b->stopAllActions();
    b->setVisible(false);
    if (qv::Widget* more = b->getChild("more")) more->setVisible(false);
    b->setPosition(home);
  }
}

void HudChatView::onTalkPress(int channel, const qv::EventArgs& a) {
  // The hook answers with a tip when the channel cannot be used now. isStart_ is then not set, so
  // this press does not start a talk for the move and end handlers to follow.
  if (auto tip = HudHooks::talkChannel()(channel)) {
    TipController::instance().showTip(*tip);
    return;
  }
  isStart_ = true;
  HudHooks::talkStarted()(a);
}

void HudChatView::onTalkMove(const qv::EventArgs& a) {
  if (isStart_) HudHooks::talkMoved()(a);
}

void HudChatView::onTalkEnd(const qv::EventArgs& a) {
  if (isStart_) HudHooks::talkEnded()(a);
  // Cleared after the hook has run, so a second end event for the same touch does not end the talk
  // twice.
  isStart_ = false;
}

// ------------------------------------------------------------ orbs and layout

void HudChatView::drawOrb(const char* scissor, double value, double maximum) {
  qv::Widget* clip = w(scissor);
  if (!clip) return;
  // The clip shows the half of the ball from the bottom up to the level; the
  // half's picture inside it is the full height. Without a maximum the orb
  // shows empty.
  const qv::Widget* half = clip->getChildAtIndex(0);
  const double full = half ? half->getHeight() : clip->getHeight();
  // With a full height of 80, 750 of 1000 gives 60. A value above its maximum is held at full
  // height and a negative one at 0, and testing the maximum first avoids dividing by zero.
  const double h = maximum > 0 ? std::clamp(value / maximum, 0.0, 1.0) * full : 0;
  clip->setContentSize(engine::Size(clip->getWidth(), static_cast<float>(h)));
}

void HudChatView::onOrbTap(const qv::EventArgs&) {
  if (ctrl_) ctrl_->setTheViewShowState();
}

void HudChatView::setTheShowState(bool pk) {
  for (const char* name : {"blood", "yuyinBtn", "chat_view", "texttList_chat"})
    if (qv::Widget* x = w(name)) x->setVisible(!pk);
  // This branch leaves isShowYuYin_ as it is. Returning to the normal layout goes through
  // closeVoiceRow, which clears the flag and puts the buttons home.
  if (pk) {
    for (const auto& [name, home] : talkHome_)
      if (qv::Widget* b = w(name)) b->setVisible(false);
  } else {
    closeVoiceRow();
  }
}

// Hides or shows just the lines and their tap area; the voice button and the orbs keep their
// state, unlike in setTheShowState.
void HudChatView::setHudChatState(bool visible) {
  for (const char* name : {"chat_view", "texttList_chat"})
    if (qv::Widget* x = w(name)) x->setVisible(visible);
}

void HudChatView::showOrHideMenu(bool visible) {
  if (qv::Widget* row = w("tipsList")) row->setVisible(visible);
}

// ------------------------------------------------------------ skill lock

void HudChatView::guide_func_skill() {
  // Works both ways: the lock comes back whenever the hook says the guide does not hold the entry.
  if (qv::Widget* lock = w("skill_lock")) lock->setVisible(!HudHooks::guideHolds()(kSkillEntry));
}

// Runs on a level change and can only take the lock away. Reaching the opening level exactly is
// enough: with an opening level of 30, level 30 unlocks.
void HudChatView::set_guide_skill() {
  const int64_t open = TransportUtil::instance().get_open_level_by_sysId(Value(kSkillEntry));
  if (MainPlayData::instance().getAllLevel() >= open)
    if (qv::Widget* lock = w("skill_lock")) lock->setVisible(false);
}

// ------------------------------------------------------------ tip icons

void HudChatView::addTips(const HudDefine::TipIcon& conf) {
  // One icon per id: a tip that is already showing is left alone, without a second sound or
  // effect. Id 0 stands for no tip.
  if (conf.id == 0 || tips_.count(conf.id)) return;
  auto* list = dynamic_cast<qv::ListView*>(w("tipsList"));
  qv::Widget* templ = w("baseBtn");
  if (!list || !templ) return;
  if (MainPlayData::instance().playUIEffect) MainPlayData::instance().playUIEffect(3);
  qv::Widget* icon = templ->clone("tipIcon");
  icon->setVisible(true);
  icon->setPicture(conf.icon);
  // The window name and the id travel on the icon, because the tap handler receives nothing but
  // the tapped widget.
  icon->setStringParam("viewName", conf.viewName);
  icon->setIntParam("id", conf.id);
  list->pushBackCustomItem(icon);
  bindEvent(icon, "Clicked", [](HudMainNewBase& v, const qv::EventArgs& a) {
    static_cast<HudChatView&>(v).onTipTap(a.sender);
  });
  // The stored number is a running one that removal does not lower, while tipsCount_ follows the
  // icons present. From zero, three additions and one removal leave them at 3 and 2.
  tips_[conf.id] = ++tipsInserted_;
  ++tipsCount_;
  if (conf.eff) core::UIUtil::addEffect2(icon, kTipEffect);
}

void HudChatView::removeMainTipIcon(int id) {
  if (!tips_.count(id)) return;
  if (auto* list = dynamic_cast<qv::ListView*>(w("tipsList"))) {
    std::vector<qv::Widget*> items = list->getItems();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->getIntParam("id") == id) {
        // Unbound while the item is still in the list, since removal may destroy it. The loop
        // stops right after, because the copied items no longer match the list's indices.
        unbindEvent(items[i], "Clicked");
        list->removeItem(static_cast<int>(i));
        break;
      }
  }
  // Forgotten even when no icon was found in the list, so the same tip can be added again later.
  tips_.erase(id);
  --tipsCount_;
}

void HudChatView::onTipTap(qv::Widget* icon) {
  if (!icon) return;
  const int id = static_cast<int>(icon->getIntParam("id"));
  const HudDefine::TipIcon* row = tipRow(id);
  // The first match wins: the table's link, then a tap registered by a feature, then the ids
  // handled here, and last the icon's own window.
  if (row && !row->link_info.empty()) return TransportUtil::instance().split_event_by_str(row->link_info);
  const auto& taps = HudHooks::chatTipTaps();
  if (auto tap = taps.find(id); tap != taps.end() && tap->second) return tap->second();
  if (id == kActivityTeleportTip) {
    if (auto* scene = SceneController::instance()) scene->onActivityTeleport(kActivityTeleport);
    return;
  }
  if (id == kMailTip) return TransportUtil::instance().split_event_by_str(kMailLink);
  const std::string view = icon->getStringParam("viewName");
  // A window name without a row in the window table is ignored, so such a tap does nothing.
  if (view.empty() || !core::UIDefine::instance().row(view)) return;
  core::UI::instance().open(view, nullptr, core::ViewArgs{Value(id)});
  // The team request's window turns to its page 4, the requests and invitations.
  if (id == kTeamRequestTip)
    if (TeamController* team = TeamController::instance()) team->showTeamViewPage(TeamConsts::ViewPage::MakeTeamApplyPage);
}

// ------------------------------------------------------------ status effect

void HudChatView::addEffect(int64_t id) {
  // The rivals are removed before the check for an effect already shown, so asking again for a
  // running effect keeps it playing without a restart.
  const bool exclusive = std::find(std::begin(kAutoEffects), std::end(kAutoEffects), id) != std::end(kAutoEffects);
  if (exclusive)
    for (int64_t other : kAutoEffects)
      if (other != id) removeEffect(other);
  if (effectNodes_.count(id)) return;
  qv::Widget* holder = w("effectBg_chat");
  if (!holder) return;
  effectNodes_[id] = core::UIUtil::addEffect2(holder, id);
}

void HudChatView::removeEffect(int64_t id) {
  auto it = effectNodes_.find(id);
  // Removing an effect that is not shown does nothing; addEffect relies on this when it clears the
  // rivals unchecked.
  if (it == effectNodes_.end()) return;
  if (it->second.second && !it->second.second->isDestroyed()) it->second.second->destroy();
  effectNodes_.erase(it);
}

// ------------------------------------------------------------ gather bar

void HudChatView::showCaiJi(double seconds, const std::string& text) {
  // A duration of zero or less means stop: it takes down a bar that is running and otherwise
  // changes nothing.
  if (seconds <= 0) return onAnimFinished();
  // The bar fills over this scaled time, not over the full seconds. The timer below divides by it,
  // which is one more reason to turn away a zero duration first.
  caijiScaled_ = seconds * kGatherShare;
  auto& tm = core::TimerManager::instance();
  caijiStart_ = tm.getCurrentTime();
  auto* bar = dynamic_cast<qv::ProgressBar*>(w("caijiPro"));
  if (bar) bar->setPercent(0);
  if (qv::Widget* frame = w("caijiProBg")) frame->setVisible(true);
  if (qv::Widget* caption = w("value_caiji_chat")) {
    caption->setVisible(true);
    caption->setText(text);
  }
  if (qv::Widget* label = w("value_caiji")) label->setText("0.00%");
  // The bar follows the scheduler's clock: a slow frame does not slow it.
  caijiTime_ = tm.safeAddTimer(
      caijiTime_,
      [this](double) {
        const double elapsed = core::TimerManager::instance().getCurrentTime() - caijiStart_;
        // With a scaled time of 2 seconds, 0.5 elapsed gives 0.25 and the label "25.00%". A late
        // tick at 2.3 seconds is held at 1, so the label never passes 100%.
        const double share = std::min(1.0, elapsed / caijiScaled_);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%0.2f%%", share * 100);
        if (qv::Widget* label = w("value_caiji")) label->setText(buf);
        auto* b = dynamic_cast<qv::ProgressBar*>(w("caijiPro"));
        if (b) b->setPercent(share * 100);
        // The bar reports its end once it is full.
        if (share >= 1.0 - 1e-9 && b) b->fireEvent("AnimFinished");
      },
      kGatherTick);
}

void HudChatView::onAnimFinished() {
  // No timer means no bar is running, so repeated calls are harmless. The id is cleared below for
  // the same reason: the next call then stops here.
  if (caijiTime_ == core::kNoTimer) return;
  core::TimerManager::instance().removeTimer(caijiTime_);
  caijiTime_ = core::kNoTimer;
  if (qv::Widget* frame = w("caijiProBg")) frame->setVisible(false);
  if (qv::Widget* caption = w("value_caiji_chat")) caption->setVisible(false);
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(w("caijiPro"))) bar->setPercent(0);
}

CLIENT_REGISTER_HUD_SUBVIEW("HudChatView", HudChatView);

}  // namespace game
