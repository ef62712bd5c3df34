/*
 * Drives the speech recogniser on the phones and turns its finished recordings into voice lines.
 * init registers numeric handles and the recording folder; the native side later reports through
 * callback, which picks the handler by handle. The begin and end notices set two shared times,
 * from which the upload notice works out the duration. The recording is then converted to ogg and
 * uploaded, and the insertYuyin hook gets it only after the upload succeeded.
 */
#include "core/sdk/SdkXunfei.h"

#include <cmath>
#include <cstdio>

#include "core/base/Logging.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkDefine.h"
#include "core/utils/Common.h"
#include "core/utils/WebUtil.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/native/LuaUtil.h"

namespace core::sdk::SdkXunfei {

namespace {
const char* kAndroid = SdkDefine::XUNFEI_CLASS_ANDROID;
std::string iosClass() { return getOcName(SdkDefine::XUNFEI_CLASS_IOS); }

// Wall-clock seconds of the latest recording. There is one pair for the process, so a new begin
// notice overwrites the start of the previous recording.
double g_startTime = 0;
double g_endTime = 0;

double now() { return platform::clocks().wallSeconds(); }

// The early return is needed because a text of blanks alone has no first character to cut from.
// For " ab " the first and last kept positions are 1 and 2, which gives a length of 2.
std::string trimmed(const std::string& s) {
  const char* blanks = " \t\r\n\f\v";
  const size_t a = s.find_first_not_of(blanks);
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

// Four is a minimum width, not a limit: 5 gives "0005", while 12345 keeps all five digits.
std::string fourDigits(int64_t n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(n));
  return buf;
}

// A must-succeed call without arguments on both phones, a log line elsewhere.
void callPlain(const char* method) {
  if (Sdk::isAndroid()) Sdk::callJava(kAndroid, method, {}, "()V", true);
  else if (Sdk::isIos()) Sdk::callOc(iosClass(), getOcName(method), core::Value(), true);
  else log_info(std::string("SdkXunfei ") + method);
}
}  // namespace

Hooks& hooks() {
  static Hooks h;
  return h;
}

// Both calls hand the SDK its set-up, so run this before starting a recognition.
void init() {
  registerLuaFunc();
  setXunFeiPath();
}

void registerLuaFunc() {
  if (Sdk::isAndroid()) {
    // Java takes the handles by position, with end of speech before begin of speech. Changing the
    // order here would send notices to the wrong handler; the iOS table goes by key instead.
    Sdk::callJava(kAndroid, "registerXunfeiLuaFunc",
                  {core::Value(ON_RESULT), core::Value(ON_EVENT), core::Value(ON_ERROR), core::Value(ON_END_OF_SPEECH),
                   core::Value(ON_BEGIN_OF_SPEECH), core::Value(ON_START_UPLOAD_FILE)},
                  "(IIIIII)V", true);
  } else if (Sdk::isIos()) {
    Sdk::callOc(iosClass(), getOcName("registerXunfeiLuaFunc"),
                core::Value::table({{"result", ON_RESULT},
                                    {"event", ON_EVENT},
                                    {"errorF", ON_ERROR},
                                    {"endOfSpeech", ON_END_OF_SPEECH},
                                    {"beginOfSpeech", ON_BEGIN_OF_SPEECH},
                                    {"startUploadFileFunc", ON_START_UPLOAD_FILE}}),
                true);
  }
}

void setXunFeiPath() {
  const std::string path = SdkDefine::ChatVoicePath();
  if (Sdk::isAndroid()) Sdk::callJava(kAndroid, "setXunFeiPath", {core::Value(path)}, "(Ljava/lang/String;)V", true);
  else if (Sdk::isIos()) Sdk::callOc(iosClass(), getOcName("setXunFeiPath"), core::Value::table({{"path", path}}), true);
  else log_info("SdkXunfei setXunFeiPath " + path);
}

// Player id and server time are joined without a separator: id "12" and time 500 give "12500". A
// missing id hook leaves only the time part.
std::string recordingName() {
  const std::string id = hooks().mainPlayerId ? hooks().mainPlayerId() : "";
  const core::Value t = hooks().serverTime ? hooks().serverTime() : core::Value();
  return id + t.toText();
}

void startSpeechRecognizer() {
  const std::string name = recordingName();
  if (Sdk::isAndroid()) {
    Sdk::callJava(kAndroid, "startSpeechRecognizer", {core::Value(name)}, "(Ljava/lang/String;)V", true);
  } else if (Sdk::isIos()) {
    Sdk::callOc(iosClass(), getOcName("startSpeechRecognizer"), core::Value::table({{"fileName", name}}), true);
  } else {
    log_info("SdkXunfei startSpeechRecognizer " + name);
  }
}

void stopSpeechRecognizer() { callPlain("stopSpeechRecognizer"); }
void cancelSpeechRecognizer() { callPlain("cancelSpeechRecognizer"); }

// What the recogniser reports besides the recording carries no voice data.
void onResult(const core::Value& data) { log_info("SdkXunfei onResult " + data.toText()); }
void onEvent(const core::Value& data) { log_info("SdkXunfei onEvent " + data.toText()); }
void onError(const core::Value& data) { log_info("SdkXunfei onError " + data.toText()); }
// The moment the notice arrives is taken as the start; the notice's own data is not used.
void onBeginOfSpeech(const core::Value&) { g_startTime = now(); }
void onEndOfSpeech(const core::Value&) { g_endTime = now(); }

// Fields go by position: 0 is the spoken text, 2 the pcm path, 3 the start of the file id; field 1
// and extra fields are not used. For "hi &x&/v/a.pcm&77" and 2 seconds the duration is 200, the
// file id 770200.ogg and the ogg path /v/a0200.ogg. A span of 2.001 seconds rounds up to 201.
Recording readReport(const std::string& report, double startTime, double endTime) {
  const std::vector<std::string> fields = core::Common::split(report, "&");
  if (fields.size() < 4)
    platform::raise("speech report has " + std::to_string(fields.size()) + " fields, not the four it needs");
  Recording r;
  r.text = trimmed(fields[0]);
  r.pcmPath = fields[2];
  // Rounded up to whole hundredths; the clock's binary noise (2.1 - 0.1 is
  // 2.0000000000000004) does not add one.
  r.duration = static_cast<int64_t>(std::ceil((endTime - startTime) * 100 - 1e-6));
  const std::string digits = fourDigits(r.duration);
  r.fileId = fields[3] + digits + ".ogg";
  // Cuts the last four characters, meant for an ending such as .pcm. The size test keeps the
  // subtraction from wrapping around on a shorter path, which leaves just the digits and .ogg.
  r.oggPath = r.pcmPath.substr(0, r.pcmPath.size() >= 4 ? r.pcmPath.size() - 4 : 0) + digits + ".ogg";
  return r;
}

// A voice line names a file only once the voice server has it: a failed
// upload is tried again, and after the last failure no line is sent.
static void uploadRecording(const std::string& oggPath, const std::string& fileId, const std::string& text, int attempts) {
  // The callback holds its own copies of the texts, because the references passed in may be gone
  // by the time the upload answers.
  core::WebUtil::uploadVoice(
      oggPath,
      [oggPath, fileId, text, attempts](bool ok) {
        if (ok) {
          if (hooks().insertYuyin) hooks().insertYuyin(fileId, text);
          return;
        }
        log_error("voice upload failed: " + fileId);
        // Each retry starts from the failed answer of the one before, so attempts never overlap.
        // With attempts at 3 there are at most three uploads, and the uploadFailed hook is called
        // once, after the last.
        if (attempts > 1) return uploadRecording(oggPath, fileId, text, attempts - 1);
        if (hooks().uploadFailed) hooks().uploadFailed(fileId);
      },
      fileId);
}

void onStartUploadFile(const core::Value& data) {
  // Also replaces an end time already set by the end-of-speech notice, so the duration runs until
  // this upload notice.
  g_endTime = now();  // the end-of-speech notice may not come
  // iOS wraps the report in a table under status, while Android passes it directly.
  const std::string report = Sdk::isIos() ? data.get("status").toText() : data.toText();
  const Recording r = readReport(report, g_startTime, g_endTime);
  // If the conversion fails, nothing is uploaded and neither hook is called.
  if (!LuaUtil::getInstance()->pcm2ogg(r.pcmPath, r.oggPath, 8000, 1.0f)) return;
  uploadRecording(r.oggPath, r.fileId, r.text, kUploadAttempts);
}

// The single entry for native notices. The handles must be the ones given in registerLuaFunc; an
// unknown one raises instead of being dropped silently.
void callback(int handle, const core::Value& data) {
  switch (handle) {
    case ON_RESULT: return onResult(data);
    case ON_EVENT: return onEvent(data);
    case ON_ERROR: return onError(data);
    case ON_END_OF_SPEECH: return onEndOfSpeech(data);
    case ON_BEGIN_OF_SPEECH: return onBeginOfSpeech(data);
    case ON_START_UPLOAD_FILE: return onStartUploadFile(data);
    default: platform::raise("no speech callback has the handle " + std::to_string(handle));
  }
}

double startTime() { return g_startTime; }
double endTime() { return g_endTime; }
void resetForTest() {
  g_startTime = 0;
  g_endTime = 0;
}

}  // namespace core::sdk::SdkXunfei
