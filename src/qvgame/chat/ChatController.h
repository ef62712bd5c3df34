// The chat feature, as far as voice messages reach it: a finished voice
// recording becomes a voice message of the open chat view; while the chat
// view is closed nothing is sent.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "core/net/SocketListener.h"
#include "platform/qv/WidgetEvents.h"

namespace game {

namespace ChatConst {
// The five-character marker that begins the words of a voice message.
inline constexpr const char* YUYIN_BS = "#YY#|";
// The server's channel numbers.
inline constexpr int64_t TXTATR_WORLD = 1;
inline constexpr int64_t TXTATR_GUILD = 2;
inline constexpr int64_t TXTATR_TEAM = 3;
inline constexpr int64_t TXTATR_NORMAL = 4;
inline constexpr int64_t TXTATR_PRIVATE = 5;
inline constexpr int64_t TXTATR_BULLETIN = 6;
// Characters of a speaker's name and of a line's words that are kept.
inline constexpr size_t kMaxNameChars = 64;
inline constexpr size_t kMaxWordsChars = 512;
// Lines kept per channel for the chat window.
inline constexpr size_t kKeptLines = 50;
// Server channel -> the colour of a voice line's recognised words.
const std::map<int64_t, std::string>& ChatChannelColor();
// Server channel -> the line's head.
const std::map<int64_t, std::string>& ChatChannelName();
}  // namespace ChatConst

// What the chat controller asks of the open chat view.
class ChatVoiceView {
 public:
  virtual ~ChatVoiceView() = default;
  // Sends words on the view's current channel (its speaking cool-down applies).
  virtual void sendTalk(const std::string& words) = 0;
};

class ChatController : public core::SocketListener {
 public:
  static ChatController& instance();
  ChatController();
  std::string listenerName() const override { return "ChatController"; }
  // Binds the server's chat record to this controller and follows the
  // building of the main screen (once per run).
  void listen();
  // Lines for the main screen's strip that came before the main screen was
  // built; they go to the strip once it stands (the latest few).
  static constexpr size_t kEarlyLines = 3;
  size_t earlyLines() const { return early_.size(); }

  // A chat line of the server, handled as its record: the line goes to the
  // main screen's chat strip (AddChatInfo {rich text, raw words, channel});
  // bulletins and private lines wait for the chat window, not built yet.
  void talk_channel(const core::NetMessage& m) { talk_channel(m.record()); }
  // The line's rich text: the channel's head, the speaker, the words (a
  // voice line's words part stays empty). Markup in names and words is escaped.
  static std::string formatLine(int64_t channel, const std::string& speaker, const std::string& words);

  // --- the chat window's entry points (no chat window is built yet) ---
  // Opens the chat window and slides it in or out: nothing without a window.
  void showChatWin() {}
  // Selects a tab of the open chat window; its answer is always nothing.
  std::optional<std::string> selectChannel(int channel) {
    (void)channel;
    return std::nullopt;
  }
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

  // A voice message: the marker, the voice file id, the recognised text.
  void insertYuyin(const std::string& fileId, const std::string& text);
  // A developer test line on the world channel: "autoName,<kind>,<adjective>,<noun>,<name>".
  static void sendTestName(const std::string& name, int64_t kind, int64_t adjective, int64_t noun);
  // Closes the chat window (none is built yet).
  static void closeChatView() {}

  // A system line of the chat (rich text); the latest lines are kept for the
  // chat window, which is not built yet.
  void addMessageStr(const std::string& richText) {
    systemLines_.push_back(richText);
    if (systemLines_.size() > ChatConst::kKeptLines) systemLines_.pop_front();
  }
  const std::deque<std::string>& systemLines() const { return systemLines_; }

  // A record {id_speaker, channel, vip, speaker_name, words, target_name} put
  // into its channel (the server's lines and other features' system lines);
  // the latest lines of each channel are kept for the chat window. A channel
  // the client does not know is dropped; names and words are cut to their
  // kept lengths.
  void talk_channel(const core::Value& record);
  const std::deque<std::string>& channelLines(int64_t channel) const;

 private:
  void toStrip(const core::Value& entry);
  bool farFromPress(const qv::EventArgs& touch) const;
  ChatVoiceView* view_ = nullptr;
  bool recording_ = false, cancelMark_ = false;
  float pressY_ = 0;
  std::deque<std::string> systemLines_;
  std::deque<core::Value> early_;
  bool mainScreen_ = false;
  std::map<int64_t, std::deque<std::string>> channelLines_;
};

// The chat's keyboard helpers (no chat input is built yet).
struct ChatUtil {
  static void closeKeyboard() {}
};

}  // namespace game
