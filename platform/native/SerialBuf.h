// The send and receive serial buffers of the game connection, and the frame
// assembler that cuts the byte stream into frames.
//
// Frame: a 4-byte big-endian payload length, then the payload: the message id
// as an unsigned varint, then the fields in order. Integers are LEB128 varints
// of up to 64 bits (signed ones zig-zag encoded); booleans one byte 0 or 1;
// strings a varint byte length and the bytes; lists a varint element count and
// the elements. Every length and count read from the network is checked
// against the bytes left before anything is allocated.
#pragma once

#include <cstddef>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

// Largest payload a frame may carry. A frame announcing more is a protocol
// error that closes the connection.
inline constexpr uint32_t kMaxFrameBytes = 1u << 20;
inline constexpr size_t kFrameHeaderBytes = 4;

// Builds one outgoing frame at a time.
class SendSerialBuf {
 public:
  // The shared instance every outgoing message is built in (main thread only).
  static SendSerialBuf& getInistance();

  // Starts a new message; whatever an abandoned message left is discarded.
  void beginMsg(uint64_t id) {
    char* limit;
    beginPlaced(id, 0, limit);
  }
  void pushBool(bool b) {
    reserve(1);
    buf_[len_++] = b ? '\1' : '\0';
  }
  void pushIntLua(int64_t v) {
    uint64_t u = static_cast<uint64_t>(v);
    putVarint((u << 1) ^ (v < 0 ? ~uint64_t{0} : uint64_t{0}));
  }
  void pushUintLua(uint64_t v) { putVarint(v); }
  void pushString(std::string_view s) {
    const size_t n = s.size();
    reserve(10 + n);
    char* const start = buf_.data();
    char* p = writeVarint(start + len_, n);
    copyBytes(p, s.data(), n);
    len_ = static_cast<size_t>(p + n - start);
  }
  void pushIntArray(const std::vector<int64_t>& v);
  void pushUintArray(const std::vector<uint64_t>& v);
  void pushStringArray(const std::vector<std::string>& v);
  // List pushes in parts, for callers that hold their elements elsewhere.
  void pushCount(size_t n) { putVarint(n); }
  // A run of n unsigned varints, the j-th given by next(j), written with room
  // made once. An element that throws leaves the payload as it was before the run.
  template <class Next>
  void pushVarints(size_t n, Next&& next) {
    reserve(10 * n);
    char* const start = buf_.data();
    char* p = start + len_;
    for (size_t j = 0; j < n; ++j) p = writeVarint(p, next(j));
    len_ = static_cast<size_t>(p - start);
  }
  // Starts a message as beginMsg does and places room for n bytes after its
  // id in the same go: the place after the id, `limit` as place() sets it.
  char* beginPlaced(uint64_t id, size_t n, char*& limit) {
    len_ = 0;
    finished_ = false;
    reserve(kFrameHeaderBytes + 10 + n);
    char* const start = buf_.data();
    limit = start + buf_.size();
    std::memset(start, 0, kFrameHeaderBytes);
    char* const p = writeVarint(start + kFrameHeaderBytes, id);
    len_ = static_cast<size_t>(p - start);
    return p;
  }
  // Writing in place, for a caller that writes many parts in a row: the
  // place after the bytes written so far, with room for at least n bytes
  // (up to `limit`). The caller writes forward from it with the put*At
  // helpers and hands back where it stopped with commit() before any other
  // push or another place(), so the length lives in its register meanwhile.
  char* place(size_t n, char*& limit) {
    reserve(n);
    char* const start = buf_.data();
    limit = start + buf_.size();
    return start + len_;
  }
  void commit(const char* end) { len_ = static_cast<size_t>(end - buf_.data()); }
  // The varint of v at p (room for 10 bytes); the byte after it.
  static char* putVarintAt(char* p, uint64_t v) { return writeVarint(p, v); }
  // A string's length and bytes at p (room for 10 bytes and the string's).
  static char* putStringAt(char* p, std::string_view s) {
    p = writeVarint(p, s.size());
    copyBytes(p, s.data(), s.size());
    return p + s.size();
  }
  // Completes the frame: writes the payload length into the header. Throws
  // when the payload is above kMaxFrameBytes.
  void endMsg() {
    if (len_ < kFrameHeaderBytes) failUnbegun();
    seal();
  }
  // Hands back the place after the last byte written (as commit does) and
  // completes the frame, for a writer that began it with beginPlaced.
  void endPlaced(const char* end) {
    commit(end);
    seal();
  }

