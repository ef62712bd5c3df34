/*
 * Fetches queued files one at a time on a worker thread and hands progress and results to a
 * handler on the main thread. pushFile() queues jobs, start() makes the worker, and run() passes
 * each job to fetch(), which downloads with libcurl into a partial file beside the target, checks
 * its MD5 if one was given and renames it into place. Reports go back through a queue in State,
 * guarded by its mutex, and a task posted to the Director calls poll() to deliver them. Destroying
 * the instance stops and joins the worker and drops undelivered reports.
 */
#include "platform/kj/Downloader.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/base/Guard.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/HttpClient.h"
#include "platform/native/LuaUtil.h"

namespace fs = std::filesystem;

namespace KJ {

namespace {

struct Job {
  std::string path;
  std::string url;
  std::string md5;
};

Downloader* g_instance = nullptr;
// Moves on whenever the instance is made or destroyed, so poll() can tell that a handler replaced
// the instance even if the new one sits at the same address.
uint64_t g_generation = 0;

void curlGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string readSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The files the downloader keeps beside a target (the partial file and its
// address) are its own: a link found in their place is removed, never
// written through, and the open refuses a link that appears meanwhile.
void dropLink(const std::string& path) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec))) fs::remove(path, ec);
}

FILE* openOwn(const std::string& path, bool append) {
  dropLink(path);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (append ? O_APPEND : O_TRUNC), 0644);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, append ? "ab" : "wb");
  if (!f) ::close(fd);
  return f;
}

