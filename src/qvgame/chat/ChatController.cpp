/*
 * Turns the server's talk lines, rumours and local messages into formatted lines, keeps them in
 * capped lists and hands them to the chat window, the main-screen strip and the scene.
 * talk_channel() is the entry for network lines: it filters, stores, counts and formats, then
 * toList() fills the lists while toStrip() feeds the strip. Rumours wait in a queue that a timer
 * empties. The rest serves input: links, item pages, settings, voice playback and press-to-talk.
 * listen() connects the events, and reset() empties the kept lines and ends timers and sound. The
 * window may be absent, so its pointer is tested before use.
 */
#include "qvgame/chat/ChatController.h"
#include "qvgame/chat/ChatHooks.h"
#include "qvgame/chat/view/ChatMenuView.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/Audio.h"
#include "core/GameHost.h"
#include "core/UI.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "core/sdk/SdkUtil.h"
#include "core/sdk/SdkDefine.h"
#include "core/sdk/SdkXunfei.h"
#include "core/settings/Config.h"
#include "core/update/DownloadExtLogic.h"
#include "platform/qv/String.h"
#include "config/ItemData.h"
#include "core/utils/Color.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"

namespace game {


namespace {
using core::Value;
namespace C = ChatConst;
int64_t myId() { return MainPlayData::instance().getPlayerId(); }
std::string textOf(const Value& v) { return v.isString() ? v.asString() : std::string(); }
constexpr const char* kPlayerColour = "#66ccff";
}  // namespace

ChatController& ChatController::instance() { return core::Runtime::current().get<ChatController>(); }

ChatController::ChatController() { bindSocketHandler("talk_channel", &ChatController::talk_channel); }

ChatController::~ChatController() {
  // The timer callbacks hold this object's bare pointer, so both timers must be gone before it is.
  if (rumourTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(rumourTimer_, true);
  if (voiceTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(voiceTimer_, true);
}

// Connects the controller to the network, the event bus and the voice downloader. An id that
// already has a handler is left alone, so that part can run again.
void ChatController::listen() {
  auto id = core::ScriptInit::instance().server2client().idOf("talk_channel");
  auto& net = core::Network::instance();
  if (id && !net.hasHandler(*id)) net.registerCtrlSocketLister(this, *id);
  auto& bus = core::EventBus::instance();
  bus.addEventListener(core::Event::ModuleInfoChange, core::HandlerKey::token(this), [this](const core::Value& record) {
    if (record.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_FIX_VIP_MES) checkFixVipSet();
  });
  bus.addEventListener(core::Event::IsOtherDayChange, core::HandlerKey::token(this), [this] { checkFixVipSet(); });
  bus.addEventListener(core::Event::EnterGameEndUI, core::HandlerKey::token(this), [this] {
    // Has to be set before the queue is emptied: while it is false toStrip() puts an entry back on
    // early_, and the loop below would not end.
    mainScreen_ = true;
    GlobalController::instance().queryModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_FIX_VIP_MES);
    // The strip is built by the same event: the early lines follow on the next frame.
    core::TimerManager::instance().delayToNextFrame([this](double) {
      while (!early_.empty()) {
        core::Value entry = early_.front();
        early_.pop_front();
        toStrip(entry);
      }
    });
  });
  core::update::DownloadExtLogic::instance().setVoiceHandler([this](const std::string& path) { PlayerYuYin(path); });
}

void ChatController::reset() {
  lists_.clear();
  privateSpeakers_.clear();
  channelLines_.clear();
  counters_.clear();
  private_.clear();
  privateByLast_.clear();
  rumours_.clear();
  if (rumourTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(rumourTimer_, true);
  rumourTimer_ = core::kNoTimer;
  stopYuYin();
  // A recording cut off by a relogin gives the game's sound back.
  if (recording_) {
    core::sdk::SdkXunfei::cancelSpeechRecognizer();
    if (core::Audio* audio = core::GameHost::current().audio()) audio->endVoice();
  }
  recording_ = cancelMark_ = false;
  systemLines_.clear();
}

// Lines that come before the main screen wait in early_. The queue keeps the newest kEarlyLines
// entries and drops the oldest; listen() sends them on in order of arrival.
void ChatController::toStrip(const core::Value& entry) {
  if (!mainScreen_) {
    early_.push_back(entry);
    while (early_.size() > kEarlyLines) early_.pop_front();
    return;
  }
  core::EventBus::instance().dispatchEvent(core::Event::AddChatInfo, entry);
}

// Builds the tag before the text in a fixed order: channel name, VIP badge, title pieces, guild
// leader's piece. Numbers without a table entry add nothing, so an unknown channel or title
// shortens the head and the line still shows.
std::string ChatController::lineHead(const ChatLineInfo& info) {
  auto name = C::ChatChannelName().find(info.channel);
  std::string head = name == C::ChatChannelName().end() ? "" : name->second;
  if (info.vip > 0) head += C::VIP_BADGE;
  auto piece = [&head](int64_t n) {
    auto it = C::CHAT_TITLE_STR().find(n);
    if (it != C::CHAT_TITLE_STR().end()) head += it->second;
  };
  if (info.title > 0)
    if (auto title = C::CHAT_TITLE().find(info.title); title != C::CHAT_TITLE().end())
      for (int64_t n : title->second) {
        // A profession the tables do not know has no piece (and no sum past the number range).
        const bool known = info.prof >= 0 && info.prof < 1000;
        // TITLE_PROFESSION in a title's list is replaced by the speaker's own profession: prof 2
        // looks up TITLE_PROFESSION_BASE + 2.
        if (n != C::TITLE_PROFESSION) piece(n);
        else if (known) piece(C::TITLE_PROFESSION_BASE + info.prof);
      }
  if (info.channel == C::TXTATR_GUILD && info.leader) piece(C::TITLE_GUILD_LEADER);
  return head;
}

// Joins the head, the speaker's link and the words. A voice line gets no words here, because its
// raw text holds the marker and file name; the window receives the raw words beside this text in
// the ChatLine.
std::string ChatController::formatLine(const ChatLineInfo& info) {
  const bool voice = info.words.rfind(C::YUYIN_BS, 0) == 0;
  std::string line = lineHead(info);
  // A private line names the partner by direction: the target for the player's own line, the
  // speaker for a received one. It is also the one kind whose words pass through withoutPrefix().
  if (info.channel == C::TXTATR_PRIVATE) {
    line += info.mine ? "我对" + ChatUtil::playerLink(info.target, info.targetId, kPlayerColour) + "说:"
                      : ChatUtil::playerLink(info.speaker, info.speakerId, kPlayerColour) + "对我说:";
    if (!voice) line += ChatUtil::analysisMessage(withoutPrefix(info.words));
    return line;
  }
  if (!info.speaker.empty()) {
    const std::string shown = info.camp ? "[" + *info.camp + "]" + info.speaker : info.speaker;
    line += ChatUtil::playerLink(shown, info.speakerId, kPlayerColour) + ":";
  }
  if (!voice) line += ChatUtil::analysisMessage(info.words);
  return line;
}

// Gathers what formatLine() needs. The name and words are expected already cut to length, as
// talk_channel() does; the target's name is cut here. A system line gets an empty speaker, which
// makes formatLine() leave out the link.
ChatLineInfo ChatController::lineInfo(const core::Value& record, const std::string& name, const std::string& words,
                                      bool mine) const {
  ChatLineInfo info;
  info.channel = record.get("channel").asInt();
  info.speakerId = record.get("id_speaker").asInt();
  info.speaker = info.speakerId == C::SYSTEM_SPEAKER ? "" : name;
  info.vip = record.get("vip").asInt();
  info.title = record.get("title").asInt();
  info.prof = record.get("prof").asInt();
  info.mine = mine;
  info.targetId = record.get("id_target").asInt();
  info.target = qv::firstChars(textOf(record.get("target_name")), C::kMaxNameChars);
  info.words = words;
  // Guild lines carry the leader's piece when their speaker leads the guild:
  // the player's own while the player leads, another member's by the member list.
  if (info.channel == C::TXTATR_GUILD && info.speakerId != C::SYSTEM_SPEAKER)
    info.leader = ChatHooks::leadsGuild()(info.speakerId, mine);
  if (info.channel == C::TXTATR_WORLD && GlobalController::instance().getKuafuActivity(C::kCampWarActivity))
    info.camp = kuafuController::getCampsName(record.get("server_id").asInt());
  return info;
}

// Stores a line and passes it to the window. A line outside the message list is kept twice, in the
// all list and in its own, and each copy gets its own serial, so seq gives the order of storing
// but does not identify one chat line.
void ChatController::toList(ChatLine line) {
  auto keep = [this](int list, ChatLine l) {
    auto& q = lists_[list];
    l.list = list;
    l.seq = ++lineSerial_;
    q.push_back(l);
    const size_t cap = list == C::LIST_MESSAGE ? C::kKeptLines : C::kListLines;
    while (q.size() > cap) q.pop_front();
    if (window_) window_->addItem(l);
  };
  const int list = line.list;
  if (list != C::LIST_MESSAGE) keep(C::LIST_ALL, line);
  keep(list, std::move(line));
}

// Partners are told apart by name. A known name keeps its old place and id, an empty one is
// ignored, and past kPrivatePartners the earliest added falls out.
void ChatController::rememberPartner(const std::string& name, int64_t id) {
  if (name.empty()) return;
  for (const auto& p : privateSpeakers_)
    if (p.first == name) return;
  privateSpeakers_.emplace_back(name, id);
  while (privateSpeakers_.size() > C::kPrivatePartners) privateSpeakers_.pop_front();
}

void ChatController::clearList(int list) {
  lists_.erase(list);
  clear(list == C::LIST_SYSTEM ? C::TXTATR_RUMOR : list);
}

// Removes every ^ and then a leading {@...} block: "{@x}^hi^" becomes "hi". A block without a
// closing brace stays as it is, and one further inside the words is not touched.
std::string ChatController::withoutPrefix(const std::string& words) {
  std::string w = words;
  std::erase(w, '^');
  if (w.rfind("{@", 0) == 0) {
    const size_t close = w.find('}');
    if (close != std::string::npos) return w.substr(close + 1);
  }
  return w;
}

const std::deque<ChatLine>& ChatController::listLines(int list) const {
  static const std::deque<ChatLine> none;
  auto it = lists_.find(list);
  return it == lists_.end() ? none : it->second;
}

// ---------------------------------------------------------------- receiving

void ChatController::talk_channel(const core::Value& record) {
  const core::Value rawWords = record.get("words");
  if (!rawWords.isString()) return;
  const int64_t channel = record.get("channel").asInt();
  if (channel != C::TXTATR_BULLETIN && !C::ChatChannelName().count(channel)) {
    core::log_debug("chat: line of unknown channel " + std::to_string(channel) + " dropped");
    return;
  }
  const int64_t speakerId = record.get("id_speaker").asInt();
  // Before the player's id is known both ids can be 0; the second test keeps such a line from
  // counting as the player's own.
  const bool mine = speakerId == myId() && speakerId != 0;
  const bool system = speakerId == C::SYSTEM_SPEAKER;
  // Low-VIP lines are hidden when the player asks, the system lines other
  // features put in (VIP 0) with them; the player's own lines never are.
  if (checkHideVipState() && !mine && record.get("vip").asInt() <= 2) return;
  const std::string words = qv::firstChars(rawWords.asString(), C::kMaxWordsChars);
  const std::string name = qv::firstChars(textOf(record.get("speaker_name")), C::kMaxNameChars);
  // A private line is stored (and counted for the friend page) first; a
  // black-listed speaker's lines then go no further and count nowhere else.
  if (channel == C::TXTATR_PRIVATE) storePrivate(record, mine ? record.get("id_target").asInt() : speakerId, name, words);
  if (!mine && !system && ChatHooks::blackListed()(speakerId)) return;
  auto& lines = channelLines_[channel];
  lines.push_back(words);
  if (lines.size() > C::kKeptLines) lines.pop_front();
  if (channel == C::TXTATR_BULLETIN) {
    TipController::instance().showRunTip(ChatUtil::analysisMessage(words));
    return;
  }
  // Slot 0 holds the total over the counted channels, so both counters move together here and in
  // rumourTick().
  ++counters_[channel];
  ++counters_[0];
  const std::string text = formatLine(lineInfo(record, name, words, mine));
  toList({C::listOf(channel), text, words, name, channel});
  if (channel == C::TXTATR_PRIVATE && !mine) {
    rememberPartner(name, speakerId);
    if (window_) window_->addChannelStrPrivate(name, speakerId);
    // The tip icon is for lines the player is not looking at. A line counts as seen when the panel
    // is out on list 5, the one onPrivateChat() selects, or when the friend page is open.
    const bool seen = (window_ && window_->panelOut() && window_->currentList() == 5) || ChatHooks::friendsPageOpen()();
    if (!seen)
      if (HudController* hud = HudController::instance()) hud->addMainTipIcon(HudDefine::ChatViewTips().at("chatMsg"));
  }
  // listOf() maps the channel to a list and CHANNEL_TO_ID() maps the list to a settings id. With
  // an id of 0 or less there is no switch to ask, and the line stays off the strip.
  if (const int64_t settings = C::CHANNEL_TO_ID(C::listOf(channel)); settings > 0 && getChanelShowSet(settings))
    toStrip(core::Value::array({core::Value(text), core::Value(words), core::Value(channel)}));
  if (channel == C::TXTATR_NORMAL) bubble(speakerId, words);
}

// A nearby line over its speaker, when the speaker stands in the scene: the
// words, or a voice line's recognised text.
void ChatController::bubble(int64_t speakerId, const std::string& words) {
  SceneController* scene = SceneController::instance();
  if (!scene || !scene->hasView()) return;
  std::string base, said = words;
  splitVoice(words, base, said);
  ++counters_[C::kBubbleCounter];
  scene->actorSay(speakerId, ChatUtil::analysisMessage(said));
}

// Keeps private lines by partner, so both directions of a talk land in one store; the caller
// passes the target's id for the player's own lines.
void ChatController::storePrivate(const core::Value& record, int64_t partner, const std::string& name,
                                  const std::string& words) {
  core::Value copy = core::Value::table({});
  for (const char* f : {"id_speaker", "channel", "vip", "time", "id_target"}) copy.set(f, record.get(f));
  // The copy keeps what the window shows: the cut name and words.
  copy.set("speaker_name", core::Value(name));
  copy.set("target_name", core::Value(qv::firstChars(textOf(record.get("target_name")), C::kMaxNameChars)));
  copy.set("words", core::Value(words));
  // The friend feature counts it first (and drops the brackets for its page).
  ChatHooks::privateLineStored()(copy, partner);
  PrivateStore& store = private_[partner];
  // The partner's old serial goes before the new one is entered, so privateByLast_ holds one entry
  // per partner. A serial of 0 marks a new store that has no entry yet.
  if (store.last != 0) privateByLast_.erase(store.last);
  store.last = ++privateSerial_;
  privateByLast_[store.last] = partner;
  store.lines.push_back(copy);
  // Trimmed in blocks: past kPrivateKept all but the last kPrivateCut lines go, which spares an
  // erase on every new line. kPrivateCut must not exceed the number of lines held, or the iterator
  // would pass the beginning.
  if (store.lines.size() > C::kPrivateKept) store.lines.erase(store.lines.begin(), store.lines.end() - C::kPrivateCut);
  // A call adds one partner at most, so removing one is enough. Both maps lose the same partner,
  // or a stale serial would later point at a store that is gone.
  if (private_.size() > C::kPrivatePartners) {
    private_.erase(privateByLast_.begin()->second);
    privateByLast_.erase(privateByLast_.begin());
  }
}

const std::vector<core::Value>& ChatController::getPrivateMsg(int64_t partnerId) const {
  static const std::vector<core::Value> none;
  auto it = private_.find(partnerId);
  return it == private_.end() ? none : it->second.lines;
}

const std::deque<std::string>& ChatController::channelLines(int64_t channel) const {
  static const std::deque<std::string> none;
  auto it = channelLines_.find(channel);
  return it == channelLines_.end() ? none : it->second;
}

// ---------------------------------------------------------------- rumours and messages

void ChatController::addAnotherMessage(const std::string& text, int64_t rumorId) {
  // Rumours are spaced out: this only queues, and the timer shows one per tick, the first after a
  // full interval. Three queued together appear on three ticks.
  rumours_.emplace_back(text, rumorId);
  if (rumourTimer_ != core::kNoTimer) return;
  rumourTimer_ = core::TimerManager::instance().addTimer([this](double) { rumourTick(); }, 1.0);
}

void ChatController::rumourTick() {
  if (rumours_.empty()) return;
  auto [text, id] = rumours_.front();
  rumours_.pop_front();
  // The timer goes with the last rumour; clearing the id lets the next addAnotherMessage() start a
  // new one.
  if (rumours_.empty()) {
    core::TimerManager::instance().removeTimer(rumourTimer_);
    rumourTimer_ = core::kNoTimer;
  }
  ++counters_[C::TXTATR_RUMOR];
  ++counters_[0];
  ChatLine line{C::LIST_SYSTEM, text, text, "", C::TXTATR_RUMOR};
  line.rumorId = id;
  toList(line);
  if (getChanelShowSet(C::CHANNEL_TO_ID(C::LIST_SYSTEM))) toStrip(core::Value::array({core::Value(text), core::Value(text)}));
}

void ChatController::dealRumorMsg(const core::Value& rumor, const std::vector<std::string>& args) {
  const std::string pattern = textOf(rumor.get("msg"));
  if (pattern.empty()) return;
  addAnotherMessage("<font color='#ff9900'>[传闻]</font>" + ChatUtil::dealRumorText(pattern, args),
                    rumor.get("id").asInt());
}

// Local messages go to the message list alone: they are not counted, not copied to the all list
// and not sent to the strip.
void ChatController::addMessageStr(const std::string& richText) {
  systemLines_.push_back(richText);
  if (systemLines_.size() > C::kKeptLines) systemLines_.pop_front();
  toList({C::LIST_MESSAGE, richText, "", "", 0});
}

// ---------------------------------------------------------------- sending

void ChatController::sendMassage(int64_t channel, const std::string& words, const std::string& targetName,
                                 int64_t targetId) {
  // The request's order differs from the parameters: channel, target name, words, target id.
  core::Network::instance().sendMsg(std::string_view("talk"),
                                    {Value(channel), Value(targetName), Value(words), Value(targetId)});
}

// Packs the parts of a name into a world line: kind 1, adjective 2, noun 3 and name "Bo" send
// autoName,1,2,3,Bo. The name stands last, so commas in it do not shift the numbers.
void ChatController::sendTestName(const std::string& name, int64_t kind, int64_t adjective, int64_t noun) {
  const std::string words = "autoName," + std::to_string(kind) + "," + std::to_string(adjective) + "," +
                            std::to_string(noun) + "," + name;
  sendMassage(C::TXTATR_WORLD, words);
}

ChatSpeaker ChatController::speaker(bool hasPartner) const {
  ChatSpeaker s;
  const MainPlayData& me = MainPlayData::instance();
  s.allLevel = me.getAllLevel();
  s.vip = me.getVip();
  s.inGuild = ChatHooks::inGuild()();
  s.inTeam = ChatHooks::inTeam()();
  s.hasPartner = hasPartner;
  return s;
}

// ---------------------------------------------------------------- the window

void ChatController::showChatWin() {
  if (!window_) core::UI::instance().open("ChatView");
  if (window_) window_->togglePanel();
}

void ChatController::closeChatView() {
  ChatWindowApi* w = instance().window_;
  if (w && w->panelOut()) w->slideIn();
}

void ChatController::onPrivateChat(const std::string& name, int64_t id) {
  if (!window_) core::UI::instance().open("ChatView");
  if (!window_) return;
  window_->privateChat(name, id);
  // A store-review build keeps the panel where it is.
  if (!window_->panelOut() && !core::sdk::SdkUtil::isShenHe()) window_->togglePanel();
  window_->selectList(5);
}

std::optional<std::string> ChatController::selectChannel(int list) {
  // The main screen's talk buttons speak through the window, made with its panel in
  // when the player has not opened it yet: its rules say who may speak where.
  if (!window_) core::UI::instance().open("ChatView");
  return window_ ? window_->selectList(list) : std::nullopt;
}

// The ^ on both sides marks an inserted piece; withoutPrefix() strips these marks from private
// lines before they are shown.
void ChatController::addEditboxText(const std::string& text) {
  if (window_) window_->addPiece("^" + text + "^");
}

// Acts on a tapped link. For items the fields follow the order itemLink() writes after the link
// type: an item link holds the item type and three exdata numbers, a serItem link the item type,
// item id and job.
void ChatController::linkTapped(const ChatUtil::Tapped& link) {
  const auto& f = link.fields;
  switch (link.type) {
    case C::LinkType::player:
      if (f[0] != myId()) TipController::instance().showPlayMenu(f[0]);
      return;
    case C::LinkType::item: {
      TipController::ItemTip tip;
      tip.item_type = f[0];
      tip.hideboth = true;
      TipController::ItemTipOptions o;
      o.hideboth = o.hidecompare = true;
      o.jjlv = static_cast<double>(f[2]);
      o.lucky = static_cast<double>(f[3]);
      core::Value exdata = core::Value::table({});
      exdata.set(core::Key(int64_t{BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_ADDTION_LVE}), core::Value(f[1]));
      exdata.set(core::Key(int64_t{BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL}), core::Value(f[2]));
      exdata.set(core::Key(int64_t{BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_EXPIRE_LUCKY}), core::Value(f[3]));
      tip.itemData = core::Value::table({{"item_type", core::Value(f[0])}, {"exdata", exdata}});
      TipController::instance().showItemCommTips(tip, o);
      return;
    }
    case C::LinkType::serItem:
      // The item's own attributes live on the server: its answer opens the tip.
      if (BagController* bag = BagController::instance()) bag->setReqItemType(f[0], Value(f[2]));
      core::Network::instance().sendMsg(std::string_view("query_item_base_info"), {Value(f[1]), Value(int64_t{1})});
      return;
    case C::LinkType::position: {
      SceneController* scene = SceneController::instance();
      const auto pixel = MapUtil::getPixelByGrid(static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]));
      // Tested before the window closes, so a link to a place that cannot be resolved leaves the
      // chat open.
      if (!scene || !pixel) return;
      closeChatView();
      scene->mainPlayerMoveTo(static_cast<int>(f[0]), pixel->x, pixel->y, nullptr, 1);
      return;
    }
    default: return;
  }
}

void ChatController::ShowChatMenu(bool friendMode) {
  // Set even when the menu is already open, since pick() uses it to choose between the friend page
  // and the chat input.
  menuFriendMode_ = friendMode;
  if (!core::UI::instance().isOpened("ChatMenuView")) core::UI::instance().open("ChatMenuView");
}

void ChatController::showMenuPage(int tab) {
  if (!core::UI::instance().isOpened("ChatMenuView")) core::UI::instance().open("ChatMenuView");
  if (auto* menu = dynamic_cast<ChatMenuView*>(core::UI::instance().getOpenedUI("ChatMenuView"))) menu->selectTab(tab);
}

void ChatController::pick(const std::string& text) {
  if (menuFriendMode_) {
    ChatHooks::friendsPick()(text);
    return;
  }
  addEditboxText(text);
}

// ---------------------------------------------------------------- item pages

namespace {
namespace PT = GameConsts::PACKAGE_TYPE;
// The record in a package's slot, when the slot holds an item.
void takeSlot(std::vector<Value>& out, const BagModel::Grid* grid, int64_t slot) {
  if (!grid) return;
  auto it = grid->find(slot);
  if (it != grid->end() && it->second.get("item_type").asInt() > 0) out.push_back(it->second);
}
const BagModel::Grid* package(int64_t type) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemDatasByPackageType(type) : nullptr;
}
}  // namespace

