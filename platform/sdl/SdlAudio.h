// The audio player's back end on SDL2_mixer: one music track, sounds on
// mixer channels. open() fails when there is no sound device; the desktop
// build then keeps the silent recording back end. A file that is missing or
// cannot be decoded is logged as an error (once per file) and nothing plays.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/qv/AudioPlayerManager.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace sdl {

class SdlAudioBackend : public qv::AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  // Opens the sound device; false (and a log line) when there is none.
  bool open();
  bool isOpen() const { return open_; }

  void playMusic(const std::string& path, bool loop, float volume, float fadeSeconds) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic(bool releaseData) override;
  void setMusicVolume(float volume) override;
  int playSound(const std::string& path, bool loop, float volume) override;
  void stopSound(int id) override;
  void pauseSound(int id) override;
  void resumeSound(int id) override;
  void setSoundVolume(int id, float volume) override;

  // The mixer channel a sound plays on, or -1 when it has ended.
  int channelOf(int id) const;

 private:
  std::string resolve(const std::string& path) const;
  void missing(const std::string& what, const std::string& path);
  Mix_Chunk* chunk(const std::string& file);
  void close();

  bool open_ = false;
  bool ownsAudio_ = false;
  Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;
  struct Playing {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<int, Playing> sounds_;
  std::set<std::string> reported_;
  int nextId_ = 1;
};

// Installs the mixer back end on the audio player when a sound device exists;
// returns whether it did.
bool installDesktopAudio();

}  // namespace sdl
