#include "platform/state_files.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/state_folder.h"
#include "platform/state_folder_posix.h"

namespace {

bool fail(std::string& reason) {
  reason = std::strerror(errno);
  return false;
}

// An open descriptor, closed on the way out.
struct Descriptor {
  explicit Descriptor(int opened) : fd(opened) {}
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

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

// Links `unnamed`, a file opened with O_TMPFILE, into `folder` as `name`.
bool link_unnamed(int unnamed, int folder, const std::string& name) {
  const std::string path = "/proc/self/fd/" + std::to_string(unnamed);
  if (linkat(AT_FDCWD, path.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != ENOENT) return false;  // ENOENT: no /proc to link from
  return linkat(unnamed, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
}

// Cuts the file `fd` to `length`, where it can: what a failure leaves past
// it ends in the middle of a line.
void cut_to(int fd, off_t length) {
  while (ftruncate(fd, length) != 0 && errno == EINTR) {
  }
}

bool fsync_folder(int folder) {
  // A file system that cannot flush a folder says EINVAL: nothing more to do.
  return fsync(folder) == 0 || errno == EINVAL;
}

}  // namespace

StateFiles::StateFiles() { state_folder(false, folder_, problem_); }

StateFiles::~StateFiles() {
  close_made();
  close();
}

bool StateFiles::open(Use use, std::string& reason) {
  close();
  reason.clear();
  if (folder_.empty()) return false;
  int fd;
  if (use == Use::look) {
    // Only the names are read, of whatever the folder is.
    fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT && errno != ENOTDIR) fail(reason);
  } else {
    fd = open_state_folder(folder_, use == Use::write, reason);
  }
  opened_ = fd;
  return fd >= 0;
}

void StateFiles::close() {
  if (opened_ >= 0) ::close(static_cast<int>(opened_));
  opened_ = -1;
}

bool StateFiles::list(std::vector<std::string>& names, std::string& reason) {
  names.clear();
  // A description of its own: readdir moves the offset of the one it reads.
  const int fd = openat(static_cast<int>(opened_), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* const listing = fd < 0 ? nullptr : fdopendir(fd);
  if (listing == nullptr) {
    fail(reason);
    if (fd >= 0) ::close(fd);
    return false;
  }
  errno = 0;
  while (const dirent* entry = readdir(listing)) {
    names.emplace_back(entry->d_name);
    errno = 0;
  }
  const int error = errno;
  closedir(listing);
  if (error != 0) {
    reason = std::strerror(error);
    return false;
  }
  return true;
}

StateFiles::Got StateFiles::read(const std::string& name,
                                 const std::function<void(std::string_view)>& piece,
                                 std::int64_t& modified, std::string& reason) {
  // Not to wait on a FIFO planted as the record, nor to follow a link.
  const Descriptor file(openat(static_cast<int>(opened_), name.c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info;
  if (file.fd < 0) {
    if (errno == ENOENT) return Got::gone;  // removed since the listing
    reason = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    return Got::refused;
  }
  if (fstat(file.fd, &info) != 0) {
    fail(reason);
    return Got::refused;
  }
  if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    reason = S_ISREG(info.st_mode) ? "it is not yours" : "it is not an ordinary file";
    return Got::refused;
  }
  modified = static_cast<std::int64_t>(info.st_mtime);
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      fail(reason);
      return Got::refused;
    }
    if (got == 0) break;
    piece(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  return Got::file;
}

StateFiles::Made StateFiles::make(const std::string& name, std::string_view text,
                                  std::string& reason) {
  const int folder = static_cast<int>(opened_);
  // Written and flushed while it has no name, then linked in, where the file
  // system allows: a run killed meanwhile leaves no empty file to hide the
  // ones before. Elsewhere made under its own name, then written. Either way
  // written through this descriptor alone, never renamed: where a file system
  // loses track of an open file renamed, nothing is.
  if (!unnamed_tried_) {
    unnamed_tried_ = true;
    const int unnamed = openat(folder, ".", O_TMPFILE | O_WRONLY | O_APPEND | O_CLOEXEC, 0600);
    if (unnamed >= 0 && !(write_all(unnamed, text) && fsync(unnamed) == 0)) {
      fail(reason);
      ::close(unnamed);
      return Made::failed;
    }
    unnamed_ = unnamed;
  }
  int fd = -1;
  if (unnamed_ >= 0) {
    if (link_unnamed(static_cast<int>(unnamed_), folder, name)) {
      fd = static_cast<int>(unnamed_);
      unnamed_ = -1;
    } else {
      // EEXIST: another run in the folder made one since the listing.
      const int error = errno;
      reason = std::strerror(error);
      if (error == EEXIST) return Made::taken;
      drop_unnamed();  // none is linked here: made under its name instead
    }
  }
  const bool written = fd >= 0;
  if (!written) {
    fd = openat(folder, name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                0600);
    if (fd < 0) {
      fail(reason);
      return errno == EEXIST ? Made::taken : Made::failed;
    }
  }
  if ((!written && (!write_all(fd, text) || fsync(fd) != 0)) || !fsync_folder(folder)) {
    fail(reason);
    ::close(fd);
    unlinkat(folder, name.c_str(), 0);
    return Made::failed;
  }
  made_ = fd;
  return Made::made;
}

bool StateFiles::append(std::string_view text, bool durable, std::string& reason) {
  if (made_ < 0) {
    reason = std::strerror(EBADF);
    return false;
  }
  if (!write_all(static_cast<int>(made_), text)) return fail(reason);
  return !durable || fsync(static_cast<int>(made_)) == 0 || fail(reason);
}

void StateFiles::close_made() {
  if (made_ >= 0) ::close(static_cast<int>(made_));
  made_ = -1;
  drop_unnamed();
  unnamed_tried_ = false;
}

void StateFiles::drop_unnamed() {
  if (unnamed_ >= 0) ::close(static_cast<int>(unnamed_));
  unnamed_ = -1;
}

bool StateFiles::write_after(const std::string& name, std::size_t keep, std::string_view text,
                             std::string& reason) {
  // Written from the last line end of what is kept on, which it writes
  // again: fusefat refuses a write that begins at the end of a file opened
  // anew.
  const Descriptor file(openat(static_cast<int>(opened_), name.c_str(),
                               O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info;
  if (file.fd < 0 || fstat(file.fd, &info) != 0) return fail(reason);
  if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    reason = S_ISREG(info.st_mode) ? "it is not yours" : "it is not an ordinary file";
    return false;
  }
  const off_t kept = static_cast<off_t>(keep);
  const off_t end = kept + static_cast<off_t>(text.size());
  const std::string piece = keep == 0 ? std::string(text) : '\n' + std::string(text);
  off_t at = kept - static_cast<off_t>(piece.size() - text.size());
  for (std::string_view rest = piece; !rest.empty();) {
    const ssize_t written = pwrite(file.fd, rest.data(), rest.size(), at);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      fail(reason);
      cut_to(file.fd, kept);
      return false;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
    at += written;
  }
  if (info.st_size > end) cut_to(file.fd, end);
  return fsync(file.fd) == 0 || fail(reason);
}

bool StateFiles::remove(const std::string& name, std::string& reason) {
  return unlinkat(static_cast<int>(opened_), name.c_str(), 0) == 0 || errno == ENOENT ||
         fail(reason);
}

std::string StateFiles::overflow_reason() { return std::strerror(EOVERFLOW); }

std::string StateFiles::missing_reason() { return std::strerror(ENOENT); }
