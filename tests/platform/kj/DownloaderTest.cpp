/*
 * Runs KJ::Downloader against a ContentServer started for the test and checks the files left on
 * disk as well as the reports delivered. The fixture makes a temporary folder, starts the server
 * and registers a handler that sorts reports into finished_ and progress_. Those vectors have no
 * lock, so the tests count on the handler running inside poll() on the test's own thread. fetchOne
 * carries one file through the whole path: pushFile, start, then poll until its final report
 * arrives. Server faults set before a fetch decide which failure it meets.
 */
#include "platform/kj/Downloader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/FileSizeLimit.h"
#include "tools/contentserver/ContentServer.h"

namespace fs = std::filesystem;
using tools::contentserver::ContentServer;
using tools::contentserver::Fault;

namespace {

// A file that can't be opened reads as an empty string, so comparing with non-empty text also
// fails when the file is missing.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk, replacing
  // older content, before the function returns.
  std::ofstream(p, std::ios::binary) << text;
}

std::string bytes(size_t n, int seed = 1) {
  std::string s(n, '\0');
  // The i / 251 term keeps the pattern from repeating every 256 bytes: with seed 1, byte 0 is 7
  // but byte 256 is 8, since 256 * 31 is 0 modulo 256 and 256 / 251 adds 1. A lost or doubled
  // block therefore shows up in a comparison.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + seed * 7 + i / 251) & 0xff);
  return s;
}

class DownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kjdownXXXXXX").string();
    // mkdtemp replaces the X's in place, hence the writable buffer.
    dir_ = mkdtemp(tmpl.data());
    // A fatal failure here ends SetUp and googletest skips the test body, though TearDown still
    // runs.
    ASSERT_GT(server_.start(), 0);
    auto* d = KJ::Downloader::getInstance();
    d->setTimeouts(2, 2);
    d->registerScriptHandler([this](const KJ::DownloadReport& r) {
      // Status 1 marks a file's final report, good or bad; other reports count as progress.
      if (r.status == 1)
        finished_.push_back(r);
      else
        progress_.push_back(r);
    });
  }
  void TearDown() override {
    // The downloader goes first because its handler holds this fixture and a running transfer may
    // still use the server and the folder. Some tests have already destroyed the instance or
    // stopped the server, so both calls must bear repeating.
    KJ::Downloader::destroyInstance();
    server_.stop();
    fs::remove_all(dir_);
  }

  // Pumps the report queue until n files have finished (bounded wait).
  bool waitFinished(size_t n, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (finished_.size() < n && std::chrono::steady_clock::now() < until) {
      KJ::Downloader::poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One poll may deliver several reports, so the count can pass n.
    return finished_.size() >= n;
  }

  KJ::DownloadReport fetchOne(const std::string& local, const std::string& remote, const std::string& md5 = "") {
    auto* d = KJ::Downloader::getInstance();
    // finished_ grows over the whole test, so a second fetch has to wait for a second entry, not
    // just for any entry.
    size_t before = finished_.size();
    d->pushFile((dir_ / local).string(), server_.url(remote), md5);
    d->start();
    EXPECT_TRUE(waitFinished(before + 1));
    // The check above doesn't stop the test, so a timeout still needs a value: an empty report, or
    // the last one from an earlier fetch.
    return finished_.empty() ? KJ::DownloadReport{} : finished_.back();
  }

  fs::path dir_;
  ContentServer server_;
  std::vector<KJ::DownloadReport> finished_, progress_;
};

TEST_F(DownloaderTest, SavesFileUnderItsLocalPathCreatingFolders) {
  std::string body = bytes(300000);
  server_.put("a/b/file.bin", body);
  // The body is stored under the bare path while the address carries a query, so the server must
  // find it without the query.
  auto r = fetchOne("x/y/z/file.bin", "a/b/file.bin?v=1", ContentServer::md5(body));
  EXPECT_TRUE(r.ret) << r.error;
  EXPECT_EQ(r.filename, (dir_ / "x/y/z/file.bin").string());
  EXPECT_EQ(r.size, 300000);
  EXPECT_EQ(readFile(dir_ / "x/y/z/file.bin"), body);
  EXPECT_FALSE(fs::exists(dir_ / "x/y/z/file.bin.part"));
  EXPECT_FALSE(fs::exists(dir_ / "x/y/z/file.bin.part.src"));
  EXPECT_EQ(KJ::Downloader::fileMd5((dir_ / "x/y/z/file.bin").string()), ContentServer::md5(body));
  EXPECT_EQ(KJ::Downloader::getInstance()->pending(), 0);
}