std::vector<Value> ChatController::getChatUserEquips() const {
  std::vector<Value> out;
  const BagModel::Grid* worn = package(PT::PACKAGE_TYPE_EQUIP_NORMAL);
  takeSlot(out, worn, BagConst::POSITION_GUANYIN);
  for (int64_t pos = BagConst::POSITION_WEAPON; pos <= BagConst::POSITION_SHOES; ++pos) takeSlot(out, worn, pos);
  // The legend gear: medal; helmet to shoes; weapon and clothes; special ring
  // to mask; paralysis and revival rings; curse and protection rings; the orbs.
  static const int64_t kLegendOrder[] = {22, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 11, 12, 13, 14, 15, 16, 23, 24, 17, 18, 19, 20, 21};
  const BagModel::Grid* legend = package(PT::PACKEGE_TYPE_lEGEND_EQUIP);
  for (int64_t slot : kLegendOrder) takeSlot(out, legend, slot);
  for (int64_t type : {PT::PACKEGE_TYPE_MASSACRE_EQUIP, PT::PACKAGE_TYPE_DRAGON_STAMP, PT::PACKEGE_TYPE_TEXTURE})
    if (const BagModel::Grid* grid = package(type))
      for (const auto& [slot, item] : *grid) takeSlot(out, grid, slot);
  return out;
}

