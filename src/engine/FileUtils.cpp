/*
 * Resolves resource names to full paths and reads the files behind them. Both readers and the
 * existence test go through fullPathForFilename, which searches a copy of the path list, so the
 * mutex guards the list alone and is not held during disk access. Entries are stored with their
 * slash already added, which lets a lookup join folder and name by plain concatenation.
 */
#include "engine/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "engine/ProcessSlot.h"
#include "engine/SettingsStore.h"

namespace engine {
namespace {

// The error_code overload answers false for a missing or unreachable path instead of throwing.
bool isRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

template <typename Container>
std::optional<Container> readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Stream buffer iterators copy raw characters, so whitespace survives, unlike with formatted
  // extraction.
  Container contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return contents;
}

}  // namespace

FileUtils& FileUtils::instance() {
  static ProcessSlot<std::unique_ptr<FileUtils>> current;
  // Fills the slot on first use and again once it has been emptied, so don't keep the returned
  // reference across a reset.
  if (!*current) current = std::make_unique<FileUtils>();
  return **current;
}

// "res" becomes "res/", while "res/" stays as it is. The empty entry must not gain a slash, since
// "/" would mean the root folder.
std::string FileUtils::normalizedSearchPath(const std::string& path) {
  if (path.empty() || path.back() == '/') return path;
  return path + "/";
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard lock(mutex_);
  searchPaths_.clear();
  for (const auto& path : paths) searchPaths_.push_back(normalizedSearchPath(path));
}

void FileUtils::addSearchPath(const std::string& path) {
  std::lock_guard lock(mutex_);
  searchPaths_.push_back(normalizedSearchPath(path));
}

void FileUtils::prependSearchPath(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Prepending a and then b leaves b searched first.
  searchPaths_.insert(searchPaths_.begin(), normalizedSearchPath(path));
}

std::vector<std::string> FileUtils::searchPaths() const {
  std::lock_guard lock(mutex_);
  return searchPaths_;
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  if (isAbsolutePath(name)) return isRegularFile(name) ? name : "";
  // A match under a relative search path is made absolute, so that handing the full path
  // back to these utilities finds the same file instead of searching again below it.
  const auto absolute = [](const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path made = std::filesystem::absolute(path, ignored);
    // When no absolute form can be made, the path that matched is still returned.
    return made.empty() ? path : made.string();
  };
  // searchPaths() takes the lock itself, so this method must not hold the non-recursive mutex when
  // calling it.
  const std::vector<std::string> paths = searchPaths();
  if (paths.empty()) return isRegularFile(name) ? absolute(name) : "";
  for (const auto& folder : paths) {
    std::string candidate = folder + name;
    if (isRegularFile(candidate)) return absolute(candidate);
  }
  return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::string FileUtils::getStringFromFile(const std::string& name) const {
  const std::string path = fullPathForFilename(name);
  if (path.empty()) return "";
  // An unreadable file gives "" just like a missing or empty one; getDataFromFile tells these
  // apart.
  return readWhole<std::string>(path).value_or("");
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string& name) const {
  const std::string path = fullPathForFilename(name);
  if (path.empty()) return std::nullopt;
  return readWhole<std::vector<unsigned char>>(path);
}

std::string FileUtils::getWritablePath() const {
  const std::string folder = SettingsStore::dataFolder();
  std::error_code ignored;  // a caller's write reports the failure where it matters
  std::filesystem::create_directories(folder, ignored);
  return normalizedSearchPath(folder);
}

}  // namespace engine
