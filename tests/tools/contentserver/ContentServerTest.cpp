// The stand-in content server outlives a process out of descriptors, and
// holds a slow answer where a test asks it to.
#include "tools/contentserver/ContentServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "support/Descriptors.h"

using tools::contentserver::ContentServer;
using tools::contentserver::Fault;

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

// A held slow answer sends what it may, then nothing more until the gate
// opens (the whole file follows) or the server stops (the client's transfer
// ends short and stop() returns).
TEST(ContentServer, AHeldSlowAnswerWaitsAtItsBytesUntilTheGateOpensOrTheServerStops) {
  for (const bool openGate : {true, false}) {
    SCOPED_TRACE(openGate ? "gate opened" : "server stopped");
    ContentServer server;
    const int port = server.start();
    ASSERT_GT(port, 0);
    const std::string file(5000, 'x');
    server.put("f.bin", file);
    server.setFault("f.bin", Fault::Slow);
    server.setSlowPause(std::chrono::milliseconds(0));
    server.holdSlowAnswersAfter(2048);
    std::mutex m;
    std::condition_variable arrived;
    size_t got = 0;
    bool done = false;
    std::string body;
    std::thread client([&] {
      httplib::Client c("127.0.0.1", port);
      c.set_read_timeout(30, 0);
      c.Get("/f.bin", [&](const char* data, size_t n) {
        std::lock_guard<std::mutex> lock(m);
        body.append(data, n);
        got += n;
        arrived.notify_all();
        return true;
      });
      std::lock_guard<std::mutex> lock(m);
      done = true;
      arrived.notify_all();
    });
    // Once the answer waits at the gate, all it sent before has been written:
    // what the client holds when those bytes are in is all it gets.
    EXPECT_TRUE(server.waitForHeldAnswers(1, std::chrono::seconds(30)));
    {
      std::unique_lock<std::mutex> lock(m);
      EXPECT_TRUE(arrived.wait_for(lock, std::chrono::seconds(30), [&] { return got >= 2048 || done; }));
      EXPECT_EQ(got, 2048u) << "the pieces before the hold arrive, nothing past it while the gate is shut";
      EXPECT_FALSE(done);
    }
    if (openGate)
      server.openSlowGate();
    else
      server.stop();
    client.join();
    if (openGate) {
      EXPECT_EQ(body, file);
    } else {
      EXPECT_LT(got, file.size());
    }
  }
}