std::vector<Value> ChatController::getChatWingHorseEquips() const {
  std::vector<Value> out;
  const BagModel::Grid* wing = package(PT::PACKAGE_TYPE_WING_EQUIP);
  const BagModel::Grid* horse = package(PT::PACKEGE_TYPE_HORSE_EQUIP);
  // Slots go in blocks of four: wing 1 to 4, horse 1 to 4, then wing 5 to 8 and horse 5 to 8.
  for (int64_t first : {1, 5})
    for (const BagModel::Grid* grid : {wing, horse})
      for (int64_t slot = first; slot < first + 4; ++slot) takeSlot(out, grid, slot);
  return out;
}

// Builds the link text that linkTapped() later reads back: name, colour, link type and then that
// type's fields, parted by |. Changing a field's place here means changing its index there.
std::string ChatController::itemLink(const Value& item) {
  namespace FD = BagConst::ITEM_FIELD_DATA_TYPE;
  const int64_t type = item.get("item_type").asInt();
  const int64_t itemId = item.get("item_id").asInt();
  std::string name = ConfigManager::getItemName(Value(type));
  const int64_t quality = std::clamp<int64_t>(ConfigManager::getItemColor(Value(type)).asInt(), 1, 7);
  const std::string colour = core::Color::COLOR_ITEM_STR[quality];
  const Value attrs = item.get("attrs");
  // An item with its own attributes, or of the shenwen kind, is not described by the plain link's
  // numbers. It is sent with its item id, by which linkTapped() queries the server; without an id
  // the plain link below is used.
  const bool rolled = attrs.isTable() && attrs.size() > 0;
  if (itemId > 0 && (BagController::judge_is_shenwen_equip(type) || rolled))
    return "{[" + name + "]|" + colour + "|" + std::to_string(C::LinkType::serItem) + "|" + std::to_string(type) + "|" +
           std::to_string(itemId) + "|" + MainPlayData::instance().getPlayerJob().toText() + "}";
  const Value exdata = item.get("exdata");
  auto field = [&exdata](int64_t key) { return exdata.isTable() ? exdata.get(core::Key(key)).asInt() : int64_t{0}; };
  const int64_t merged = field(FD::ITEM_FIELD_DATA_MERGED_LEVEL);
  // Levels count from 1 and the prefixes from 0: level 3 takes JinJiePrefix[2]. A level past the
  // table adds no prefix but is still written into the link.
  if (merged > 0 && static_cast<size_t>(merged) <= BagConst::JinJiePrefix.size())
    name = BagConst::JinJiePrefix[static_cast<size_t>(merged - 1)] + "." + name;
  return "{[" + name + "]|" + colour + "|" + std::to_string(C::LinkType::item) + "|" + std::to_string(type) + "|" +
         std::to_string(field(FD::ITEM_FIELD_DATA_ADDTION_LVE)) + "|" + std::to_string(merged) + "|" +
         std::to_string(field(FD::ITEM_FIELD_DATA_EXPIRE_LUCKY)) + "}";
}

