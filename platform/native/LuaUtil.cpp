/*
 * Computes MD5 digests with OpenSSL, copies files through the engine's file layer and turns raw
 * recordings into Ogg Vorbis files. The object has no fields, so no call depends on an earlier
 * one. Failures to open, encode or write come back as an empty string or false.
 */
#include "platform/native/LuaUtil.h"

#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/engine/FileUtils.h"
#include "platform/native/OggVorbis.h"

namespace {

// The high half of a byte comes first, so 0xA7 becomes "a7" and n bytes give 2n characters.
std::string hex(const unsigned char* bytes, unsigned n) {
  static const char* digits = "0123456789abcdef";
  std::string out(n * 2, '0');
  for (unsigned i = 0; i < n; ++i) {
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 15];
  }
  return out;
}

struct CtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

LuaUtil* LuaUtil::getInstance() {
  // Never deleted, so code that runs during static destruction can still reach it.
  static LuaUtil* instance = new LuaUtil();
  return instance;
}

std::string LuaUtil::MD5(const std::string& text) const {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  EVP_Digest(text.data(), text.size(), digest, &n, EVP_md5(), nullptr);
  return hex(digest, n);
}

std::string LuaUtil::getRawFileMD5(const std::string& path) const {
  std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
  // When the lookup answers an empty string, the path is opened as given.
  std::ifstream in(full.empty() ? path : full, std::ios::binary);
  if (!in) return "";
  std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
  EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr);
  char buf[64 * 1024];
  while (in) {
    in.read(buf, sizeof buf);
    // The last read is usually short and sets the stream's fail state, but its bytes still count:
    // a file of 70000 bytes comes as 65536 and then 4464.
    if (in.gcount() > 0) EVP_DigestUpdate(ctx.get(), buf, static_cast<std::size_t>(in.gcount()));
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  EVP_DigestFinal_ex(ctx.get(), digest, &n);
  return hex(digest, n);
}

std::string LuaUtil::getFileMD5(const std::string& path) const { return getRawFileMD5(path); }

bool LuaUtil::copyFilePkgToPackageDir(const std::string& source, const std::string& target) const {
  auto* fu = engine::FileUtils::getInstance();
  if (source.empty() || target.empty()) return false;
  std::string to = engine::FileUtils::isAbsolutePath(target) ? target : fu->getWritablePath() + target;
  return fu->copyFile(source, to);
}

bool LuaUtil::pcm2ogg(const std::string& pcmPath, const std::string& oggPath, int sampleRate, float quality) const {
  std::ifstream in(pcmPath, std::ios::binary);
  if (!in || oggPath.empty()) return false;
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t count = raw.size() / 2;  // a trailing odd byte is no sample
  if (count == 0) return false;
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Taken as unsigned, or a low byte of 0x80 and above would sign-extend over the high byte.
    const auto lo = static_cast<unsigned char>(raw[2 * i]), hi = static_cast<unsigned char>(raw[2 * i + 1]);
    // Bytes 00 80 make 0x8000, which is -32768 and gives -1.0; FF 7F gives 32767 / 32768, just
    // under 1.
    samples[i] = static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)))) / 32768.0f;
  }
  auto ogg = cc::encodeOggVorbis(samples.data(), count, sampleRate, quality);
  if (!ogg) return false;
  // Written beside the target and renamed, so a failed write leaves nothing
  // that looks like a recording.
  const std::string part = oggPath + ".part";
  {
    // The flush brings out write errors that buffering would otherwise hide, and the enclosing
    // block closes the stream before the rename.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(ogg->data(), static_cast<std::streamsize>(ogg->size())) || !out.flush()) {
      out.close();
      std::remove(part.c_str());
      return false;
    }
  }
  if (std::rename(part.c_str(), oggPath.c_str()) != 0) {
    std::remove(part.c_str());
    return false;
  }
  return true;
}

std::int64_t LuaUtil::currentTime() const { return platform::clocks().wallMillis(); }