bool writeSmallFile(const std::string& path, const std::string& text) {
  FILE* f = openOwn(path, false);
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

void removeQuietly(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

struct Downloader::State {
  std::mutex m;
  std::condition_variable cv;
  std::deque<Job> queue;
  std::deque<DownloadReport> reports;
  bool started = false;
  bool stop = false;
  std::atomic<int64_t> speed{0};
  std::atomic<double> connectTimeout{10};
  std::atomic<double> stallTimeout{30};
  std::atomic<int> pending{0};
  int inFlight = 0;  // jobs taken by the worker and not yet reported (under m)
  CURLM* multi = nullptr;
  std::thread worker;

  // Called on the worker. A merged report posts no new task, because the report it replaces
  // already posted one that has not yet emptied the queue. The task captures nothing, so if it
  // runs after destroyInstance() it just finds no instance.
  void pushReport(DownloadReport r) {
    {
      std::lock_guard<std::mutex> lock(m);
      // Progress reports of the same file are merged: only the newest waits.
      if (r.status == 0 && !reports.empty() && reports.back().status == 0 &&
          reports.back().filename == r.filename) {
        reports.back() = std::move(r);
        return;
      }
      reports.push_back(std::move(r));
    }
    // The frame loop delivers it on the main thread.
    engine::Director::getInstance()->runOnMainThread([] { Downloader::poll(); });
  }

  bool stopping() {
    std::lock_guard<std::mutex> lock(m);
    return stop;
  }

  void run();
  DownloadReport fetch(const Job& job);
};

namespace {

struct Transfer {
  Downloader::State* state = nullptr;
  const Job* job = nullptr;
  FILE* file = nullptr;
  std::string partPath;
  int64_t resumedFrom = 0;  // bytes of the partial file kept
  int64_t written = 0;      // bytes written in this request
  bool bodyAccepted = false;
  bool decided = false;
  bool writeFailed = false;
  CURL* easy = nullptr;
  std::chrono::steady_clock::time_point lastProgress{};
};

// Decides once, at the first body bytes, by the status: 206 after a resume appends, 200 is written
// from the start, anything else is dropped. Returning fewer bytes than given makes libcurl end the
// transfer with an error.
size_t onWrite(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (!t->decided) {
    t->decided = true;
    long code = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
    if (code == 206 && t->resumedFrom > 0) {
      t->bodyAccepted = true;
    } else if (code == 200) {
      // The server sends the whole file: start the partial file over.
      if (t->resumedFrom > 0) {
        std::fclose(t->file);
        t->file = openOwn(t->partPath, false);
        // onProgress() adds this offset to libcurl's counts, so it must go back to 0 when the
        // whole file is sent again.
        t->resumedFrom = 0;
        if (!t->file) {
          t->writeFailed = true;
          return 0;
        }
      }
      t->bodyAccepted = true;
    }
  }
  if (!t->bodyAccepted) return n;  // an error page: read and drop
  if (std::fwrite(data, 1, n, t->file) != n) {
    t->writeFailed = true;
    return 0;
  }
  t->written += static_cast<int64_t>(n);
  return n;
}

// libcurl counts only this request's bytes, so the kept part is added: with 1000 bytes kept, 500
// received and 4000 expected, the report says 1500 of 5000. A total of 0 means the length is
// unknown. A nonzero return aborts the transfer.
int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (t->state->stopping()) return 1;
  auto now = std::chrono::steady_clock::now();
  if (dlnow > 0 && now - t->lastProgress >= std::chrono::milliseconds(50)) {
    t->lastProgress = now;
    DownloadReport r;
    r.status = 0;
    r.filename = t->job->path;
    r.size = t->resumedFrom + dlnow;
    r.total = dltotal > 0 ? t->resumedFrom + dltotal : 0;
    t->state->pushReport(std::move(r));
  }
  return 0;
}

}  // namespace

// Runs on the worker and returns the final report, with status 1 on success and failure alike; ret
// is set only on success. The second round serves a 416 answer to a resume, when the download
// starts again without the partial file.
DownloadReport Downloader::State::fetch(const Job& job) {
  DownloadReport report;
  report.status = 1;
  report.filename = job.path;

  const std::string partPath = job.path + ".part";
  const std::string srcPath = job.path + ".part.src";
  std::error_code ec;
  fs::path parent = fs::path(job.path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  for (int round = 0; round < 2; ++round) {
    Transfer t;
    t.state = this;
    t.job = &job;
    t.partPath = partPath;
    // A partial file is resumed only when it came from the same address.
    dropLink(partPath);
    dropLink(srcPath);
    // Without a matching address file resumedFrom stays 0, and openOwn() then empties the partial
    // file.
    if (fs::exists(partPath, ec) && readSmallFile(srcPath) == job.url) {
      t.resumedFrom = static_cast<int64_t>(fs::file_size(partPath, ec));
      if (ec) t.resumedFrom = 0;
    }
    t.file = openOwn(partPath, t.resumedFrom > 0);
    if (!t.file) {
      report.error = "cannot write " + partPath;
      return report;
    }
    writeSmallFile(srcPath, job.url);

    CURL* easy = curl_easy_init();
    t.easy = easy;
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A file asked for over https is never fetched over plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, engine::network::redirectProtocols(job.url));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.load() * 1000));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Fewer than 1 byte a second for this long ends the transfer. libcurl takes 0 as no limit, so
    // a setting of 0.5, cut to 0 by the cast, becomes 1 second.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(stallTimeout.load())));
    int64_t limit = speed.load();
    if (limit > 0) curl_easy_setopt(easy, CURLOPT_MAX_RECV_SPEED_LARGE, static_cast<curl_off_t>(limit));
    std::string range;
    if (t.resumedFrom > 0) {
      range = std::to_string(t.resumedFrom) + "-";
      curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
    }

    curl_multi_add_handle(multi, easy);
    bool cancelled = false;
    int running = 1;
    while (running > 0) {
      if (curl_multi_perform(multi, &running) != CURLM_OK) break;
      if (running == 0) break;
      if (stopping()) {
        cancelled = true;
        break;
      }
      // Waits at most 200 ms, or until there is traffic or the destructor calls
      // curl_multi_wakeup(), so a stop is noticed soon.
      curl_multi_poll(multi, nullptr, 0, 200, nullptr);
      if (stopping()) {
        cancelled = true;
        break;
      }
    }
    CURLcode result = CURLE_OK;
    int msgs = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &msgs)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) result = msg->data.result;
    }
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    report.httpStatus = static_cast<int>(code);

    if (t.file) {
      // What stdio still holds reaches the disk only here: a full disk shows
      // up in the flush, the sync or the close, and the file is then short.
      bool flushed = std::fflush(t.file) == 0;
      // The call stands left of the && so that the sync, and below it the close, run even after an
      // earlier step failed.
      flushed = ::fsync(fileno(t.file)) == 0 && flushed;
      flushed = std::fclose(t.file) == 0 && flushed;
      t.file = nullptr;
      if (!flushed && t.bodyAccepted) t.writeFailed = true;
    }
    if (cancelled) {
      report.error = "cancelled";
      return report;
    }
    if (code == 416 && t.resumedFrom > 0 && round == 0) {
      // The partial file does not fit the server's file: start it over once.
      removeQuietly(partPath);
      removeQuietly(srcPath);
      continue;
    }
    // A 404 page can end with CURLE_OK, but onWrite() dropped its body, so bodyAccepted is false
    // and the job fails.
    bool ok = result == CURLE_OK && t.bodyAccepted && !t.writeFailed && (code == 200 || code == 206);
    if (!ok) {
      if (result != CURLE_OK && t.bodyAccepted && !t.writeFailed) {
        // Cut in the middle: the partial file stays for a later resume.
        report.error = errbuf[0] ? errbuf : curl_easy_strerror(result);
      } else {
        removeQuietly(partPath);
        removeQuietly(srcPath);
        if (t.writeFailed) {
          report.error = "write failed";
        } else if (result != CURLE_OK) {
          report.error = errbuf[0] ? errbuf : curl_easy_strerror(result);
        } else {
          report.error = "HTTP status " + std::to_string(code);
        }
      }
      return report;
    }
    // Checked before the rename, so a bad download does not touch the target. Both files go, or
    // the next try would resume from the wrong bytes. An empty md5 skips the check; otherwise the
    // text must match exactly.
    if (!job.md5.empty() && fileMd5(partPath) != job.md5) {
      removeQuietly(partPath);
      removeQuietly(srcPath);
      report.md5Mismatch = true;
      report.error = "md5 mismatch";
      return report;
    }
    // Both names are in one directory, so the rename replaces an older target in one step, and
    // readers see either the old file or the new one whole.
    fs::rename(partPath, job.path, ec);
    removeQuietly(srcPath);
    if (ec) {
      removeQuietly(partPath);
      report.error = "cannot rename into " + job.path;
      return report;
    }
    report.ret = true;
    report.size = static_cast<int64_t>(fs::file_size(job.path, ec));
    return report;
  }
  report.error = "range not satisfiable";
  return report;
}

