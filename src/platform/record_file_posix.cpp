#include "platform/record_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "platform/state_folder.h"

namespace {

bool fail(std::string& reason) {
  reason = std::strerror(errno);
  return false;
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

RecordFile::RecordFile(std::string file_name) : file_name_(std::move(file_name)) {
  state_folder(false, folder_, folder_problem_);
}

RecordFile::~RecordFile() { close_file(); }

void RecordFile::close_file() {
  if (file_ >= 0) close(static_cast<int>(file_));
  file_ = -1;
}

std::string RecordFile::name() const { return folder_.empty() ? "" : folder_ + file_name_; }

RecordStore::Found RecordFile::read(std::string& text, std::string& reason) {
  if (folder_.empty()) return Found::none;
  const int fd = open(name().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Found::none;
    fail(reason);
    return Found::unreadable;
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      fail(reason);
      close(fd);
      return Found::unreadable;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return Found::record;
}

bool RecordFile::begin(std::string_view text, std::string& reason) {
  close_file();
  if (folder_.empty()) {
    reason = folder_problem_;
    return false;
  }
  std::string folder;
  if (!state_folder(true, folder, reason)) return false;
  const std::string path = name();
  const std::string fresh = path + ".new";
  const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return fail(reason);
  if (!write_all(fd, text) || fsync(fd) != 0 ||
      std::rename(fresh.c_str(), path.c_str()) != 0) {
    fail(reason);
    close(fd);
    unlink(fresh.c_str());
    return false;
  }
  file_ = fd;
  return true;
}

bool RecordFile::append(std::string_view text, bool durable, std::string& reason) {
  if (file_ < 0) {
    reason = std::strerror(EBADF);
    return false;
  }
  if (!write_all(static_cast<int>(file_), text)) return fail(reason);
  return !durable || fsync(static_cast<int>(file_)) == 0 || fail(reason);
}

bool RecordFile::drop(std::string& reason) {
  close_file();
  if (folder_.empty()) return true;
  return unlink(name().c_str()) == 0 || errno == ENOENT || errno == ENOTDIR || fail(reason);
}