// ---------------------------------------------------------------- settings

namespace {
// The stored value is inverted: 0 means on, any other value off. setFlag() writes by the same
// rule, and without a set controller the switch counts as on.
bool flagOn(int64_t key) {
  setController* s = setController::instance();
  return !s || s->getValueByKey(key) == 0;
}
void setFlag(int64_t key, bool on) {
  if (setController* s = setController::instance()) s->setSetValue(key, on ? 0 : 1);
}
}  // namespace

bool ChatController::getChanelYuYinSet(int64_t channel) const { return flagOn(setConst::CHAT_AUTO_PLAYER + channel); }
void ChatController::setChanelYuYinSet(int64_t channel, bool on) { setFlag(setConst::CHAT_AUTO_PLAYER + channel, on); }
bool ChatController::getChanelShowSet(int64_t channel) const { return flagOn(setConst::CHAT_SHOW_MES + channel); }
void ChatController::setChanelShowSet(int64_t channel, bool on) { setFlag(setConst::CHAT_SHOW_MES + channel, on); }
// Unlike the flags above, 1 means hide. A value that is not a number also hides, while without a
// set controller nothing is hidden.
bool ChatController::checkHideVipState() const {
  setController* s = setController::instance();
  if (!s) return false;
  const core::Value v = s->getSetData().get(core::Key(setConst::CHAT_NO_VIP_MESSS));
  return v.isNumber() ? v.asInt() == 1 : true;
}

