/*
 * Implements the parts of the wire buffers that are too long or too rarely run to sit inline.
 * Sending appends varint-coded fields to one growing buffer. On the receive side each throwing get
 * wraps a read that returns false and leaves its reason in error_. The frame assembler collects
 * stream bytes through feed and gives out whole payloads through next, sharing one read offset
 * between them.
 */
#include "platform/native/SerialBuf.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "platform/base/Error.h"

namespace cc {

SendSerialBuf& SendSerialBuf::getInistance() {
  static SendSerialBuf instance;
  return instance;
}

// At least doubling keeps repeated pushes cheap, and the second term covers one large push: an
// empty buffer asked for 14 bytes becomes 270. Resizing may move the bytes, so pointers taken from
// place() do not outlast it.
void SendSerialBuf::grow(size_t n) { buf_.resize(std::max(buf_.size() * 2, len_ + n + 256)); }

void SendSerialBuf::pushIntArray(const std::vector<int64_t>& v) {
  putVarint(v.size());
  for (int64_t x : v) pushIntLua(x);
}

void SendSerialBuf::pushUintArray(const std::vector<uint64_t>& v) {
  putVarint(v.size());
  for (uint64_t x : v) putVarint(x);
}

void SendSerialBuf::pushStringArray(const std::vector<std::string>& v) {
  putVarint(v.size());
  for (const auto& s : v) pushString(s);
}

void SendSerialBuf::failUnbegun() { platform::raise("send buffer: endMsg without beginMsg"); }

void SendSerialBuf::failOversize(size_t n) {
  platform::raise("send buffer: message of " + std::to_string(n) + " bytes is above the frame limit");
}

// --- receive side ---

namespace {
void appendNumber(std::string& out, size_t n) {
  // A 64-bit number has at most 20 digits, so the conversion always fits.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}
}  // namespace

std::string RecvSerialBuf::errorText() const {
  std::string out;
  appendErrorText(out);
  return out;
}

void RecvSerialBuf::appendErrorText(std::string& out) const {
  out += "receive buffer: ";
  out += error_;
  out += " at byte ";
  appendNumber(out, pos_);
  out += " of ";
  appendNumber(out, view_.size());
}

void RecvSerialBuf::fail(const char* what) {
  // Set before raising, because errorText() reads error_.
  error_ = what;
  platform::raise(errorText());
}

bool RecvSerialBuf::readVarintSlow(uint64_t& v) {
  const auto* p = reinterpret_cast<const uint8_t*>(view_.data()) + pos_;
  size_t left = view_.size() - pos_;
  // Two and three bytes (values below 2^21) with room to read them: most
  // counts, ids and amounts of a message.
  if (left >= 3) {
    // b1 keeps its top bit so the tests below can see whether the varint goes on. Bytes AC 02 give
    // 44 | (2 << 7) = 300.
    const uint64_t b0 = p[0] & 0x7f, b1 = p[1];
    if (b1 < 0x80 && p[0] >= 0x80) {
      v = b0 | (b1 << 7);
      pos_ += 2;
      return true;
    }
    const uint64_t b2 = p[2];
    if (p[0] >= 0x80 && b1 >= 0x80 && b2 < 0x80) {
      v = b0 | ((b1 & 0x7f) << 7) | (b2 << 14);
      pos_ += 3;
      return true;
    }
  }
  v = 0;
  for (size_t i = 0; i < 10; ++i) {
    if (i >= left) {
      // Moves to the end of the data, so the error text reports where the bytes ran out.
      pos_ += i;
      return refuse("truncated varint");
    }
    uint8_t b = p[i];
    // Nine bytes already supply 63 bits, so the tenth may add only bit 63: 0 or 1.
    if (i == 9 && b > 1) {
      pos_ += i;
      return refuse("varint above 64 bits");
    }
    v |= static_cast<uint64_t>(b & 0x7f) << (7 * i);
    if ((b & 0x80) == 0) {
      pos_ += i + 1;
      return true;
    }
  }
  pos_ += 10;
  return refuse("varint above 64 bits");
}

uint64_t RecvSerialBuf::beginMsg() {
  pos_ = 0;
  return getVarint();
}

bool RecvSerialBuf::readBool(bool& out) {
  if (pos_ >= view_.size()) return refuse("truncated boolean");
  uint8_t b = static_cast<uint8_t>(view_[pos_++]);
  // The byte is already consumed here, so a refusal reports the position after it.
  if (b > 1) return refuse("boolean neither 0 nor 1");
  out = b == 1;
  return true;
}

bool RecvSerialBuf::getBool() {
  bool b;
  if (!readBool(b)) fail(error_);
  return b;
}

size_t RecvSerialBuf::getCount() {
  size_t n;
  if (!readCount(n)) fail(error_);
  return n;
}

std::string RecvSerialBuf::getString() { return std::string(getStringView()); }

std::string_view RecvSerialBuf::getStringView() {
  std::string_view s;
  if (!readStringView(s)) fail(error_);
  return s;
}

std::vector<int64_t> RecvSerialBuf::getIntArray() {
  // The count is no larger than the bytes left, which bounds the reserve below whatever the sender
  // claims.
  size_t n = getCount();
  std::vector<int64_t> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back(getIntLua());
  return out;
}

std::vector<uint64_t> RecvSerialBuf::getUintArray() {
  size_t n = getCount();
  std::vector<uint64_t> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back(getUintLua());
  return out;
}

std::vector<std::string> RecvSerialBuf::getStringArray() {
  size_t n = getCount();
  std::vector<std::string> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back(getString());
  return out;
}

// --- frame assembly ---

bool FrameAssembler::feed(const char* data, size_t n) {
  if (failed_) return false;
  if (pos_ > 0 && pos_ == buf_.size()) {
    buf_.clear();
    pos_ = 0;
  } else if (pos_ > 65536 && pos_ * 2 > buf_.size()) {
    // Reached only when more than 64 KiB is consumed and that is over half the buffer, so fewer
    // bytes are moved than dropped.
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  buf_.append(data, n);
  // Checks just the frame at the read offset; next() checks the ones behind it as it gets to them.
  if (pending() >= kFrameHeaderBytes) {
    const auto* p = reinterpret_cast<const uint8_t*>(buf_.data() + pos_);
    uint32_t len = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    if (len > max_) failed_ = true;
  }
  return !failed_;
}

bool FrameAssembler::next(std::string& payload) {
  if (failed_ || pending() < kFrameHeaderBytes) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(buf_.data() + pos_);
  uint32_t len = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
  if (len > max_) {
    failed_ = true;
    return false;
  }
  // Nothing is consumed for a partial frame, so the caller can feed more and ask again.
  if (pending() < kFrameHeaderBytes + len) return false;
  payload.assign(buf_, pos_ + kFrameHeaderBytes, len);
  pos_ += kFrameHeaderBytes + len;
  return true;
}

void FrameAssembler::reset() {
  buf_.clear();
  pos_ = 0;
  // The failed state ends only here; until then feed and next both return false.
  failed_ = false;
}

}  // namespace cc