void Downloader::State::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(m);
      cv.wait(lock, [&] { return stop || (started && !queue.empty()); });
      if (stop) return;
      job = std::move(queue.front());
      queue.pop_front();
      ++inFlight;
    }
    DownloadReport r = fetch(job);
    if (stopping()) return;
    pushReport(std::move(r));
    std::lock_guard<std::mutex> lock(m);
    // Lowered only after the report is queued, so once working() turns false no final report is
    // still on its way from the worker.
    --inFlight;
  }
}

Downloader::Downloader() : state_(std::make_shared<State>()) {
  curlGlobalInit();
  engine::Director::getInstance();  // made on the main thread, before any worker reports
  state_->multi = curl_multi_init();
}

// stop is set under the lock so the worker cannot miss it between testing its condition and going
// to sleep. The multi handle is freed only after the join, because the worker uses it until then.
Downloader::~Downloader() {
  {
    std::lock_guard<std::mutex> lock(state_->m);
    state_->stop = true;
  }
  state_->cv.notify_all();
  curl_multi_wakeup(state_->multi);
  if (state_->worker.joinable()) state_->worker.join();
  curl_multi_cleanup(state_->multi);
}

Downloader* Downloader::getInstance() {
  if (!g_instance) {
    g_instance = new Downloader();
    ++g_generation;
  }
  return g_instance;
}

// The pointer is cleared and the generation moved on before the delete, so a poll() that is
// delivering reports stops once the handler that called this returns.
void Downloader::destroyInstance() {
  Downloader* d = g_instance;
  g_instance = nullptr;
  ++g_generation;
  delete d;
}

bool Downloader::hasInstance() { return g_instance != nullptr; }

int Downloader::poll() {
  Downloader* d = g_instance;
  if (!d) return 0;
  uint64_t generation = g_generation;
  std::deque<DownloadReport> batch;
  {
    // The whole batch is taken at once, so handlers run without the lock and may call pushFile()
    // or working().
    std::lock_guard<std::mutex> lock(d->state_->m);
    batch.swap(d->state_->reports);
  }
  int delivered = 0;
  for (auto& r : batch) {
    // A handler may end the instance; its remaining reports are dropped.
    if (g_generation != generation) break;
    if (r.status == 1) d->state_->pending.fetch_sub(1);
    // The copy keeps the handler alive if it registers another one or destroys the instance while
    // it runs.
    ReportHandler handler = d->handler_;
    ++delivered;
    if (handler) platform::guarded([&] { handler(r); });
  }
  return delivered;
}

bool Downloader::createDirectoryEx(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // True if the directory is there afterwards, whether made now or before; a plain file at the
  // path gives false.
  return fs::is_directory(path, ec);
}

bool Downloader::removeDirectory(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  return !fs::exists(path, ec);
}

std::string Downloader::fileMd5(const std::string& path) { return LuaUtil::getInstance()->getRawFileMD5(path); }

// Read when a request is set up, so a new speed applies from the next one; 0 or less means no
// limit.
void Downloader::setSpeed(int64_t bytesPerSecond) { state_->speed = bytesPerSecond; }

void Downloader::registerScriptHandler(ReportHandler handler) { handler_ = std::move(handler); }

// Files may be pushed before start(); they then wait in the queue. A path pushed twice is fetched
// twice.
void Downloader::pushFile(const std::string& path, const std::string& url, const std::string& md5) {
  {
    std::lock_guard<std::mutex> lock(state_->m);
    state_->queue.push_back(Job{path, url, md5});
  }
  state_->pending.fetch_add(1);
  state_->cv.notify_all();
}

void Downloader::start() {
  {
    std::lock_guard<std::mutex> lock(state_->m);
    state_->started = true;
  }
  // A second start() finds the thread joinable and makes no other, which keeps downloads one at a
  // time.
  if (!state_->worker.joinable()) {
    auto state = state_;
    state_->worker = std::thread([state] { state->run(); });
  }
  state_->cv.notify_all();
}

void Downloader::setTimeouts(double connectSeconds, double stallSeconds) {
  state_->connectTimeout = connectSeconds;
  state_->stallTimeout = stallSeconds;
}

// Counts files pushed whose final report poll() has not yet taken up, so it can be above 0 when
// working() is false.
int Downloader::pending() const { return state_->pending.load(); }

bool Downloader::working() const {
  std::lock_guard<std::mutex> lock(state_->m);
  return state_->inFlight > 0 || (state_->started && !state_->queue.empty());
}

}  // namespace KJ
