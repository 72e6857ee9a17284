#ifndef RENUMBER_TESTS_SUPPORT_CRASH_STATES_POSIX_H_
#define RENUMBER_TESTS_SUPPORT_CRASH_STATES_POSIX_H_

// What a power cut may leave of the folders under one root, replayed from a
// program's own calls as `strace -f -qq -xx -y` shows them (every string and
// path in \x form). Each call that changes an entry or a file's bytes, or
// flushes one, is a step; a cut may come after any step. Two models of what
// reaches the disk:
//  (a) entries change on disk in the order they were made; bytes written to
//      a file since its last fsync (appended, or at an offset with pwrite)
//      and its length set since then (ftruncate) may be lost, or the last
//      write torn: its first half on disk, over what the writes before it
//      left, the rest not; or the file's new length on disk and not its new
//      bytes, which read as NULs past the end it had at its last fsync;
//  (b) a folder's entries changed since that folder's last fsync may be lost,
//      the later first, each folder apart from the others (as two file
//      systems are, or a weaker one); bytes as in (a).

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

/// The strace options that give the trace read_trace() reads.
std::vector<std::string> trace_options(const std::string& trace_file);

/// The folders under a root: files, folders and the links between them.
class FolderImage {
 public:
  /// The root as it is on disk now, taken as on disk through and through.
  static FolderImage read(const std::filesystem::path& root);

  /// Every entry below the root, with each file's bytes and which entries
  /// are links to one file: two images that compare equal hold the same.
  const std::string& key() const { return key_; }

  /// Makes the root hold this image, keeping the folder `kept` (below the
  /// root, as a process's current folder) as the same folder. Its files are
  /// made anew, with inode numbers of their own: the ids that run records
  /// hold of the files read are changed to the new files' numbers, as if the
  /// files had kept theirs.
  void write(const std::filesystem::path& root, const std::string& kept) const;

 private:
  friend class CrashReplay;
  struct Entry {
    std::string path;  // below the root, '/' between names
    bool folder = false;
    int file = -1;     // files that are one file share this
    std::string bytes;
  };
  void seal();
  std::vector<Entry> entries_;  // each folder before what it holds
  std::map<int, std::uint64_t> inodes_;  // a file as read() found it -> its inode number then
  std::string key_;
};

/// One state that a cut may leave, and how it came about.
struct CrashState {
  FolderImage image;
  std::string how;
};

/// The replay of a trace of calls made under `root`, whose folders held
/// `before` when the traced program began.
class CrashReplay {
 public:
  CrashReplay(std::filesystem::path root, const FolderImage& before);

  /// Replays the trace in `trace_file`. False with the problem where it holds
  /// a call under the root that the replay cannot model.
  bool read_trace(const std::filesystem::path& trace_file, std::string& problem);

  /// The steps, as one line each.
  const std::vector<std::string>& steps() const { return steps_; }

  /// The image after every step, all of it on disk.
  FolderImage last() const;

  /// Every distinct state that a cut after any step leaves in either model.
  std::vector<CrashState> crash_states() const;

 private:
  struct Node {
    bool folder = false;
    // The bytes now, at the last fsync, and with the last change torn.
    std::string bytes, flushed_bytes, torn_bytes;
    std::map<std::string, int> entries;
    // The folder's entries at its last fsync and after each change since.
    std::vector<std::map<std::string, int>> since_flush;
  };
  using Nodes = std::vector<Node>;
  // An open descriptor: its file, and where its next write() goes (reads
  // are not traced: a write after a read on one descriptor would be put
  // wrong, which last() then shows, not matching the folders as they end).
  struct Open {
    int node = -1;
    bool append = false;
    std::size_t offset = 0;
  };

  Node& node_at(int node) { return nodes_[static_cast<std::size_t>(node)]; }
  const Node& node_at(int node) const { return nodes_[static_cast<std::size_t>(node)]; }
  int resolve(const std::string& path) const;  // -1: not below the root, or not there
  bool split(const std::string& path, int& parent, std::string& name) const;
  void changed(int folder);
  // Writes `data` at `offset` of the file (NULs before it past its end), or
  // sets its length; each also notes what the change leaves torn.
  void put(int node, std::size_t offset, const std::string& data);
  void resize(int node, std::size_t length);
  bool apply(const std::string& call, const std::vector<std::string>& args, long result,
             std::string& problem);
  FolderImage image(const Nodes& nodes, const std::vector<std::size_t>& chosen,
                    int bytes) const;

  std::filesystem::path root_;
  Nodes nodes_;
  std::map<long, Open> open_;  // by descriptor
  std::vector<Nodes> after_;  // after_[k]: the nodes after k steps
  std::vector<std::string> steps_;
  std::map<int, std::uint64_t> inodes_;  // a node that the image read held -> its inode then
};

#endif  // RENUMBER_TESTS_SUPPORT_CRASH_STATES_POSIX_H_
