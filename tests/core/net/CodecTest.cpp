#include "core/net/Codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <thread>

#include "platform/base/Error.h"
#include "support/AllocationCount.h"

using core::Codec;
using core::ProtoTable;
using core::Value;

namespace {

const char* kClient = R"(
1  all_kinds   flag:b delta:i role_id:u name:s deltas:ai ids:au names:as
2  no_fields
3  broken      oops
4  bad_letter  x:q
5  two_u       a:u b:u
6  gap         a:u b:u oops c:u
)";

const char* kServer = R"(
10 s_all       @T flag:b delta:i role_id:u name:s deltas:ai ids:au names:as
11 s_empty     @T
12 s_twice     @T v:u v:s
13 s_bad       @T x:q
14 s_nocolon   @T justname
15 s_lists     @T names:as ids:au
16 s_gap       @T a:u b:u justname c:u
)";

struct Fixture {
  ProtoTable c2s = ProtoTable::parse(kClient, "client");
  ProtoTable s2c = ProtoTable::parse(kServer, "server");
  Codec client{&c2s, &s2c};
  Codec server{&s2c, &c2s, "Server2ClientPrtl", "Client2ServerPrtl"};
};

std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Error& e) {
    return e.what();
  }
  return "";
}

Value L(long long v) { return Value(v); }

}  // namespace

TEST(Codec, SendRefusalsCarryTheirExactTexts) {
  Fixture fx;
  const Value list = Value::array({L(1), L(2)});
  const Value strs = Value::array({Value("a")});
  const std::vector<Value> good = {Value(true), L(-3), L(7), Value("n"), list, list, strs};
  auto with = [&](size_t i, Value v) {
    auto a = good;
    a[i] = std::move(v);
    return a;
  };
  struct Case {
    const char* what;
    std::optional<int64_t> id;
    std::vector<Value> args;
    const char* text;  // "" = accepted
  } cases[] = {
      {"all kinds", 1, good, ""},
      {"empty lists", 1, with(4, Value::array()), ""},
      {"empty string list", 1, with(6, Value::array()), ""},
      {"no fields", 2, {}, ""},
      {"unknown id", 99, {}, "99 cmd is not declare in Client2ServerPrtl"},
      {"undeclared name", std::nullopt, {}, "nil cmd is not declare in Client2ServerPrtl"},
      {"fewer arguments", 5, {L(1)}, "5 in Client2ServerPrtl args and types not equal"},
      {"fewer arguments, the first of a wrong kind", 5, {Value("x")},
       "5 in Client2ServerPrtl args index 1 is not number!"},
      {"fewer arguments, ending inside a run of numbers", 6, {L(1), L(2)},
       "6 in Client2ServerPrtl args and types not equal"},
      {"fewer arguments, a negative one last", 5, {L(-1)}, "5 in Client2ServerPrtl args index 1 is not unsigned!"},
      {"absent in the middle", 5, {Value(), L(2)}, "5 in Client2ServerPrtl args and types not equal"},
      {"one more argument", 5, {L(1), L(2), L(3)}, "5 in Client2ServerPrtl args and types not equal"},
      {"argument to a message without fields", 2, {L(1)}, "2 in Client2ServerPrtl args and types not equal"},
      {"boolean for u", 5, {Value(true), L(2)}, "5 in Client2ServerPrtl args index 1 is not number!"},
      {"number for s", 1, with(3, L(5)), "1 in Client2ServerPrtl args index 4 is not string!"},
      {"number for b", 1, with(0, L(1)), "1 in Client2ServerPrtl args index 1 is not boolean!"},
      {"string for i", 1, with(1, Value("3")), "1 in Client2ServerPrtl args index 2 is not number!"},
      {"number for a list", 1, with(5, L(1)), "1 in Client2ServerPrtl args index 6 is not table!"},
      {"negative for u", 5, {L(1), L(-1)}, "5 in Client2ServerPrtl args index 2 is not unsigned!"},
      {"negative in a u list", 1, with(5, Value::array({L(1), L(-2)})),
       "1 in Client2ServerPrtl args index 6 element 2 is not unsigned!"},
      {"descriptor without a type", 3, {L(1)}, "3 in Client2ServerPrtl typ format:[oops] wrong"},
      {"descriptor without a type after numbers", 6, {L(1), L(2), L(3), L(4)},
       "6 in Client2ServerPrtl typ format:[oops] wrong"},
      {"numbers stopped by an absent one", 6, {L(1), Value(), L(3), L(4)},
       "6 in Client2ServerPrtl args and types not equal"},
      {"type letter outside the seven", 4, {L(1)}, "4 in Client2ServerPrtl args index 1 is not valid!"},
  };
  for (const auto& c : cases) {
    cc::SendSerialBuf buf;
    std::string got = errorOf([&] { fx.client.encode(buf, c.id, c.args); });
    EXPECT_EQ(got, c.text) << c.what;
    EXPECT_EQ(buf.finished(), std::string(c.text).empty()) << c.what;
  }
}

