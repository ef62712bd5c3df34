// The clock of a road: every frame of the headless client steps the stand-in
// game servers' clocks by the same time, and around the frame the stepper
// waits until both ends of every loopback link are idle (what one side wrote
// the other has read and handled, no web answer or picture load under way).
// So what a road sees at each frame never depends on how fast the machine
// runs: the same road takes the same steps in the same order at any load.
//
// With ROAD_STEP_LOG set to a folder, each road writes its steps there
// (<suite>.<test>.steps): every frame in which messages moved, with the
// names the servers read and the number of frames the client got, and every
// wait of the road with the frames it took. Two runs of a road at different
// loads write the same file.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <source_location>
#include <string>
#include <thread>

#include "core/net/Network.h"
#include "core/utils/Calendar.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/TextureCache.h"
#include "platform/kj/CNetWork.h"
#include "platform/kj/Downloader.h"
#include "platform/native/ResourceThreadPool.h"
#include "tools/gameserver/GameServer.h"
#include "support/LoopbackIdle.h"

namespace apptest {

class RoadStepper {
 public:
  // Real time a settle may take before it gives up on what it waits for: a
  // stand-in answers in microseconds, so only a fault or a test's own hold-up
  // (a web answer it delays, a peer that never answers) comes near it.
  static constexpr double kSettleSeconds = 30;

  RoadStepper() = default;
  RoadStepper(const RoadStepper&) = delete;
  RoadStepper& operator=(const RoadStepper&) = delete;
  ~RoadStepper() { closeLog(); }

  // Where every road's clock starts, whatever the hour and date the suite
  // runs at: Wednesday 2026-12-30, 08:00 server time (UTC+8), an hour outside
  // every daily activity of the shipped table, a year after the stand-in's
  // opening day. A road that needs another moment sets its server's clock.
  static constexpr int64_t kStartMs = 1798588800000;
  // ROAD_START moves that start for a run (Unix milliseconds, or
  // "YYYY-MM-DD HH:MM" of server time): how a road is seen to take the same
  // steps from any start. Empty or unreadable: the fixed start.
  static int64_t startMs() {
    const char* v = std::getenv("ROAD_START");
    if (!v || !*v) return kStartMs;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (std::sscanf(v, "%d-%d-%d %d:%d", &y, &mo, &d, &h, &mi) == 5)
      return ((core::calendar::daysFromCivil(y, mo, d) * 24 + h - 8) * 60 + mi) * 60 * 1000;
    char* end = nullptr;
    const long long ms = std::strtoll(v, &end, 10);
    return end && !*end && ms > 0 ? ms - ms % 1000 : kStartMs;
  }

  // Servers started from now on are stepped; the log opens when asked for.
  // The road's clock starts at startMs().
  void begin() {
    gameserver::GameServer::setSteppedByTests(true);
    epochMs_ = startMs();
    elapsedMs_ = 0;
    if (const char* dir = std::getenv("ROAD_STEP_LOG"); dir && *dir) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "road";
      for (char& c : name)
        if (c == '/') c = '_';
      log_ = std::fopen((std::string(dir) + "/" + name + ".steps").c_str(), "w");
    }
    clientFramesSeen_ = lastClientFrames_ = core::Network::instance().socket().traffic().framesIn;
  }
  void end() {
    gameserver::GameServer::setSteppedByTests(false);
    closeLog();
  }

  // Before a frame of dt seconds: what the road sent between frames (a wait's
  // check that walks the player, say) is handled at the clock it was sent at,
  // then the servers' clocks move with the client's, and what their worlds
  // sent meanwhile arrives. Without the first settle such a message would race
  // the clock's step on the server's I/O thread.
  void beforeFrame(double dt) {
    settle();
    carryMs_ += dt * 1000.0;
    const auto ms = static_cast<int64_t>(std::floor(carryMs_ + 1e-6));
    carryMs_ -= static_cast<double>(ms);
    for (gameserver::GameServer* s : gameserver::GameServer::running()) {
      // A server that joins the road keeps the clock its road gave it, or
      // takes the road's.
      if (seen_.insert(s).second && !s->clockIsSet()) s->setClockMillis(nowMs());
      s->step(ms);
    }
    elapsedMs_ += ms;
    settle();
  }
  // The road's clock: where an unset server clock starts.
  int64_t nowMs() const { return epochMs_ + elapsedMs_; }
  // After it: what the client sent has been handled, and the answers are in.
  void afterFrame() {
    settle();
    ++frames_;
    if (log_) logFrame();
  }

