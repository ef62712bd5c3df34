#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!slot && std::chrono::steady_clock::now() < until) {
      auto t0 = std::chrono::steady_clock::now();
      tick();
      longestFrame_ = std::max(longestFrame_, std::chrono::steady_clock::now() - t0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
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
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~ClosedPort() { ::close(fd_); }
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
    onMainThread = director()->isMainThread();
    got = resp;
  };
  HttpClient::getInstance()->send(std::move(r));
  ASSERT_TRUE(await(got));
  EXPECT_TRUE(onMainThread);
  EXPECT_FALSE(got->succeed);
  EXPECT_EQ(got->responseCode, 0);
  EXPECT_FALSE(got->errorBuffer.empty());
  EXPECT_LT(longestFrame_, std::chrono::milliseconds(100));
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
      std::string body = req.body;
      if (req.is_multipart_form_data()) {
        body = req.get_file_value("name").content + "|" + req.get_file_value("voice").filename + "|" +
               req.get_file_value("voice").content;
      }
      res.set_content(body, "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      res.set_content("late", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server_.set_keep_alive_max_count(1);  // stop() need not wait for idle connections
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  void TearDown() override {
    server_.stop();
    thread_.join();
    HttpClientTest::TearDown();
  }
  std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }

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
  EXPECT_EQ(a->headers["x-kind"], "greeting");

  HttpRequest post;
  post.type = HttpRequest::Type::POST;
  post.url = url("/echo");
  post.body = "a=1&b=%E4%BD%A0";
  post.headers = {"Content-Type: application/x-www-form-urlencoded"};
  auto b = fetch(post);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->data, "a=1&b=%E4%BD%A0");

  HttpRequest missing;
  missing.url = url("/missing");
  auto c = fetch(missing);
  ASSERT_TRUE(c);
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
  r.url = "file:///etc/passwd";
  auto got = fetch(r);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->succeed);
  EXPECT_TRUE(got->data.empty());
}

}  // namespace
}  // namespace engine::testing