// Turns the low-VIP filter off once, from kFixVipDay on. Entry 1 of the module record remembers
// that it ran, so a player who turns the filter on again afterwards keeps it.
void ChatController::checkFixVipSet() {
  namespace MT = GameConsts::MODULE_TYPE;
  if (GameData::instance().getServerStartDay() < kFixVipDay) return;
  MainPlayData& me = MainPlayData::instance();
  // Until the record is known it cannot tell whether the switch ran; its arrival asks again.
  const core::Value record = me.getModuleInfo(MT::MODULE_TYPE_FIX_VIP_MES);
  if (record.isNil() || me.getModuleData(MT::MODULE_TYPE_FIX_VIP_MES).get(core::Key(int64_t{1})).asInt() == 1) return;
  if (setController* s = setController::instance()) s->setSetValue(setConst::CHAT_NO_VIP_MESSS, 0);
  core::Network::instance().sendMsg("set_module_data", {Value(int64_t{MT::MODULE_TYPE_FIX_VIP_MES}), Value::array({Value(int64_t{1})}),
                                                       Value::array({Value(int64_t{1})}), Value::array(), Value::array()});
  // The local copy is updated at once; otherwise an event arriving before the server's answer
  // would run the switch again.
  me.setLocalModuleInfo(MT::MODULE_TYPE_FIX_VIP_MES, 1, Value(int64_t{1}));
}

