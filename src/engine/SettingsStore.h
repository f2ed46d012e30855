#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

// The persistent key-value settings store: typed reads with a default, writes, and an
// explicit flush to one file in the user's data folder. A flush is atomic (the previous
// file or the new one, never a torn one); a corrupt file is moved aside and reported,
// and the store starts from defaults.
namespace engine {

class SettingsStore {
 public:
  using Value = std::variant<bool, int, double, std::string>;

  // The process-wide store. Its file is settingsPath(); it is loaded on first use.
  static SettingsStore& instance();
  // "settings.json" in dataFolder().
  static std::string settingsPath();
  // TAVLO_DATA_DIR when set, else $XDG_DATA_HOME/tavlo, else ~/.local/share/tavlo.
  static std::string dataFolder();

  // A store over a file of its own (tests, tools). Loads it at once.
  explicit SettingsStore(std::string path);

  bool getBool(const std::string& key, bool defaultValue = false) const;
  int getInt(const std::string& key, int defaultValue = 0) const;
  double getDouble(const std::string& key, double defaultValue = 0.0) const;
  std::string getString(const std::string& key, const std::string& defaultValue = "") const;

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setDouble(const std::string& key, double value);
  void setString(const std::string& key, const std::string& value);
  void remove(const std::string& key);
  bool contains(const std::string& key) const;

  // Writes every value to disk atomically; false (and the reason in lastError()) on failure.
  bool flush();

  const std::string& path() const { return path_; }
  // Set when loading found an unreadable file: what was wrong and where it was moved.
  const std::optional<std::string>& loadReport() const { return loadReport_; }
  const std::string& lastError() const { return lastError_; }

 private:
  void load();

  std::string path_;
  std::map<std::string, Value> values_;
  std::optional<std::string> loadReport_;
  std::string lastError_;
};

}  // namespace engine
