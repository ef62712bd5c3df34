/*
 * Checks the LuaUtil helpers for MD5 digests, copying into the writable folder, turning raw
 * recordings into Ogg Vorbis and reading the time. File tests work inside a temporary folder, and
 * converted audio is decoded again with vorbisfile to compare it with the input. The writable path
 * and the clock are global, so the tests that replace them put them back at the end.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../engine/TempDir.h"
#include "platform/base/Clock.h"
#include "platform/engine/FileUtils.h"
#include "platform/native/LuaUtil.h"

namespace {

TEST(LuaUtilTest, Md5OfTextsAndFiles) {
  struct Case {
    std::string text, md5;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"\xe4\xbd\xa0\xe5\xa5\xbd", "7eca689f0d3389d9dea66ae112e5cfd7"},
  };
  engine::testing::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LuaUtil::getInstance()->MD5(c.text), c.md5);
    std::string file = dir.str() + "f.bin";
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // digests are taken. Each case overwrites the same file, so a digest remembered by path would
    // fail here.
    std::ofstream(file, std::ios::binary) << c.text;
    EXPECT_EQ(LuaUtil::getInstance()->getRawFileMD5(file), c.md5);
    EXPECT_EQ(LuaUtil::getInstance()->getFileMD5(file), c.md5);
  }
  EXPECT_EQ(LuaUtil::getInstance()->getRawFileMD5(dir.str() + "missing"), "");
}

TEST(LuaUtilTest, CopyIntoTheWritableFolder) {
  engine::testing::TempDir dir;
  auto* fu = engine::FileUtils::getInstance();
  std::string savedWritable = fu->getWritablePath();
  fu->setWritablePath(dir.str() + "w");
  std::string src = dir.str() + "pkg/cfileMap.db";
  std::filesystem::create_directories(dir.path() / "pkg");
  std::ofstream(src, std::ios::binary) << "sqlite";
  // Nothing here creates w/package, so the copy has to make the missing folders itself.
  EXPECT_TRUE(LuaUtil::getInstance()->copyFilePkgToPackageDir(src, "package/cfileMap.db"));
  EXPECT_EQ(fu->getStringFromFile(dir.str() + "w/package/cfileMap.db"), "sqlite");
  EXPECT_FALSE(LuaUtil::getInstance()->copyFilePkgToPackageDir(dir.str() + "nope", "package/x"));
  fu->setWritablePath(savedWritable);
}

// A voice recording: 16-bit little-endian mono samples.
void writePcm(const std::string& path, int rate, double seconds, double frequency, double amplitude) {
  std::ofstream out(path, std::ios::binary);
  const int n = static_cast<int>(rate * seconds);
  for (int i = 0; i < n; ++i) {
    // Amplitude is a share of full scale and must stay within 1, or the value no longer fits 16
    // bits.
    auto v = static_cast<std::int16_t>(amplitude * 32767 * std::sin(2 * 3.14159265358979 * frequency * i / rate));
    // Low byte first, whatever the byte order of the host.
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    out.write(bytes, 2);
  }
}

TEST(LuaUtilTest, RecordingsBecomeOggVorbisFiles) {
  engine::testing::TempDir dir;
  const std::string pcm = dir.str() + "rec.pcm", ogg = dir.str() + "rec0150.ogg";
  writePcm(pcm, 8000, 1.5, 300, 0.5);
  ASSERT_TRUE(LuaUtil::getInstance()->pcm2ogg(pcm, ogg, 8000, 1.0f));
  EXPECT_FALSE(std::filesystem::exists(ogg + ".part"));

  OggVorbis_File vf;
  ASSERT_EQ(ov_fopen(ogg.c_str(), &vf), 0);
  EXPECT_EQ(ov_info(&vf, -1)->rate, 8000);
  EXPECT_EQ(ov_info(&vf, -1)->channels, 1);
  std::vector<float> samples;
  for (;;) {
    float** pcmOut = nullptr;
    int section = 0;
    long n = ov_read_float(&vf, &pcmOut, 4096, &section);
    // Zero is the end of the stream and a negative value an error; an early error shows up as a
    // wrong sample count below.
    if (n <= 0) break;
    // The buffer belongs to the decoder, so the samples are copied before the next read.
    samples.insert(samples.end(), pcmOut[0], pcmOut[0] + n);
  }
  ov_clear(&vf);
  // 8000 samples a second for 1.5 s: encoding may neither pad nor cut the recording.
  EXPECT_EQ(samples.size(), 12000u);
  float peak = 0;
  for (float v : samples) peak = std::max(peak, std::abs(v));
  // Vorbis is lossy, so the peak is only near the 0.5 written.
  EXPECT_NEAR(peak, 0.5, 0.05);
}

TEST(LuaUtilTest, RecordingsThatCannotBeConvertedLeaveNoFile) {
  engine::testing::TempDir dir;
  std::ofstream(dir.str() + "empty.pcm", std::ios::binary);
  // One byte is only half a 16-bit sample.
  std::ofstream(dir.str() + "byte.pcm", std::ios::binary) << "x";
  writePcm(dir.str() + "ok.pcm", 8000, 0.1, 300, 0.5);
  struct Case {
    std::string pcm, ogg;
    int rate;
  } cases[] = {
      {"missing.pcm", "a.ogg", 8000},
      {"empty.pcm", "b.ogg", 8000},
      {"byte.pcm", "c.ogg", 8000},
      {"ok.pcm", "no/such/folder/d.ogg", 8000},
      {"ok.pcm", "e.ogg", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pcm + " -> " + c.ogg);
    EXPECT_FALSE(LuaUtil::getInstance()->pcm2ogg(dir.str() + c.pcm, dir.str() + c.ogg, c.rate, 1.0f));
    EXPECT_FALSE(std::filesystem::exists(dir.str() + c.ogg));
    EXPECT_FALSE(std::filesystem::exists(dir.str() + c.ogg + ".part"));
  }
}

TEST(LuaUtilTest, CurrentTimeFollowsTheInjectedClock) {
  auto clocks = std::make_shared<platform::ManualClocks>();
  platform::setClocks(clocks);
  std::int64_t t0 = LuaUtil::getInstance()->currentTime();
  clocks->advance(0.188);
  // The clock advances in seconds and currentTime() counts milliseconds.
  EXPECT_EQ(LuaUtil::getInstance()->currentTime() - t0, 188);
  platform::setClocks(nullptr);
}

}  // namespace
