/*
 * Keeps the state of one music track and the running effects, and passes the sound work to the
 * installed back end. Callers hold the manager's own handles; effects_ maps a handle to its
 * channel and to the id the back end gave. The loudness of an effect is the overall effects volume
 * times its channel's volume, recomputed when either changes. The recording back end is the
 * default and logs calls in place of playing them.
 */
#include "platform/qv/AudioPlayerManager.h"

#include <algorithm>

namespace qv {

// --- recording back end ---

void RecordingAudioBackend::playMusic(const std::string& path, bool loop, float volume, float) {
  calls_.push_back("playMusic " + path + (loop ? " loop" : ""));
  musicPath_ = path;
  // A path marked missing leaves the music not playing, though the call is logged and the path
  // kept.
  musicPlaying_ = !missing_.count(path);
  musicPaused_ = false;
  musicLoop_ = loop;
  musicVolume_ = volume;
}
void RecordingAudioBackend::pauseMusic() {
  calls_.push_back("pauseMusic");
  // Pausing when nothing plays leaves the flag false, so paused implies playing here.
  musicPaused_ = musicPlaying_;
}
void RecordingAudioBackend::resumeMusic() {
  calls_.push_back("resumeMusic");
  musicPaused_ = false;
}
void RecordingAudioBackend::stopMusic(bool releaseData) {
  calls_.push_back(releaseData ? "stopMusic release" : "stopMusic");
  musicPlaying_ = false;
  musicPaused_ = false;
  if (releaseData) musicPath_.clear();
}
void RecordingAudioBackend::setMusicVolume(float volume) { musicVolume_ = volume; }

int RecordingAudioBackend::playSound(const std::string& path, bool loop, float volume) {
  calls_.push_back("playSound " + path + (loop ? " loop" : ""));
  // The call is logged before this test, so a failed start shows in the log but uses up no id.
  if (missing_.count(path)) return 0;
  int id = nextId_++;
  sounds_[id] = Sound{path, loop, volume, false};
  return id;
}
void RecordingAudioBackend::stopSound(int id) {
  calls_.push_back("stopSound " + std::to_string(id));
  sounds_.erase(id);
}
void RecordingAudioBackend::pauseSound(int id) {
  if (auto it = sounds_.find(id); it != sounds_.end()) it->second.paused = true;
}
void RecordingAudioBackend::resumeSound(int id) {
  if (auto it = sounds_.find(id); it != sounds_.end()) it->second.paused = false;
}
void RecordingAudioBackend::setSoundVolume(int id, float volume) {
  if (auto it = sounds_.find(id); it != sounds_.end()) it->second.volume = volume;
}

// --- the player ---

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

AudioPlayerManager::AudioPlayerManager() : backend_(std::make_shared<RecordingAudioBackend>()) {}

AudioPlayerManager& AudioPlayerManager::getSingleton() {
  // Built on the first call and not deleted, so destructors of other statics can still reach it.
  static auto* manager = new AudioPlayerManager();  // lives past static destructors
  return *manager;
}

void AudioPlayerManager::setBackend(std::shared_ptr<AudioBackend> backend) {
  // backend_ is not null after this, so the other methods call through it without a test.
  backend_ = backend ? std::move(backend) : std::make_shared<RecordingAudioBackend>();
  // The stored backend ids mean nothing to the new back end. nextHandle_ runs on, so a handle from
  // before finds no entry instead of a newer effect.
  effects_.clear();
  musicPlaying_ = musicPaused_ = false;
  musicPath_.clear();
}

void AudioPlayerManager::reset() {
  setBackend(nullptr);
  musicVolume_ = effectsVolume_ = 1.0f;
  fadeEnabled_ = false;
  fadeSeconds_ = 2.0f;
  channelVolume_.clear();
  // Numbering starts over, so a handle kept from before the reset can match a new effect; drop old
  // handles first.
  nextHandle_ = 1;
}

void AudioPlayerManager::playBackgroundMusic(const std::string& path, bool loop) {
  // The fade length reaches the back end here, so a changed fade setting counts from the next
  // track on.
  backend_->playMusic(path, loop, musicVolume_, fadeEnabled_ ? fadeSeconds_ : 0.0f);
  musicPath_ = path;
  musicPlaying_ = true;
  musicPaused_ = false;
}
void AudioPlayerManager::pauseBackgroundMusic() {
  // A repeated pause, or one without music, does not reach the back end.
  if (!musicPlaying_ || musicPaused_) return;
  backend_->pauseMusic();
  musicPaused_ = true;
}
void AudioPlayerManager::resumeBackgroundMusic() {
  if (!musicPlaying_ || !musicPaused_) return;
  backend_->resumeMusic();
  musicPaused_ = false;
}
void AudioPlayerManager::stopBackgroundMusic(bool releaseData) {
  backend_->stopMusic(releaseData);
  musicPlaying_ = musicPaused_ = false;
  if (releaseData) musicPath_.clear();
}
void AudioPlayerManager::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clamp01(volume);
  backend_->setMusicVolume(musicVolume_);
}

