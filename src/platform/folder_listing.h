#ifndef RENUMBER_PLATFORM_FOLDER_LISTING_H_
#define RENUMBER_PLATFORM_FOLDER_LISTING_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// Lists the current folder in one pass, calling `each` with the name of
/// every entry in it (files, folders, links alike; not "." or ".."), in
/// UTF-8, in no particular order, and its inode number where the listing
/// gives one that lasts across renames and remounts (the usual disk file
/// systems and tmpfs), else 0. Returns false with the system's reason in
/// `reason` when the folder cannot be read; `each` may have seen some names.
bool list_folder(const std::function<void(std::string_view name, std::uint64_t id)>& each,
                 std::string& reason);

/// Whether list_folder() gives ids here: the current folder's file system
/// keeps inode numbers across renames and remounts.
bool current_folder_ids_last();

/// The id that list_folder() gives the entry `name` of the current folder
/// now, where current_folder_ids_last(): 0 where there is no such entry.
std::uint64_t entry_id(const char* name);

/// Whether this system finds an entry by its name whatever the case of its
/// letters, as Windows does: "01.TXT" is then the file that "01.txt" names.
bool names_are_case_blind();

#endif  // RENUMBER_PLATFORM_FOLDER_LISTING_H_
