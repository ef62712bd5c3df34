// Ogg Vorbis encoding (libvorbis) of mono samples: the voice recordings of
// the chat and the build's placeholder sounds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace cc {

// The samples (-1..1, mono, `rate` a second) as one Ogg Vorbis stream, with
// the encoder's variable bit rate at `quality` (-0.1 lowest .. 1 highest,
// clamped). Nothing when the encoder refuses the rate.
std::optional<std::string> encodeOggVorbis(const float* samples, std::size_t count, int rate, float quality);

}  // namespace cc
