#include "qvgame/chat/ChatController.h"

#include <cmath>

#include "app/GameMode.h"
#include "app/GameScene.h"
#include "core/sdk/SdkXunfei.h"

#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "core/UIUtil.h"
#include "core/base/Logging.h"
#include "platform/qv/String.h"

namespace game {

namespace ChatConst {
const std::map<int64_t, std::string>& ChatChannelColor() {
  static const std::map<int64_t, std::string> t = {{TXTATR_WORLD, "#ffd800"}, {TXTATR_GUILD, "#00ff66"},
                                                   {TXTATR_TEAM, "#33ccff"},  {TXTATR_NORMAL, "#ffffff"},
                                                   {TXTATR_PRIVATE, "#ff66ff"}};
  return t;
}
const std::map<int64_t, std::string>& ChatChannelName() {
  static const std::map<int64_t, std::string> t = {
      {TXTATR_WORLD, "<font color='#ffd800'>[世界]</font>"}, {TXTATR_GUILD, "<font color='#00ff66'>[帮派]</font>"},
      {TXTATR_TEAM, "<font color='#33ccff'>[队伍]</font>"},  {TXTATR_NORMAL, "<font color='#ffffff'>[附近]</font>"},
      {TXTATR_PRIVATE, "<font color='#ff66ff'>[私聊]</font>"}};
  return t;
}
}  // namespace ChatConst

ChatController& ChatController::instance() { return core::Runtime::current().get<ChatController>(); }

ChatController::ChatController() { bindSocketHandler("talk_channel", &ChatController::talk_channel); }

void ChatController::listen() {
  auto id = core::ScriptInit::instance().server2client().idOf("talk_channel");
  auto& net = core::Network::instance();
  if (id && !net.hasHandler(*id)) net.registerCtrlSocketLister(this, *id);
  core::EventBus::instance().addEventListener(core::Event::EnterGameEndUI, core::HandlerKey::token(this), [this] {
    mainScreen_ = true;
    // The strip is built by the same event: the early lines follow on the next frame.
    core::TimerManager::instance().delayToNextFrame([this](double) {
      while (!early_.empty()) {
        core::Value entry = early_.front();
        early_.pop_front();
        toStrip(entry);
      }
    });
  });
}

void ChatController::toStrip(const core::Value& entry) {
  if (!mainScreen_) {
    early_.push_back(entry);
    while (early_.size() > kEarlyLines) early_.pop_front();
    return;
  }
  core::EventBus::instance().dispatchEvent(core::Event::AddChatInfo, entry);
}

std::string ChatController::formatLine(int64_t channel, const std::string& speaker, const std::string& words) {
  auto head = ChatConst::ChatChannelName().find(channel);
  std::string line = head == ChatConst::ChatChannelName().end() ? "" : head->second;
  if (!speaker.empty()) line += "<font color='#66ccff'>" + core::UIUtil::escapeMarkup(speaker) + "</font>:";
  const bool voice = words.rfind(ChatConst::YUYIN_BS, 0) == 0;
  if (!voice) line += core::UIUtil::escapeMarkup(words);
  return line;
}

void ChatController::insertYuyin(const std::string& fileId, const std::string& text) {
  if (view_) view_->sendTalk(ChatConst::YUYIN_BS + fileId + text);
}

void ChatController::sendTestName(const std::string& name, int64_t kind, int64_t adjective, int64_t noun) {
  const std::string words = "autoName," + std::to_string(kind) + "," + std::to_string(adjective) + "," +
                            std::to_string(noun) + "," + name;
  core::Network::instance().sendMsg(std::string_view("talk"),
                                    {core::Value(ChatConst::TXTATR_WORLD), core::Value(""), core::Value(words), core::Value(0)});
}

}  // namespace game

namespace game {

void ChatController::talk_channel(const core::Value& record) {
  const core::Value rawWords = record.get("words");
  if (!rawWords.isString()) return;
  const int64_t channel = record.get("channel").asInt();
  if (channel != ChatConst::TXTATR_BULLETIN && !ChatConst::ChatChannelName().count(channel)) {
    core::log_debug("chat: line of unknown channel " + std::to_string(channel) + " dropped");
    return;
  }
  const std::string words = qv::firstChars(rawWords.asString(), ChatConst::kMaxWordsChars);
  auto& lines = channelLines_[channel];
  lines.push_back(words);
  if (lines.size() > ChatConst::kKeptLines) lines.pop_front();
  // The marquee and the private lists belong to the chat window.
  if (channel == ChatConst::TXTATR_BULLETIN || channel == ChatConst::TXTATR_PRIVATE) return;
  const core::Value speaker = record.get("speaker_name");
  const std::string name = speaker.isString() ? qv::firstChars(speaker.asString(), ChatConst::kMaxNameChars) : "";
  toStrip(core::Value::array({core::Value(formatLine(channel, name, words)), core::Value(words), core::Value(channel)}));
}

const std::deque<std::string>& ChatController::channelLines(int64_t channel) const {
  static const std::deque<std::string> none;
  auto it = channelLines_.find(channel);
  return it == channelLines_.end() ? none : it->second;
}

// ---------------------------------------------------------------- press-to-talk

void ChatController::onStartLuYin(const qv::EventArgs& touch) {
  if (recording_) core::sdk::SdkXunfei::cancelSpeechRecognizer();
  recording_ = true;
  cancelMark_ = false;
  pressY_ = touch.position.y;
  core::sdk::SdkXunfei::startSpeechRecognizer();
}

// Far from the press, vertically: the recording is to be cancelled.
bool ChatController::farFromPress(const qv::EventArgs& touch) const {
  const GameMode* game = Game();
  const double scale = game && game->Scene ? game->Scene->scale : 1.0;
  return std::fabs(touch.position.y - pressY_) > 30 * scale;
}

void ChatController::onCanceLuYin(const qv::EventArgs& touch) {
  if (recording_) cancelMark_ = farFromPress(touch);
}

// The release (or the finger leaving the button) ends the recording where
// the finger is: a finger that went far from the press cancels it.
void ChatController::onEndLuYin(const qv::EventArgs& touch) {
  if (!recording_) return;
  recording_ = false;
  if (farFromPress(touch)) cancelMark_ = true;
  if (cancelMark_)
    core::sdk::SdkXunfei::cancelSpeechRecognizer();
  else
    core::sdk::SdkXunfei::stopSpeechRecognizer();
  cancelMark_ = false;
}

}  // namespace game
