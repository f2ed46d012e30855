/*
 * Keeps typed settings in memory and stores them as one flat JSON object. Construction loads the
 * file; getters and setters then work on the map alone, and changes reach the disk only through
 * flush(). Loading is all or nothing: a file with any unusable value is moved aside and the store
 * starts empty, with the reason kept in a report. Saving writes a temporary file, syncs it and
 * renames it over the target, so a failed save leaves the previous file in place.
 */
#include "engine/SettingsStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/Clock.h"
#include "engine/ProcessSlot.h"

namespace engine {
namespace {

// NaN and infinities are valid doubles for a caller; keep them across a reload.
constexpr unsigned kParseFlags = rapidjson::kParseNanAndInfFlag;
// Without this flag the writer refuses NaN and infinities and would leave the key with no value.
constexpr unsigned kWriteFlags = rapidjson::kWriteNanAndInfFlag;

// An unset variable and an empty one give the same result, so callers test only for empty.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// HOME wins over the user database, and the current folder is the last resort.
std::string homeFolder() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

std::string describeErrno(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Missing is kept apart from Failed because having no file yet is normal: load() then returns
// without a report and moves nothing aside.
enum class ReadOutcome { Read, Missing, Failed };

// Appends to contents, which the caller passes in empty. After Failed it may hold the part read so
// far; error is set only in that case.
ReadOutcome readWholeFile(const std::string& path, std::string& contents, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadOutcome::Missing;
    error = describeErrno("cannot open", errno);
    return ReadOutcome::Failed;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      // A signal interrupted the call before any data arrived; try again.
      if (errno == EINTR) continue;
      error = describeErrno("cannot read", errno);
      ::close(fd);
      return ReadOutcome::Failed;
    }
    contents.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return ReadOutcome::Read;
}

// write() may accept fewer bytes than asked: if 4096 of 10000 are taken, the loop goes on with the
// remaining 5904. On failure errno is left for the caller.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(fd, data, size);
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

// Numbers keep the kind they were written with: integers that fit an int come back as int,
// every other number as double.
bool toValue(const rapidjson::Value& json, SettingsStore::Value& out) {
  if (json.IsBool()) {
    out = json.GetBool();
  } else if (json.IsInt()) {
    // Has to be tested before IsNumber(), which is true for integers as well. 5 becomes an int,
    // while 5.0 and 3000000000 become doubles.
    out = json.GetInt();
  } else if (json.IsNumber()) {
    out = json.GetDouble();
  } else if (json.IsString()) {
    // The explicit length keeps strings that contain a zero byte whole.
    out = std::string(json.GetString(), json.GetStringLength());
  } else {
    return false;
  }
  return true;
}

// Called only for values toValue() has refused, so bools, numbers and strings need no names here.
const char* jsonTypeName(const rapidjson::Value& json) {
  if (json.IsNull()) return "null";
  if (json.IsArray()) return "an array";
  if (json.IsObject()) return "an object";
  return "an unsupported value";
}

}  // namespace

SettingsStore& SettingsStore::instance() {
  // Dropped, not flushed, by the reset: the next instance() reloads from whatever data
  // folder is set then.
  static ProcessSlot<std::unique_ptr<SettingsStore>> current;
  // The path is worked out only when a store is made; later changes to the environment do not
  // affect an existing one.
  if (!*current) current = std::make_unique<SettingsStore>(settingsPath());
  return **current;
}

std::string SettingsStore::settingsPath() { return dataFolder() + "/settings.json"; }

// The first variable is used as it stands, with nothing appended, even when relative.
// XDG_DATA_HOME=/data gives /data/tavlo, and so /data/tavlo/settings.json.
std::string SettingsStore::dataFolder() {
  if (std::string chosen = environment("TAVLO_DATA_DIR"); !chosen.empty()) return chosen;
  // The base directory rules ignore a relative XDG_DATA_HOME.
  if (std::string xdg = environment("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    return xdg + "/tavlo";
  }
  return homeFolder() + "/.local/share/tavlo";
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) { load(); }

// Conversions between kinds: bool, int and double convert into one another (a double read
// as int is truncated toward zero and clamped to the int range, NaN giving the default;
// a number read as bool is "not zero"). Strings never convert to or from anything else:
// a read of the wrong kind gives the default.
bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const Value& value = found->second;
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  if (const int* i = std::get_if<int>(&value)) return *i != 0;
  if (const double* d = std::get_if<double>(&value)) return std::isnan(*d) ? defaultValue : *d != 0.0;
  return defaultValue;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const Value& value = found->second;
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const bool* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
  if (const double* d = std::get_if<double>(&value)) {
    // NaN compares false with both limits below and would otherwise reach the cast.
    if (std::isnan(*d)) return defaultValue;
    // Converting a double outside the int range is undefined behaviour, so both ends are handled
    // before the cast. Inside the range 2.9 gives 2 and -2.9 gives -2.
    if (*d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (*d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(*d);
  }
  return defaultValue;
}

double SettingsStore::getDouble(const std::string& key, double defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const Value& value = found->second;
  // A stored NaN is returned as it is here, unlike in getBool() and getInt(), which give the
  // default.
  if (const double* d = std::get_if<double>(&value)) return *d;
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const bool* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
  return defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  if (const std::string* s = std::get_if<std::string>(&found->second)) return *s;
  return defaultValue;
}

// A setter replaces the kind along with the value: after setInt() on a key that held a string,
// getString() gives its default.
void SettingsStore::setBool(const std::string& key, bool value) { values_[key] = value; }
void SettingsStore::setInt(const std::string& key, int value) { values_[key] = value; }
void SettingsStore::setDouble(const std::string& key, double value) { values_[key] = value; }
void SettingsStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }
void SettingsStore::remove(const std::string& key) { values_.erase(key); }
bool SettingsStore::contains(const std::string& key) const { return values_.count(key) != 0; }

// Replaces everything in memory, dropping changes that were not flushed. Failure is not returned
// but recorded in loadReport_, which stays empty after a good load or when there is no file.
void SettingsStore::load() {
  values_.clear();
  loadReport_.reset();

  std::string contents;
  std::string problem;
  const ReadOutcome outcome = readWholeFile(path_, contents, problem);
  if (outcome == ReadOutcome::Missing) return;

  if (outcome == ReadOutcome::Read) {
    rapidjson::Document document;
    document.Parse<kParseFlags>(contents.data(), contents.size());
    // Tested ahead of the parse error, since empty input is a parse error too and this message is
    // plainer.
    if (contents.empty()) {
      problem = "the file is empty";
    } else if (document.HasParseError()) {
      problem = std::string("not valid JSON (") + rapidjson::GetParseError_En(document.GetParseError()) +
                " at offset " + std::to_string(document.GetErrorOffset()) + ")";
    } else if (!document.IsObject()) {
      problem = std::string("the top level is ") + (document.IsArray() ? "an array" : "not an object");
    } else {
      for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        Value value;
        // Null, arrays and nested objects have no matching kind, and one of them rejects the whole
        // file.
        if (!toValue(member->value, value)) {
          problem = std::string("the value of \"") + member->name.GetString() + "\" is " +
                    jsonTypeName(member->value);
          break;
        }
        // When a name occurs twice, the later value wins.
        values_[std::string(member->name.GetString(), member->name.GetStringLength())] = std::move(value);
      }
      // A file we could not have written is not trusted in part either.
      if (problem.empty()) return;
      // Drops the members accepted before the bad one was met.
      values_.clear();
    }
  }

  // Keep the damaged file for inspection; never overwrite an earlier one.
  std::string aside = path_ + ".corrupt-" + std::to_string(clock::nowMillis());
  std::error_code error;
  // If the plain name is taken, -1 is tried, then -2 and so on. The time is read again for each
  // try, so that part of the name may change as well.
  for (int suffix = 1; std::filesystem::exists(aside, error); ++suffix) {
    aside = path_ + ".corrupt-" + std::to_string(clock::nowMillis()) + "-" + std::to_string(suffix);
  }
  std::string report = "settings file " + path_ + " is unreadable: " + problem;
  // The new name is in the same folder, so this is a plain rename and no data is copied. A file
  // that could not be read, not only one with bad content, is moved as well.
  if (::rename(path_.c_str(), aside.c_str()) == 0) {
    report += "; moved to " + aside;
  } else {
    report += "; " + describeErrno("could not move it aside", errno);
  }
  report += "; starting from defaults";
  std::fprintf(stderr, "%s\n", report.c_str());
  loadReport_ = std::move(report);
}

// Returns false with lastError_ set on failure. The target is touched only by the rename near the
// end, so every earlier failure leaves the old settings readable.
bool SettingsStore::flush() {
  lastError_.clear();

  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                    kWriteFlags>
      writer(buffer);
  writer.StartObject();
  for (const auto& [key, value] : values_) {
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    std::visit(
        [&writer](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // Each kind has its own writer call so that toValue() reads the same kind back: the int
          // 2 is written as 2, the double 2 as 2.0.
          if constexpr (std::is_same_v<T, bool>) {
            writer.Bool(v);
          } else if constexpr (std::is_same_v<T, int>) {
            writer.Int(v);
          } else if constexpr (std::is_same_v<T, double>) {
            writer.Double(v);
          } else {
            writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
          }
        },
        value);
  }
  writer.EndObject();

  const std::filesystem::path target(path_);
  // A bare file name has an empty parent path, which can be neither created nor opened; "." stands
  // for the same folder.
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::error_code error;
  // A folder that already exists is not an error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    lastError_ = "cannot create folder " + folder.string() + ": " + error.message();
    return false;
  }

