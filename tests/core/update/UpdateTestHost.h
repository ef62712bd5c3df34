// A test host for the content update: a temporary writable path and packaged
// folder, HTTP over loopback (answers queued for the main thread), delayed and
// next-frame calls on a manual clock, and a frame pump that also delivers the
// native downloader's reports.
#pragma once

#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "core/base/Runtime.h"
#include "core/update/UpdateHost.h"
#include "platform/kj/Downloader.h"

namespace updatetest {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so a test can't tell it from an empty file
// by this result.
inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are handed over
// before the function returns.
inline void writeFile(const fs::path& p, const std::string& text) {
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

class TestHost : public core::update::UpdateHost {
 public:
  TestHost() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "updatetestXXXXXX").string();
    root = mkdtemp(tmpl.data());
    writable = root / "writable";
    packaged = root / "packaged";
    fs::create_directories(writable);
    fs::create_directories(packaged);
  }
  // The request threads use this object's lock and answer queue, so they are joined before any
  // member goes away. The error code overload keeps a failed clean-up from throwing out of the
  // destructor.
  ~TestHost() override {
    for (auto& t : threads_) t.join();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  std::string writablePath() override { return writable.string() + "/"; }
  std::string packagedFile(const std::string& name) override {
    fs::path p = packaged / name;
    return fs::exists(p) ? p.string() : std::string();
  }
  // The callback is not run on the request thread. The thread only queues it, and the next frame()
  // that finds it runs it, so a test that stops pumping frames never sees the answer. No response
  // at all is reported as status 0 with an empty body.
  void httpGet(const std::string& url, std::function<void(int, const std::string&)> done) override {
    urls.push_back(url);
    threads_.emplace_back([this, url, done] {
      // "http://host:port/path?query"
      auto rest = url.substr(7);
      auto slash = rest.find('/');
      httplib::Client client("http://" + rest.substr(0, slash));
      client.set_connection_timeout(2, 0);
      client.set_read_timeout(5, 0);
      auto res = client.Get(rest.substr(slash).c_str());
      int status = res ? res->status : 0;
      std::string body = res ? res->body : std::string();
      std::lock_guard<std::mutex> lock(m_);
      answers_.push_back([done, status, body] { done(status, body); });
    });
  }
  int64_t delay(double seconds, std::function<void()> fn) override {
    // Ids start at 1, so 0 is never handed out.
    int64_t id = ++nextId_;
    timers_[id] = Timer{now + seconds, std::move(fn)};
    return id;
  }
  void cancelDelay(int64_t id) override { timers_.erase(id); }
  // The count of 2 is taken down once per frame. A call queued between frames, or by a timer, runs
  // in the second frame that counts it, not the first.
  void nextFrame(std::function<void()> fn) override { nextFrames_.push_back({2, std::move(fn)}); }
  std::string updateUrl() override { return updateUrlValue; }
  std::string downloadUrl() override { return downloadUrlValue; }
  bool isUpdate() override { return isUpdateValue; }
  bool isIos() override { return ios; }

  // One frame of dt seconds.
  void frame(double dt = 0.02) {
    now += dt;
    // Due calls are collected before any is run, so they may add or cancel timers without
    // upsetting the loop. Cancelling a call already collected has no effect, and calls due
    // together run in id order.
    std::vector<std::function<void()>> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
      if (it->second.at <= now + 1e-9) {
        due.push_back(std::move(it->second.fn));
        it = timers_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& f : due) f();
    // Taking the list out first lets a callback queue another call, which is not counted until the
    // following frame.
    auto frames = std::move(nextFrames_);
    nextFrames_.clear();
    for (auto& nf : frames) {
      if (--nf.first <= 0) {
        nf.second();
      } else {
        nextFrames_.push_back(std::move(nf));
      }
    }
    KJ::Downloader::poll();
    std::vector<std::function<void()>> answers;
    {
      std::lock_guard<std::mutex> lock(m_);
      // The swap keeps the lock short, and the answers run without it.
      answers.swap(answers_);
    }
    for (auto& a : answers) a();
  }

  // Runs frames until pred() holds; bounded by real seconds.
  bool runUntil(const std::function<bool()>& pred, double seconds = 15) {
    // The condition is tested before the first frame, so one that already holds costs no frame.
    // Each pass adds 0.02 manual seconds but sleeps only 2 ms, giving the request threads real
    // time to work.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > until) return false;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Runs frames for a while of manual time (real time bounded too).
  void runFor(double manualSeconds) {
    double end = now + manualSeconds;
    while (now < end) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  size_t pendingTimers() const { return timers_.size(); }

  fs::path root, writable, packaged;
  fs::path package() const { return writable / "package"; }
  std::string updateUrlValue, downloadUrlValue;
  bool isUpdateValue = true;
  bool ios = false;
  double now = 0;
  std::vector<std::string> urls;

 private:
  struct Timer {
    double at;
    std::function<void()> fn;
  };
  std::map<int64_t, Timer> timers_;
  int64_t nextId_ = 0;
  std::vector<std::pair<int, std::function<void()>>> nextFrames_;
  std::mutex m_;
  std::vector<std::function<void()>> answers_;
  std::vector<std::thread> threads_;
};

// Installs a fresh host and runtime for each test.
struct HostScope {
  HostScope() : host(std::make_shared<TestHost>()) {
    core::update::setHost(host);
    core::Runtime::rebuild();
  }
  // The host member is released only after this body, so the TestHost is still there while the
  // downloader and the runtime are taken down.
  ~HostScope() {
    KJ::Downloader::destroyInstance();
    core::Runtime::rebuild();
    core::update::setHost(nullptr);
  }
  std::shared_ptr<TestHost> host;
};

}  // namespace updatetest
