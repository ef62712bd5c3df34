// Placeholder sounds: a short tone for every sound and music name the client
// asks for, made at build time so the desktop build has something to play
// where the real recordings are not shipped.
//
// The names come from the audio table (its ui, map and monster lists) and from
// the name constants of the code (`static constexpr const char* NAME =
// "value";` lines of a header, as core/Audio.h declares them). Music (the map
// list) gets a soft looping chord of a few seconds, every other name a short
// beep; each name has its own pitch, so sounds can be told apart by ear.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/base/Value.h"

namespace soundgen {

enum class Kind { Effect, Music };

// Every name of the audio table and whether it is music. A name listed as
// both is music.
std::map<std::string, Kind> tableNames(const core::Value& audioTable);
// The string constants of a header's text (all effects).
std::map<std::string, Kind> codeNames(std::string_view headerText);

struct Tone {
  double seconds = 0.2;
  double frequency = 440;  // the lowest note; music adds its fifth
  double amplitude = 0.3;  // peak, 0..1
  bool chord = false;
};
// The tone a name gets: its kind's length and loudness, a pitch from the name.
Tone toneFor(const std::string& name, Kind kind);

// The tone as a mono Ogg Vorbis stream at `rate` samples a second. Throws
// std::runtime_error when the encoder refuses.
std::string encodeOgg(const Tone& tone, int rate = 22050);

// A name as a file name under audio/: letters, digits, '_', '-' and '.' only
// (never a leading '.'); false for anything else.
bool safeName(const std::string& name);

}  // namespace soundgen