TEST_F(DownloaderTest, ReportsProgressWhileFetching) {
  std::string body = bytes(64 * 1024);
  server_.put("slow.bin", body);
  // Slowing the body gives the transfer time to report progress before it ends.
  server_.setFault("slow.bin", Fault::Slow);
  server_.setSlowPause(std::chrono::milliseconds(5));
  auto r = fetchOne("slow.bin", "slow.bin");
  EXPECT_TRUE(r.ret) << r.error;
  ASSERT_FALSE(progress_.empty());
  for (const auto& p : progress_) {
    EXPECT_EQ(p.status, 0);
    EXPECT_LE(p.size, 64 * 1024);
  }
}

// Every failure leaves the file under its final name as it was.
TEST_F(DownloaderTest, FailuresKeepTheOldFileWhole) {
  struct Case {
    Fault fault;
    bool withMd5;
    bool md5Mismatch;
    int status;
  } cases[] = {
      {Fault::NotFound, false, false, 404},   {Fault::ServerError, false, false, 500},
      {Fault::CloseMidway, false, false, 200}, {Fault::WrongMd5, true, true, 200},
      {Fault::CutShort, true, true, 200},
  };
  std::string body = bytes(20000, 3);
  server_.put("f.bin", body);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    writeFile(dir_ / "f.bin", "old whole file");
    // The count of 1 spends the fault on this fetch, so it doesn't reach the next case.
    server_.setFault("f.bin", c.fault, 1);
    auto r = fetchOne("f.bin", "f.bin", c.withMd5 ? ContentServer::md5(body) : "");
    EXPECT_FALSE(r.ret);
    EXPECT_EQ(r.md5Mismatch, c.md5Mismatch);
    EXPECT_EQ(r.httpStatus, c.status);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(readFile(dir_ / "f.bin"), "old whole file");
    // A broken connection may leave its partial file for a later resume; the other failures must
    // not.
    if (c.fault != Fault::CloseMidway) {
      EXPECT_FALSE(fs::exists(dir_ / "f.bin.part"));
    }
    // Leftovers of the CloseMidway case would otherwise make the next case continue a partial file
    // instead of starting fresh. Removing a missing file is no error.
    fs::remove(dir_ / "f.bin.part");
    fs::remove(dir_ / "f.bin.part.src");
  }
}

// A full disk in the middle of a download, wherever the file is cut (while
// written, or only when what is buffered is flushed at the end): the report
// is a failed write, not a success or an MD5 mismatch, and the old file stays.
TEST_F(DownloaderTest, AFullDiskIsAFailedWriteAndKeepsTheOldFile) {
  const size_t limit = 64 * 1024;
  struct Case {
    size_t size;
    bool withMd5;
  } cases[] = {{limit + 1, false}, {limit + 700, false}, {limit + 3000, true}, {3 * limit, false},
               {3 * limit + 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + (c.withMd5 ? " with md5" : ""));
    std::string body = bytes(c.size, 11);
    server_.put("tile.png", body);
    writeFile(dir_ / "tile.png", "old whole tile");
    KJ::DownloadReport r;
    {
      // The limit covers the fetch alone: the old file is written before it, and the checks run
      // after the block.
      testsupport::FileSizeLimit full(limit);
      ASSERT_TRUE(full.ok());
      r = fetchOne("tile.png", "tile.png", c.withMd5 ? ContentServer::md5(body) : "");
    }
    EXPECT_FALSE(r.ret);
    // A body cut by the limit would fail its MD5 too, so the write error has to take precedence.
    EXPECT_FALSE(r.md5Mismatch);
    EXPECT_EQ(r.error, "write failed");
    EXPECT_TRUE(readFile(dir_ / "tile.png") == "old whole tile") << "the old file was replaced";
    EXPECT_FALSE(fs::exists(dir_ / "tile.png.part"));
  }
}

