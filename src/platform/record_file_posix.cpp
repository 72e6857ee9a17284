#include "platform/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "record/record_history.h"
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

// The numbers of stem's records in the folder open as `folder`, lowest first.
bool list_records(int folder, const std::string& stem, std::vector<std::uint64_t>& numbers,
                  std::string& reason) {
  numbers.clear();
  // A description of its own: readdir moves the offset of the one it reads.
  const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* const listing = fd < 0 ? nullptr : fdopendir(fd);
  if (listing == nullptr) {
    fail(reason);
    if (fd >= 0) close(fd);
    return false;
  }
  errno = 0;
  while (const dirent* entry = readdir(listing)) {
    if (const auto number = record_number(stem, entry->d_name)) numbers.push_back(*number);
    errno = 0;
  }
  const int error = errno;
  closedir(listing);
  if (error != 0) {
    reason = std::strerror(error);
    return false;
  }
  std::sort(numbers.begin(), numbers.end());
  return true;
}

// The numbers of the folder's history, lowest first: stem's records, else,
// where it has none, older's (empty: none); `listed` says whose.
bool list_history(int folder, const std::string& stem, const std::string& older,
                  std::vector<std::uint64_t>& numbers, std::string& listed,
                  std::string& reason) {
  listed = stem;
  if (!list_records(folder, stem, numbers, reason)) return false;
  if (!numbers.empty() || older.empty()) return true;
  listed = older;
  return list_records(folder, older, numbers, reason);
}

// Links `unnamed`, a file opened with O_TMPFILE, into `folder` as `name`.
bool link_unnamed(int unnamed, int folder, const std::string& name) {
  const std::string path = "/proc/self/fd/" + std::to_string(unnamed);
  if (linkat(AT_FDCWD, path.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != ENOENT) return false;  // ENOENT: no /proc to link from
  return linkat(unnamed, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
}

bool fsync_folder(int folder) {
  // A file system that cannot flush a folder says EINVAL: nothing more to do.
  return fsync(folder) == 0 || errno == EINVAL;
}

}  // namespace

void RecordFile::close_file() {
  if (file_ >= 0) close(static_cast<int>(file_));
  file_ = -1;
}

std::optional<std::string> RecordFile::latest_listed() const {
  // Only the names are read here, of whatever the folder is.
  std::vector<std::uint64_t> numbers;
  std::string stem;
  std::string ignored;
  const Descriptor folder(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder.fd < 0 || !list_history(folder.fd, stem_, older_stem_, numbers, stem, ignored) ||
      numbers.empty())
    return std::nullopt;
  return record_entry(stem, numbers.back());
}

RecordStore::Found RecordFile::read(std::string& text, std::string& reason) {
  if (folder_.empty()) return Found::none;
  const Descriptor folder(open_state_folder(folder_, false, reason));
  if (folder.fd < 0) return reason.empty() ? Found::none : Found::unreadable;
  std::vector<std::uint64_t> numbers;
  std::string stem;
  if (!list_history(folder.fd, stem_, older_stem_, numbers, stem, reason))
    return Found::unreadable;
  if (numbers.empty()) return Found::none;
  const std::string entry = record_entry(stem, numbers.back());
  if (file_ < 0) in_hand_ = entry;
  tried_.clear();
  // Not to wait on a FIFO planted as the record, nor to follow a link.
  const Descriptor file(
      openat(folder.fd, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info;
  if (file.fd < 0) {
    if (errno == ENOENT) return Found::none;  // removed since the listing
    reason = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    return Found::unusable;
  }
  if (fstat(file.fd, &info) != 0) {
    fail(reason);
    return Found::unusable;
  }
  if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    reason = S_ISREG(info.st_mode) ? "it is not yours" : "it is not an ordinary file";
    return Found::unusable;
  }
  text.clear();
  // Its size known, the text is read into room made once, not grown.
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      fail(reason);
      return Found::unusable;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return Found::record;
}

bool RecordFile::begin(std::string_view text, std::string& reason) {
  close_file();
  in_hand_.clear();
  tried_.clear();
  if (folder_.empty()) {
    reason = folder_problem_;
    return false;
  }
  const Descriptor folder(open_state_folder(folder_, true, reason));
  if (folder.fd < 0) return false;
  std::vector<std::uint64_t> numbers;
  std::string stem;
  if (!list_history(folder.fd, stem_, older_stem_, numbers, stem, reason)) return false;
  std::uint64_t number = numbers.empty() ? 1 : numbers.back() + 1;
  if (stem != stem_) numbers.clear();  // numbered on from, never trimmed
  // Written and flushed while it has no name, then linked in, where the file
  // system allows: a run killed meanwhile leaves no empty record to hide the
  // ones before. Elsewhere made under its own name, then written. Either way
  // written through this descriptor alone, never renamed: where a file system
  // loses track of an open file renamed, nothing is.
  tried_ = record_entry(stem_, number);  // what a failure names
  int unnamed = openat(folder.fd, ".", O_TMPFILE | O_WRONLY | O_APPEND | O_CLOEXEC, 0600);
  if (unnamed >= 0 && !(write_all(unnamed, text) && fsync(unnamed) == 0)) {
    fail(reason);
    close(unnamed);
    return false;
  }
  int fd;
  for (int tries = 0;; ++tries, ++number) {
    tried_ = record_entry(stem_, number);
    // A number past the highest that is read back would make a record no
    // run or undo finds (only a record renamed by hand gets there).
    if (record_number(stem_, tried_) != number) {
      if (unnamed >= 0) close(unnamed);
      reason = std::strerror(EOVERFLOW);
      return false;
    }
    // EEXIST: another run in the folder began one since the listing.
    if (unnamed >= 0) {
      if (link_unnamed(unnamed, folder.fd, tried_)) {
        fd = unnamed;
        break;
      }
      const int error = errno;
      if (error == EEXIST && tries < 100) continue;
      close(unnamed);
      unnamed = -1;
      if (error == EEXIST) {
        reason = std::strerror(error);
        return false;
      }
      // No unnamed file is linked here: made under its name instead.
    }
    fd = openat(folder.fd, tried_.c_str(),
                O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) break;
    if (errno != EEXIST || tries == 100) return fail(reason);
  }
  const bool written = fd == unnamed;
  if ((!written && (!write_all(fd, text) || fsync(fd) != 0)) || !fsync_folder(folder.fd)) {
    fail(reason);
    close(fd);
    unlinkat(folder.fd, tried_.c_str(), 0);
    return false;
  }
  file_ = fd;
  in_hand_.swap(tried_);
  // The oldest beyond the bound go, each in one step; one left behind
  // (removed meanwhile, or refused) is only kept longer.
  numbers.push_back(number);
  for (std::size_t i = 0; i + kKeptRecords < numbers.size(); ++i)
    unlinkat(folder.fd, record_entry(stem_, numbers[i]).c_str(), 0);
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
  tried_.clear();
  if (folder_.empty()) return true;
  const Descriptor folder(open_state_folder(folder_, false, reason));
  if (folder.fd < 0) return reason.empty();
  std::string entry = in_hand_;
  if (entry.empty()) {
    std::vector<std::uint64_t> numbers;
    std::string stem;
    if (!list_history(folder.fd, stem_, older_stem_, numbers, stem, reason)) return false;
    if (numbers.empty()) return true;
    entry = record_entry(stem, numbers.back());
  }
  in_hand_ = entry;
  if (unlinkat(folder.fd, entry.c_str(), 0) != 0 && errno != ENOENT) return fail(reason);
  in_hand_.clear();
  return true;
}
