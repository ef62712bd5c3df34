/*
 * Turns sound names into short synthetic recordings. tableNames and codeNames gather names from
 * the audio table and from header text into maps of name to kind; toneFor derives a tone from a
 * name and its kind, and encodeOgg renders the tone to samples and encodes them. The tone depends
 * on nothing but the name and kind, so it is the same in every run. No function here calls
 * safeName, so the gathered names come back unfiltered.
 */
#include "tools/soundgen/SoundGen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>
#include <stdexcept>
#include <vector>

#include "platform/native/OggVorbis.h"

namespace soundgen {

namespace {

void addStrings(const core::Value& list, Kind kind, std::map<std::string, Kind>& out) {
  if (!list.isTable()) return;
  for (const core::Key& k : list.asTable()->sortedKeys()) {
    core::Value v = list.get(k);
    if (!v.isString() && !v.isNumber()) continue;
    std::string name = v.toText();
    auto [it, added] = out.emplace(name, kind);
    // A repeated listing can raise a name to Music but never lower it, so the order of the lists
    // does not matter.
    if (!added && kind == Kind::Music) it->second = Kind::Music;
  }
}

// FNV-1a: a pitch that stays the same from build to build.
uint32_t hashOf(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

std::map<std::string, Kind> tableNames(const core::Value& audioTable) {
  std::map<std::string, Kind> out;
  addStrings(audioTable.get("ui"), Kind::Effect, out);
  // A monster's voices are played as its name, "-" and the voice type.
  std::map<std::string, Kind> monsters;
  addStrings(audioTable.get("monster"), Kind::Effect, monsters);
  // Only the voiced forms go into out, so the bare names are kept in a map of their own: "wolf"
  // adds "wolf-1", "wolf-2", "wolf-4" and "wolf-5".
  for (const auto& [name, kind] : monsters)
    for (const char* voice : {"-1", "-2", "-4", "-5"}) out.emplace(name + voice, kind);
  addStrings(audioTable.get("map"), Kind::Music, out);
  // Skill sounds are played as "skill_" followed by the table's name.
  std::map<std::string, Kind> skills;
  addStrings(audioTable.get("skill"), Kind::Effect, skills);
  for (const auto& [name, kind] : skills) out.emplace("skill_" + name, kind);
  return out;
}

std::map<std::string, Kind> codeNames(std::string_view headerText) {
  static const std::regex constant(R"re(static\s+constexpr\s+const\s+char\s*\*\s*\w+\s*=\s*"([^"\\]*)"\s*;)re");
  std::map<std::string, Kind> out;
  // The regex iterators point into this copy, so it has to outlive the loop.
  const std::string text(headerText);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator(); ++it)
    out.emplace((*it)[1].str(), Kind::Effect);
  return out;
}

Tone toneFor(const std::string& name, Kind kind) {
  Tone t;
  // The step runs from 0 to 23, which puts music between 220 and about 831 Hz and effects between
  // 440 and about 1661 Hz. Names whose hashes agree modulo 24 share a pitch.
  const int step = static_cast<int>(hashOf(name) % 24);  // two octaves of semitones
  if (kind == Kind::Music) {
    t.seconds = 4;
    t.frequency = 220 * std::pow(2.0, step / 12.0);
    t.amplitude = 0.15;
    t.chord = true;
  } else {
    t.seconds = 0.2;
    t.frequency = 440 * std::pow(2.0, step / 12.0);
    t.amplitude = 0.3;
  }
  return t;
}

bool safeName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name[0] == '.') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

std::string encodeOgg(const Tone& tone, int rate) {
  // The samples: the note (and its fifth) under an envelope that rises and
  // falls softly, so neither a beep nor a looping track clicks.
  const int total = std::max(1, static_cast<int>(tone.seconds * rate));
  const double fade = tone.chord ? 0.3 : 0.01;
  std::vector<float> samples(static_cast<size_t>(total));
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The smallest of full level, fade-in and fade-out wins: 0.005 s into a beep with a fade of
    // 0.01 s, the level is 0.5 before the decay below.
    double env = std::min({1.0, t / fade, (tone.seconds - t) / fade});
    if (!tone.chord) env *= std::exp(-3.0 * t / tone.seconds);
    double v = std::sin(2 * pi * tone.frequency * t);
    // The weights add up to 1, so the two notes together stay within tone.amplitude.
    if (tone.chord) v = 0.6 * v + 0.4 * std::sin(2 * pi * tone.frequency * 1.5 * t);
    samples[static_cast<size_t>(i)] = static_cast<float>(tone.amplitude * std::max(0.0, env) * v);
  }

  auto ogg = cc::encodeOggVorbis(samples.data(), samples.size(), rate, 0.1f);
  if (!ogg) throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(rate) + " Hz");
  return *ogg;
}

}  // namespace soundgen
