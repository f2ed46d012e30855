#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Finding resource files by relative name across an ordered list of search paths, and
// reading them. The first search path holding the name wins. Relative search paths are
// taken from the current directory; an empty list means the current directory alone.
namespace engine {

class FileUtils {
 public:
  // The process-wide instance; the reset point drops it (search paths back to none).
  static FileUtils& instance();

  FileUtils() = default;
  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;

  void setSearchPaths(const std::vector<std::string>& paths);
  // Looked at after every path already present.
  void addSearchPath(const std::string& path);
  // Looked at before every path already present.
  void prependSearchPath(const std::string& path);
  // Each entry ends with '/' (the empty entry, the current directory, stays empty).
  std::vector<std::string> searchPaths() const;

  // The full path of the first regular file of that name in search-path order; an
  // absolute name is returned as it is when the file exists. "" when nothing matches.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  // Whole contents of the file found for name; "" when there is none.
  std::string getStringFromFile(const std::string& name) const;
  // Whole contents as bytes; nullopt when no file is found or it cannot be read.
  std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& name) const;

  // The user's data folder (where settings live), ending with '/'; created when missing.
  std::string getWritablePath() const;

  static bool isAbsolutePath(const std::string& path);

 private:
  static std::string normalizedSearchPath(const std::string& path);

  mutable std::mutex mutex_;
  std::vector<std::string> searchPaths_;
};

}  // namespace engine
