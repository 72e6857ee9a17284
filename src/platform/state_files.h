#ifndef RENUMBER_PLATFORM_STATE_FILES_H_
#define RENUMBER_PLATFORM_STATE_FILES_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The files of the state folder (state_folder()), as the records are kept
/// in it: each made in one step, for the user alone (0600 on POSIX), never
/// renamed; only an ordinary file of the user's is read. What the files
/// hold and how they are named is the caller's.
class StateFiles {
 public:
  StateFiles();
  ~StateFiles();
  StateFiles(const StateFiles&) = delete;
  StateFiles& operator=(const StateFiles&) = delete;

  /// The state folder, ending with the separator; empty where there is
  /// none (see problem()).
  const std::string& folder() const { return folder_; }
  /// Why there is no state folder, where folder() is empty.
  const std::string& problem() const { return problem_; }

  /// What open() takes the folder for.
  enum class Use {
    look,   // its names only, whatever the folder is; a link to one is followed
    read,   // only a folder of the user's own (open_state_folder(), own_state_folder())
    write,  // as read, and made where it is missing
  };
  /// Opens the folder for list(), read(), make(), write_after() and
  /// remove(), until close() or the next open(). False with the reason,
  /// naming the folder, where it may not be used; with an empty reason
  /// where it is missing (or, to look, a file stands in its place).
  bool open(Use use, std::string& reason);
  /// Closes the folder opened, where one is.
  void close();

  /// The names of every entry of the folder opened, in no set order; none
  /// where a file stands in its place.
  bool list(std::vector<std::string>& names, std::string& reason);

  /// What read() found.
  enum class Got {
    file,     // an ordinary file of the user's, read
    gone,     // none is there
    refused,  // with the reason: not an ordinary file of the user's (a symbolic link is
              // "it is a symbolic link"), or it cannot be read
  };
  /// Reads the file `name`, giving `piece` its text a buffer at a time, in
  /// order, and its modification time, in seconds since the epoch, into
  /// `modified`.
  Got read(const std::string& name, const std::function<void(std::string_view)>& piece,
           std::int64_t& modified, std::string& reason);

  /// What make() did.
  enum class Made {
    made,    // the file is there, open for append()
    taken,   // with the system's reason: an entry has that name; call again with another
    failed,  // with the reason
  };
  /// Makes the file `name` holding `text`, on disk with its entry before it
  /// returns, and keeps it open for append() until close_made(); call that
  /// first where a file made before is open. Where a run ends at any moment,
  /// the file is there whole or not at all, where the system allows (POSIX:
  /// written while unnamed, then linked in).
  Made make(const std::string& name, std::string_view text, std::string& reason);
  /// Adds `text` to the file made, in one write; with `durable`, on disk
  /// before it returns.
  bool append(std::string_view text, bool durable, std::string& reason);
  /// Closes the file made, or given up making.
  void close_made();

  /// Cuts the file `name`, an ordinary file of the user's, to its first
  /// `keep` bytes where it is longer, and adds `text` after them in one
  /// write, on disk before it returns. A write that fails leaves it cut to
  /// `keep`, where it can: what it wrote would end in the middle of a line.
  bool write_after(const std::string& name, std::size_t keep, std::string_view text,
                   std::string& reason);

  /// Removes the file `name`; true where it is gone, or was not there.
  bool remove(const std::string& name, std::string& reason);

  /// The system's words for a number too large to name a file by.
  static std::string overflow_reason();
  /// The system's words for a file that is not there.
  static std::string missing_reason();

 private:
  void drop_unnamed();

  std::string folder_;
  std::string problem_;
  std::intptr_t opened_ = -1;   // the folder opened (POSIX: its descriptor); -1: none
  std::intptr_t made_ = -1;     // the file made, open to append to
  std::intptr_t unnamed_ = -1;  // POSIX: the text written, not linked in yet
  bool unnamed_tried_ = false;  // POSIX: whether an unnamed file was tried
};

#endif  // RENUMBER_PLATFORM_STATE_FILES_H_
