// The chat feature: every chat line of the server passes the player's
// filters (low-VIP lines, the black list), private lines are stored per
// partner and counted for the friend feature, bulletins go to the marquee,
// and the rest is turned into rich text (other players' names and words
// escaped) for the chat window's lists, the main screen's strip and the
// speech bubbles. Rumours are released one a second. The player's lines go
// out through sendMassage; voice lines are played here, one at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "core/net/SocketListener.h"
#include "platform/qv/WidgetEvents.h"
#include "qvgame/chat/ChatSpeakRules.h"
#include "qvgame/chat/ChatUtil.h"
#include "qvgame/chat/constData/ChatConst.h"

namespace game {


// What the chat controller asks of the open chat view for voice lines.
class ChatVoiceView {
 public:
  virtual ~ChatVoiceView() = default;
  // Sends words on the view's current channel (its speaking cool-down applies).
  virtual void sendTalk(const std::string& words) = 0;
};

// What a line's head and speaker are drawn from.
struct ChatLineInfo {
  int64_t channel = 0;
  int64_t speakerId = 0;
  std::string speaker;  // "" for other features' system lines
  int64_t vip = 0, title = 0, prof = 0;
  bool leader = false;              // the speaker leads the guild (guild channel)
  std::optional<std::string> camp;  // the speaker's camp while the camp war is open (world channel)
  // Private lines: whether the player speaks, and the one spoken to.
  bool mine = false;
  int64_t targetId = 0;
  std::string target;
  std::string words;
};

// A line of a window list.
struct ChatLine {
  int list = 0;
  std::string text;     // rich text
  std::string raw;      // the words as sent
  std::string speaker;
  int64_t channel = 0;  // the server channel (1004 rumours, 0 messages)
  uint64_t seq = 0;     // the running number of the line in its list (the window's queue reads it)
  int64_t rumorId = 0;  // a rumour line's rumour
};

// What the chat controller asks of the chat window.
class ChatWindowApi {
 public:
  virtual ~ChatWindowApi() = default;
  virtual void addItem(const ChatLine& line) = 0;
  virtual void addChannelStrPrivate(const std::string& name, int64_t id) = 0;
  virtual void privateChat(const std::string& name, int64_t id) = 0;
  virtual std::optional<std::string> selectList(int list) = 0;
  virtual void addPiece(const std::string& markup) = 0;
  virtual void togglePanel() = 0;
  virtual void slideIn() = 0;
  virtual bool panelOut() const = 0;
  virtual int currentList() const = 0;
  virtual void onPlayYuyin(const std::string& file) = 0;
  virtual void stopYunyin(const std::string& file) = 0;
  // Re-labels the world button ("战区" while the camp war is open) and re-lays the buttons.
  virtual void initKuafuBtn() {}
};

class ChatController : public core::SocketListener {
 public:
  static ChatController& instance();
  ChatController();
  ~ChatController() override;
  std::string listenerName() const override { return "ChatController"; }
  // Binds the server's chat record to this controller and follows the
  // building of the main screen (once per run).
  void listen();
  // Back to no lines, no rumours, no voice (relogin, server switch, role change).
  void reset();
  // Lines for the main screen's strip that came before the main screen was
  // built; they go to the strip once it stands (the latest few).
  static constexpr size_t kEarlyLines = 3;
  // The server day from which the low-VIP filter is off by default.
  static constexpr int64_t kFixVipDay = 3;
  size_t earlyLines() const { return early_.size(); }

  // A chat line of the server, handled as its record.
  void talk_channel(const core::NetMessage& m) { talk_channel(m.record()); }
  // A record {id_speaker, channel, vip, speaker_name, words, target_name,
  // id_target} put into its channel (the server's lines and other features'
  // system lines). A channel the client does not know is dropped; names and
  // words are cut to their kept lengths.
  void talk_channel(const core::Value& record);
  // The line's head: the channel's name, the VIP badge, the pieces of the
  // speaker's chat title (with the profession piece) and, on the guild
  // channel, the leader's piece.
  static std::string lineHead(const ChatLineInfo& info);
  // The line's rich text: the head, the speaker (behind the camp on the
  // world channel during the camp war; "我" and the partner on the private
  // channel), the words (a voice line's words part stays empty). Markup in
  // names and words is escaped.
  static std::string formatLine(const ChatLineInfo& info);
  const std::deque<std::string>& channelLines(int64_t channel) const;
  // The window's list lines as kept (the window fills itself from them when it opens).
  const std::deque<ChatLine>& listLines(int list) const;