// ---------------------------------------------------------------- voice

void ChatController::insertYuyin(const std::string& fileId, const std::string& text) {
  // A voice line is the marker, the file id and the recognised text in one string. splitVoice()
  // cuts it at the first .ogg, so fileId has to end with that.
  if (!view_) core::UI::instance().open("ChatView");
  if (view_) view_->sendTalk(C::YUYIN_BS + fileId + text);
}

std::string ChatController::voiceFolder() { return core::sdk::SdkDefine::ChatVoicePath() + "/"; }

// After the marker, "ab0350.ogghello" gives the base name ab0350 and the text hello. Without the
// marker or .ogg it returns false and leaves both outputs as they were, which bubble() relies on
// for plain words.
bool ChatController::splitVoice(const std::string& words, std::string& baseName, std::string& text) {
  if (words.rfind(C::YUYIN_BS, 0) != 0) return false;
  const size_t ogg = words.find(".ogg");
  if (ogg == std::string::npos) return false;
  const size_t marker = std::string(C::YUYIN_BS).size();
  baseName = words.substr(marker, ogg - marker);
  text = words.substr(ogg + 4);
  return true;
}

// Reads the length from the last four digits of the name, in hundredths of the timer's unit:
// ab0350 gives 350, which PlayerYuYin() divides to 3.5. A name that is too short or has another
// character there gives 1.
int64_t ChatController::voiceDuration(const std::string& baseName) {
  if (baseName.size() < 4) return 1;
  const std::string digits = baseName.substr(baseName.size() - 4);
  for (char c : digits)
    if (c < '0' || c > '9') return 1;
  return std::stoll(digits);
}