TEST(Codec, NegativeSignedValuesAndTheirListsSurvive) {
  Fixture fx;
  cc::SendSerialBuf buf;
  fx.server.encode(buf, 10,
                   {Value(false), L(-9), L(1LL << 53), Value("x"), Value::array({L(-1), L(0)}), Value::array(),
                    Value::array({Value("p"), Value("q")})});
  cc::RecvSerialBuf in(std::string(buf.frame().substr(4)));
  auto m = fx.client.decode(in);
  ASSERT_NE(m.row, nullptr);
  EXPECT_EQ(m.name(), "s_all");
  ASSERT_EQ(m.size(), 7u);
  EXPECT_EQ(m.get("flag"), Value(false));
  EXPECT_EQ(m.get("delta").asInt(), -9);
  EXPECT_EQ(m.get("role_id").asInt(), 1LL << 53);
  EXPECT_EQ(m.get("deltas")[1].asInt(), -1);
  EXPECT_EQ(m.get("ids").size(), 0u);
  EXPECT_EQ(m.get("names")[2].asString(), "q");
  EXPECT_EQ(m.record().get("name").asString(), "x");
}

TEST(Codec, ReceiveEdgeCases) {
  Fixture fx;
  auto payload = [](std::string s) { return cc::RecvSerialBuf(std::move(s)); };

  // An id without a bound handler: only the id is read, the garbage after it never.
  auto unbound = payload("\x0a\xff\xff");
  auto m = fx.client.decode(unbound, [](int64_t) { return false; });
  EXPECT_EQ(m.id, 10);
  EXPECT_EQ(m.row, nullptr);
  EXPECT_EQ(unbound.remaining(), 2u);

  // A message without fields reaches its handler with an empty record.
  auto empty = payload("\x0b");
  m = fx.client.decode(empty, [](int64_t) { return true; });
  ASSERT_NE(m.row, nullptr);
  EXPECT_EQ(m.size(), 0u);
  EXPECT_TRUE(m.record().asTable()->empty());

  // Two descriptors of one name: the record keeps the later, the list both.
  auto twice = payload("\x0c\x05\x02hi");
  m = fx.client.decode(twice);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m.at(0).asInt(), 5);
  EXPECT_EQ(m.get("v").asString(), "hi");
  EXPECT_EQ(m.record().get("v").asString(), "hi");

  struct Case {
    const char* what;
    std::string bytes;
    const char* text;
  } refusals[] = {
      {"unknown bound id", "\x63", "99 cmd is not declare in Server2ClientPrtl"},
      {"type letter outside the seven", std::string("\x0d\x01", 2),
       "13 cmd in Server2ClientPrtl args index 1 is not valid!"},
      {"descriptor without a colon", "\x0e\x01", "14 cmd in Server2ClientPrtl args index 1 is not valid!"},
      {"truncated field", "\x0a\x01\x80",
       "10 cmd in Server2ClientPrtl args index 2: receive buffer: truncated varint at byte 3 of 3"},
      {"no id at all", "", "receive buffer: "},
      {"id above the signed range", "\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01",
       "message id above the 64-bit signed range"},
      {"count beyond the end", std::string("\x0a\x01\x02\x03\x01n\x09", 7),
       "10 cmd in Server2ClientPrtl args index 5: receive buffer: count beyond the end"},
      {"first of a run of numbers cut short", "\x10\x80",
       "16 cmd in Server2ClientPrtl args index 1: receive buffer: truncated varint at byte 2 of 2"},
      {"second of a run of numbers cut short", "\x10\x01\x80",
       "16 cmd in Server2ClientPrtl args index 2: receive buffer: truncated varint at byte 3 of 3"},
      {"second of a run of numbers above the signed range",
       "\x10\x01\x80\x80\x80\x80\x80\x80\x80\x80\x80\x01",
       "16 cmd in Server2ClientPrtl args index 2: receive buffer: unsigned value above the 64-bit signed range"},
  };
  for (const auto& c : refusals) {
    auto in = payload(c.bytes);
    std::string got = errorOf([&] { fx.client.decode(in, [](int64_t) { return true; }); });
    EXPECT_EQ(got.substr(0, std::string(c.text).size()), c.text) << c.what << ": " << got;
    // The network's way in refuses with the same text and throws nothing.
    auto again = payload(c.bytes);
    core::NetMessage msg;
    std::string error;
    EXPECT_FALSE(fx.client.tryDecode(again, msg, error, [](int64_t) { return true; })) << c.what;
    EXPECT_EQ(error, got) << c.what;
    EXPECT_EQ(msg.row, nullptr) << c.what;
    // Kept as facts, the refusal says the same when worded.
    auto facts = payload(c.bytes);
    core::Codec::Refusal why;
    EXPECT_FALSE(fx.client.tryDecode(facts, msg, why, [](int64_t) { return true; })) << c.what;
    std::string words = "before: ";
    fx.client.word(why, words);
    EXPECT_EQ(words, "before: " + got) << c.what;
  }
}

// The words of a refusal take whatever room the incoming table's name needs:
// a name of hundreds of bytes is worded whole, after what the string held.
TEST(Codec, ARefusalByATableOfALongNameIsWordedWhole) {
  Fixture fx;
  const std::string name(400, 'n');
  Codec longNamed{&fx.c2s, &fx.s2c, "Client2ServerPrtl", name};
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"\x63", "99 cmd is not declare in " + name},
      {"\x0a\x01\x80", "10 cmd in " + name + " args index 2: receive buffer: truncated varint at byte 3 of 3"},
      {std::string("\x0d\x01", 2), "13 cmd in " + name + " args index 1 is not valid!"},
  };
  for (const auto& c : cases) {
    auto in = cc::RecvSerialBuf(c.bytes);
    core::NetMessage m;
    std::string error(500, 'x');  // a longer text before: replaced, not kept
    EXPECT_FALSE(longNamed.tryDecode(in, m, error, [](int64_t) { return true; }));
    EXPECT_EQ(error, c.text);
    auto facts = cc::RecvSerialBuf(c.bytes);
    core::Codec::Refusal why;
    EXPECT_FALSE(longNamed.tryDecode(facts, m, why, [](int64_t) { return true; }));
    std::string words = "before: ";
    longNamed.word(why, words);
    EXPECT_EQ(words, "before: " + c.text);
  }
}

