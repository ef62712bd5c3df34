// Audio: the game's music track, sound effects and chat voice messages on the
// native audio player. Sound ids become files through the audio table; the
// player's sound settings apply; repeated UI sounds are limited to one per
// two wall-clock seconds; footsteps alternate; and game sounds are held back
// while a voice message plays or is being recorded. Game sounds use channel
// 2, voice messages channel 1. One instance: the game object's Audio.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/base/Class.h"
#include "core/base/Value.h"

namespace core {

// What the audio service reads of the player's sound settings.
class SoundSettings {
 public:
  virtual ~SoundSettings() = default;
  virtual bool isPlayMusic() const = 0;
  virtual bool isPlayEffect() const = 0;
  virtual double getMusicValue() const = 0;   // 0..100
  virtual double getEffectValue() const = 0;  // 0..100
};

class Audio : public Object {
  CLIENT_CLASS(Audio, Object, "core.Audio")

 public:
  // The game object's audio manager while it lives (nullptr otherwise).
  static Audio* current();
  ~Audio() override;

  static constexpr int IS_NOT_LOOP = 0, IS_LOOP = 1;
  static constexpr int GAME_CHANNEL = 2, VOICE_CHANNEL = 1;
  // The sound names the code asks for. The build makes a placeholder sound
  // for every `static constexpr const char*` name here (tools/soundgen).
  static constexpr const char* LOGIN_BG_MUSIC_ID = "214";
  static constexpr const char* DEFAULT_BG_MUSIC_ID = "106";
  static constexpr const char* BUTTON_CLICK = "ui_click";
  static constexpr const char* PANEL_OPEN = "ui_erji_open";
  static constexpr const char* PANEL_CLOSE = "ui_erji_close";
  static constexpr const char* CREATE_ROLE_TOUCH = "chuangjue_dianjirenwu";
  static constexpr const char* CRAETE_ROLE_MALE = "chuangjue_nan";
  static constexpr const char* CRAETE_ROLE_FEMALE = "chuangjue_nv";
  static constexpr const char* COLLECT_EFFECT_ID = "caiji";
  static constexpr const char* WIN = "ui_youwin";
  static constexpr const char* LOSE = "ui_youlose";
  static constexpr const char* OBTAIN = "ui_win";
  static constexpr const char* PICK_COPPER = "gold";  // copper picked up from the ground
  static constexpr const char* DupSuccess = "JG_qiao_10";
  static constexpr const char* DUANZAO = "ui_duanzao";
  static constexpr const char* ITEM_LEVEL_UP = "ui_item_level_up";
  static constexpr const char* EQUIP_STRENGTH_SCUESS = "qh_cg";
  static constexpr const char* EQUIP_STRENGTH_FAIL = "qh_sb";
  static constexpr const char* EQUIP_COMPOSE = "ui_hecheng";
  static constexpr const char* EQUIP_INLAY = "ui_xiangqian";
  static constexpr const char* EQUIP_MELTING = "ui_ronglian";
  static constexpr const char* GAME_START = "youxikaishi";
  static constexpr const char* MOVE = "walk";
  static constexpr const char* SHALLOW_WATER_MOVE = "move_shallow";
  static constexpr const char* HORE_MOVE = "ride7";
  static constexpr const char* SWIM_MOVE = "youyong";
  static constexpr const char* JUMP_ON_FLOOR = "jump_on_floor";
  static constexpr const char* JUMP_IN_WATER = "jump_in_water";
  static constexpr const char* QINGGONG_JUMP = "50000";
  static constexpr const char* QINGGONG_LAND = "qinggong_land";
  static constexpr const char* MAIL_COMEING = "ui_mail";
  static constexpr const char* LEVEL_UP = "ui_level_up";
  static constexpr const char* LOADING_DOOR = "loading_door";
  static constexpr const char* RIDE_1_UPDATE = "ride_1_update";
  static constexpr const char* RIDE_2_UPDATE = "ride_3_update";
  static constexpr const char* RIDE_3_UPDATE = "ride_4_update";
  static constexpr const char* RIDE_4_UPDATE = "ride_5_update";
  static constexpr const char* RIDE_5_UPDATE = "ride_6_update";
  static constexpr const char* RIDE_6_UPDATE = "ride_7_update";
  static constexpr const char* RIDE_7_UPDATE = "ride_8_update";
  static constexpr const char* RIDE_8_UPDATE = "ride_9_update";
  static constexpr const char* RIDE_9_UPDATE = "ride_11_update";
  static constexpr const char* RIDE_1_JIAO = "ride_1_jiao";
  static constexpr const char* RIDE_2_JIAO = "ride_3_jiao";
  static constexpr const char* RIDE_3_JIAO = "ride_4_jiao";
  static constexpr const char* RIDE_4_JIAO = "ride_5_jiao";
  static constexpr const char* RIDE_5_JIAO = "ride_6_jiao";
  static constexpr const char* RIDE_6_JIAO = "ride_7_jiao";
  static constexpr const char* RIDE_7_JIAO = "ride_8_jiao";
  static constexpr const char* RIDE_8_JIAO = "ride_9_jiao";
  static constexpr const char* RIDE_9_JIAO = "ride_11_jiao";

