#ifndef RENUMBER_TESTS_SUPPORT_TEMP_FOLDER_H_
#define RENUMBER_TESTS_SUPPORT_TEMP_FOLDER_H_

#include <filesystem>
#include <map>
#include <string>

/// The whole contents of `file`, or "" when it cannot be read.
std::string read_file(const std::filesystem::path& file);

/// Writes a file holding `contents`.
void write_file(const std::filesystem::path& file, const std::string& contents);

/// Every entry of `folder`: a file maps to its contents, a folder to
/// "<dir>", a symbolic link to "-> " and where it points, a FIFO to
/// "<fifo>", a socket to "<socket>", a device to "<device>".
std::map<std::string, std::string> folder_entries(const std::filesystem::path& folder);

/// A fresh, empty folder of its own, removed with everything in it and, on
/// POSIX, with the lock files that runs killed in it left in the shared
/// lock folder.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  /// Writes a file named `name` holding `contents`.
  void write(const std::string& name, const std::string& contents) const;

  /// folder_entries() of the folder.
  std::map<std::string, std::string> entries() const;

  /// Leaves the folder in place when destroyed.
  void keep() { kept_ = true; }

 private:
  std::filesystem::path path_;
  bool kept_ = false;
};

/// Makes the current folder `folder` until destroyed, then restores it.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder);
  ~CurrentFolder();
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path saved_;
};

#endif  // RENUMBER_TESTS_SUPPORT_TEMP_FOLDER_H_
