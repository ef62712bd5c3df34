// The audio player: one music track and sound effects on numbered channels.
// The sound itself comes from a back end: the desktop build installs one that
// plays through the sound device; headless runs keep the recording back end,
// which remembers every call so tests can read what would have been heard.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qv {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void playMusic(const std::string& path, bool loop, float volume, float fadeSeconds) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void stopMusic(bool releaseData) = 0;
  virtual void setMusicVolume(float volume) = 0;
  // Starts a sound; a backend id above 0, or 0 when it cannot play.
  virtual int playSound(const std::string& path, bool loop, float volume) = 0;
  virtual void stopSound(int id) = 0;
  virtual void pauseSound(int id) = 0;
  virtual void resumeSound(int id) = 0;
  virtual void setSoundVolume(int id, float volume) = 0;
};

// Keeps a log of calls ("playMusic audio/1.ogg loop", "playSound audio/5.ogg",
// ...) and the state a listener would hear.
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Sound {
    std::string path;
    bool loop = false;
    float volume = 1.0f;
    bool paused = false;
  };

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

  // A path that fails to play (as a missing file would).
  void setMissing(const std::string& path) { missing_.insert(path); }

  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  const std::string& musicPath() const { return musicPath_; }
  bool musicPlaying() const { return musicPlaying_; }
  bool musicPaused() const { return musicPaused_; }
  bool musicLoop() const { return musicLoop_; }
  float musicVolume() const { return musicVolume_; }
  // Sounds started and not stopped, by backend id.
  const std::map<int, Sound>& sounds() const { return sounds_; }

 private:
  std::vector<std::string> calls_;
  std::set<std::string> missing_;
  std::string musicPath_;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  bool musicLoop_ = false;
  float musicVolume_ = 1.0f;
  std::map<int, Sound> sounds_;
  int nextId_ = 1;
};

class AudioPlayerManager {
 public:
  static AudioPlayerManager& getSingleton();

  // Installs the back end (nullptr restores a fresh recording one); every
  // sound of the old one is forgotten.
  void setBackend(std::shared_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The recording back end when it is the one installed, else nullptr.
  RecordingAudioBackend* recording() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }
  // Forgets all state and installs a fresh recording back end.
  void reset();

  // Music.
  void playBackgroundMusic(const std::string& path, bool loop = true);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void stopBackgroundMusic(bool releaseData = false);
  bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
  const std::string& getBackgroundMusicPath() const { return musicPath_; }
  float getBackgroundMusicVolume() const { return musicVolume_; }
  void setBackgroundMusicVolume(float volume);

  // Effects. A handle above 0 when the sound plays, 0 when it cannot.
  int playEffect(int channel, const std::string& path, bool loop = false);
  void stopEffect(int handle);
  void pauseEffect(int handle);
  void resumeEffect(int handle);
  void stopAllEffects();
  void pauseAllEffectsInChannel(int channel);
  void resumeAllEffectsInChannel(int channel);
  void setChannelVolume(int channel, float volume);
  float getChannelVolume(int channel) const;
  float getEffectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);
  void setFadeEnabled(bool enabled, float seconds = 2.0f);
  bool isFadeEnabled() const { return fadeEnabled_; }
  float getFadeSeconds() const { return fadeSeconds_; }

  struct Effect {
    int channel = 0;
    std::string path;
    bool loop = false;
    bool paused = false;
    int backendId = 0;
  };
  // Effects started and not stopped, by handle.
  const std::map<int, Effect>& effects() const { return effects_; }
  bool isEffectPaused(int handle) const;

 private:
  AudioPlayerManager();
  float effectVolume(int channel) const;

  std::shared_ptr<AudioBackend> backend_;
  std::string musicPath_;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  bool fadeEnabled_ = false;
  float fadeSeconds_ = 2.0f;
  std::map<int, float> channelVolume_;
  std::map<int, Effect> effects_;
  int nextHandle_ = 1;
};

}  // namespace qv
