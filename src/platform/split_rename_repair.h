#ifndef RENUMBER_PLATFORM_SPLIT_RENAME_REPAIR_H_
#define RENUMBER_PLATFORM_SPLIT_RENAME_REPAIR_H_

/// Where `name` and `other` in the current folder are the two names of one
/// entry (not a folder) that a rename by link killed between its steps
/// leaves, removes `name` (with `dry_run`, only tells) and returns true; else
/// changes nothing. On FUSE, which may number one entry's names apart, two
/// alike entries with two links or more each count as one. A change to
/// `other` in the instant before the removal is not seen. Always false on
/// Windows, whose renames leave no such pair.
bool drop_second_link(const char* name, const char* other, bool dry_run);

#endif  // RENUMBER_PLATFORM_SPLIT_RENAME_REPAIR_H_