// The receive side holds about one Value per byte of a frame, whatever the
// frame: a full-size frame of the cheapest list elements (integers of one
// byte, strings of none) must not cost many times its size.
TEST(Codec, AFullFrameOfTinyElementsCostsAboutOneValuePerByte) {
  Fixture fx;
  const size_t frame = cc::kMaxFrameBytes;
  // s_all: flag delta role_id name deltas ids names; one list carries the bulk.
  auto make = [&](int bulkField) {
    std::string head("\x0a\x00\x00\x00\x00", 5);
    cc::SendSerialBuf count;
    count.beginMsg(0);
    size_t n = frame - head.size() - 2 - 3;  // two empty lists and a 3-byte count
    count.pushCount(n);
    std::string countBytes(count.frame().substr(cc::kFrameHeaderBytes + 1));
    std::string bulk = countBytes + std::string(n, '\0');
    std::string p = head;
    for (int f = 0; f < 3; ++f) p += f == bulkField ? bulk : std::string(1, '\0');
    return std::make_pair(p, n);
  };
  struct Case {
    const char* what;
    int bulkField;
    const char* field;
  } cases[] = {{"integers of one byte", 0, "deltas"}, {"empty strings", 2, "names"}};
  for (const auto& c : cases) {
    auto [bytes, n] = make(c.bulkField);
    ASSERT_EQ(bytes.size(), frame) << c.what;
    cc::RecvSerialBuf in(bytes);
    size_t used = 0;
    core::NetMessage m;
    {
      testsupport::AllocationCount count;
      m = fx.client.decode(in);
      used = count.bytes();
    }
    ASSERT_EQ(m.get(c.field).size(), n) << c.what;
    EXPECT_LE(used, frame * sizeof(Value) + 64 * 1024) << c.what << ": " << used / frame << " bytes per frame byte";
  }
}

// A text of up to 14 bytes lives in its field's place: a message of short
// texts holds its row of places and nothing else, the first such message of
// the process as much as any later one (nothing is made once, on the first).
TEST(Codec, AMessageOfShortTextsHoldsOnlyItsFieldPlaces) {
  Fixture fx;
  for (const std::string& text : {std::string(), std::string("a"), std::string("\xff"), std::string(14, 'x')}) {
    cc::SendSerialBuf out;
    fx.server.encode(out, 12, {L(1), Value(text)});
    const std::string bytes(out.frame().substr(cc::kFrameHeaderBytes));
    // A message held first takes the room a message of two fields dropped
    // before may have left: the one counted makes its own.
    cc::RecvSerialBuf first(bytes);
    const core::NetMessage held = fx.client.decode(first);
    cc::RecvSerialBuf in(bytes);
    core::NetMessage m;
    size_t used = 0;
    {
      testsupport::AllocationCount count;
      m = fx.client.decode(in);
      used = count.bytes();
    }
    ASSERT_EQ(m.values.size(), 2u);
    EXPECT_EQ(m.values[1].asView(), text);
    EXPECT_EQ(used, 2 * sizeof(Value)) << text.size() << " bytes of text";
  }
}

// A message read again keeps the room of its own places; what it holds is
// only ever the last message's values.
TEST(Codec, AMessageReadAgainKeepsItsPlaces) {
  Fixture fx;
  auto frame = [&](long long v, const std::string& text) {
    cc::SendSerialBuf out;
    fx.server.encode(out, 12, {L(v), Value(text)});
    return std::string(out.frame().substr(cc::kFrameHeaderBytes));
  };
  auto decodeCounted = [&](const std::string& bytes, core::NetMessage& into) {
    cc::RecvSerialBuf in(bytes);
    testsupport::AllocationCount count;
    std::string error;
    EXPECT_TRUE(fx.client.tryDecode(in, into, error)) << error;
    return count.bytes();
  };
  const std::string longText = frame(2, std::string(20, 'b'));
  // Held first, it takes the room a message of two fields dropped before may
  // have left: the ones counted make their own.
  cc::RecvSerialBuf holderBytes(frame(3, "c"));
  const core::NetMessage holder = fx.client.decode(holderBytes);
  core::NetMessage fresh;
  const size_t first = decodeCounted(longText, fresh);
  core::NetMessage m;
  EXPECT_EQ(decodeCounted(frame(1, "a"), m), 2 * sizeof(Value));
  EXPECT_EQ(decodeCounted(longText, m), first - 2 * sizeof(Value)) << "the long text's room only";
  EXPECT_EQ(m.values[0].asInt(), 2);
  EXPECT_EQ(m.values[1].asView(), std::string(20, 'b'));
  // A refused frame leaves nothing of the message before it.
  cc::RecvSerialBuf bad(std::string("\x0c\x05\x09", 3));
  std::string error;
  EXPECT_FALSE(fx.client.tryDecode(bad, m, error));
  EXPECT_TRUE(m.values.empty());
  EXPECT_EQ(m.row, nullptr);
}