  long frames() const { return frames_; }

  // A wait of the road ended, met or not, after `taken` frames.
  void noteWait(const char* kind, bool met, long taken, const std::source_location& at) {
    if (!log_) return;
    std::string file = at.file_name();
    if (auto slash = file.rfind('/'); slash != std::string::npos) file.erase(0, slash + 1);
    std::fprintf(log_, "%s at %s:%u %s after %ld frames\n", kind, file.c_str(), at.line(), met ? "met" : "NOT met",
                 taken);
  }
  void note(const std::string& line) {
    if (log_) std::fprintf(log_, "%s\n", line.c_str());
  }

  // Waits until nothing moves between the client and the stand-ins.
  void settle() {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(kSettleSeconds);
    for (int round = 0;; ++round) {
      const std::string waiting = busyWith();
      if (waiting.empty()) return;
      if (Clock::now() >= end) {
        // Given up for this cause; later settles do not wait for it again
        // until it has cleared once.
        stalled_.insert(waiting);
        std::fprintf(stderr, "road: gave up after %g s waiting for %s\n", kSettleSeconds, waiting.c_str());
        note("gave up waiting for " + waiting);
        return;
      }
      if (round < 16)
        std::this_thread::yield();
      else
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

 private:
  // What the stepper still waits for; empty when all is idle.
  std::string busyWith() {
    std::string cause = busyCause();
    if (cause.empty()) {
      stalled_.clear();
      return cause;
    }
    return stalled_.count(cause) ? std::string() : cause;
  }

  std::string busyCause() {
    if (engine::network::HttpClient::getInstance()->pendingRequests() > 0) return "an answer of the web back end";
    if (!engine::TextureCache::getInstance()->waitForWorkerIdle(kSettleSeconds)) return "a picture load";
    if (KJ::Downloader::hasInstance() && KJ::Downloader::getInstance()->working()) return "a download";
    auto* pool = ResourceThreadPool::getInstance();
    if (!pool->isDeterministic() && !pool->waitIdle(kSettleSeconds)) return "a resource pool load";

    const KJ::CNetWork::Traffic client = core::Network::instance().socket().traffic();
    lastClientFrames_ = client.framesIn;
    return testhost::loopbackBusy(client, gameserver::GameServer::running());
  }

  void logFrame() {
    std::string sent;
    for (gameserver::GameServer* s : gameserver::GameServer::running()) {
      const size_t read = s->framesRead();
      size_t& seen = framesSeen_[s];
      if (read == seen) continue;
      const size_t fresh = read - seen;
      seen = read;
      const std::vector<gameserver::Received> kept = s->received();
      const size_t from = kept.size() > fresh ? kept.size() - fresh : 0;
      for (size_t i = from; i < kept.size(); ++i)
        sent += " " + (kept[i].name.empty() ? "#" + std::to_string(kept[i].id) : kept[i].name);
    }
    const uint64_t got = lastClientFrames_ - clientFramesSeen_;
    clientFramesSeen_ = lastClientFrames_;
    if (sent.empty() && got == 0) return;
    std::fprintf(log_, "frame %ld: client sent%s; got %llu\n", frames_, sent.empty() ? " nothing" : sent.c_str(),
                 static_cast<unsigned long long>(got));
  }

  void closeLog() {
    if (log_) std::fclose(log_);
    log_ = nullptr;
  }

  double carryMs_ = 0;
  int64_t epochMs_ = 0, elapsedMs_ = 0;
  std::set<gameserver::GameServer*> seen_;
  long frames_ = 0;
  std::set<std::string> stalled_;
  std::FILE* log_ = nullptr;
  std::map<gameserver::GameServer*, size_t> framesSeen_;
  uint64_t lastClientFrames_ = 0, clientFramesSeen_ = 0;
};

}  // namespace apptest
