/*
 * Checks the placeholder sound generator from the names it collects to the Ogg files the build
 * leaves on disk. Names come from two sources, the parsed audio table and string constants scanned
 * out of C++ text, and both give maps from name to Kind. A name and its Kind make a Tone, the
 * encoder turns that into Ogg bytes, and decode() reads them back from memory with vorbisfile so
 * that length, loudness and pitch can be measured. The last case runs the same decoder over the
 * files of the generated resource folder, so it needs the build to have made them first.
 */
#include "tools/soundgen/SoundGen.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/managers/TableParser.h"

namespace {

using soundgen::Kind;

// Opens in binary mode so that Ogg bytes arrive unchanged on every platform. A file that cannot be
// opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SoundGenTest, NamesComeFromTheTableAndTheCodesConstants) {
  auto table = core::tables::parseTable(R"({
      ui = { [1] = "ui_open", [2] = "walk", [3] = "walk" },
      map = { [1] = "214", [2] = 106, [3] = "walk" },
      monster = { [7] = "boar" },
      skill = { [1] = "man_hit", [2] = 10001 },
      other = { [1] = "not_a_sound" },
    })", "audio").value;
  auto names = soundgen::tableNames(table);
  // "walk" stands under both ui and map and ends as Music, once. A monster name spreads into the
  // suffixes 1, 2, 4 and 5 with no 3, a skill gets the prefix skill_, the number 106 becomes text,
  // and the section "other" adds nothing.
  EXPECT_EQ(names, (std::map<std::string, Kind>{
                       {"ui_open", Kind::Effect}, {"walk", Kind::Music}, {"214", Kind::Music},
                       {"106", Kind::Music}, {"boar-1", Kind::Effect}, {"boar-2", Kind::Effect},
                       {"boar-4", Kind::Effect}, {"boar-5", Kind::Effect}, {"skill_man_hit", Kind::Effect},
                       {"skill_10001", Kind::Effect}}));
  // The int constant, the pointer that is not constexpr and the literal with an escaped quote must
  // all be passed over; the spacing around * and = must not matter.
  auto code = soundgen::codeNames(R"(
      static constexpr int IS_LOOP = 1;
      static constexpr const char* PANEL_OPEN = "ui_erji_open";
      static constexpr const char *JUMP="50000";
      const char* notAConstant = "x";
      static constexpr const char* BROKEN = "a\"b";
  )");
  EXPECT_EQ(code, (std::map<std::string, Kind>{
                      {"ui_erji_open", Kind::Effect}, {"50000", Kind::Effect}}));
}

// The shipped table and the audio service name the sounds the client plays
// first: the login music and the panel sounds.
TEST(SoundGenTest, ShippedNamesCoverTheLoginRoad) {
  auto names = soundgen::tableNames(
      core::tables::parseTable(readFile(std::string(CLIENT_RES_DIR) + "/config/audio.txt"), "audio").value);
  // emplace leaves a name the table already holds as it is, so the table's Kind wins over the one
  // from the code.
  for (const auto& [name, kind] : soundgen::codeNames(readFile(std::string(CLIENT_TEST_DIR) + "/../src/core/Audio.h")))
    names.emplace(name, kind);
  for (const char* n : {"214", "106"}) EXPECT_EQ(names[n], Kind::Music) << n;
  for (const char* n : {"ui_erji_open", "ui_erji_close", "ui_click", "walk", "walk_2", "ride_11_jiao", "skill_man_hit",
                        "skill_woman_hit", "skill_10012", "skill_100", "wolf-1", "wolf-5", "boss-2"})
    EXPECT_EQ(names.count(n), 1u) << n;
  for (const auto& [name, kind] : names) EXPECT_TRUE(soundgen::safeName(name)) << name;
}

TEST(SoundGenTest, OnlyPlainFileNamesAreWritten) {
  for (const char* ok : {"214", "ui_erji_open", "walk-2", "a.b"}) EXPECT_TRUE(soundgen::safeName(ok)) << ok;
  for (const char* bad : {"", "../x", ".hidden", "a/b", "a b", "名字", "a\\b"}) EXPECT_FALSE(soundgen::safeName(bad)) << bad;
}

// Keeps its zeros and an empty sample list when the stream cannot be opened, which is how callers
// notice a failure.
struct Decoded {
  long rate = 0;
  int channels = 0;
  std::vector<float> samples;
};