// A message dropped leaves the room of its places to the next message of as
// many fields read on its thread: a burst of one kind takes that room from the
// heap once. What the next message holds is its own values only, room for its
// own fields only, and a refusal counts its fields as a fresh message does.
TEST(Codec, ADroppedMessageLeavesItsPlacesToTheNextOfItsSize) {
  Fixture fx;
  auto frame = [&](int64_t id, std::vector<Value> args) {
    cc::SendSerialBuf out;
    fx.server.encode(out, id, args);
    return std::string(out.frame().substr(cc::kFrameHeaderBytes));
  };
  auto read = [&](const std::string& bytes, size_t* used = nullptr) {
    cc::RecvSerialBuf in(bytes);
    testsupport::AllocationCount count;
    core::NetMessage m = fx.client.decode(in);
    if (used) *used = count.bytes();
    return m;
  };
  const std::string twice = frame(12, {L(7), Value("ab")});
  read(twice);  // dropped: its two places are kept
  size_t used = 99;
  {
    const core::NetMessage again = read(twice, &used);
    EXPECT_EQ(used, 0u) << "the places of the message dropped before";
    EXPECT_EQ(again.values[0].asInt(), 7);
    EXPECT_EQ(again.values[1].asView(), "ab");
  }
  // Of another row with as many fields: its own values, nothing of the last.
  {
    const core::NetMessage lists = read(frame(15, {Value::array({Value("x")}), Value::array()}), &used);
    EXPECT_EQ(lists.intList("ids"), std::vector<int64_t>{});
    EXPECT_EQ(lists.textList("names"), std::vector<std::string>{"x"});
  }
  // Of more fields or fewer: room of its own size.
  const std::string all =
      frame(10, {Value(true), L(-1), L(2), Value("n"), Value::array(), Value::array(), Value::array()});
  for (const std::string& bytes : {all, frame(11, {}), twice, all}) {
    const core::NetMessage m = read(bytes);
    EXPECT_EQ(m.values.capacity(), m.row->fields.size()) << m.name();
  }
  // A refused field is counted the same with the room of a message of values.
  cc::SendSerialBuf out;
  fx.client.encode(out, 5, {L(1), L(300)});
  const std::string good(out.frame().substr(cc::kFrameHeaderBytes));
  const std::string cut = good.substr(0, good.size() - 1);
  auto refusal = [&] {
    cc::RecvSerialBuf in(cut);
    core::NetMessage m;
    std::string error;
    EXPECT_FALSE(fx.server.tryDecode(in, m, error));
    return error;
  };
  const std::string fresh = refusal();
  {
    cc::RecvSerialBuf in(good);
    EXPECT_EQ(fx.server.decode(in).values[1].asInt(), 300);
  }
  EXPECT_EQ(refusal(), fresh);
  EXPECT_NE(fresh.find("args index 2"), std::string::npos) << fresh;
}

// A message read on one thread may be dropped on another, whose next message
// takes its room; every thread's kept room goes with the thread.
TEST(Codec, MessagesDroppedOnAnotherThreadLeaveTheirRoomThere) {
  Fixture fx;
  cc::SendSerialBuf out;
  fx.server.encode(out, 12, {L(4), Value("cd")});
  const std::string bytes(out.frame().substr(cc::kFrameHeaderBytes));
  std::vector<core::NetMessage> read;
  for (int i = 0; i < 3; ++i) {
    cc::RecvSerialBuf in(bytes);
    read.push_back(fx.client.decode(in));
  }
  std::thread other([&] {
    read.clear();
    for (int i = 0; i < 3; ++i) {
      cc::RecvSerialBuf in(bytes);
      const core::NetMessage m = fx.client.decode(in);
      EXPECT_EQ(m.values[0].asInt(), 4);
      EXPECT_EQ(m.values[1].asView(), "cd");
    }
  });
  other.join();
  cc::RecvSerialBuf in(bytes);
  EXPECT_EQ(fx.client.decode(in).values[1].asView(), "cd");
}

TEST(ProtoTable, MalformedSourcesNameTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 a\n1 b\n", "t:2: message id 1 is used twice"},
      {"x a\n", "t:1: message id \"x\" is not a number"},
      {"0 a\n", "t:1: message id must be positive"},
      {"5\n", "t:1: message 5 has no name"},
      {"5 a @X @Y\n", "t:1: message a names two controllers"},
      {"5 a f:u @X\n", "t:1: message a: the controller comes before the fields"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorOf([&] { ProtoTable::parse(c.text, "t"); }), c.error) << c.text;
  }
}

