// Speech recognition for voice chat through the platform bridge. At start-up
// the six recogniser callbacks are registered with the native side and it is
// told the voice folder; the chat view starts, stops or cancels a recording.
// When the recogniser hands over a finished recording with its recognised
// text, the speech is timed, the raw recording is converted to Ogg beside
// itself, the file is uploaded to the voice server (a failed upload is tried
// once more) and, once the server has it, the file's id and the text go to
// the chat; a recording that could not be uploaded sends no line.
//
// The callbacks reach the native side as handles (the numbers of Callback);
// the native side calls back through callback(handle, data). Every native
// call must succeed (a failure raises with the bridge's message); on the
// desktop build each call is one log line. Voice data is never logged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Value.h"

namespace core::sdk::SdkXunfei {

// What the module reads of the game, set by the game at start-up.
struct Hooks {
  // The main player's id as text ("" while unset).
  std::function<std::string()> mainPlayerId;
  // The server clock in seconds (its text carries a fraction when it has one).
  std::function<core::Value()> serverTime;
  // Hands a voice message (voice file id, recognised text) to the chat.
  std::function<void(const std::string& fileId, const std::string& text)> insertYuyin;
  // Told when a recording could not be uploaded (no voice line goes out).
  std::function<void(const std::string& fileId)> uploadFailed;
};
// Uploads of one recording before it is given up.
inline constexpr int kUploadAttempts = 2;
Hooks& hooks();

// The callback handles, in the order they are registered.
enum Callback : int {
  ON_RESULT = 1,
  ON_EVENT = 2,
  ON_ERROR = 3,
  ON_END_OF_SPEECH = 4,
  ON_BEGIN_OF_SPEECH = 5,
  ON_START_UPLOAD_FILE = 6,
};

// registerLuaFunc, then setXunFeiPath (the last step of the SDK start-up).
void init();
void registerLuaFunc();
void setXunFeiPath();
// Starts a recording named after the main player and the server time.
void startSpeechRecognizer();
void stopSpeechRecognizer();
void cancelSpeechRecognizer();

// The native recogniser's callbacks.
void onResult(const core::Value& data);
void onEvent(const core::Value& data);
void onError(const core::Value& data);
void onBeginOfSpeech(const core::Value& data);
void onEndOfSpeech(const core::Value& data);
void onStartUploadFile(const core::Value& data);
// The callback behind a registered handle; an unknown handle raises.
void callback(int handle, const core::Value& data);

// The name a recording starts with: the main player's id and the server time.
std::string recordingName();

// A finished recording's report ("text&...&raw path&file name base") read
// with the speech's start and end times. Raises when it has fewer than four
// fields.
struct Recording {
  std::string text;      // the recognised text, trimmed
  std::string pcmPath;   // the raw recording
  int64_t duration = 0;  // hundredths of a second, rounded up
  std::string fileId;    // the voice file's public name: base, duration (4+ digits), ".ogg"
  std::string oggPath;   // the converted file, beside the raw one
};
Recording readReport(const std::string& report, double startTime, double endTime);

// The speech times of the module (0 at start-up).
double startTime();
double endTime();
void resetForTest();

}  // namespace core::sdk::SdkXunfei
