// The stand-in content server outlives a process out of descriptors.
#include "tools/contentserver/ContentServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "support/Descriptors.h"

using tools::contentserver::ContentServer;

TEST(ContentServer, KeepsAcceptingAfterRunningOutOfDescriptors) {
  if (testsupport::kSanitizerNeedsDescriptors) GTEST_SKIP() << "the sanitizers need descriptors of their own";
  ContentServer server;
  const int port = server.start();
  ASSERT_GT(port, 0);
  server.put("a.txt", "hello");
  {
    testsupport::DescriptorSqueeze squeeze(24);
    ASSERT_TRUE(squeeze.ok());
    EXPECT_GT(squeeze.flood(static_cast<uint16_t>(port), 200), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  httplib::Client c("127.0.0.1", port);
  c.set_read_timeout(10, 0);
  auto r = c.Get("/a.txt");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "hello");
}