  // The finished frame (header included); valid after endMsg().
  std::string_view frame() const { return {buf_.data(), len_}; }
  // Payload bytes written so far (header excluded).
  size_t payloadSize() const { return len_ < kFrameHeaderBytes ? 0 : len_ - kFrameHeaderBytes; }
  bool finished() const { return finished_; }

 private:
  // Writes v as a varint at p (room for 10 bytes made); the byte after it.
  // Values of up to three bytes are written byte by byte (their lengths are
  // what the branches foresee); those of four to eight bytes (below 2^56)
  // are spread into their 7-bit groups and stored with one write of 8 bytes.
  static char* writeVarint(char* p, uint64_t v) {
    if (v < 0x80) {
      *p = static_cast<char>(v);
      return p + 1;
    }
    if (v < (uint64_t{1} << 14)) {
      p[0] = static_cast<char>(v | 0x80);
      p[1] = static_cast<char>(v >> 7);
      return p + 2;
    }
    if (v < (uint64_t{1} << 21)) {
      p[0] = static_cast<char>(v | 0x80);
      p[1] = static_cast<char>((v >> 7) | 0x80);
      p[2] = static_cast<char>(v >> 14);
      return p + 3;
    }
    if constexpr (std::endian::native == std::endian::little) {
      if (v < (uint64_t{1} << 56)) {
        uint64_t x = (v & 0x000000000fffffffULL) | ((v & 0x00fffffff0000000ULL) << 4);
        x = (x & 0x00003fff00003fffULL) | ((x & 0x0fffc0000fffc000ULL) << 2);
        x = (x & 0x007f007f007f007fULL) | ((x & 0x3f803f803f803f80ULL) << 1);
        // The highest byte holding a group is the last one: the bytes below
        // it carry the continuation bit.
        const unsigned above = static_cast<unsigned>(std::countl_zero(x)) & 56u;
        x |= 0x0080808080808080ULL >> above;
        std::memcpy(p, &x, 8);
        return p + (8 - above / 8);
      }
    }
    while (v >= 0x80) {
      *p++ = static_cast<char>(v | 0x80);
      v >>= 7;
    }
    *p = static_cast<char>(v);
    return p + 1;
  }
  // Copies n bytes; short runs without a call.
  static void copyBytes(char* to, const char* from, size_t n) {
    if (n >= 8 && n <= 16) {
      uint64_t a, b;
      std::memcpy(&a, from, 8);
      std::memcpy(&b, from + n - 8, 8);
      std::memcpy(to, &a, 8);
      std::memcpy(to + n - 8, &b, 8);
    } else if (n > 16) {
      std::memcpy(to, from, n);
    } else if (n >= 4) {
      uint32_t a, b;
      std::memcpy(&a, from, 4);
      std::memcpy(&b, from + n - 4, 4);
      std::memcpy(to, &a, 4);
      std::memcpy(to + n - 4, &b, 4);
    } else {
      for (size_t i = 0; i < n; ++i) to[i] = from[i];
    }
  }
  // Writes the payload length of a begun frame into its header. Throws when
  // the payload is above kMaxFrameBytes.
  void seal() {
    const size_t n = len_ - kFrameHeaderBytes;
    if (n > kMaxFrameBytes) failOversize(n);
    // The length big-endian, written with one store.
    uint32_t head = static_cast<uint32_t>(n);
    if constexpr (std::endian::native == std::endian::little) head = __builtin_bswap32(head);
    std::memcpy(buf_.data(), &head, sizeof head);
    finished_ = true;
  }
  void putVarint(uint64_t v) {
    reserve(10);
    char* const start = buf_.data();
    len_ = static_cast<size_t>(writeVarint(start + len_, v) - start);
  }
  void reserve(size_t n) {
    if (len_ + n > buf_.size()) grow(n);
  }
  void grow(size_t n);
  [[noreturn]] static void failUnbegun();
  [[noreturn]] static void failOversize(size_t n);

  std::string buf_;  // bytes [0, len_) are the frame
  size_t len_ = 0;
  bool finished_ = false;
};

// Reads one received message: the payload of exactly one frame. Every get
// throws platform::Error when the bytes do not hold what is asked for.
class RecvSerialBuf {
 public:
  RecvSerialBuf() = default;
  explicit RecvSerialBuf(std::string payload) : data_(std::move(payload)), view_(data_) {}
  RecvSerialBuf(const RecvSerialBuf&) = delete;
  RecvSerialBuf& operator=(const RecvSerialBuf&) = delete;
  // Reads bytes the caller keeps alive while the buffer is used.
  static RecvSerialBuf over(std::string_view bytes) {
    RecvSerialBuf b;
    b.view_ = bytes;
    return b;
  }
  RecvSerialBuf(RecvSerialBuf&& o) noexcept { *this = std::move(o); }
  RecvSerialBuf& operator=(RecvSerialBuf&& o) noexcept {
    bool owned = o.view_.data() == o.data_.data();
    data_ = std::move(o.data_);
    view_ = owned ? std::string_view(data_) : o.view_;
    pos_ = o.pos_;
    error_ = o.error_;
    return *this;
  }