// Links inside the download folder are never written through: not in place
// of the partial file, nor in place of the file itself.
TEST_F(DownloaderTest, ALinkInTheFolderIsNeverWrittenThrough) {
  const fs::path outside = dir_ / "outside";
  fs::create_directories(outside);
  std::string body = bytes(30000, 13);
  server_.put("ui.png", body);
  struct Case {
    const char* what;
    const char* link;  // made in the download folder, pointing outside
  } cases[] = {{"partial file", "pkg/ui.png.part"}, {"address of the partial file", "pkg/ui.png.part.src"},
               {"the file itself", "pkg/ui.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "pkg");
    // Written anew for each case, so damage from one can't show up in the next.
    writeFile(outside / "precious", "precious");
    fs::create_directories(dir_ / "pkg");
    fs::create_symlink(outside / "precious", dir_ / c.link);
    auto r = fetchOne("pkg/ui.png", "ui.png");
    EXPECT_TRUE(r.ret) << r.error;
    EXPECT_TRUE(readFile(outside / "precious") == "precious") << "written through the link";
    // In the last case the link itself must give way to a regular file, leaving its target alone.
    EXPECT_FALSE(fs::is_symlink(dir_ / "pkg/ui.png"));
    EXPECT_TRUE(readFile(dir_ / "pkg/ui.png") == body);
  }
}

TEST_F(DownloaderTest, ResumesACutTransferWithARangeRequest) {
  std::string body = bytes(50000, 5);
  server_.put("r.bin", body);
  server_.setFault("r.bin", Fault::CloseMidway, 1);
  auto first = fetchOne("r.bin", "r.bin?v=abc", ContentServer::md5(body));
  EXPECT_FALSE(first.ret);
  ASSERT_TRUE(fs::exists(dir_ / "r.bin.part"));
  // Same address as before, which lets the partial file be continued; the MD5 then covers both
  // joined halves.
  auto second = fetchOne("r.bin", "r.bin?v=abc", ContentServer::md5(body));
  EXPECT_TRUE(second.ret) << second.error;
  EXPECT_EQ(readFile(dir_ / "r.bin"), body);
  auto reqs = server_.requests();
  ASSERT_EQ(reqs.size(), 2u);
  // The server cut the body halfway, so 25000 of 50000 bytes were kept and the second request asks
  // for "bytes=25000-".
  EXPECT_EQ(reqs[1].range, "bytes=" + std::to_string(fs::file_size(dir_ / "r.bin") / 2) + "-");
}

TEST_F(DownloaderTest, StartsOverWhenTheServerIgnoresRangesOrTheAddressChanged) {
  std::string body = bytes(40000, 9);
  server_.put("r.bin", body);
  server_.setRangesAllowed(false);
  server_.setFault("r.bin", Fault::CloseMidway, 1);
  EXPECT_FALSE(fetchOne("r.bin", "r.bin?v=1").ret);
  // The server answers with the whole body, so appending it to the 20000 bytes already kept would
  // break both the MD5 and the content.
  auto r = fetchOne("r.bin", "r.bin?v=1", ContentServer::md5(body));
  EXPECT_TRUE(r.ret) << r.error;
  EXPECT_EQ(readFile(dir_ / "r.bin"), body);

  // A partial file of another version is never continued.
  server_.setRangesAllowed(true);
  server_.clearRequests();
  writeFile(dir_ / "n.bin.part", "stale bytes of an older version");
  // The .src file records the address the partial bytes came from. It says v=0 while the fetch
  // asks for v=2, so the request must carry no range.
  writeFile(dir_ / "n.bin.part.src", server_.url("r.bin?v=0"));
  auto n = fetchOne("n.bin", "r.bin?v=2", ContentServer::md5(body));
  EXPECT_TRUE(n.ret) << n.error;
  EXPECT_EQ(readFile(dir_ / "n.bin"), body);
  EXPECT_EQ(server_.requests().at(0).range, "");
}

TEST_F(DownloaderTest, ServerDownIsAFailedReport) {
  server_.stop();
  auto r = fetchOne("d.bin", "d.bin");
  EXPECT_FALSE(r.ret);
  // No response arrived, so there is no HTTP status to report.
  EXPECT_EQ(r.httpStatus, 0);
  EXPECT_FALSE(fs::exists(dir_ / "d.bin"));
  EXPECT_FALSE(fs::exists(dir_ / "d.bin.part"));
}

TEST_F(DownloaderTest, QueuedFilesAreFetchedInOrderAndReportedOnPoll) {
  for (int i = 0; i < 4; ++i) server_.put("q" + std::to_string(i), bytes(1000 + i, i));
  auto* d = KJ::Downloader::getInstance();
  for (int i = 0; i < 4; ++i) d->pushFile((dir_ / ("q" + std::to_string(i))).string(), server_.url("q" + std::to_string(i)));
  // Nothing is fetched before start().
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(KJ::Downloader::poll(), 0);
  EXPECT_EQ(d->pending(), 4);
  d->start();
  ASSERT_TRUE(waitFinished(4));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(finished_[i].filename, (dir_ / ("q" + std::to_string(i))).string());
    EXPECT_TRUE(finished_[i].ret);
  }
}

