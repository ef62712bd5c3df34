#include "core/sdk/SdkXunfei.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/settings/Config.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/SdkDefine.h"
#include "platform/engine/HttpClient.h"
#include "support/HeadlessHost.h"
#include "tools/webserver/WebServer.h"

using core::Value;
using namespace core::sdk;

namespace {

class SdkXunfeiTest : public testhost::HeadlessTest {
 protected:
  SdkXunfeiTest() : server("voice-test-key") {
    engine::network::HttpClient::getInstance()->cancelAll();
    server.start();
    Config::instance().set("ChatVoiceServer", Value(server.url()));
    dir = std::filesystem::temp_directory_path() / ("client_speech_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SdkXunfei::resetForTest();
    auto& h = SdkXunfei::hooks();
    h.mainPlayerId = [] { return std::string("1001"); };
    h.serverTime = [this] { return serverTime; };
    h.insertYuyin = [this](const std::string& id, const std::string& text) { sent.emplace_back(id, text); };
  }
  ~SdkXunfeiTest() override {
    engine::network::HttpClient::getInstance()->cancelAll();
    setBridge(nullptr);
    SdkXunfei::hooks() = SdkXunfei::Hooks{};
    SdkXunfei::resetForTest();
    std::filesystem::remove_all(dir);
  }
  std::shared_ptr<FakeBridge> install(Platform p) {
    auto b = std::make_shared<FakeBridge>(p);
    setBridge(b);
    return b;
  }
  // A raw recording as the recogniser leaves it: 16-bit mono samples at 8 kHz.
  std::string recording(const std::string& name, double seconds = 0.5) {
    const std::string path = (dir / name).string();
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < static_cast<int>(8000 * seconds); ++i) {
      auto v = static_cast<int16_t>(12000 * std::sin(i * 0.2));
      out.put(static_cast<char>(v & 0xff)).put(static_cast<char>((v >> 8) & 0xff));
    }
    return path;
  }
  template <class F>
  bool until(F done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      host.run(1, 0.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  void settle() {
    until([] { return engine::network::HttpClient::getInstance()->pendingRequests() == 0; });
    host.run(3, 0.0);
  }
  bool logged(const std::string& part) const { return logCount(part) > 0; }
  size_t logCount(const std::string& part) const {
    size_t n = 0;
    for (const auto& l : host.logLines())
      if (l.text.find(part) != std::string::npos) ++n;
    return n;
  }

  webserver::WebServer server;
  std::filesystem::path dir;
  Value serverTime = Value(1767225600.5);
  std::vector<std::pair<std::string, std::string>> sent;
};

TEST_F(SdkXunfeiTest, CallsGoToTheRecogniserOfEachPhone) {
  const std::string folder = SdkDefine::ChatVoicePath();
  {
    auto b = install(Platform::Android);
    SdkXunfei::init();
    SdkXunfei::startSpeechRecognizer();
    SdkXunfei::stopSpeechRecognizer();
    SdkXunfei::cancelSpeechRecognizer();
    ASSERT_EQ(b->calls.size(), 5u);
    const auto& reg = b->calls[0];
    EXPECT_EQ(reg.cls, "com/korvendi/xunfeiSdk/XunFeiSdk");
    EXPECT_EQ(reg.method, "registerXunfeiLuaFunc");
    EXPECT_EQ(reg.signature, "(IIIIII)V");
    ASSERT_EQ(reg.args.size(), 6u);
    EXPECT_EQ(b->calls[1].method, "setXunFeiPath");
    EXPECT_EQ(b->calls[1].args.at(0), Value(folder));
    EXPECT_EQ(b->calls[2].method, "startSpeechRecognizer");
    EXPECT_EQ(b->calls[2].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(b->calls[2].args.at(0), Value("10011767225600.5"));
    EXPECT_EQ(b->calls[3].signature, "()V");
    EXPECT_EQ(b->calls[4].method, "cancelSpeechRecognizer");
  }
  {
    auto b = install(Platform::Ios);
    Config::instance().set("packName", Value("pk"));
    serverTime = Value(1767225601);
    SdkXunfei::init();
    SdkXunfei::startSpeechRecognizer();
    ASSERT_EQ(b->calls.size(), 3u);
    EXPECT_EQ(b->calls[0].cls, "pk_XunfeiSdk");
    EXPECT_EQ(b->calls[0].method, "pk_registerXunfeiLuaFunc");
    for (const char* key : {"result", "event", "errorF", "endOfSpeech", "beginOfSpeech", "startUploadFileFunc"})
      EXPECT_TRUE(b->calls[0].table.get(key).isNumber()) << key;
    EXPECT_EQ(b->calls[1].table.get("path"), Value(folder));
    EXPECT_EQ(b->calls[2].method, "pk_startSpeechRecognizer");
    EXPECT_EQ(b->calls[2].table.get("fileName"), Value("10011767225601"));
    Config::instance().set("packName", Value());
  }
  // The desktop build has no recogniser: one log line a call.
  setBridge(nullptr);
  SdkXunfei::init();
  SdkXunfei::startSpeechRecognizer();
  EXPECT_TRUE(logged("SdkXunfei setXunFeiPath " + folder));
  EXPECT_TRUE(logged("SdkXunfei startSpeechRecognizer 1001"));
}

TEST_F(SdkXunfeiTest, ARefusedCallRaisesWithTheBridgesMessage) {
  for (const char* method : {"registerXunfeiLuaFunc", "startSpeechRecognizer", "stopSpeechRecognizer"}) {
    auto b = install(Platform::Android);
    b->failing(method, "no recogniser");
    try {
      SdkXunfei::init();
      SdkXunfei::startSpeechRecognizer();
      SdkXunfei::stopSpeechRecognizer();
      ADD_FAILURE() << method << " did not raise";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("no recogniser"), std::string::npos) << e.what();
    }
  }
}

TEST_F(SdkXunfeiTest, ReportsGiveTextDurationAndFileNames) {
  struct Case {
    const char* report;
    double start, end;
    const char* text;
    int64_t duration;
    const char* fileId;
    const char* oggPath;
  } cases[] = {
      {"你好&x&/v/rec.pcm&1001_5", 10.0, 13.456, "你好", 346, "1001_50346.ogg", "/v/rec0346.ogg"},
      {"  hello there \n&x&/v/a.pcm&b", 10.0, 12.5, "hello there", 250, "b0250.ogg", "/v/a0250.ogg"},
      {"long&&/v/a.pcm&b", 10.0, 110.001, "long", 10001, "b10001.ogg", "/v/a10001.ogg"},
      // An "&" in the text shifts the fields after it.
      {"a&b&x&/v/a.pcm&b", 0.0, 1.0, "a", 100, "/v/a.pcm0100.ogg", "0100.ogg"},
      // Clock values that are not exact in binary still give whole hundredths.
      {"t&x&/v/a.pcm&b", 0.1, 2.1, "t", 200, "b0200.ogg", "/v/a0200.ogg"},
      // Without a begin notice the start is 0: the clock itself is the length.
      {"t&x&/v/a.pcm&b", 0.0, 3.2, "t", 320, "b0320.ogg", "/v/a0320.ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    auto r = SdkXunfei::readReport(c.report, c.start, c.end);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.duration, c.duration);
    EXPECT_EQ(r.fileId, c.fileId);
    EXPECT_EQ(r.oggPath, c.oggPath);
  }
  EXPECT_THROW(SdkXunfei::readReport("text&x&/v/a.pcm", 0, 1), std::exception);
  EXPECT_THROW(SdkXunfei::readReport("", 0, 1), std::exception);
}

// The road of a voice message through the fake recogniser: the speech is
// timed by its notices, converted, uploaded to the stand-in voice server,
// and the chat gets the file id and the text once the upload has ended.
TEST_F(SdkXunfeiTest, AFinishedRecordingIsConvertedUploadedAndSentToTheChat) {
  auto b = install(Platform::Android);
  SdkXunfei::init();
  host.clocks().setWall(10.0);
  ASSERT_TRUE(b->fireSpeech("beginOfSpeech", Value("")));
  host.clocks().setWall(12.0);
  ASSERT_TRUE(b->fireSpeech("endOfSpeech", Value("")));
  EXPECT_DOUBLE_EQ(SdkXunfei::endTime(), 12.0);
  const std::string pcm = recording("1001x.pcm");
  host.clocks().setWall(13.456);
  ASSERT_TRUE(b->fireSpeech("startUploadFileFunc", Value(" 今晚打boss &r&" + pcm + "&1001_17")));
  EXPECT_DOUBLE_EQ(SdkXunfei::endTime(), 13.456);
  EXPECT_TRUE(std::filesystem::exists(dir / "1001x0346.ogg"));
  EXPECT_TRUE(sent.empty());  // not before the upload has ended
  ASSERT_TRUE(until([&] { return !sent.empty(); }));
  EXPECT_EQ(sent[0], std::make_pair(std::string("1001_170346.ogg"), std::string("今晚打boss")));
  auto voices = server.voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].first, "1001_170346.ogg");
  EXPECT_EQ(voices[0].second.compare(0, 4, "OggS"), 0);
  // The other callbacks only log; the recording's words never reach the log.
  ASSERT_TRUE(b->fireSpeech("result", Value("partial")));
  EXPECT_TRUE(logged("SdkXunfei onResult partial"));
  EXPECT_FALSE(logged("今晚打boss"));
}

TEST_F(SdkXunfeiTest, FailuresOfConversionAndUpload) {
  // iOS hands the report in `status`; a recording that cannot be converted
  // ends there: nothing is uploaded, nothing sent.
  auto ios = install(Platform::Ios);
  SdkXunfei::init();
  ASSERT_TRUE(ios->fireSpeech("startUploadFileFunc",
                              Value::table({{"status", "words&r&" + (dir / "gone.pcm").string() + "&v"}})));
  settle();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(server.voices().empty());

  // A report with too few fields is an error before anything happens.
  EXPECT_THROW(ios->fireSpeech("startUploadFileFunc", Value::table({{"status", "words&r"}})), std::exception);

  // A failed upload is tried once more; when that fails too the failure is
  // told and no voice line names a file nobody can play.
  std::vector<std::string> failed;
  SdkXunfei::hooks().uploadFailed = [&](const std::string& id) { failed.push_back(id); };
  Config::instance().set("ChatVoiceServer", Value("http://127.0.0.1:1"));
  const std::string pcm = recording("rec.pcm");
  ASSERT_TRUE(ios->fireSpeech("startUploadFileFunc", Value::table({{"status", "hi&r&" + pcm + "&v"}})));
  ASSERT_TRUE(until([&] { return !failed.empty(); }));
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].rfind("v", 0), 0u);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(logCount("voice upload failed: v"), static_cast<size_t>(SdkXunfei::kUploadAttempts));

  // No registration, no callback.
  auto fresh = install(Platform::Android);
  EXPECT_FALSE(fresh->fireSpeech("result", Value("x")));
  EXPECT_THROW(SdkXunfei::callback(99, Value()), std::exception);
}

}  // namespace
