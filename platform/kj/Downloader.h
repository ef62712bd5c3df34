// The native downloader: one shared instance that fetches queued addresses
// into local files on a worker thread of its own (libcurl), under a speed
// limit, and hands its reports back on the main thread.
//
// Every file is written beside its final name (".part") and renamed into place
// only once it is whole and, when an MD5 was given, its bytes match it; the
// file under the final name is therefore never half written and never wrong.
// A partial file left by a cut transfer is resumed with a range request when
// the server allows it (the same address only).
//
// Reports wait in a queue until the frame loop calls poll(), which delivers
// them to the registered handler on the calling (main) thread. Destroying the
// instance drops its pending reports and stops its transfers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KJ {

struct DownloadReport {
  int status = 0;            // 0 while a file is being fetched, 1 when it is finished
  std::string filename;      // the local path given to pushFile
  bool ret = false;          // finished: the file was saved under its local path
  int64_t size = 0;          // finished: bytes saved; while fetching: bytes received so far
  int64_t total = 0;         // while fetching: expected bytes when known, else 0
  int httpStatus = 0;        // last HTTP status seen (0 when no answer came)
  bool md5Mismatch = false;  // finished: the bytes arrived but did not match the MD5 given
  std::string error;         // finished without saving: why
};

using ReportHandler = std::function<void(const DownloadReport&)>;

class Downloader {
 public:
  // The one instance, created on first use.
  static Downloader* getInstance();
  // Ends the instance with everything queued in it; its pending reports are
  // dropped. The next getInstance() creates a new one.
  static void destroyInstance();
  static bool hasInstance();

  // Delivers the reports waiting for the current instance to its handler.
  // Called by the frame loop (and by tests) on the main thread. Returns the
  // number of reports delivered.
  static int poll();

  // Creates a folder with its missing parents; true when it exists afterwards.
  static bool createDirectoryEx(const std::string& path);
  // Removes a folder with everything in it; true when it is gone afterwards.
  static bool removeDirectory(const std::string& path);
  // MD5 of a file's bytes (the native utility object's digest); "" when unreadable.
  static std::string fileMd5(const std::string& path);

  // Limits the download speed to n bytes per second (0 or below: no limit).
  void setSpeed(int64_t bytesPerSecond);
  // The handler receives every report of this instance.
  void registerScriptHandler(ReportHandler handler);
  // Queues one download of `url` into the local path `path`, creating missing
  // folders of the path. With `md5` the file is accepted only when its bytes
  // have that digest.
  void pushFile(const std::string& path, const std::string& url, const std::string& md5 = "");
  // Starts or continues working through the queue; may be called while working.
  void start();
  // Seconds to wait for a connection and for a stalled transfer before it
  // counts as failed (defaults 10 and 30).
  void setTimeouts(double connectSeconds, double stallSeconds);
  // Files queued or in flight and not yet reported finished.
  int pending() const;
  // True while the worker has a file to fetch or is fetching one (its
  // reports, once queued, wait for poll whatever this says).
  bool working() const;

  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;
  ~Downloader();

  struct State;  // shared with the worker thread

 private:
  Downloader();
  std::shared_ptr<State> state_;
  ReportHandler handler_;
};

}  // namespace KJ
