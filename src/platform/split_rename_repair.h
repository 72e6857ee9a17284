#ifndef RENUMBER_PLATFORM_SPLIT_RENAME_REPAIR_H_
#define RENUMBER_PLATFORM_SPLIT_RENAME_REPAIR_H_

/// Where `name` and `other`, in the current folder, are the two names that
/// the link-then-remove rename leaves when the process is killed between its
/// two steps, removes `name` (with `dry_run`, only tells) and returns true;
/// otherwise changes nothing.
/// Any kind of entry but a folder: a file, a symbolic link, a FIFO, a socket
/// or a device. The two are one entry, or, on a FUSE file system, which may
/// number each name of an entry apart (unionfs-fuse, mergerfs), two entries of the
/// same type, size, owner and permissions, each with two links or more, that
/// hold the same bytes (a file's contents, compared in full; a link's text; a
/// device's number). Both are looked at again just before `name` is
/// removed; another process that removes or replaces `other` in that instant
/// is not seen. Windows renames never leave such a pair.
bool drop_second_link(const char* name, const char* other, bool dry_run);

#endif  // RENUMBER_PLATFORM_SPLIT_RENAME_REPAIR_H_