// Encoding reads the row its table holds now: a row replaced under its id, a
// table that grew (its rows moved), two tables taking turns on one thread and
// a table made anew where an earlier one stood all encode by their own rows.
TEST(Codec, EncodesByTheRowItsTableHoldsNowThroughChanges) {
  auto row = [](int64_t id, const std::string& name, std::vector<std::string> descriptors) {
    core::ProtoRow r;
    r.id = id;
    r.name = name;
    for (auto& d : descriptors) r.fields.push_back(core::parseDescriptor(d));
    return r;
  };
  auto frameOf = [](const Codec& codec, int64_t id, const std::vector<Value>& args) {
    cc::SendSerialBuf buf;
    std::string error = errorOf([&] { codec.encode(buf, id, args); });
    return error.empty() ? std::string(buf.frame().substr(4)) : "refused: " + error;
  };
  ProtoTable in = ProtoTable::parse("", "in");
  ProtoTable a;
  a.add(row(7, "seven", {"n:u"}));
  Codec ca{&a, &in};
  ProtoTable b;
  b.add(row(7, "other_seven", {"s:s"}));
  Codec cb{&b, &in};

  EXPECT_EQ(frameOf(ca, 7, {L(300)}), std::string("\x07\xac\x02", 3));
  EXPECT_EQ(frameOf(cb, 7, {Value("hi")}), std::string("\x07\x02hi", 4)) << "the other table's row of the same id";
  EXPECT_EQ(frameOf(ca, 7, {Value("hi")}), "refused: 7 in Client2ServerPrtl args index 1 is not number!");

  a.add(row(7, "seven", {"n:u", "m:b"}));  // replaced in place
  EXPECT_EQ(frameOf(ca, 7, {L(1), Value(true)}), std::string("\x07\x01\x01", 3));
  for (int64_t id = 100; id < 400; ++id) a.add(row(id, "r" + std::to_string(id), {"v:i"}));  // the rows move
  EXPECT_EQ(frameOf(ca, 7, {L(2)}), "refused: 7 in Client2ServerPrtl args and types not equal");
  EXPECT_EQ(frameOf(ca, 7, {L(2), Value(false)}), std::string("\x07\x02\x00", 3));
  EXPECT_EQ(frameOf(ca, 399, {L(-1)}), std::string("\x8f\x03\x01", 3));

  for (int round = 0; round < 3; ++round) {
    auto fresh = std::make_unique<ProtoTable>();
    for (int64_t id = 1; id <= 20; ++id) fresh->add(row(id, "f", {round == 1 ? "t:s" : "u:u"}));
    Codec cf{fresh.get(), &in};
    // Id 3 comes after id 7 of the same table: the place found last holds
    // another id.
    if (round == 1) {
      EXPECT_EQ(frameOf(cf, 7, {Value("x")}), std::string("\x07\x01x", 3)) << round;
      EXPECT_EQ(frameOf(cf, 3, {Value("yz")}), std::string("\x03\x02yz", 4)) << round;
    } else {
      EXPECT_EQ(frameOf(cf, 7, {L(5)}), std::string("\x07\x05", 2)) << round;
      EXPECT_EQ(frameOf(cf, 3, {L(6)}), std::string("\x03\x06", 2)) << round;
    }
    EXPECT_EQ(frameOf(cf, 21, {}), "refused: 21 cmd is not declare in Client2ServerPrtl") << round;
  }
}

// Lists of every length and kind read back item for item, and a message read
// from the network goes out again as the same bytes; a list cut short is
// refused where it breaks, however long it is.
TEST(Codec, ListsOfEveryLengthReadBackAndGoOutAgain) {
  Fixture fx;
  for (size_t n : {size_t(1), size_t(128), size_t(129), size_t(3000)}) {
    SCOPED_TRACE(n);
    Value deltas = Value::array(), ids = Value::array(), names = Value::array();
    for (size_t i = 0; i < n; ++i) {
      const auto k = static_cast<long long>(i);
      deltas.push(L(i % 3 == 0 ? -k * 1000003 : k));
      ids.push(L(i == n - 1 ? (1LL << 62) + k : k % 200));
      names.push(Value(i % 5 == 0 && i + 1 < n ? std::string() : "名字" + std::string(i % 20, 'x')));
    }
    const std::vector<Value> args = {Value(true), L(-1), L(2), Value("n"), deltas, ids, names};
    cc::SendSerialBuf out;
    fx.server.encode(out, 10, args);
    const std::string payload(out.frame().substr(cc::kFrameHeaderBytes));
    cc::RecvSerialBuf in(payload);
    auto m = fx.client.decode(in);
    for (const char* field : {"deltas", "ids", "names"}) ASSERT_EQ(m.get(field).size(), n) << field;
    for (size_t i = 0; i < n; ++i) {
      const int64_t k = static_cast<int64_t>(i + 1);
      ASSERT_EQ(m.get("deltas")[k], deltas[k]) << i;
      ASSERT_EQ(m.get("ids")[k], ids[k]) << i;
      ASSERT_EQ(m.get("names")[k].asView(), names[k].asView()) << i;
    }
    EXPECT_EQ(m.intList("ids").back(), (1LL << 62) + static_cast<long long>(n - 1));
    // Texts ahead of another field.
    cc::SendSerialBuf listsOut;
    fx.server.encode(listsOut, 15, {names, ids});
    cc::RecvSerialBuf listsIn(std::string(listsOut.frame().substr(cc::kFrameHeaderBytes)));
    auto lists = fx.client.decode(listsIn);
    EXPECT_EQ(lists.textList("names"), m.textList("names"));
    EXPECT_EQ(lists.intList("ids"), m.intList("ids"));
    cc::SendSerialBuf again;
    fx.client.encode(again, 1, m.values);  // all_kinds has the fields of s_all
    EXPECT_EQ(std::string(again.frame().substr(cc::kFrameHeaderBytes + 1)), payload.substr(1));

    // Cut inside the last list: the refusal names the field and the byte.
    for (size_t cut : {size_t(1), size_t(3)}) {
      const std::string shorter = payload.substr(0, payload.size() - cut);
      cc::RecvSerialBuf bad(shorter);
      core::NetMessage msg;
      std::string error;
      EXPECT_FALSE(fx.client.tryDecode(bad, msg, error));
      EXPECT_EQ(error.substr(0, error.find(" at byte")),
                "10 cmd in Server2ClientPrtl args index 7: receive buffer: string beyond the end");
      EXPECT_TRUE(msg.values.empty());
    }
  }
}

