/*
 * Runs the HTTP client against a real server living in the test process, reached over the loopback
 * address. A request goes out with a callback that stores the answer in an optional, and the test
 * then ticks engine frames until that optional is filled or a time limit passes. One fixture
 * supplies this waiting loop and the one derived from it adds the server, whose routes are set up
 * before its thread starts listening and which is stopped and joined before the engine is torn
 * down. The redirect rule at the end is a plain function and is checked without either.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "EngineFixture.h"
#include "platform/engine/HttpClient.h"
#include "TempDir.h"

namespace engine::testing {
namespace {

using network::HttpClient;
using network::HttpRequest;
using network::HttpResponse;

class HttpClientTest : public EngineTest {
 protected:
  // Ticks frames until the answer arrives, at most `seconds` of real time.
  std::optional<HttpResponse> await(std::optional<HttpResponse>& slot, double seconds = 10) {
    // The deadline is counted in real time, whatever time tick() gives the engine. Adding a
    // duration in double yields a time point in floating point, so a fraction of a second is kept.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!slot && std::chrono::steady_clock::now() < until) {
      auto t0 = std::chrono::steady_clock::now();
      tick();
      // Just the tick is timed and the sleep stays out, so the maximum shows how long the main
      // thread was held in a single frame. It goes on growing over several waits of the same test.
      longestFrame_ = std::max(longestFrame_, std::chrono::steady_clock::now() - t0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // After a timeout the slot is still empty, so callers assert on the result before they read
    // it.
    return slot;
  }
  std::chrono::steady_clock::duration longestFrame_{};
};

// A port nothing listens on for as long as this lives: the socket is bound
// (so no other program on the machine can take the port meanwhile) but never
// listens, so a connect to it is refused.
class ClosedPort {
 public:
  ClosedPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    // Zeroing leaves the port at 0, which makes bind pick a free one; getsockname then reads back
    // which port it was, in network byte order.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~ClosedPort() { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

TEST_F(HttpClientTest, ClosedPortReportsFailureOnTheMainThreadWithoutBlockingAFrame) {
  std::optional<HttpResponse> got;
  bool onMainThread = false;
  HttpRequest r;
  ClosedPort closed;
  r.url = "http://127.0.0.1:" + std::to_string(closed.port()) + "/version.json";
  r.callback = [&](const HttpResponse& resp) {
    // Taken inside the callback, because the thread that runs it can be told only there.
    onMainThread = director()->isMainThread();
    got = resp;
  };
  HttpClient::getInstance()->send(std::move(r));
  ASSERT_TRUE(await(got));
  EXPECT_TRUE(onMainThread);
  EXPECT_FALSE(got->succeed);
  // No HTTP answer was ever received, so there is no status to report; the reason is in the error
  // text instead.
  EXPECT_EQ(got->responseCode, 0);
  EXPECT_FALSE(got->errorBuffer.empty());
  EXPECT_LT(longestFrame_, std::chrono::milliseconds(100));
}

std::string gzipped(const std::string& plain) {
  z_stream z{};
  // 15 is the largest window zlib offers, and the added 16 makes it write a gzip header and
  // trailer in place of its own.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  // deflateBound needs the initialised stream, as its answer depends on the settings. With that
  // much room a single deflate call with Z_FINISH takes the whole input, so no loop is needed.
  std::string out(deflateBound(&z, plain.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // The buffer was sized for the worst case; what counts is the number of bytes written.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

class HttpServerTest : public HttpClientTest {
 protected:
  void SetUp() override {
    HttpClientTest::SetUp();
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Kind", "greeting");
      res.set_content("hi there", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      // A multipart form comes back as one string, the field's value, the file's name and the
      // file's bytes joined by bars, so one comparison covers all three. Other bodies come back as
      // they arrived.
      std::string body = req.body;
      if (req.is_multipart_form_data()) {
        body = req.get_file_value("name").content + "|" + req.get_file_value("voice").filename + "|" +
               req.get_file_value("voice").content;
      }
      res.set_content(body, "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Far longer than the 0.2 seconds the timeout test allows, yet short enough not to hold up
      // the end of that test for long.
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      res.set_content("late", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Bodies for the size cap and the content encodings: /sized/N sends N
    // bytes with their length, /streamed/N the same in chunks without it,
    // /gzip/N N zero bytes gzip-compressed (a bomb at a large N), /br a body
    // in an encoding the client never asks for.
    server_.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
    });
    server_.Get(R"(/streamed/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const size_t n = std::stoul(req.matches[1]);
      // The provider is called again and again, and `sent` keeps its place between calls, hence
      // the mutable lambda. For 20000 it writes four pieces of 4096 bytes and one of 3616, and the
      // next call finds sent equal to n and ends the body.
      res.set_chunked_content_provider("application/octet-stream", [n, sent = size_t(0)](size_t, httplib::DataSink& sink) mutable {
        if (sent >= n) {
          sink.done();
          return true;
        }
        const std::string piece(std::min<size_t>(4096, n - sent), 'y');
        sent += piece.size();
        return sink.write(piece.data(), piece.size());
      });
    });
    server_.Get(R"(/gzip/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("Content-Encoding", "gzip");
      // Zero bytes shrink about a thousandfold, so 50000000 of them travel as roughly 50
      // kilobytes. Such a body passes a cap of 1000000 as sent and breaks it only once decoded.
      res.set_content(gzipped(std::string(std::stoul(req.matches[1]), '\0')), "application/octet-stream");
    });
    server_.Get("/br", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Content-Encoding", "br");
      res.set_content(std::string("\x0b\x02\x80hello\x03", 9), "text/plain");
    });
    server_.set_keep_alive_max_count(1);  // stop() need not wait for idle connections
    // Binding happens here and not on the server's thread, so the port is known before url() is
    // first used.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // listen_after_bind does not return until the server is stopped, so it needs a thread of its
    // own.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits at most 500 times 2 ms, about a second, for the server loop to come up before the test
    // body begins.
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  void TearDown() override {
    // Stopping lets listen_after_bind return, without which the join would wait forever. The
    // thread uses server_ and must be over before the members are destroyed; destroying a thread
    // that was not joined would end the program.
    server_.stop();
    thread_.join();
    HttpClientTest::TearDown();
  }
  std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Takes its own copy of the request and replaces its callback, so a caller's callback is not
  // used. The result is empty if no answer came in time.
  std::optional<HttpResponse> fetch(HttpRequest r) {
    std::optional<HttpResponse> got;
    r.callback = [&](const HttpResponse& resp) { got = resp; };
    HttpClient::getInstance()->send(std::move(r));
    return await(got);
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(HttpServerTest, GetPostStatusAndHeaders) {
  HttpRequest get;
  get.url = url("/hello");
  auto a = fetch(get);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->succeed);
  EXPECT_EQ(a->responseCode, 200);
  EXPECT_EQ(a->data, "hi there");
  // The route sets X-Kind, and a lookup in lower case has to find it.
  EXPECT_EQ(a->headers["x-kind"], "greeting");

  HttpRequest post;
  post.type = HttpRequest::Type::POST;
  post.url = url("/echo");
  // The percent signs must come back as they are: the client sends the body without encoding it
  // again.
  post.body = "a=1&b=%E4%BD%A0";
  post.headers = {"Content-Type: application/x-www-form-urlencoded"};
  auto b = fetch(post);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->data, "a=1&b=%E4%BD%A0");

  HttpRequest missing;
  missing.url = url("/missing");
  auto c = fetch(missing);
  ASSERT_TRUE(c);
  // succeed says that the exchange was completed, not that the status is a good one. A 404
  // therefore succeeds, while a refused connection fails with status 0.
  EXPECT_TRUE(c->succeed);
  EXPECT_EQ(c->responseCode, 404);
}

TEST_F(HttpServerTest, MultipartFormCarriesAFile) {
  engine::testing::TempDir tmp;
  const std::string file = (tmp.path() / "client_http_voice.ogg").string();
  { std::ofstream(file, std::ios::binary) << "OggS-bytes"; }
  HttpRequest r;
  r.type = HttpRequest::Type::POST;
  r.url = url("/echo");
  r.addFormField("name", "rec1");
  r.addFormFile("voice", file);
  auto got = fetch(r);
  ASSERT_TRUE(got);
  // The file goes out under its bare name, without the directory it was read from.
  EXPECT_EQ(got->data, "rec1|client_http_voice.ogg|OggS-bytes");
}

TEST_F(HttpServerTest, TimeOutReportsFailure) {
  HttpRequest r;
  r.url = url("/slow");
  r.timeoutSeconds = 0.2;
  auto got = fetch(r);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->succeed);
}

TEST_F(HttpServerTest, OnlyHttpAddressesAreFetched) {
  HttpRequest r;
  // The refusal must still come through the callback as an ordinary failed answer, with nothing of
  // the file in it.
  r.url = "file:///etc/passwd";
  auto got = fetch(r);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->succeed);
  EXPECT_TRUE(got->data.empty());
}

// A body is kept up to its cap and decoded only from the encodings asked
// for: a longer body, announced or not, and a small compressed body that
// swells past the cap are failures with their reason and no body, and so is
// an encoding the client never asked for.
TEST_F(HttpServerTest, BodiesPastTheCapAndEncodingsNotAskedForFail) {
  // `cap` goes into maxBodyBytes, where 0 leaves the client's own limit in force. `bytes` is the
  // size of the body handed over, 0 for a failure even if part of it had arrived, and `why` is a
  // piece of the expected error text. The pairs such as 4096 and 4097 pin the limit to the byte: a
  // body exactly at the cap is still accepted.
  struct Case {
    const char* what;
    std::string path;
    std::size_t cap;
    bool succeed;
    std::size_t bytes;
    const char* why;
  } cases[] = {
      {"a body at the cap", "/sized/4096", 4096, true, 4096, ""},
      {"an announced body past the cap", "/sized/4097", 4096, false, 0, "beyond 4096"},
      {"a streamed body at the cap", "/streamed/20000", 20000, true, 20000, ""},
      {"a streamed body past the cap", "/streamed/20001", 20000, false, 0, "beyond 20000"},
      {"a compressed body within the cap is decoded", "/gzip/1000000", 1000000, true, 1000000, ""},
      {"a compressed body that swells past the cap", "/gzip/50000000", 1000000, false, 0, "beyond 1000000"},
      {"a compressed body past the client's own cap", "/gzip/40000000", 0, false, 0, "beyond"},
      {"an encoding not asked for", "/br", 0, false, 0, "not asked for"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HttpRequest r;
    r.url = url(c.path);
    r.maxBodyBytes = c.cap;
    auto got = fetch(r);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->succeed, c.succeed) << got->errorBuffer;
    EXPECT_EQ(got->data.size(), c.bytes);
    EXPECT_NE(got->errorBuffer.find(c.why), std::string::npos) << got->errorBuffer;
  }
}

// An https address is never followed on to plain http; plain http may go on to either.
TEST(HttpRedirects, AnHttpsAddressNeverLeadsOnToHttp) {
  struct Case {
    const char* url;
    const char* allowed;
  } cases[] = {
      {"https://cdn.example/update/a.db", "https"},
      {"HTTPS://cdn.example/update/a.db", "https"},
      {"http://cdn.example/update/a.db", "http,https"},
      {"", "http,https"},
  };
  // Compares the characters; a plain comparison of the two C strings would compare their
  // addresses.
  for (const Case& c : cases) EXPECT_STREQ(network::redirectProtocols(c.url), c.allowed) << c.url;
}

}  // namespace
}  // namespace engine::testing
