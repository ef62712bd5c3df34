/*
 * Plays music and sounds through SDL_mixer, one piece of music at a time and sounds on a fixed set
 * of channels. Until open() has succeeded the playing calls do nothing, so a machine without a
 * device simply stays silent. Loaded sounds are cached until close(), and playSound() hands out an
 * id that channelOf() later turns back into a channel, provided that channel still plays the same
 * chunk.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/sdl/HeldErrorOutput.h"

namespace sdl {

namespace {
constexpr int kChannels = 32;
// Values outside 0 to 1 are clamped; 0.5 becomes 64 of the mixer's 128.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
void warn(const std::string& s) { platform::log::write(platform::log::Level::Warn, s); }
}  // namespace

void SdlAudioBackend::missing(const std::string& what, const std::string& path) {
  // Every sound the client asks for ships (or has a placeholder): one that
  // cannot be played is an error, reported once per file.
  if (!reported_.insert(path).second) return;
  platform::log::write(platform::log::Level::Error, what + " cannot be played: " + path + " (" + Mix_GetError() + ")");
}

SdlAudioBackend::~SdlAudioBackend() { close(); }

bool SdlAudioBackend::open() {
  if (open_) return true;
  // The drivers' own complaints about a missing device stay out of the
  // output; one line says there is no sound.
  HeldErrorOutput held;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      // Dropped first, so the line below reaches the restored error output if the log writes
      // there.
      held.drop();
      warn(std::string("no sound device (") + SDL_GetError() + "), sound stays silent");
      return false;
    }
    ownsAudio_ = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    held.drop();
    warn(std::string("no sound device (") + Mix_GetError() + "), sound stays silent");
    Mix_Quit();
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudio_ = false;
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

void SdlAudioBackend::close() {
  if (!open_) return;
  // Playback stops before its data is freed, and the data is freed before the device closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  for (auto& [f, c] : chunks_) Mix_FreeChunk(c);
  chunks_.clear();
  sounds_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

std::string SdlAudioBackend::resolve(const std::string& path) const {
  return engine::FileUtils::getInstance()->fullPathForFilename(path);
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop, float volume, float fadeSeconds) {
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  std::string file = resolve(path);
  // The mixer was not asked to load anything, so its error text is set here for missing() to
  // report.
  if (file.empty()) Mix_SetError("no such file");
  if (file.empty() || !(music_ = Mix_LoadMUS(file.c_str()))) {
    missing("music", path);
    return;
  }
  Mix_VolumeMusic(mixVolume(volume));
  // For music the number counts plays, so 1 is once; for a channel in playSound() it counts
  // repeats, so once is 0.
  int loops = loop ? -1 : 1;
  if (fadeSeconds > 0) Mix_FadeInMusic(music_, loops, static_cast<int>(fadeSeconds * 1000));
  else Mix_PlayMusic(music_, loops);
}

void SdlAudioBackend::pauseMusic() {
  if (open_) Mix_PauseMusic();
}
void SdlAudioBackend::resumeMusic() {
  if (open_) Mix_ResumeMusic();
}
void SdlAudioBackend::stopMusic(bool releaseData) {
  if (!open_) return;
  Mix_HaltMusic();
  // Without releaseData the loaded music stays in music_ until the next playMusic() or close()
  // frees it.
  if (releaseData && music_) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
}
void SdlAudioBackend::setMusicVolume(float volume) {
  if (open_) Mix_VolumeMusic(mixVolume(volume));
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(file.c_str());
  if (c) chunks_[file] = c;
  return c;
}

int SdlAudioBackend::playSound(const std::string& path, bool loop, float volume) {
  if (!open_) return 0;
  std::string file = resolve(path);
  if (file.empty()) Mix_SetError("no such file");
  Mix_Chunk* c = file.empty() ? nullptr : chunk(file);
  if (!c) {
    missing("sound", path);
    return 0;
  }
  // -1 asks for a free channel; when all are busy the sound is skipped without a log line and 0 is
  // returned.
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0) return 0;
  // Volume belongs to the channel and outlasts a sound, so it is set for each new one.
  Mix_Volume(channel, mixVolume(volume));
  // A channel reused by this sound no longer belongs to an older one.
  for (auto it = sounds_.begin(); it != sounds_.end();)
    it = it->second.channel == channel ? sounds_.erase(it) : std::next(it);
  int id = nextId_++;
  sounds_[id] = {channel, c};
  return id;
}

int SdlAudioBackend::channelOf(int id) const {
  auto it = sounds_.find(id);
  if (it == sounds_.end()) return -1;
  const Playing& p = it->second;
  // A finished sound keeps its entry in sounds_, so finding the id does not prove that it still
  // plays.
  if (!Mix_Playing(p.channel) || Mix_GetChunk(p.channel) != p.chunk) return -1;
  return p.channel;
}

void SdlAudioBackend::stopSound(int id) {
  int ch = channelOf(id);
  if (ch >= 0) Mix_HaltChannel(ch);
  sounds_.erase(id);
}
void SdlAudioBackend::pauseSound(int id) {
  int ch = channelOf(id);
  if (ch >= 0) Mix_Pause(ch);
}
void SdlAudioBackend::resumeSound(int id) {
  int ch = channelOf(id);
  if (ch >= 0) Mix_Resume(ch);
}
void SdlAudioBackend::setSoundVolume(int id, float volume) {
  int ch = channelOf(id);
  if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

bool installDesktopAudio() {
  auto backend = std::make_shared<SdlAudioBackend>();
  // On failure the manager keeps the backend it had.
  if (!backend->open()) return false;
  qv::AudioPlayerManager::getSingleton().setBackend(backend);
  return true;
}

}  // namespace sdl