// A list is held in the narrowest width that holds all its items: items on
// either side of each width's bounds, alone or together, short lists and
// long ones, read back as sent.
TEST(Codec, ListItemsAtTheBoundsOfEachWidthReadBackExactly) {
  Fixture fx;
  const int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
  const std::vector<std::vector<int64_t>> signedLists = {
      {127, -128}, {128}, {-129}, {0, -1}, {32767, -32768}, {32768, 5}, {-32769},
      {2147483647LL, -2147483648LL}, {2147483648LL}, {-2147483649LL}, {kMax, kMin}, {kMin}, {-1, kMax}};
  const std::vector<std::vector<int64_t>> unsignedLists = {
      {127}, {128}, {255}, {256}, {32767}, {32768}, {65535}, {2147483647LL}, {2147483648LL}, {kMax}, {0, kMax}};
  auto listOf = [](const std::vector<int64_t>& items, size_t n) {
    Value list = Value::array();
    for (size_t i = 0; i < n; ++i) list.push(L(items[i % items.size()]));
    return list;
  };
  for (size_t n : {size_t(1), size_t(9), size_t(16), size_t(23), size_t(128), size_t(200)}) {
    for (size_t k = 0; k < std::max(signedLists.size(), unsignedLists.size()); ++k) {
      SCOPED_TRACE("length " + std::to_string(n) + ", case " + std::to_string(k));
      const Value deltas = listOf(signedLists[k % signedLists.size()], n);
      const Value ids = listOf(unsignedLists[k % unsignedLists.size()], n);
      cc::SendSerialBuf out;
      fx.server.encode(out, 10, {Value(true), L(0), L(0), Value(""), deltas, ids, Value::array()});
      cc::RecvSerialBuf in(std::string(out.frame().substr(cc::kFrameHeaderBytes)));
      const auto m = fx.client.decode(in);
      ASSERT_EQ(m.get("deltas").size(), n);
      ASSERT_EQ(m.get("ids").size(), n);
      for (size_t i = 1; i <= n; ++i) {
        ASSERT_EQ(m.get("deltas")[int64_t(i)].asInt(), deltas[int64_t(i)].asInt()) << i;
        ASSERT_EQ(m.get("ids")[int64_t(i)].asInt(), ids[int64_t(i)].asInt()) << i;
      }
    }
  }
}

// Integer lists go out item for item as the buffer's own list writes put
// them, whether their items are plain values or held packed (as read from
// the network); a real is written as its integer part, and an item of
// another kind is refused by its place.
TEST(Codec, IntegerListItemsGoOutAsTheBuffersListsWriteThem) {
  Fixture fx;
  const int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
  const Value strs = Value::array({Value("a")});
  struct Case {
    const char* what;
    std::vector<Value> deltas, ids;
    std::vector<int64_t> deltasOut;
    std::vector<uint64_t> idsOut;
    const char* refusal;  // "" = accepted
  } cases[] = {
      {"empty", {}, {}, {}, {}, ""},
      {"one-byte edges", {L(-64), L(63), L(0)}, {L(0), L(127)}, {-64, 63, 0}, {0, 127}, ""},
      {"past one byte", {L(64), L(-65)}, {L(128)}, {64, -65}, {128}, ""},
      {"each width's edges",
       {L(8191), L(8192), L(-1048577), L(kMax), L(kMin)},
       {L(16383), L(16384), L(2097151), L(2097152), L((1LL << 56) - 1), L(1LL << 56), L(kMax)},
       {8191, 8192, -1048577, kMax, kMin},
       {16383, 16384, 2097151, 2097152, (1ULL << 56) - 1, 1ULL << 56, uint64_t(kMax)},
       ""},
      {"reals among integers", {L(1), Value(-2.5), Value(300.75)}, {Value(2.9), L(5), Value(0.0)}, {1, -2, 300},
       {2, 5, 0}, ""},
      {"one-byte and longer items in turn",
       {L(-1), L(-200), L(1LL << 40), L(3), Value(-70000.5), L(-64), L(64), L(0)},
       {L(5), L(300), L(2097152), L(7), L(8), L(16384), Value(3.5), L(1), L(128)},
       {-1, -200, 1LL << 40, 3, -70000, -64, 64, 0},
       {5, 300, 2097152, 7, 8, 16384, 3, 1, 128},
       ""},
      {"text in a signed list", {L(1), L(2), Value("3")}, {}, {}, {},
       "1 in Client2ServerPrtl args index 5 element 3 is not number!"},
      {"absent item in a signed list", {L(1), Value(), L(3)}, {}, {}, {},
       "1 in Client2ServerPrtl args index 5 element 2 is not number!"},
      {"boolean in an unsigned list", {}, {L(1), Value(true)}, {}, {},
       "1 in Client2ServerPrtl args index 6 element 2 is not number!"},
      {"negative real in an unsigned list", {}, {Value(-0.5)}, {}, {},
       "1 in Client2ServerPrtl args index 6 element 1 is not unsigned!"},
      {"text after longer items in an unsigned list", {}, {L(1), L(300), L(70000), Value("4")}, {}, {},
       "1 in Client2ServerPrtl args index 6 element 4 is not number!"},
      {"negative after many in an unsigned list", {},
       {L(1), L(2), L(3), L(4), L(5), L(6), L(7), L(8), L(200), L(-1)}, {}, {},
       "1 in Client2ServerPrtl args index 6 element 10 is not unsigned!"},
  };
  for (const auto& c : cases) {
    const Value deltas = Value(core::Table::make(c.deltas)), ids = Value(core::Table::make(c.ids));
    const std::vector<Value> args = {Value(true), L(-3), L(7), Value("n"), deltas, ids, strs};
    cc::SendSerialBuf buf;
    const std::string got = errorOf([&] { fx.client.encode(buf, 1, args); });
    EXPECT_EQ(got, c.refusal) << c.what;
    if (*c.refusal) continue;
    cc::SendSerialBuf want;
    want.beginMsg(1);
    want.pushBool(true);
    want.pushIntLua(-3);
    want.pushUintLua(7);
    want.pushString("n");
    want.pushIntArray(c.deltasOut);
    want.pushUintArray(c.idsOut);
    want.pushStringArray({"a"});
    want.endMsg();
    EXPECT_EQ(buf.frame(), want.frame()) << c.what;
    // The same items held packed.
    if (c.deltasOut.empty() || c.idsOut.empty()) continue;
    std::vector<int64_t> idItems(c.idsOut.begin(), c.idsOut.end());
    const std::vector<Value> packed = {Value(true), L(-3), L(7), Value("n"),
                                       Value(core::Table::makeInts(c.deltasOut.data(), c.deltasOut.size())),
                                       Value(core::Table::makeInts(idItems.data(), idItems.size())), strs};
    ASSERT_TRUE(packed[4].tablePtr()->packedItems()) << c.what;
    cc::SendSerialBuf fromPacked;
    fx.client.encode(fromPacked, 1, packed);
    EXPECT_EQ(fromPacked.frame(), want.frame()) << c.what;
  }
}