  // --- sending ---
  static void sendMassage(int64_t channel, const std::string& words, const std::string& targetName = "",
                          int64_t targetId = 0);
  // A developer test line on the world channel: "autoName,<kind>,<adjective>,<noun>,<name>".
  static void sendTestName(const std::string& name, int64_t kind, int64_t adjective, int64_t noun);
  ChatSpeakRules& rules() { return rules_; }
  // The player as the speaking rules see them now (partner from the window).
  ChatSpeaker speaker(bool hasPartner) const;

  // --- lines from other features ---
  void addAnotherMessage(const std::string& text, int64_t rumorId);
  size_t queuedRumours() const { return rumours_.size(); }
  // A server system message with a rumour row becomes a rumour.
  void dealRumorMsg(const core::Value& rumor, const std::vector<std::string>& args);
  void addMessageStr(const std::string& richText);
  const std::deque<std::string>& systemLines() const { return systemLines_; }

  // --- the window ---
  void setWindow(ChatWindowApi* window) { window_ = window; }
  ChatWindowApi* window() const { return window_; }
  void showChatWin();
  static void closeChatView();
  void onPrivateChat(const std::string& name, int64_t id);
  std::optional<std::string> selectChannel(int list);
  void addEditboxText(const std::string& text);
  // The set of open cross-server activities changed: the window's world button follows.
  void checkKuafuBtn() {
    if (window_) window_->initKuafuBtn();
  }
  void clear(int64_t key) { counters_[key] = 0; }
  // The players who spoke privately to the player, in the order they first
  // did (a window made later takes them as its partners).
  const std::deque<std::pair<std::string, int64_t>>& privateSpeakers() const { return privateSpeakers_; }
  // Empties a window list (the clear button).
  void clearList(int list);
  // The words of a private line without the partner prefix the sender's input carried.
  static std::string withoutPrefix(const std::string& words);
  // A tapped link of a chat line: another player's name opens the player
  // menu, an item its tip (an item with its own rolled attributes is asked
  // of the server by id), a map position walks the player there.
  void linkTapped(const ChatUtil::Tapped& link);
  // The tool menu; `friendMode` routes its picks to the friend page.
  void ShowChatMenu(bool friendMode = false);
  // The tool menu's pages, each shown in the menu (opened when it is not):
  // the quick phrases, the emoticons, the bag's items and the settings.
  void ShowChatKuaijie() { showMenuPage(1); }
  void ShowChatEmoticon() { showMenuPage(2); }
  void ShowChatBag() { showMenuPage(3); }
  void ShowChatSet() { showMenuPage(5); }
  bool menuFriendMode() const { return menuFriendMode_; }
  void showMenuPage(int tab);
  // A pick of the tool menu, into the input of the window that opened it.
  void pick(const std::string& text);

  // --- the tool menu's item pages ---
  // The worn equipment, slot by slot in the page's order (filled slots only):
  // the equipment's seal and weapon to shoes, the legend gear, then the
  // slaughter suit, the dragon seals and the texture gear.
  std::vector<core::Value> getChatUserEquips() const;
  // Slots 1 to 4 of the wing gear and of the mount gear, then slots 5 to 8 of each.
  std::vector<core::Value> getChatWingHorseEquips() const;
  // The link an item record of those pages is picked as: by item id for
  // divine-rune gear and items with rolled attributes, else by type with its
  // addition and merged levels and luck (a merged item under its level's prefix).
  static std::string itemLink(const core::Value& item);