  // One fixed temporary name: a flush killed half-way leaves at most this file, and the
  // next flush truncates it. Readers only ever look at the target, which rename replaces
  // in one step.
  const std::string temporary = path_ + ".tmp";
  // Mode 0600 lets only the owner read and write a newly created file.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    lastError_ = describeErrno("cannot create " + temporary, errno);
    return false;
  }
  const bool written = writeAll(fd, buffer.GetString(), buffer.GetSize());
  // Saved at once, before another call can change errno. When the write failed, fsync() is skipped
  // and this value is reported; otherwise the message uses the errno of fsync().
  const int writeError = errno;
  if (!written || ::fsync(fd) != 0) {
    lastError_ = describeErrno("cannot write " + temporary, written ? errno : writeError);
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  // close() can still report a delayed write error, so the file is not put in place until it
  // succeeds.
  if (::close(fd) != 0) {
    lastError_ = describeErrno("cannot write " + temporary, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  // Comes after the fsync() above: renamed earlier, the target could be left with incomplete
  // contents by a crash.
  if (::rename(temporary.c_str(), path_.c_str()) != 0) {
    lastError_ = describeErrno("cannot replace " + path_, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself must reach the disk, or a crash could bring the old file back.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failing to open or sync the folder does not fail the flush, because the new file is already in
  // place.
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

}  // namespace engine