  // Loads the audio table (config "audio").
  void ctor();
  void dtor();

  // Where the settings come from: the settings controller installs itself;
  // nullptr while it does not exist (music on, effects paused).
  static void setSettingsSource(std::function<const SoundSettings*()> source);
  // The store-review flag of the SDK bridge (false off iOS).
  static void setReviewModeSource(std::function<bool()> source);
  // Replaces the audio table (tests, and a reload of the tables).
  void setConfig(const Value& config) { config_ = config; }

  std::optional<int> playEffect(int channel, const std::string& name, bool loop = false);
  std::optional<int> playEffect(const std::string& name, bool loop = false) { return playEffect(GAME_CHANNEL, name, loop); }
  void playUIEffect(int id);
  void playWalkEffect();
  void playSkillEffect(const std::string& skillSoundId);
  void playMonsterMusic(std::optional<std::string> monsterId, std::optional<std::string> state);
  void playMusic(const std::optional<std::string>& path);
  void playMapMusic(const Value& sceneId);
  void playLoginMusic() { playMapMusic(1); }
  void updateSet();
  void startVoice();
  void endVoice();
  int playVoice(const std::string& path);
  void stopVoice(int handle);
  void pauseAllEffects(int channel = GAME_CHANNEL);
  void resumeAllEffects(int channel = GAME_CHANNEL);
  void setEffectsVolume(int channel, double volume);
  void stopAllEffects();
  void stopEffect(int handle);
  void pauseEffect(int handle);
  void resumeEffect(int handle);
  void pauseMusic();
  void resumeMusic();
  void stopMusic(bool release = false);
  void setMusicVolume(double volume);
  double getMusicVolume() const;
  double getEffectsVolume() const;
  bool isMusicPlaying() const;
  void setFadeEnabled(bool flag, double seconds = 2.0);
  // A sound id's file under "sound/" and its loop flag.
  std::pair<std::string, bool> toAudioPath(const Value& id) const;
  void setBGScale(double s) { _bgScale = s; }
  void setUIBGScale(double s) { _uiBgScale = s; }
  void setEffectScale(double s) { _effectScale = s; }
  void setVoiceScale(double s) { _voiceScale = s; }
  void playUIMusic(const std::string&) {}
  void stopUIMusic() {}

  std::map<int, int64_t> playTime;
  int startVoiceRef = 0;
  bool _isPlayVoice = false;
  int isStep = 1;
  std::optional<std::string> mapMusicId;
  double _bgScale = 1.0, _uiBgScale = 1.0, _effectScale = 1.0, _voiceScale = 1.0;

 private:
  static const SoundSettings* settings();
  Value config_;
};

}  // namespace core
