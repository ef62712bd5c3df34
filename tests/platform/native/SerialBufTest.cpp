#include "platform/native/SerialBuf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Error.h"

namespace {

std::string payloadOf(cc::SendSerialBuf& b) {
  return std::string(b.frame().substr(cc::kFrameHeaderBytes));
}

}  // namespace

TEST(SerialBuf, EveryKindRoundTripsIncluding64BitExtremes) {
  cc::SendSerialBuf out;
  out.beginMsg(10000);
  out.pushBool(true);
  out.pushBool(false);
  out.pushIntLua(std::numeric_limits<int64_t>::min());
  out.pushIntLua(-1);
  out.pushIntLua(std::numeric_limits<int64_t>::max());
  out.pushUintLua(0);
  out.pushUintLua(static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
  out.pushString("跨服禁止此操作");
  out.pushString("");
  out.pushIntArray({-5, 0, 1LL << 40});
  out.pushUintArray({});
  out.pushStringArray({"a", "", "bc"});
  out.endMsg();

  auto f = out.frame();
  uint32_t len = (uint8_t(f[0]) << 24) | (uint8_t(f[1]) << 16) | (uint8_t(f[2]) << 8) | uint8_t(f[3]);
  EXPECT_EQ(len, f.size() - 4);

  cc::RecvSerialBuf in(payloadOf(out));
  EXPECT_EQ(in.beginMsg(), 10000u);
  EXPECT_TRUE(in.getBool());
  EXPECT_FALSE(in.getBool());
  EXPECT_EQ(in.getIntLua(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(in.getIntLua(), -1);
  EXPECT_EQ(in.getIntLua(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(in.getUintLua(), 0u);
  EXPECT_EQ(in.getUintLua(), static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
  EXPECT_EQ(in.getString(), "跨服禁止此操作");
  EXPECT_EQ(in.getString(), "");
  EXPECT_EQ(in.getIntArray(), (std::vector<int64_t>{-5, 0, 1LL << 40}));
  EXPECT_TRUE(in.getUintArray().empty());
  EXPECT_EQ(in.getStringArray(), (std::vector<std::string>{"a", "", "bc"}));
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(SerialBuf, BeginMsgDiscardsAnAbandonedMessage) {
  cc::SendSerialBuf out;
  out.beginMsg(1);
  out.pushString("left over");
  out.beginMsg(2);
  out.endMsg();
  EXPECT_EQ(out.frame(), std::string("\0\0\0\1\2", 5));
}

// Writing in place from beginPlaced to endPlaced gives the frame that
// beginMsg, the pushes and endMsg give, whatever an abandoned message left in
// the buffer before it; and a payload above the limit is refused alike.
TEST(SerialBuf, APlacedMessageIsTheFrameThePushesMake) {
  for (const uint64_t id : {uint64_t{0}, uint64_t{211}, uint64_t{1} << 35}) {
    cc::SendSerialBuf pushed;
    pushed.beginMsg(id);
    pushed.pushUintLua(300);
    pushed.pushString("ab");
    pushed.endMsg();

    cc::SendSerialBuf placed;
    placed.beginMsg(7);
    placed.pushString(std::string(40, 'x'));  // abandoned, longer than what follows
    char* limit = nullptr;
    char* p = placed.beginPlaced(id, 2, limit);
    ASSERT_GE(limit - p, 2);
    EXPECT_EQ(placed.payloadSize(), pushed.payloadSize() - 5) << id;  // the id only, so far
    p = cc::SendSerialBuf::putVarintAt(p, 300);
    placed.commit(p);
    p = placed.place(10 + 2, limit);
    p = cc::SendSerialBuf::putStringAt(p, "ab");
    placed.endPlaced(p);
    EXPECT_TRUE(placed.finished());
    EXPECT_EQ(placed.frame(), pushed.frame()) << id;
  }
  cc::SendSerialBuf over;
  char* limit = nullptr;
  char* p = over.beginPlaced(1, cc::kMaxFrameBytes, limit);
  EXPECT_THROW(over.endPlaced(p + cc::kMaxFrameBytes), platform::Error);
  EXPECT_FALSE(over.finished());
}

// Hostile receive bytes: every get refuses what the bytes do not hold, and
// never reads or allocates past the payload.
TEST(SerialBuf, HostileBytesAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;  // after the id byte 0x01
    int op;             // 0 uint, 1 string, 2 uint list, 3 string list, 4 bool, 5 int list
    const char* error;
  } cases[] = {
      {"empty", "", 0, "truncated varint"},
      {"truncated varint", "\x80\x80", 0, "truncated varint"},
      {"varint above 64 bits", std::string(9, '\xff') + "\x02", 0, "varint above 64 bits"},
      {"eleven-byte varint", std::string(10, '\x80') + "\x01", 0, "varint above 64 bits"},
      {"unsigned above the signed range", std::string(9, '\xff') + "\x01", 0, "above the 64-bit signed range"},
      {"string beyond the end", "\x05" "abc", 1, "string beyond the end"},
      {"huge string length", "\xff\xff\xff\xff\x0f", 1, "string beyond the end"},
      {"count beyond the end", "\x04\x01\x02", 2, "count beyond the end"},
      {"huge count", "\xff\xff\xff\xff\xff\xff\xff\xff\x7f", 3, "count beyond the end"},
      {"element truncated", "\x02\x01\x80", 5, "truncated varint"},
      {"string element beyond the end", "\x02\x01" "a" "\x09", 3, "string beyond the end"},
      {"boolean 2", "\x02", 4, "boolean neither 0 nor 1"},
      {"missing boolean", "", 4, "truncated boolean"},
  };
  for (const auto& c : cases) {
    cc::RecvSerialBuf in(std::string("\x01") + c.bytes);
    ASSERT_EQ(in.beginMsg(), 1u) << c.what;
    try {
      switch (c.op) {
        case 0: in.getUintLua(); break;
        case 1: in.getString(); break;
        case 2: in.getUintArray(); break;
        case 3: in.getStringArray(); break;
        case 4: in.getBool(); break;
        case 5: in.getIntArray(); break;
      }
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const platform::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// A varint read by the long way (past the short forms, or near the end of
// few bytes): its value and the place after it, or the refusal and the
// place where reading stopped, which the refusal's words report.
TEST(SerialBuf, LongVarintsStopWhereTheyEndOrFail) {
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    uint64_t value;     // when read
    const char* error;  // when refused
    size_t at;          // the place after the varint, or where it failed
  } cases[] = {
      {"four bytes, fewer than eight in all", "\x81\x80\x80\x01", true, 1 + (uint64_t{1} << 21), "", 4},
      {"four bytes before more", std::string("\x80\x80\x80\x01z", 5), true, uint64_t{1} << 21, "", 4},
      {"ten bytes, the largest", std::string(9, '\xff') + "\x01", true, UINT64_MAX, "", 10},
      {"ten bytes, the tenth nought", std::string(9, '\x80') + std::string(1, '\0'), true, 0, "", 10},
      {"cut after two", "\x80\x80", false, 0, "truncated varint", 2},
      {"cut after nine", std::string(9, '\x80'), false, 0, "truncated varint", 9},
      {"tenth byte above the 64th bit", std::string(9, '\xff') + "\x02", false, 0, "varint above 64 bits", 9},
      {"eleven bytes", std::string(10, '\x80') + "\x01", false, 0, "varint above 64 bits", 9},
      {"nothing", "", false, 0, "truncated varint", 0},
  };
  for (const auto& c : cases) {
    auto in = cc::RecvSerialBuf::over(c.bytes);
    uint64_t v = 0;
    EXPECT_EQ(in.readVarint(v), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.what;
    } else {
      EXPECT_STREQ(in.error(), c.error) << c.what;
    }
    EXPECT_EQ(c.bytes.size() - in.remaining(), c.at) << c.what;
  }
}

TEST(FrameAssembler, SingleBytesAndCoalescedFramesGiveTheSamePayloads) {
  cc::SendSerialBuf out;
  std::string stream;
  for (int i = 0; i < 3; ++i) {
    out.beginMsg(static_cast<uint64_t>(i));
    out.pushString(std::string(static_cast<size_t>(i * 200), 'x'));
    out.endMsg();
    stream += out.frame();
  }
  cc::FrameAssembler bytewise;
  std::vector<std::string> got;
  std::string p;
  for (char c : stream) {
    ASSERT_TRUE(bytewise.feed(&c, 1));
    while (bytewise.next(p)) got.push_back(p);
  }
  cc::FrameAssembler burst;
  ASSERT_TRUE(burst.feed(stream.data(), stream.size()));
  std::vector<std::string> got2;
  while (burst.next(p)) got2.push_back(p);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got, got2);
  EXPECT_EQ(bytewise.pending(), 0u);
  cc::RecvSerialBuf last(got[2]);
  EXPECT_EQ(last.beginMsg(), 2u);
  EXPECT_EQ(last.getString().size(), 400u);
}

TEST(FrameAssembler, OversizeFrameFailsOnItsHeader) {
  cc::FrameAssembler fa;
  uint32_t n = cc::kMaxFrameBytes + 1;
  char hdr[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
  EXPECT_FALSE(fa.feed(hdr, 4));
  EXPECT_TRUE(fa.failed());
  std::string p;
  EXPECT_FALSE(fa.next(p));
  // A frame at the limit is fine but waits for its bytes.
  cc::FrameAssembler ok;
  uint32_t m = cc::kMaxFrameBytes;
  char hdr2[4] = {char(m >> 24), char(m >> 16), char(m >> 8), char(m)};
  EXPECT_TRUE(ok.feed(hdr2, 4));
  EXPECT_FALSE(ok.next(p));
  EXPECT_EQ(ok.pending(), 4u);
}

TEST(SerialBuf, SendAboveTheFrameLimitIsRefused) {
  cc::SendSerialBuf out;
  out.beginMsg(1);
  out.pushString(std::string(cc::kMaxFrameBytes, 'x'));
  EXPECT_THROW(out.endMsg(), platform::Error);
  EXPECT_FALSE(out.finished());
}

// Every varint length, at its boundary values, read at the very end of the
// payload and followed by more bytes; and each length cut short by a byte.
TEST(SerialBuf, VarintsOfEveryLengthReadAtTheEndAndInsideThePayload) {
  std::vector<uint64_t> values = {0, 1};
  for (int bits = 7; bits < 63; bits += 7) {
    values.push_back((uint64_t(1) << bits) - 1);
    values.push_back(uint64_t(1) << bits);
  }
  values.push_back(static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
  for (uint64_t v : values) {
    for (bool trailing : {false, true}) {
      cc::SendSerialBuf out;
      out.beginMsg(1);
      out.pushUintLua(v);
      if (trailing) out.pushUintLua(300);
      out.endMsg();
      const std::string bytes = payloadOf(out);
      cc::RecvSerialBuf in(bytes);
      EXPECT_EQ(in.beginMsg(), 1u);
      EXPECT_EQ(in.getUintLua(), v) << v << (trailing ? " with more after it" : " at the end");
      if (trailing) {
        EXPECT_EQ(in.getUintLua(), 300u);
      }
      EXPECT_EQ(in.remaining(), 0u);
      if (trailing || v < 128) continue;
      // Cut by its last byte: refused, whatever its length.
      cc::RecvSerialBuf cut(bytes.substr(0, bytes.size() - 1));
      cut.beginMsg();
      uint64_t got = 0;
      EXPECT_FALSE(cut.readUint(got)) << v;
      EXPECT_STREQ(cut.error(), "truncated varint") << v;
    }
  }
}

// A run of varints whose element source throws part-way leaves nothing of
// the run behind: the message goes on from where the run began.
TEST(SerialBuf, AVarintRunThatThrowsLeavesThePayloadAsBeforeIt) {
  cc::SendSerialBuf out;
  out.beginMsg(3);
  out.pushCount(2);
  EXPECT_THROW(out.pushVarints(4, [](size_t j) -> uint64_t {
    if (j == 2) throw std::runtime_error("element 3 is not number!");
    return 1000 + j;
  }), std::runtime_error);
  out.pushVarints(2, [](size_t j) { return uint64_t{300} * (j + 1); });
  out.endMsg();
  cc::RecvSerialBuf in(payloadOf(out));
  EXPECT_EQ(in.beginMsg(), 3u);
  EXPECT_EQ(in.getUintArray(), (std::vector<uint64_t>{300, 600}));
  EXPECT_EQ(in.remaining(), 0u);
}

// A run of varints read at once gives what reading them one by one gives:
// the same values, and for a bad element the same refusal at the same byte,
// after the same elements. Runs of every length of varint, zig-zag and
// plain, at the end of the payload and with bytes after them, whole, cut
// anywhere, and with an element above the signed range or above 64 bits.
TEST(SerialBuf, AVarintRunReadsAsTheSingleReadsDo) {
  std::vector<uint64_t> lengths = {0, 1, 127, 128, 300, 16383, 16384, 2097151, 2097152};
  for (int bits = 28; bits < 64; bits += 7) lengths.push_back((uint64_t(1) << bits) + 5);
  lengths.push_back(~uint64_t(0));  // ten bytes, above the signed range
  struct Case {
    const char* name;
    std::string extra;  // raw bytes written after the run's varints
    bool cutLast;      // the payload loses its last byte
  };
  const Case cases[] = {
      {"at the end", "", false},
      {"with bytes after it", std::string("\x05\x06", 2), false},
      {"cut in its last element", "", true},
      {"with a varint above 64 bits", std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\x02", 10), false},
      {"with an unfinished ten-byte varint", std::string("\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x01", 11), false},
  };
  // Runs of one-byte values, now and then broken by a longer one, are read
  // eight at a time: they take runs long enough for several such reads.
  const std::vector<uint64_t> small = {0, 1, 2, 63, 64, 126, 127};
  std::mt19937_64 rng(5);
  for (const Case& c : cases) {
    for (int shape = 0; shape < 80; ++shape) {
      const bool mostlySmall = shape % 2 == 1;
      std::vector<uint64_t> run;
      const size_t n = 1 + rng() % (mostlySmall ? 30 : 12);
      for (size_t j = 0; j < n; ++j) {
        if (mostlySmall && rng() % 10 != 0)
          run.push_back(small[rng() % small.size()]);
        else
          run.push_back(lengths[rng() % lengths.size()] - (rng() % 2));
      }
      cc::SendSerialBuf out;
      out.beginMsg(1);
      out.pushVarints(run.size(), [&](size_t j) { return run[j]; });
      out.endMsg();
      std::string bytes = payloadOf(out) + c.extra;
      if (c.cutLast) bytes.pop_back();
      const size_t total = run.size() + (c.extra.size() >= 10 ? 1 : 0);
      for (bool zigzag : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (zigzag ? ", zig-zag" : ", plain") + ", shape " + std::to_string(shape));
        cc::RecvSerialBuf one(bytes), all(bytes);
        one.beginMsg();
        all.beginMsg();
        std::vector<int64_t> single;
        bool singleOk = true;
        for (size_t j = 0; j < total && singleOk; ++j) {
          int64_t v = 0;
          uint64_t u = 0;
          singleOk = zigzag ? one.readInt(v) : one.readUint(u);
          if (singleOk) single.push_back(zigzag ? v : static_cast<int64_t>(u));
        }
        std::vector<int64_t> got;
        auto put = [&](size_t j, int64_t v) {
          EXPECT_EQ(j, got.size());
          got.push_back(v);
        };
        const bool runOk = zigzag ? all.readVarints<true>(total, put) : all.readVarints<false>(total, put);
        EXPECT_EQ(runOk, singleOk);
        EXPECT_EQ(got, single);
        EXPECT_EQ(all.remaining(), one.remaining());
        if (!runOk) {
          EXPECT_EQ(all.errorText(), one.errorText());
        }
      }
    }
  }
}

// Strings of every short length, and long ones, keep their bytes whatever
// stands around them, and the header carries the payload's length in all four
// of its bytes.
TEST(SerialBuf, StringsOfEveryLengthAndTheFrameLengthRoundTrip) {
  std::mt19937 rng(3);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 40; ++n) lengths.push_back(n);
  for (size_t n : {127, 128, 129, 1000, 16383, 16384, 70000, 300000}) lengths.push_back(n);
  for (size_t n : lengths) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    cc::SendSerialBuf out;
    out.beginMsg(1000);
    out.pushBool(true);
    out.pushString(s);
    out.pushString(s.substr(0, n / 2));
    out.pushUintLua(77);
    out.endMsg();
    const std::string_view frame = out.frame();
    ASSERT_GE(frame.size(), cc::kFrameHeaderBytes);
    const auto* head = reinterpret_cast<const unsigned char*>(frame.data());
    const size_t announced = (size_t{head[0]} << 24) | (size_t{head[1]} << 16) | (size_t{head[2]} << 8) | head[3];
    EXPECT_EQ(announced, frame.size() - cc::kFrameHeaderBytes) << n;
    cc::RecvSerialBuf in(payloadOf(out));
    EXPECT_EQ(in.beginMsg(), 1000u) << n;
    EXPECT_TRUE(in.getBool()) << n;
    EXPECT_EQ(in.getString(), s) << n;
    EXPECT_EQ(in.getString(), s.substr(0, n / 2)) << n;
    EXPECT_EQ(in.getUintLua(), 77u) << n;
    EXPECT_EQ(in.remaining(), 0u) << n;
  }
}