  // Rewinds and reads the message id.
  uint64_t beginMsg();
  bool getBool();
  int64_t getIntLua() {
    int64_t v;
    if (!readInt(v)) fail(error_);
    return v;
  }
  // Unsigned values above the signed 64-bit range are refused.
  uint64_t getUintLua() {
    uint64_t v;
    if (!readUint(v)) fail(error_);
    return v;
  }
  std::string getString();
  // The string's bytes inside the buffer (valid while the buffer lives).
  std::string_view getStringView();
  std::vector<int64_t> getIntArray();
  std::vector<uint64_t> getUintArray();
  std::vector<std::string> getStringArray();
  // Element count of a list, checked against the bytes left (every element
  // takes at least one byte).
  size_t getCount();

  // The same reads without throwing, for refusing bad input cheaply: false
  // when the bytes do not hold what is asked for, and error() says why.
  bool readInt(int64_t& v) {
    uint64_t u;
    if (!readVarint(u)) return false;
    v = static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1));
    return true;
  }
  bool readUint(uint64_t& v) {
    if (!readVarint(v)) return false;
    if (v > 0x7fffffffffffffffULL) return refuse("unsigned value above the 64-bit signed range");
    return true;
  }
  // Rewinds and reads the message id.
  bool readBegin(uint64_t& id) {
    pos_ = 0;
    return readVarint(id);
  }
  bool readBool(bool& b);
  bool readStringView(std::string_view& s) {
    uint64_t n;
    if (!readVarint(n)) return false;
    if (n > remaining()) return refuse("string beyond the end");
    s = view_.substr(pos_, static_cast<size_t>(n));
    pos_ += static_cast<size_t>(n);
    return true;
  }
  bool readCount(size_t& n) {
    uint64_t count;
    if (!readVarint(count)) return false;
    if (count > remaining()) return refuse("count beyond the end");
    n = static_cast<size_t>(count);
    return true;
  }
  bool readVarint(uint64_t& v) {
    if (pos_ < view_.size()) {
      uint8_t b = static_cast<uint8_t>(view_[pos_]);
      if (b < 0x80) {
        ++pos_;
        v = b;
        return true;
      }
      const auto* const base = reinterpret_cast<const uint8_t*>(view_.data());
      const uint8_t* const p = base + pos_;
      if (view_.size() - pos_ >= 2 && p[1] < 0x80) {
        v = (b & 0x7fu) | (static_cast<uint64_t>(p[1]) << 7);
        pos_ += 2;
        return true;
      }
      if (const size_t n = varint8(base, view_.size(), pos_, v)) {
        pos_ += n;
        return true;
      }
    }
    return readVarintSlow(v);
  }
  // Reads a run of n varints, handing the j-th to put(j, value): zig-zag
  // decoded when ZigZag (as readInt), else refused above the signed 64-bit
  // range (as readUint). False, with error() set and the position where the
  // single reads would leave it, at the first that cannot be read; put has
  // then been called for the ones before it.
  template <bool ZigZag, class Put>
  bool readVarints(size_t n, Put&& put) {
    const auto* const base = reinterpret_cast<const uint8_t*>(view_.data());
    const uint8_t* const end = base + view_.size();
    const uint8_t* p = base + pos_;
    for (size_t j = 0; j < n; ++j) {
      uint64_t v;
      const size_t left = static_cast<size_t>(end - p);
      size_t len;
      if (left != 0 && p[0] < 0x80) {
        if constexpr (std::endian::native == std::endian::little) {
          // Eight varints of one byte each, when eight more are wanted and
          // the next eight bytes end each one: read with one load.
          uint64_t w;
          if (left >= 8 && n - j >= 8 && (std::memcpy(&w, p, 8), (w & 0x8080808080808080ULL) == 0)) {
            // Spelt out: a loop of eight would shift by a variable count.
            auto one = [&](size_t k) {
              const uint64_t b = (w >> (8 * k)) & 0xffu;
              if constexpr (ZigZag) {
                put(j + k, static_cast<int64_t>((b >> 1) ^ (~(b & 1) + 1)));
              } else {
                put(j + k, static_cast<int64_t>(b));
              }
            };
            one(0), one(1), one(2), one(3), one(4), one(5), one(6), one(7);
            p += 8;
            j += 7;
            continue;
          }
        }
        v = p[0];
        p += 1;
      } else if (left >= 3 && p[1] < 0x80) {
        v = (p[0] & 0x7fu) | (static_cast<uint64_t>(p[1]) << 7);
        p += 2;
      } else if (left >= 3 && p[2] < 0x80) {
        v = (p[0] & 0x7fu) | (static_cast<uint64_t>(p[1] & 0x7fu) << 7) | (static_cast<uint64_t>(p[2]) << 14);
        p += 3;
      } else if (left != 0 && (len = varint8(base, view_.size(), static_cast<size_t>(p - base), v)) != 0) {
        p += len;
      } else {
        pos_ = static_cast<size_t>(p - base);
        if (!readVarintSlow(v)) return false;
        p = base + pos_;
      }
      if constexpr (ZigZag) {
        put(j, static_cast<int64_t>((v >> 1) ^ (~(v & 1) + 1)));
      } else {
        if (v > 0x7fffffffffffffffULL) {
          pos_ = static_cast<size_t>(p - base);
          return refuse("unsigned value above the 64-bit signed range");
        }
        put(j, static_cast<int64_t>(v));
      }
    }
    pos_ = static_cast<size_t>(p - base);
    return true;
  }
  // What the last refused read found wrong.
  const char* error() const { return error_; }
  // The refusal as the throwing reads word it (with the byte position).
  std::string errorText() const;
  // The same words appended to `out` (no string of their own is made).
  void appendErrorText(std::string& out) const;

  size_t remaining() const { return view_.size() - pos_; }
  std::string_view payload() const { return view_; }

 private:
  uint64_t getVarint() {
    uint64_t v;
    if (!readVarint(v)) fail(error_);
    return v;
  }
  bool readVarintSlow(uint64_t& v);
  // A varint of up to 8 bytes at `pos` (not at the end) of the `size` bytes
  // at `base`, read with one load of 8 bytes: its length, or 0 when it is
  // longer, cut short, or the bytes are fewer than 8 (the slow read then
  // decides). Near the end the load takes the last 8 bytes of the buffer.
  static size_t varint8(const uint8_t* base, size_t size, size_t pos, uint64_t& v) {
    if constexpr (std::endian::native != std::endian::little) {
      return 0;
    } else {
      const size_t left = size - pos;
      uint64_t x;
      if (left >= 8) {
        std::memcpy(&x, base + pos, 8);
      } else if (size >= 8) {
        std::memcpy(&x, base + size - 8, 8);
        x >>= 8 * (8 - left);  // the bytes past the end read as zero
      } else {
        return 0;
      }
      const uint64_t stop = ~x & 0x8080808080808080ULL;  // the top bit of each byte that ends a varint
      if (stop == 0) return 0;
      const size_t len = static_cast<size_t>(std::countr_zero(stop) >> 3) + 1;
      if (len > left) return 0;
      x &= stop ^ (stop - 1);  // the varint's own bytes
      x = ((x & 0x7f007f007f007f00ULL) >> 1) | (x & 0x007f007f007f007fULL);
      x = ((x & 0x3fff00003fff0000ULL) >> 2) | (x & 0x00003fff00003fffULL);
      x = ((x & 0x0fffffff00000000ULL) >> 4) | (x & 0x000000000fffffffULL);
      v = x;
      return len;
    }
  }
  bool refuse(const char* what) {
    error_ = what;
    return false;
  }
  [[noreturn]] void fail(const char* what);

  std::string data_;
  std::string_view view_;
  size_t pos_ = 0;
  const char* error_ = "";
};

// Cuts a byte stream into frame payloads. Bytes are buffered only as they
// arrive; an announced length is checked before any room is made for it.
class FrameAssembler {
 public:
  explicit FrameAssembler(uint32_t maxFrame = kMaxFrameBytes) : max_(maxFrame) {}

  // Appends received bytes. False (and the assembler stays failed) when a
  // frame announces more than the maximum size.
  bool feed(const char* data, size_t n);
  // Takes the next complete payload, if any.
  bool next(std::string& payload);
  bool failed() const { return failed_; }
  // Bytes held that do not yet form a complete frame.
  size_t pending() const { return buf_.size() - pos_; }
  void reset();

 private:
  std::string buf_;
  size_t pos_ = 0;
  uint32_t max_;
  bool failed_ = false;
};

}  // namespace cc