namespace {
// Only a plain file name is ever loaded or played: no folder, no parent.
bool plainName(const std::string& name) {
  if (name.empty() || name.size() > 96 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
  });
}
}  // namespace

void ChatController::LoadYuYin(const std::string& baseName, const std::string& kind) {
  // The name becomes part of a local path and a download address, so the test comes before either
  // is built.
  if (!plainName(baseName)) return;
  const std::string path = voiceFolder() + baseName + ".ogg";
  // A file already on disk is played directly; otherwise the download is started, and the handler
  // set in listen() passes a path to PlayerYuYin().
  if (std::filesystem::exists(path)) return PlayerYuYin(path, kind);
  std::string root = Config::instance().text("ChatVoiceServer");
  while (!root.empty() && root.back() == '/') root.pop_back();
  core::update::DownloadExtLogic::instance().downYuyinFile(path, root + "/" + baseName + ".ogg");
}

void ChatController::PlayerYuYin(const std::string& path, const std::string& kind) {
  (void)kind;
  const std::string folder = voiceFolder();
  // Accepts a path with or without the voice folder. What is left must be a plain name plus four
  // characters for the extension, hence at least 5.
  const std::string file = path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : path;
  if (file.size() < 5 || !plainName(file.substr(0, file.size() - 4))) return;
  stopYuYin();
  if (core::Audio* audio = core::GameHost::current().audio()) voiceHandle_ = audio->playVoice(path);
  voicePath_ = path;
  if (window_) window_->onPlayYuyin(file);
  const int64_t duration = voiceDuration(file.substr(0, file.size() - 4));
  voiceTimer_ = core::TimerManager::instance().addTimer([this](double) { stopYuYin(); }, duration / 100.0, 1);
}