// With effects at 0.5 and the channel at 0.4, a sound plays at 0.2.
float AudioPlayerManager::effectVolume(int channel) const { return effectsVolume_ * getChannelVolume(channel); }

int AudioPlayerManager::playEffect(int channel, const std::string& path, bool loop) {
  int id = backend_->playSound(path, loop, effectVolume(channel));
  // A failed start uses up no handle and leaves no entry behind.
  if (id <= 0) return 0;
  int handle = nextHandle_++;
  effects_[handle] = Effect{channel, path, loop, false, id};
  return handle;
}
void AudioPlayerManager::stopEffect(int handle) {
  auto it = effects_.find(handle);
  if (it == effects_.end()) return;
  backend_->stopSound(it->second.backendId);
  effects_.erase(it);
}
void AudioPlayerManager::pauseEffect(int handle) {
  auto it = effects_.find(handle);
  if (it == effects_.end() || it->second.paused) return;
  backend_->pauseSound(it->second.backendId);
  it->second.paused = true;
}
void AudioPlayerManager::resumeEffect(int handle) {
  auto it = effects_.find(handle);
  if (it == effects_.end() || !it->second.paused) return;
  backend_->resumeSound(it->second.backendId);
  it->second.paused = false;
}
void AudioPlayerManager::stopAllEffects() {
  for (auto& [handle, e] : effects_) backend_->stopSound(e.backendId);
  effects_.clear();
}
void AudioPlayerManager::pauseAllEffectsInChannel(int channel) {
  // pauseEffect looks the handle up again but erases nothing, so the loop's iterator stays valid;
  // stopEffect could not be called this way.
  for (auto& [handle, e] : effects_)
    if (e.channel == channel) pauseEffect(handle);
}
void AudioPlayerManager::resumeAllEffectsInChannel(int channel) {
  for (auto& [handle, e] : effects_)
    if (e.channel == channel) resumeEffect(handle);
}
void AudioPlayerManager::setChannelVolume(int channel, float volume) {
  // Stored even when the channel has no effects, so sounds started later pick it up.
  channelVolume_[channel] = clamp01(volume);
  for (auto& [handle, e] : effects_)
    if (e.channel == channel) backend_->setSoundVolume(e.backendId, effectVolume(channel));
}
float AudioPlayerManager::getChannelVolume(int channel) const {
  auto it = channelVolume_.find(channel);
  return it == channelVolume_.end() ? 1.0f : it->second;
}
void AudioPlayerManager::setEffectsVolume(float volume) {
  effectsVolume_ = clamp01(volume);
  for (auto& [handle, e] : effects_) backend_->setSoundVolume(e.backendId, effectVolume(e.channel));
}
void AudioPlayerManager::setFadeEnabled(bool enabled, float seconds) {
  fadeEnabled_ = enabled;
  fadeSeconds_ = seconds;
}
bool AudioPlayerManager::isEffectPaused(int handle) const {
  auto it = effects_.find(handle);
  return it != effects_.end() && it->second.paused;
}

}  // namespace qv