// The encoder writes one-byte list items and longer ones in loops of their
// own: one item of another width or kind at each place of lists of one-byte
// items of every short length, in both list kinds, goes out as the buffer's
// list writes put it (a number at each edge of two and three bytes, and past
// them), or is refused by its own place.
TEST(Codec, AnOtherItemAmongOneByteItemsGoesOutAtItsPlace) {
  Fixture fx;
  struct Case {
    const char* what;
    Value item;
    int64_t deltaOut;       // as the signed list writes it
    uint64_t idOut;         // as the unsigned list writes it
    const char* idRefusal;  // "" = the unsigned list takes it
  } cases[] = {
      {"one byte", L(63), 63, 63, ""},
      {"two bytes from", L(128), 128, 128, ""},
      {"two bytes to", L(16383), 16383, 16383, ""},
      {"three bytes from", L(16384), 16384, 16384, ""},
      {"three bytes to", L(2097151), 2097151, 2097151, ""},
      {"four bytes", L(2097152), 2097152, 2097152, ""},
      {"a negative of three bytes signed", L(-8193), -8193, 0, " is not unsigned!"},
      {"a negative at the signed three-byte edge", L(-1048576), -1048576, 0, " is not unsigned!"},
      {"eight bytes", L(1LL << 55), 1LL << 55, 1ULL << 55, ""},
      {"a real", Value(300.5), 300, 300, ""},
      {"a text", Value("x"), 0, 0, " is not number!"},
  };
  // all_kinds with the two lists given, the other fields fixed.
  auto encodeWith = [&](const Value& deltas, const Value& ids) {
    cc::SendSerialBuf buf;
    const std::string error = errorOf([&] {
      fx.client.encode(buf, 1, {Value(true), L(0), L(0), Value(""), deltas, ids, Value::array()});
    });
    return error.empty() ? std::string(buf.frame()) : error;
  };
  auto frameWith = [](const std::vector<int64_t>& deltas, const std::vector<uint64_t>& ids) {
    cc::SendSerialBuf want;
    want.beginMsg(1);
    want.pushBool(true);
    want.pushIntLua(0);
    want.pushUintLua(0);
    want.pushString("");
    want.pushIntArray(deltas);
    want.pushUintArray(ids);
    want.pushStringArray({});
    want.endMsg();
    return std::string(want.frame());
  };
  const Value empty = Value::array();
  for (const auto& c : cases) {
    for (size_t n = 1; n <= 9; ++n) {
      for (size_t at = 0; at < n; ++at) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(n) + " items, at " + std::to_string(at));
        std::vector<Value> items;
        std::vector<int64_t> deltasOut;
        std::vector<uint64_t> idsOut;
        for (size_t j = 0; j < n; ++j) {
          const auto small = static_cast<long long>(j * 7 % 64);
          items.push_back(j == at ? c.item : L(small));
          deltasOut.push_back(j == at ? c.deltaOut : small);
          idsOut.push_back(j == at ? c.idOut : static_cast<uint64_t>(small));
        }
        const Value list = Value(core::Table::make(items));
        const std::string element = " element " + std::to_string(at + 1);
        const bool text = c.item.isString();
        EXPECT_EQ(encodeWith(list, empty),
                  text ? "1 in Client2ServerPrtl args index 5" + element + c.idRefusal : frameWith(deltasOut, {}));
        EXPECT_EQ(encodeWith(empty, list), *c.idRefusal ? "1 in Client2ServerPrtl args index 6" + element + c.idRefusal
                                                        : frameWith({}, idsOut));
      }
    }
  }
}

