// The client's native utility object: digests, file copy and the clock in
// milliseconds. One instance for the process.
#pragma once

#include <cstdint>
#include <string>

class LuaUtil {
 public:
  static LuaUtil* getInstance();

  // MD5 of the bytes, as 32 lower-case hexadecimal characters.
  std::string MD5(const std::string& text) const;
  // MD5 of a file's bytes as stored; "" when the file cannot be read.
  std::string getRawFileMD5(const std::string& path) const;
  // The same digest (kept for the callers that use this name).
  std::string getFileMD5(const std::string& path) const;
  // Copies a file shipped with the client (a full path, or a name found
  // through the search paths) to `target`: a full path, or a path under the
  // writable folder. Missing folders are made. True on success.
  bool copyFilePkgToPackageDir(const std::string& source, const std::string& target) const;
  // Converts a raw recording (16-bit signed little-endian mono samples at
  // `sampleRate`) into an Ogg Vorbis file at `oggPath`, with the encoder's
  // quality `quality` (-0.1 .. 1). False, and no file left at `oggPath`,
  // when the recording cannot be read or holds no sample, or the file cannot
  // be written.
  bool pcm2ogg(const std::string& pcmPath, const std::string& oggPath, int sampleRate,
               float quality) const;
  // The current time in milliseconds (the client's wall clock).
  std::int64_t currentTime() const;

 private:
  LuaUtil() = default;
};
