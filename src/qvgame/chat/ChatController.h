// The chat feature, as far as voice messages reach it: a finished voice
// recording becomes a voice message of the open chat view; while the chat
// view is closed nothing is sent.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "core/base/Value.h"

namespace game {

namespace ChatConst {
// The five-character marker that begins the words of a voice message.
inline constexpr const char* YUYIN_BS = "#YY#|";
// The world channel's number on the server.
inline constexpr int64_t TXTATR_WORLD = 1;
// The team channel's number on the server.
inline constexpr int64_t TXTATR_TEAM = 3;
}  // namespace ChatConst

// What the chat controller asks of the open chat view.
class ChatVoiceView {
 public:
  virtual ~ChatVoiceView() = default;
  // Sends words on the view's current channel (its speaking cool-down applies).
  virtual void sendTalk(const std::string& words) = 0;
};

class ChatController {
 public:
  static ChatController& instance();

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
    if (systemLines_.size() > 50) systemLines_.pop_front();
  }
  const std::deque<std::string>& systemLines() const { return systemLines_; }

  // A record {id_speaker, channel, vip, speaker_name, words, target_name} put
  // into its channel as a system line; the latest lines of each channel are
  // kept for the chat window.
  void talk_channel(const core::Value& record);
  const std::deque<std::string>& channelLines(int64_t channel) const;

 private:
  ChatVoiceView* view_ = nullptr;
  std::deque<std::string> systemLines_;
  std::map<int64_t, std::deque<std::string>> channelLines_;
};

// The chat's keyboard helpers (no chat input is built yet).
struct ChatUtil {
  static void closeKeyboard() {}
};

}  // namespace game