TEST_F(DownloaderTest, DestroyStopsTransfersAndDropsTheirReports) {
  std::string body = bytes(200 * 1024);
  server_.put("big.bin", body);
  server_.setFault("big.bin", Fault::Slow);
  writeFile(dir_ / "big.bin", "previous version");
  auto* d = KJ::Downloader::getInstance();
  d->pushFile((dir_ / "big.bin").string(), server_.url("big.bin"));
  d->start();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  auto t0 = std::chrono::steady_clock::now();
  KJ::Downloader::destroyInstance();
  // Destroying must cut the slow transfer short rather than wait for its end.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  EXPECT_FALSE(KJ::Downloader::hasInstance());
  EXPECT_EQ(KJ::Downloader::poll(), 0);
  EXPECT_TRUE(finished_.empty());
  EXPECT_EQ(readFile(dir_ / "big.bin"), "previous version");
}

TEST_F(DownloaderTest, AHandlerMayEndTheInstanceWhileReportsWait) {
  server_.put("a", "1");
  server_.put("b", "2");
  auto* d = KJ::Downloader::getInstance();
  int calls = 0;
  // This replaces the fixture's handler, so finished_ stays empty and waitFinished can't be used;
  // the test watches the files instead.
  d->registerScriptHandler([&](const KJ::DownloadReport& r) {
    if (r.status != 1) return;
    ++calls;
    // Ends the instance from within the poll() that is delivering its reports, so poll() must not
    // touch the instance afterwards.
    KJ::Downloader::destroyInstance();
  });
  d->pushFile((dir_ / "a").string(), server_.url("a"));
  d->pushFile((dir_ / "b").string(), server_.url("b"));
  d->start();
  // Wait until both are fetched, then deliver: the second report is dropped.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!(fs::exists(dir_ / "a") && fs::exists(dir_ / "b")) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // A file can be on disk slightly before its report is queued; the pause lets both reports be
  // waiting when poll() runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  KJ::Downloader::poll();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(KJ::Downloader::hasInstance());
}

// Uses static functions only, so it needs neither the fixture nor a server.
TEST(DownloaderFolders, CreateAndRemoveFolders) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "kjdirXXXXXX").string();
  fs::path root = mkdtemp(tmpl.data());
  EXPECT_TRUE(KJ::Downloader::createDirectoryEx((root / "a/b/c").string()));
  EXPECT_TRUE(fs::is_directory(root / "a/b/c"));
  writeFile(root / "a/b/c/f", "x");
  EXPECT_TRUE(KJ::Downloader::removeDirectory((root / "a").string()));
  EXPECT_FALSE(fs::exists(root / "a"));
  EXPECT_EQ(KJ::Downloader::fileMd5((root / "missing").string()), "");
  fs::remove_all(root);
}

}  // namespace