  // --- settings and private messages ---
  bool getChanelYuYinSet(int64_t channel) const;
  void setChanelYuYinSet(int64_t channel, bool on);
  bool getChanelShowSet(int64_t channel) const;
  void setChanelShowSet(int64_t channel, bool on);
  void initChatSet() {}
  // True while lines of speakers with VIP 2 or less are hidden (the
  // setting reads as hiding until the player's settings say otherwise).
  bool checkHideVipState() const;
  // Once the server is three days old, the low-VIP filter is switched off
  // for each player once (the player's module record remembers it).
  void checkFixVipSet();
  const std::vector<core::Value>& getPrivateMsg(int64_t partnerId) const;

  // --- voice ---
  // Press-to-talk: the press starts recording and speech recognition, a
  // move marks the recording cancelled while the finger is more than 30 x
  // the scene's scale away vertically from where it pressed, the release
  // sends it (the recogniser's upload ends in insertYuyin) or cancels it.
  void onStartLuYin(const qv::EventArgs& touch);
  void onCanceLuYin(const qv::EventArgs& touch);
  void onEndLuYin(const qv::EventArgs& touch);
  bool isRecording() const { return recording_; }
  bool recordingCancelled() const { return cancelMark_; }
  // The chat view while it is open (nullptr when closed).
  void setOpenView(ChatVoiceView* view) { view_ = view; }
  ChatVoiceView* openView() const { return view_; }
  // A voice message whose file is on the voice server: the marker, the file
  // name, the recognised text, sent on the open view's channel.
  void insertYuyin(const std::string& fileId, const std::string& text);
  // Plays a voice file by its base name, downloading it first when missing.
  void LoadYuYin(const std::string& baseName, const std::string& kind = "");
  void PlayerYuYin(const std::string& path, const std::string& kind = "");
  void stopYuYin();
  const std::string& playingVoice() const { return voicePath_; }
  // The voice folder (with its separator).
  static std::string voiceFolder();
  // A voice line's parts: base name (no marker, no ".ogg") and recognised text;
  // false when the words are no voice line.
  static bool splitVoice(const std::string& words, std::string& baseName, std::string& text);
  // The hundredths of a second in a voice file's base name (1 when not a number).
  static int64_t voiceDuration(const std::string& baseName);

 private:
  void toStrip(const core::Value& entry);
  ChatLineInfo lineInfo(const core::Value& record, const std::string& name, const std::string& words, bool mine) const;
  void bubble(int64_t speakerId, const std::string& words);
  void toList(ChatLine line);
  void rumourTick();
  bool farFromPress(const qv::EventArgs& touch) const;
  void storePrivate(const core::Value& record, int64_t partner, const std::string& name, const std::string& words);
  ChatVoiceView* view_ = nullptr;
  ChatWindowApi* window_ = nullptr;
  bool recording_ = false, cancelMark_ = false;
  float pressY_ = 0;
  std::deque<std::string> systemLines_;
  std::deque<core::Value> early_;
  bool mainScreen_ = false;
  std::map<int64_t, std::deque<std::string>> channelLines_;
  std::map<int, std::deque<ChatLine>> lists_;
  uint64_t lineSerial_ = 0;
  std::deque<std::pair<std::string, int64_t>> privateSpeakers_;
  void rememberPartner(const std::string& name, int64_t id);
  std::map<int64_t, int64_t> counters_;
  struct PrivateStore {
    uint64_t last = 0;  // the running number of the partner's latest line
    std::vector<core::Value> lines;
  };
  std::map<int64_t, PrivateStore> private_;
  std::map<uint64_t, int64_t> privateByLast_;  // running number -> partner
  uint64_t privateSerial_ = 0;
  std::deque<std::pair<std::string, int64_t>> rumours_;
  core::TimerId rumourTimer_ = core::kNoTimer;
  ChatSpeakRules rules_;
  bool menuFriendMode_ = false;
  int voiceHandle_ = 0;
  std::string voicePath_;
  core::TimerId voiceTimer_ = core::kNoTimer;
};

}  // namespace game