// A frame is the buffer's own writes of its fields, however much room the
// message takes on the way: numbers at the edges of every varint length,
// texts empty, inline, just past inline and far longer than the buffer's
// first room, and lists of texts ahead of numbers, each written into a new
// buffer and into one kept from the message before.
TEST(Codec, FramesAreTheBuffersOwnWritesWhateverRoomTheyTake) {
  const ProtoTable out = ProtoTable::parse("30 mixed @T a:u b:i name:s c:u d:i e:u f:i names:as g:u h:i\n", "out");
  const ProtoTable in = ProtoTable::parse("", "in");
  const Codec codec{&out, &in, "Server2ClientPrtl", "Client2ServerPrtl"};
  const int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
  std::vector<int64_t> unsignedEdges = {0, kMax, kMax - 1};
  std::vector<int64_t> signedEdges = {0, -1, kMin, kMax};
  for (int bits = 7; bits < 63; bits += 7) {  // a varint byte more past each edge
    const int64_t edge = int64_t{1} << bits;
    unsignedEdges.insert(unsignedEdges.end(), {edge - 1, edge});
    signedEdges.insert(signedEdges.end(), {edge / 2 - 1, edge / 2, -edge / 2, -edge / 2 - 1});
  }
  const std::vector<std::string> texts = {"", "n", std::string(14, 'a'), std::string(15, 'b'), "名字",
                                          std::string(300, 'c'), std::string(5000, 'd')};
  cc::SendSerialBuf kept;
  const size_t cases = std::max(unsignedEdges.size(), signedEdges.size());
  for (size_t k = 0; k < cases; ++k) {
    SCOPED_TRACE(k);
    auto u = [&](size_t at) { return unsignedEdges[(k + at) % unsignedEdges.size()]; };
    auto s = [&](size_t at) { return signedEdges[(k + at) % signedEdges.size()]; };
    std::vector<std::string> names;
    for (size_t j = 0; j < k % 4; ++j) names.push_back(texts[(k + 3 * j) % texts.size()]);
    Value nameList = Value::array();
    for (const auto& n : names) nameList.push(Value(n));
    const std::string& name = texts[k % texts.size()];
    const std::vector<Value> args = {L(u(0)), L(s(0)), Value(name), L(u(1)), L(s(1)), L(u(2)),
                                     L(s(2)), nameList,    L(u(3)), L(s(3))};

    cc::SendSerialBuf want;
    want.beginMsg(30);
    want.pushUintLua(static_cast<uint64_t>(u(0)));
    want.pushIntLua(s(0));
    want.pushString(name);
    want.pushUintLua(static_cast<uint64_t>(u(1)));
    want.pushIntLua(s(1));
    want.pushUintLua(static_cast<uint64_t>(u(2)));
    want.pushIntLua(s(2));
    want.pushStringArray(names);
    want.pushUintLua(static_cast<uint64_t>(u(3)));
    want.pushIntLua(s(3));
    want.endMsg();

    cc::SendSerialBuf fresh;
    codec.encode(fresh, 30, args);
    EXPECT_EQ(fresh.frame(), want.frame());
    codec.encode(kept, 30, args);
    EXPECT_EQ(kept.frame(), want.frame());
  }
}

// A run of number fields of one kind is written in one go: whatever stands
// at any place of the run (a real, a text, a negative, a nil) is written,
// refused or stops the walk at that place, and the fields after it and the
// run after it stay in theirs.
TEST(Codec, AnOtherArgumentInARunOfNumbersKeepsItsPlace) {
  const ProtoTable out = ProtoTable::parse("40 runs @T a:u b:u c:u d:i e:i f:i g:s\n", "out");
  const ProtoTable in = ProtoTable::parse("", "in");
  const Codec codec{&out, &in, "Server2ClientPrtl", "Client2ServerPrtl"};
  struct Case {
    const char* what;
    Value arg;
    int64_t out;           // as the field writes it, when taken
    const char* refusal;   // "" = taken; else the words after the index
    bool unsignedOnly;     // the refusal is an unsigned field's alone
  } cases[] = {
      {"a real", Value(300.75), 300, "", false},
      {"a small real", Value(2.5), 2, "", false},
      {"a negative real", Value(-2.5), -2, " is not unsigned!", true},
      {"a negative", L(-7), -7, " is not unsigned!", true},
      {"a text", Value("9"), 0, " is not number!", false},
      {"a boolean", Value(true), 0, " is not number!", false},
      {"a nil", Value(), 0, "args and types not equal", false},
  };
  for (const auto& c : cases) {
    for (size_t at = 0; at < 6; ++at) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(at + 1));
      std::vector<Value> args;
      cc::SendSerialBuf want;
      want.beginMsg(40);
      for (size_t j = 0; j < 6; ++j) {
        const auto n = static_cast<int64_t>(j * 100 + 1);
        args.push_back(j == at ? c.arg : L(n));
        const int64_t v = j == at ? c.out : n;
        if (j < 3) {
          want.pushUintLua(static_cast<uint64_t>(v));
        } else {
          want.pushIntLua(v);
        }
      }
      args.push_back(Value("end"));
      want.pushString("end");
      want.endMsg();
      cc::SendSerialBuf buf;
      const std::string error = errorOf([&] { codec.encode(buf, 40, args); });
      const bool refused = *c.refusal && (!c.unsignedOnly || at < 3);
      if (!refused) {
        EXPECT_EQ(error, "");
        EXPECT_EQ(buf.frame(), want.frame());
      } else if (c.arg.isNil()) {
        EXPECT_EQ(error, std::string("40 in Server2ClientPrtl ") + c.refusal);
      } else {
        EXPECT_EQ(error, "40 in Server2ClientPrtl args index " + std::to_string(at + 1) + c.refusal);
      }
      EXPECT_EQ(buf.finished(), !refused);
    }
  }
}
