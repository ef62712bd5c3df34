// The user-defaults store: small named values kept across runs in one file
// under the writable path. Values are kept as text, so a value written as one
// kind reads back as another ("12" as the integer 12). Every change is written
// through at once; the file is replaced atomically, so a crash in the middle of
// a write leaves the previous file whole. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

class UserDefault {
 public:
  static UserDefault* getInstance();

  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  std::int64_t getIntegerForKey(const std::string& key, std::int64_t defaultValue = 0);
  float getFloatForKey(const std::string& key, float defaultValue = 0);
  double getDoubleForKey(const std::string& key, double defaultValue = 0);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
  bool hasKey(const std::string& key);

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, std::int64_t value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);
  void deleteValueForKey(const std::string& key);

  // Writes the store if anything is unsaved; true when the file is current.
  bool flush();

  // The file in use (writable path + "UserDefault.json" unless set).
  std::string getFilePath();
  // Uses another file and loads it (tests; a changed writable path).
  void setFilePath(const std::string& path);
  // Drops the in-memory values and reads the file again.
  void reload();

 private:
  UserDefault() = default;
  void ensureLoaded();
  void set(const std::string& key, std::string value);
  bool save();

  std::map<std::string, std::string> values_;
  std::string path_;
  bool loaded_ = false;
  bool dirty_ = false;
};

}  // namespace engine
