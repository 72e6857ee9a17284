#ifndef RENUMBER_PLATFORM_FOLDER_FLUSH_H_
#define RENUMBER_PLATFORM_FOLDER_FLUSH_H_

#include <string>

/// Puts the current folder's entries on disk, so that the renames made in it
/// so far outlast a power cut. True where the file system cannot flush a
/// folder (on Windows, a best effort: true whatever came of it); false with
/// the system's reason where the flush failed.
bool flush_current_folder(std::string& reason);

#endif  // RENUMBER_PLATFORM_FOLDER_FLUSH_H_
