#include "platform/split_rename_repair.h"

#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#if defined(STATX_BASIC_STATS) && defined(AT_STATX_FORCE_SYNC)
#include <sys/sysmacros.h>
#endif

namespace {

// What the comparison needs of an entry's status.
struct Entry {
  dev_t device;
  ino_t inode;
  mode_t mode;
  nlink_t links;
  off_t size;
  uid_t owner;
  gid_t group;
  dev_t number;  // a device's
};

Entry entry_of(const struct stat& status) {
  return Entry{status.st_dev, status.st_ino, status.st_mode, status.st_nlink,
               status.st_size, status.st_uid, status.st_gid, status.st_rdev};
}

// lstat() as the file system stands now. A FUSE mount keeps what it was told
// of a name for a while: a moment after the link, the old name still shows
// one link. Where statx() is offered, it asks the file system afresh.
bool look(const char* name, Entry& entry) {
#if defined(STATX_BASIC_STATS) && defined(AT_STATX_FORCE_SYNC)
  constexpr unsigned kNeeded =
      STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_GID | STATX_INO | STATX_SIZE;
  struct statx fresh;
  if (statx(AT_FDCWD, name, AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS,
            &fresh) == 0 &&
      (fresh.stx_mask & kNeeded) == kNeeded) {
    entry = Entry{makedev(fresh.stx_dev_major, fresh.stx_dev_minor),
                  static_cast<ino_t>(fresh.stx_ino),
                  static_cast<mode_t>(fresh.stx_mode),
                  static_cast<nlink_t>(fresh.stx_nlink),
                  static_cast<off_t>(fresh.stx_size),
                  static_cast<uid_t>(fresh.stx_uid),
                  static_cast<gid_t>(fresh.stx_gid),
                  makedev(fresh.stx_rdev_major, fresh.stx_rdev_minor)};
    return true;
  }
#endif
  struct stat status;
  if (lstat(name, &status) != 0) return false;
  entry = entry_of(status);
  return true;
}

bool same_entry(const Entry& one, const Entry& two) {
  return one.device == two.device && one.inode == two.inode;
}

// The file `name`, opened without following a link or waiting, provided it
// is still the entry `seen`; -1 otherwise.
int open_seen(const char* name, const Entry& seen) {
  const int file = open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return -1;
  struct stat opened;
  if (fstat(file, &opened) != 0 || !same_entry(entry_of(opened), seen)) {
    close(file);
    return -1;
  }
  return file;
}

// Reads up to `size` bytes, fewer only at the end of the file; -1 on error.
ssize_t read_chunk(int file, char* into, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t part = read(file, into + got, size - got);
    if (part < 0) return -1;
    if (part == 0) break;
    got += static_cast<std::size_t>(part);
  }
  return static_cast<ssize_t>(got);
}

bool same_contents(const char* name, const Entry& one, const char* other, const Entry& two) {
  const int first = open_seen(name, one);
  if (first < 0) return false;
  const int second = open_seen(other, two);
  if (second < 0) {
    close(first);
    return false;
  }
  constexpr std::size_t kChunk = 64 * 1024;
  std::vector<char> chunks(2 * kChunk);
  char* const a_chunk = chunks.data();
  char* const b_chunk = a_chunk + kChunk;
  bool same = true;
  for (;;) {
    const ssize_t a = read_chunk(first, a_chunk, kChunk);
    const ssize_t b = read_chunk(second, b_chunk, kChunk);
    if (a < 0 || a != b || std::memcmp(a_chunk, b_chunk, static_cast<std::size_t>(a)) != 0) {
      same = false;
      break;
    }
    if (a == 0) break;
  }
  close(first);
  close(second);
  return same;
}

// What the link `name` points to; false where it cannot be read.
bool link_text(const char* name, std::string& text) {
  for (std::size_t size = 256;; size *= 2) {
    text.resize(size);
    const ssize_t got = readlink(name, &text[0], size);
    if (got < 0) return false;
    if (static_cast<std::size_t>(got) < size) {
      text.resize(static_cast<std::size_t>(got));
      return true;
    }
  }
}

// Whether two entries of the same type, size, owner and permissions hold the
// same bytes: a file its contents, a link its text; the other kinds hold
// nothing but, for a device, its number.
bool same_bytes(const char* name, const Entry& one, const char* other, const Entry& two) {
  if (one.mode != two.mode || one.size != two.size || one.owner != two.owner ||
      one.group != two.group)
    return false;
  if (S_ISREG(one.mode)) return same_contents(name, one, other, two);
  if (S_ISLNK(one.mode)) {
    std::string first;
    std::string second;
    return link_text(name, first) && link_text(other, second) && first == second;
  }
  return one.number == two.number;
}

// Whether the current folder's file system may show the two names of one
// file as two inodes: union file systems on FUSE do (unionfs-fuse, mergerfs).
// Elsewhere two inodes are two files, however alike.
bool may_number_links_apart() {
  constexpr long kFuse = 0x65735546;
  struct statfs system;
  return statfs(".", &system) == 0 && static_cast<long>(system.f_type) == kFuse;
}

}  // namespace

bool drop_second_link(const char* name, const char* other, bool dry_run) {
  Entry one;
  Entry two;
  if (!look(name, one) || !look(other, two)) return false;
  if (S_ISDIR(one.mode) || S_ISDIR(two.mode) || one.device != two.device || one.links < 2 ||
      two.links < 2)
    return false;
  if (!same_entry(one, two) && !(may_number_links_apart() && same_bytes(name, one, other, two)))
    return false;
  if (dry_run) return true;
  // Both names still as they were compared, `other` above all.
  Entry again;
  if (!look(other, again) || !same_entry(again, two) || !look(name, again) ||
      !same_entry(again, one))
    return false;
  return unlink(name) == 0;
}
