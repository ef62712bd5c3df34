/*
 * Drives a running web server over HTTP on the loopback address and checks both its replies and
 * its records. The fixture starts a server with the key "k1"; its tests post form bodies built by
 * makeUrlData, and a body signed with another key must be refused. A separate test starts and
 * stops servers in a loop.
 */
#include "tools/webserver/WebServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "core/utils/WebUtil.h"

namespace {

using core::Value;

struct WebServerTest : ::testing::Test {
  WebServerTest() : server("k1") { server.start(); }
  httplib::Result post(const std::string& path, const std::string& body) {
    // The port is whatever follows the last colon of the url, so this relies on start() having run
    // in the constructor.
    httplib::Client c("127.0.0.1", std::stoi(server.url().substr(server.url().rfind(':') + 1)));
    c.set_read_timeout(10, 0);
    return c.Post(path, body, "application/x-www-form-urlencoded");
  }
  webserver::WebServer server;
};

TEST_F(WebServerTest, ChecksEverySignature) {
  core::Url::Args args = {{"pf_id", Value("5")}, {"channel_id", Value("0")}};
  auto good = post(core::WebUtil::PATH_LOGIN_NOTICE, core::WebUtil::makeUrlData(args, 100, "k1"));
  ASSERT_TRUE(good);
  EXPECT_EQ(nlohmann::json::parse(good->body)["status"], 1);
  for (const std::string& body : {core::WebUtil::makeUrlData(args, 100, "k2"), std::string("data=x&time=1"),
                                  std::string("")}) {
    auto bad = post(core::WebUtil::PATH_LOGIN_NOTICE, body);
    ASSERT_TRUE(bad);
    auto j = nlohmann::json::parse(bad->body);
    EXPECT_EQ(j["status"], 0) << body;
    EXPECT_EQ(j["errorcode"], "sign");
  }
  EXPECT_EQ(server.badSignatures(), 3);
  // Refused posts are recorded too: one good and three bad make four, with the good one at index
  // 0.
  auto reqs = server.requests(core::WebUtil::PATH_LOGIN_NOTICE);
  ASSERT_EQ(reqs.size(), 4u);
  EXPECT_EQ(reqs[0].args.at("pf_id"), "5");
}

TEST_F(WebServerTest, FaultsLastTheirCountAndTheListLeadsTheReply) {
  server.addServer(2, "b", "127.0.0.1", 7001);
  server.addServer(1, "a", "127.0.0.1", 7000, true);
  // The count of 2 is used up by the first two posts, so the third must succeed.
  server.fail(core::WebUtil::PATH_SERVER_LIST, webserver::Fault::Http500, 2);
  std::string body = core::WebUtil::makeUrlData({}, 1, "k1");
  EXPECT_EQ(post(core::WebUtil::PATH_SERVER_LIST, body)->status, 500);
  EXPECT_EQ(post(core::WebUtil::PATH_SERVER_LIST, body)->status, 500);
  auto ok = post(core::WebUtil::PATH_SERVER_LIST, body);
  ASSERT_EQ(ok->status, 200);
  // The raw text is compared because nlohmann::json sorts object keys by default, which would hide
  // that server 2, added first, is also written first.
  EXPECT_EQ(ok->body.rfind("{\"srv_list\":{\"2\":{", 0), 0u) << ok->body;
  Value env;
  std::map<int64_t, std::string> entries;
  ASSERT_TRUE(core::WebUtil::splitServerList(ok->body, env, entries));
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(env.get("status").asInt(), 1);
  EXPECT_EQ(nlohmann::json::parse(entries[1])["is_recommend"], 1);
}

}  // namespace

namespace {

// A stop right after the start ends the server (it once waited forever when
// the stop came before the listening loop ran).
TEST(WebServerLifeTest, AStopRightAfterTheStartEndsTheServer) {
  for (int i = 0; i < 50; ++i) {
    webserver::WebServer server("k");
    ASSERT_GT(server.start(), 0);
    server.stop();
  }
}

}  // namespace