Decoded decode(const std::string& bytes) {
  struct Reader {
    const std::string* data;
    size_t at = 0;
  } reader{&bytes};
  // Only read_func is set. With no seek function vorbisfile treats the source as a plain stream,
  // and with no close function the string stays the caller's.
  ov_callbacks cb{};
  cb.read_func = [](void* ptr, size_t size, size_t n, void* src) -> size_t {
    auto* r = static_cast<Reader*>(src);
    // Clamped to what is left, so the last read is short and the next one returns 0, which
    // vorbisfile takes as the end.
    size_t want = std::min(size * n, r->data->size() - r->at);
    std::memcpy(ptr, r->data->data() + r->at, want);
    r->at += want;
    return size ? want / size : 0;
  };
  OggVorbis_File vf;
  Decoded d;
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) return d;
  vorbis_info* vi = ov_info(&vf, -1);
  d.rate = vi->rate;
  d.channels = vi->channels;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    // Returns samples per channel; 0 is the end and a negative value an error, and both stop the
    // loop. The pcm buffers belong to the decoder, so channel 0 is copied before the next call.
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n <= 0) break;
    d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
  }
  ov_clear(&vf);
  return d;
}

// What the encoder writes decodes back to the tone: its rate, its length, its
// loudness and its pitch.
TEST(SoundGenTest, TonesDecodeBackToWhatWasAskedFor) {
  struct Case {
    Kind kind;
    const char* name;
  } cases[] = {{Kind::Effect, "ui_click"}, {Kind::Music, "214"}};
  for (const Case& c : cases) {
    soundgen::Tone tone = soundgen::toneFor(c.name, c.kind);
    Decoded d = decode(soundgen::encodeOgg(tone));
    ASSERT_EQ(d.channels, 1) << c.name;
    EXPECT_EQ(d.rate, 22050) << c.name;
    // 0.01 s is about 220 samples at 22050 Hz.
    EXPECT_NEAR(static_cast<double>(d.samples.size()) / 22050, tone.seconds, 0.01) << c.name;
    float peak = 0;
    for (float s : d.samples) peak = std::max(peak, std::abs(s));
    // Vorbis is lossy, so the peak is held to a band, not to an exact value.
    EXPECT_GT(peak, tone.amplitude * 0.5) << c.name;
    EXPECT_LT(peak, tone.amplitude * 1.2) << c.name;
    // The pitch: rising zero crossings per second of the loud middle part.
    if (!tone.chord) {
      // Skips the first tenth and the second half of the sound. One second is 22050 samples, so
      // the window runs from 2205 to 11025, or 0.4 s; a 440 Hz tone crosses upwards about 176
      // times there, and 176 / 0.4 gives 440. A chord has no single pitch to count.
      const size_t from = d.samples.size() / 10, to = d.samples.size() / 2;
      int rising = 0;
      for (size_t i = from + 1; i < to; ++i) rising += d.samples[i - 1] < 0 && d.samples[i] >= 0;
      EXPECT_NEAR(rising / (static_cast<double>(to - from) / 22050), tone.frequency, tone.frequency * 0.05) << c.name;
    }
  }
  EXPECT_NE(soundgen::toneFor("ui_erji_open", Kind::Effect).frequency,
            soundgen::toneFor("ui_erji_close", Kind::Effect).frequency);
  // The same name is asked for twice, so only the Kind can make the difference in length.
  EXPECT_GT(soundgen::toneFor("214", Kind::Music).seconds, soundgen::toneFor("214", Kind::Effect).seconds);
}

// The build made a placeholder for every name it listed.
TEST(SoundGenTest, TheBuildMadeEveryListedSound) {
  const std::filesystem::path dir = std::filesystem::path(CLIENT_GENERATED_RES_DIR) / "audio";
  std::ifstream listing(dir / ".placeholders");
  ASSERT_TRUE(listing) << dir;
  std::string name, kind;
  int seen = 0;
  // The listing is pairs of name and kind parted by whitespace.
  while (listing >> name >> kind) {
    ++seen;
    Decoded d = decode(readFile((dir / (name + ".ogg")).string()));
    EXPECT_FALSE(d.samples.empty()) << name;
  }
  // Without this an empty listing would pass, as the loop would never run.
  EXPECT_GT(seen, 0);
}

}  // namespace
