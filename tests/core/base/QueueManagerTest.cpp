/*
 * Checks the named queues and the KbDB store beneath them: order, the kinds of value that survive
 * a round trip, requests, persistence in a file, and the names the store refuses. A push writes a
 * record, and a pop takes the oldest one of that name as a table with id and value, or gives false
 * when the queue is empty. Both the queues and the store hang on the current runtime, so the
 * fixture rebuilds it around each test.
 */
#include "core/base/QueueManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/KbDB.h"
#include "core/base/Runtime.h"

namespace {

using core::Value;

class QueueManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { core::Runtime::rebuild(); }
  void TearDown() override { core::Runtime::rebuild(); }
};

TEST_F(QueueManagerTest, FirstInFirstOutPerName) {
  auto q = core::QueueManager::getQueue("upload");
  auto other = core::QueueManager::getQueue("other");
  q.push("x");
  other.push("elsewhere");
  q.push("y");
  Value first = q.pop();
  ASSERT_TRUE(first.isTable());
  EXPECT_EQ(first["value"], Value("x"));
  EXPECT_TRUE(first["id"].isInt());
  Value second = q.pop();
  EXPECT_EQ(second["value"], Value("y"));
  // Ids grow with each push, here even with a push to another queue in between.
  EXPECT_GT(second["id"].asInt(), first["id"].asInt());
  EXPECT_EQ(q.pop(), Value(false));
  EXPECT_EQ(other.pop()["value"], Value("elsewhere"));
}

TEST_F(QueueManagerTest, ValuesSurviveTheStore) {
  auto q = core::QueueManager::getQueue("kinds");
  // Quotes, a backslash, a newline, a control character and SQL text must all come back as plain
  // data, byte for byte.
  const std::string awkward = "a\"b\\c\n'd\x01 '); DROP TABLE queue; --";
  const Value record = Value::table({{"reqType", 1}, {"url", "http://h/p?a=1&b=2"}, {"list", Value::array({1.5, -2, true})}});
  for (const Value& v : {Value(awkward), Value(42), Value(-0.125), Value(true), record, Value()}) q.push(v);
  EXPECT_EQ(q.pop()["value"], Value(awkward));
  EXPECT_EQ(q.pop()["value"], Value(42));
  EXPECT_EQ(q.pop()["value"], Value(-0.125));
  EXPECT_EQ(q.pop()["value"], Value(true));
  Value back = q.pop()["value"];
  EXPECT_EQ(back["url"], Value("http://h/p?a=1&b=2"));
  EXPECT_EQ(back["reqType"], Value(1));
  // Lists count from 1, so the first element, 1.5, is at index 1.
  EXPECT_EQ(back["list"][1], Value(1.5));
  EXPECT_EQ(back["list"][2], Value(-2));
  EXPECT_EQ(back["list"][3], Value(true));
  // A stored nil still pops as a table whose value is nil, which keeps it distinct from the false
  // of an empty queue.
  Value nil = q.pop();
  EXPECT_TRUE(nil.isTable());
  EXPECT_TRUE(nil["value"].isNil());
  EXPECT_EQ(q.pop(), Value(false));
}

TEST_F(QueueManagerTest, RequestsKeepTypeAddressAndPostBody) {
  auto q = core::QueueManager::getQueue("requests");
  engine::network::HttpRequest get;
  get.url = "http://example.invalid/a?b=1";
  engine::network::HttpRequest post;
  post.type = engine::network::HttpRequest::Type::POST;
  post.url = "http://example.invalid/report";
  // The explicit length keeps the zero byte inside the body: three bytes before it, the zero
  // itself and three after make 7. Built from the literal alone, the string would end at "k=v".
  post.body = std::string("k=v\0bin", 7);
  q.pushRequest(get);
  q.pushRequest(post);
  Value g = q.pop()["value"];
  EXPECT_EQ(g["reqType"], Value(static_cast<int64_t>(engine::network::HttpRequest::Type::GET)));
  EXPECT_EQ(g["url"], Value(get.url));
  EXPECT_TRUE(g["reqData"].isNil());
  Value p = q.pop()["value"];
  EXPECT_EQ(p["reqType"], Value(static_cast<int64_t>(engine::network::HttpRequest::Type::POST)));
  EXPECT_EQ(p["reqDataSize"], Value(7));
  EXPECT_EQ(p["reqData"], Value(post.body));
}

TEST_F(QueueManagerTest, QueuesPersistInTheStoreFile) {
  const auto path = std::filesystem::temp_directory_path() / ("kbdb_test_" + std::to_string(::getpid()) + ".db");
  // A file left by an earlier process with the same id would put old records ahead of the new one.
  std::filesystem::remove(path);
  core::KbDB::instance().open(path.string());
  core::QueueManager::getQueue("keep").push("later");
  // Dropping the runtime between the two opens means the value can come back from the file alone,
  // not from memory.
  core::Runtime::rebuild();
  core::KbDB::instance().open(path.string());
  EXPECT_EQ(core::QueueManager::getQueue("keep").pop()["value"], Value("later"));
  core::KbDB::instance().close();
  std::filesystem::remove(path);
}

TEST_F(QueueManagerTest, StoreRefusesNamesThatAreNotPlain) {
  auto& db = core::KbDB::instance();
  EXPECT_THROW(db.checkTb("t; DROP TABLE queue", core::DBStruct::Queue), std::exception);
  EXPECT_THROW(db.insert("queue\"", Value::table({{"name", "n"}})), std::exception);
  // The table has to exist here, so that the next insert is refused for its column name and not
  // for a missing table.
  db.checkTb("queue", core::DBStruct::Queue);
  EXPECT_THROW(db.insert("queue", Value::table({{"name) VALUES ('x'); --", "n"}})), std::exception);
  EXPECT_EQ(db.delete_("queue", Value::table()), 0);
}

}  // namespace
