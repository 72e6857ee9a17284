/*
 * File helpers and scoped folders for tests. TempFolder creates its folder on construction and
 * writes and lists through the free functions, which work on any folder.
 */
#include "support/temp_folder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef _WIN32
#include "support/shared_lock_file_posix.h"
#endif

namespace fs = std::filesystem;

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

void write_file(const fs::path& file, const std::string& contents) {
  std::ofstream out(file, std::ios::binary);
  out << contents;
  // Closed before the check, since buffered bytes may fail to reach the disk only at the flush.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::map<std::string, std::string> folder_entries(const fs::path& folder) {
  std::map<std::string, std::string> result;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Tested first because the other tests follow links: a link to a folder would otherwise be
    // listed as "<dir>".
    if (entry.is_symlink()) {
      result[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      result[name] = "<dir>";
    } else if (entry.is_regular_file()) {
      result[name] = read_file(entry.path());
    } else if (entry.is_fifo()) {
      result[name] = "<fifo>";
    } else if (entry.is_socket()) {
      result[name] = "<socket>";
    } else {
      result[name] = "<device>";
    }
  }
  return result;
}

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (;;) {
    path_ = fs::temp_directory_path() /
            ("renumber-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    // create_directory gives false for a folder that already exists, so the loop tries the next
    // counter value; other failures throw. The counter keeps apart folders made at the same clock
    // reading.
    if (fs::create_directory(path_)) return;
  }
}

TempFolder::~TempFolder() {
  if (kept_) return;
#ifndef _WIN32
  remove_shared_lock_files(path_);
#endif
  // With an error code remove_all reports failure without a filesystem_error, which must not leave
  // a destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& contents) const {
  write_file(path_ / name, contents);
}

std::map<std::string, std::string> TempFolder::entries() const { return folder_entries(path_); }

// The old folder is saved before the change, so nested objects must be destroyed in reverse order.
CurrentFolder::CurrentFolder(const fs::path& folder) : saved_(fs::current_path()) {
  fs::current_path(folder);
}

CurrentFolder::~CurrentFolder() { fs::current_path(saved_); }
