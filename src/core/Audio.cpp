/*
 * Plays effects, music and voice clips by turning ids into file paths and handing them to the
 * shared AudioPlayerManager. A voice takes precedence: startVoice pauses music and game effects
 * and blocks new effects, and endVoice brings back what the settings allow. ctor must run before
 * ids are looked up, since it loads the audio table and makes this object the current one.
 * Settings come from a callback shared by all Audio objects, and mapMusicId tells whether the
 * present map has a track to resume.
 */
#include "core/Audio.h"

#include <cmath>

#include "core/settings/Config.h"
#include "core/base/Logging.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/Profiler.h"
#include "platform/base/Clock.h"
#include "platform/qv/AudioPlayerManager.h"

namespace core {

namespace {
std::function<const SoundSettings*()>& settingsSource() {
  static std::function<const SoundSettings*()> s;
  return s;
}
std::function<bool()>& reviewSource() {
  static std::function<bool()> s;
  return s;
}
qv::AudioPlayerManager& player() { return qv::AudioPlayerManager::getSingleton(); }
// Table keys: numeric text reads as the integer key the table files use.
Value keyValue(const Value& v) {
  if (v.isString()) {
    const std::string& t = v.asString();
    char* end = nullptr;
    const long long n = std::strtoll(t.c_str(), &end, 10);
    // Only text that is a number to its end is converted: "303" becomes the integer 303, "303a"
    // stays text.
    if (!t.empty() && end && *end == '\0') return Value(static_cast<int64_t>(n));
  }
  return v;
}
Value lookup(const Value& table, const Value& key) {
  Key k(int64_t{0});
  if (!keyOf(keyValue(key), k)) return Value();
  return table.get(k);
}
std::string fill(const char* fmt, const std::string& a) {
  std::string s(fmt);
  // fmt must contain %s; without it find gives npos and replace throws.
  return s.replace(s.find("%s"), 2, a);
}
}  // namespace

void Audio::setSettingsSource(std::function<const SoundSettings*()> source) { settingsSource() = std::move(source); }
void Audio::setReviewModeSource(std::function<bool()> source) { reviewSource() = std::move(source); }
const SoundSettings* Audio::settings() { return settingsSource() ? settingsSource()() : nullptr; }

namespace {
Audio*& currentAudio() {
  static Audio* a = nullptr;
  return a;
}
}  // namespace

Audio* Audio::current() { return currentAudio(); }

Audio::~Audio() {
  // An older object destroyed after a newer one ran ctor must not clear the newer one's
  // registration.
  if (currentAudio() == this) currentAudio() = nullptr;
}

void Audio::ctor() {
  currentAudio() = this;
  playTime.clear();
  startVoiceRef = 0;
  _isPlayVoice = false;
  isStep = 1;
  mapMusicId.reset();
  config_ = ConfigManager::getConfig("audio");
}

void Audio::dtor() {
  playTime.clear();
  startVoiceRef = 0;
  _isPlayVoice = false;
}

std::optional<int> Audio::playEffect(int channel, const std::string& name, bool loop) {
  if (_isPlayVoice) return std::nullopt;
  const std::string path = fill("audio/%s.ogg", name);
  // Read once, so that beginFrame and endFrame stay paired even if the setting changes in between.
  const bool timed = Config::instance().profiling();
  if (timed) Profiler::instance().beginFrame("Player Audio : " + name);
  const int handle = player().playEffect(channel, path, loop);
  if (timed) Profiler::instance().endFrame();
  const SoundSettings* s = settings();
  // The effect is started first and paused afterwards, so the caller gets a handle even with
  // effects off; absent settings count as off.
  if (!s || !s->isPlayEffect()) player().pauseAllEffectsInChannel(GAME_CHANNEL);
  return handle;
}

void Audio::playUIEffect(int id) {
  const Value name = lookup(config_.get("ui"), Value(id));
  if (!name.isString()) return;
  const int64_t now = static_cast<int64_t>(std::floor(platform::clocks().wallSeconds()));
  auto it = playTime.find(id);
  // Times are whole seconds and the gap must exceed 1: after a play at second 10, second 11 is
  // refused and 12 plays.
  if (it != playTime.end() && !(now - it->second > 1)) return;
  playEffect(GAME_CHANNEL, name.asString());
  playTime[id] = now;
}

void Audio::playWalkEffect() {
  // Switched before the lookup, so the first step after ctor plays 304 and the next 303.
  isStep = isStep == 1 ? 2 : 1;
  const Value name = lookup(config_.get("ui"), Value(isStep == 1 ? 303 : 304));
  // Without a configured footstep sound nothing plays.
  if (name.isString()) playEffect(GAME_CHANNEL, name.asString());
}

void Audio::playSkillEffect(const std::string& skillSoundId) { playEffect(GAME_CHANNEL, fill("skill_%s", skillSoundId)); }

void Audio::playMonsterMusic(std::optional<std::string> monsterId, std::optional<std::string> state) {
  if (_isPlayVoice) return;
  if (!monsterId || !state) {
    pauseMusic();
    return;
  }
  const Value mapped = lookup(config_.get("monster"), Value(*monsterId));
  // An id without a mapping is used as it is: 1001 with state die gives audio/1001-die.ogg.
  const std::string id = mapped.isNil() ? *monsterId : mapped.toText();
  playEffect(GAME_CHANNEL, id + "-" + *state, false);
}

void Audio::playMusic(const std::optional<std::string>& path) {
  if (reviewSource() && reviewSource()()) return;
  if (path) {
    player().playBackgroundMusic(*path, true);
    const SoundSettings* s = settings();
    // The track is started even with music off, so that a later resumeMusic has something to
    // continue; absent settings leave it playing.
    if (s && !s->isPlayMusic()) player().pauseBackgroundMusic();
  }
}

void Audio::playMapMusic(const Value& sceneId) {
  const Value name = lookup(config_.get("map"), sceneId);
  if (name.isNil()) {
    mapMusicId.reset();
    pauseMusic();
    return;
  }
  mapMusicId = name.toText();
  resumeMusic();
  playMusic(fill("audio/%s.ogg", *mapMusicId));
}

void Audio::updateSet() {
  const SoundSettings* s = settings();
  // Without settings, music counts as on but effects as off.
  const bool music = s ? s->isPlayMusic() : true;
  const bool effects = s ? s->isPlayEffect() : false;
  if (music)
    resumeMusic();
  else
    pauseMusic();
  if (effects)
    resumeAllEffects(GAME_CHANNEL);
  else
    pauseAllEffects(GAME_CHANNEL);
  const double musicValue = s ? s->getMusicValue() : 100;
  const double effectValue = s ? s->getEffectValue() : 100;
  // Full volume maps to 0.2: a setting of 50 gives 50 / 100 * 0.2 = 0.1.
  setMusicVolume(musicValue / 100 * 0.2);
  setEffectsVolume(GAME_CHANNEL, effectValue / 100 * 0.2);
  // Must come last, since resumeMusic above may have restarted music on a map that has no track.
  if (!mapMusicId) pauseMusic();
}

void Audio::startVoice() {
  pauseAllEffects(GAME_CHANNEL);
  pauseMusic();
  ++startVoiceRef;
  _isPlayVoice = true;
}

void Audio::endVoice() {
  --startVoiceRef;
  // With two voices running, the first end lowers the count to 1 and resumes nothing; the second
  // reaches 0 and does.
  if (startVoiceRef <= 0) {
    const SoundSettings* s = settings();
    const bool music = s ? s->isPlayMusic() : true;
    const bool effects = s ? s->isPlayEffect() : false;
    if (music && mapMusicId) resumeMusic();
    if (effects) resumeAllEffects(GAME_CHANNEL);
  }
  _isPlayVoice = false;
}

int Audio::playVoice(const std::string& path) {
  const int handle = player().playEffect(VOICE_CHANNEL, path, false);
  // Only a positive handle counts as a started voice. Nothing here watches for the clip's end, so
  // the caller owes one endVoice or stopVoice for it.
  if (handle > 0) startVoice();
  return handle;
}

void Audio::stopVoice(int handle) {
  player().stopEffect(handle);
  endVoice();
}

void Audio::pauseAllEffects(int channel) { player().pauseAllEffectsInChannel(channel); }
void Audio::resumeAllEffects(int channel) { player().resumeAllEffectsInChannel(channel); }
void Audio::setEffectsVolume(int channel, double volume) { player().setChannelVolume(channel, static_cast<float>(volume)); }
void Audio::stopAllEffects() { player().stopAllEffects(); }
void Audio::stopEffect(int handle) { player().stopEffect(handle); }
void Audio::pauseEffect(int handle) { player().pauseEffect(handle); }
void Audio::resumeEffect(int handle) { player().resumeEffect(handle); }
void Audio::pauseMusic() { player().pauseBackgroundMusic(); }
void Audio::resumeMusic() { player().resumeBackgroundMusic(); }
void Audio::stopMusic(bool release) { player().stopBackgroundMusic(release); }
void Audio::setMusicVolume(double volume) { player().setBackgroundMusicVolume(static_cast<float>(volume)); }
double Audio::getMusicVolume() const { return player().getBackgroundMusicVolume(); }
double Audio::getEffectsVolume() const { return player().getEffectsVolume(); }
bool Audio::isMusicPlaying() const { return player().isBackgroundMusicPlaying(); }
void Audio::setFadeEnabled(bool flag, double seconds) { player().setFadeEnabled(flag, static_cast<float>(seconds)); }

std::pair<std::string, bool> Audio::toAudioPath(const Value& id) const {
  const Value rec = lookup(config_, id);
  if (!rec.isTable()) return {fill("sound/%s.ogg", id.toText()), false};
  const Value res = rec.get("res");
  const size_t n = res.size();
  std::string file = id.toText();
  // Positions start at 1. With several files the pick is random, so two calls for one id may
  // differ; an empty list falls back to the id.
  if (n > 0) file = res.get(platform::random().integer(1, static_cast<int64_t>(n))).toText();
  return {fill("sound/%s.ogg", file), rec.get("loop").asInt() == IS_LOOP};
}

}  // namespace core