void ChatController::stopYuYin() {
  // voicePath_ tells whether something plays, so a second call does nothing. The sound is stopped
  // and the window told before the fields are cleared, because both need the old values.
  if (voicePath_.empty()) return;
  core::Audio* audio = core::GameHost::current().audio();
  if (audio && voiceHandle_) audio->stopVoice(voiceHandle_);
  const std::string folder = voiceFolder();
  const std::string file = voicePath_.rfind(folder, 0) == 0 ? voicePath_.substr(folder.size()) : voicePath_;
  if (window_) window_->stopYunyin(file);
  if (voiceTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(voiceTimer_);
  voiceTimer_ = core::kNoTimer;
  voiceHandle_ = 0;
  voicePath_.clear();
}

// ---------------------------------------------------------------- press-to-talk

void ChatController::onStartLuYin(const qv::EventArgs& touch) {
  // A new press during a recording cancels the old recognition but does not call startVoice()
  // again, so one endVoice() at the end still matches it.
  if (recording_) {
    core::sdk::SdkXunfei::cancelSpeechRecognizer();
  } else if (core::Audio* audio = core::GameHost::current().audio()) {
    // The game's music and effects give way while the player speaks.
    audio->startVoice();
  }
  recording_ = true;
  cancelMark_ = false;
  pressY_ = touch.position.y;
  core::sdk::SdkXunfei::startSpeechRecognizer();
}

// Far from the press, vertically: the recording is to be cancelled.
bool ChatController::farFromPress(const qv::EventArgs& touch) const {
  const double scale = core::GameHost::current().sceneScale();
  // At scale 2 a move of more than 60 up or down counts; sideways movement does not matter.
  return std::fabs(touch.position.y - pressY_) > 30 * scale;
}

void ChatController::onCanceLuYin(const qv::EventArgs& touch) {
  // Worked out afresh on each move, so going back near the press takes the cancel mark off again.
  if (recording_) cancelMark_ = farFromPress(touch);
}

// The release (or the finger leaving the button) ends the recording where
// the finger is: a finger that went far from the press cancels it.
void ChatController::onEndLuYin(const qv::EventArgs& touch) {
  if (!recording_) return;
  recording_ = false;
  if (core::Audio* audio = core::GameHost::current().audio()) audio->endVoice();
  if (farFromPress(touch)) cancelMark_ = true;
  if (cancelMark_)
    core::sdk::SdkXunfei::cancelSpeechRecognizer();
  else
    core::sdk::SdkXunfei::stopSpeechRecognizer();
  cancelMark_ = false;
}

}  // namespace game
