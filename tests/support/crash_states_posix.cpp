/*
 * Replays a run's traced file system calls on a model of one folder tree and lists the states that
 * a crash could leave on disk. CrashReplay starts from a FolderImage of the tree before the run;
 * read_trace then parses strace's lines, and apply changes the model and names each step, with a
 * copy of the whole model kept after it. crash_states goes through those copies and builds images
 * with unflushed changes lost or kept. A FolderImage can also be read from a real folder and
 * written out to one, and its key tells whether two states are equal.
 */
#include "support/crash_states_posix.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The bytes of a \x-escaped text that begins at `at`, up to `end`; `at` is
// left past `end`.
std::string unescape(const std::string& text, std::size_t& at, char end) {
  // \x61\x62 gives the two bytes "ab". A backslash that does not begin a whole \xNN is taken as
  // itself.
  std::string bytes;
  while (at < text.size() && text[at] != end) {
    if (text.compare(at, 2, "\\x") == 0 && at + 4 <= text.size()) {
      bytes += static_cast<char>(std::strtol(text.substr(at + 2, 2).c_str(), nullptr, 16));
      at += 4;
    } else {
      bytes += text[at++];
    }
  }
  ++at;
  return bytes;
}

// A call's arguments, split at the commas between them.
std::vector<std::string> split_arguments(const std::string& text) {
  // 4<\x2f\x61>, "\x62", 3 gives three arguments. A comma inside quotes or brackets does not
  // split. The quotes and brackets stay in the arguments, since text_of and descriptor_of look for
  // them.
  std::vector<std::string> args;
  std::string arg;
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{' || c == '(' || c == '<') {
      ++depth;
    } else if (c == ']' || c == '}' || c == ')' || c == '>') {
      --depth;
    } else if (c == ',' && depth == 0) {
      args.push_back(arg);
      arg.clear();
      if (i + 1 < text.size() && text[i + 1] == ' ') ++i;
      continue;
    }
    arg += c;
  }
  if (!arg.empty()) args.push_back(arg);
  return args;
}

// A quoted string argument.
std::string text_of(const std::string& arg) {
  // Reading begins past the opening quote. An argument without one, such as NULL, gives an empty
  // string, just as a quoted empty one does.
  std::size_t at = 1;
  return arg.empty() || arg[0] != '"' ? std::string() : unescape(arg, at, '"');
}

// A descriptor argument, such as 4<\x2f...> or AT_FDCWD<\x2f...>: its number
// (-100 for AT_FDCWD) and the path that strace gives it.
long descriptor_of(const std::string& arg, std::string& path) {
  const std::size_t open = arg.find('<');
  path.clear();
  if (open != std::string::npos) {
    std::size_t at = open + 1;
    path = unescape(arg, at, '>');
  }
  // Being negative, this never matches a key of open_, which holds only results of calls that
  // succeeded. For a plain descriptor, strtol stops at the '<'.
  if (arg.rfind("AT_FDCWD", 0) == 0) return -100;
  return std::strtol(arg.c_str(), nullptr, 10);
}

// The full path of `name` taken from the folder `dir_arg`.
std::string path_from(const std::string& dir_arg, const std::string& name) {
  std::string folder;
  descriptor_of(dir_arg, folder);
  // An absolute name wins over the folder, as it does in the system calls that take a folder
  // descriptor.
  return !name.empty() && name[0] == '/' ? name : folder + "/" + name;
}

// Whether `flag` stands in `flags` as a whole word between bars, as O_CREAT does in
// O_WRONLY|O_CREAT|O_EXCL. A match that is only part of a longer name is passed over, and the
// search goes on behind it.
bool has_flag(const std::string& flags, const std::string& flag) {
  std::size_t at = 0;
  while ((at = flags.find(flag, at)) != std::string::npos) {
    const std::size_t end = at + flag.size();
    if ((at == 0 || flags[at - 1] == '|') && (end == flags.size() || flags[end] == '|'))
      return true;
    at = end;
  }
  return false;
}

// `bytes` on a single line. A newline becomes \n, so that a key keeps one line per entry, and a
// backslash is doubled, so that a real newline and the two characters \n never read the same.
std::string shown(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    if (c == '\n')
      text += "\\n";
    else if (c == '\\')
      text += "\\\\";
    else
      text += c;
  }
  return text;
}

}  // namespace

// The parser depends on these options. -f with -o begins lines with the process number, by which
// read_trace joins calls that were cut in two. -xx writes strings in hex, so no quote, comma or
// bracket of a name can upset the splitting. -y adds the path behind each descriptor, and the
// large -s keeps strace from shortening the data of ordinary writes. A call missing from the trace
// list goes unnoticed by the replay.
std::vector<std::string> trace_options(const std::string& trace_file) {
  return {"-f", "-qq", "-xx", "-y", "-s", "1048576", "-e", "signal=none", "-o", trace_file,
          "-e",
          "trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,"
          "symlink,symlinkat,unlink,unlinkat,rmdir,write,pwrite64,writev,pwritev,pwritev2,"
          "truncate,ftruncate,fsync,fdatasync,sync,syncfs,sync_file_range,close,dup,dup2,dup3,"
          "fcntl"};
}

// Walks the tree depth first, so that a folder's entry comes before those inside it; write() and
// CrashReplay rely on that order. Throws on anything but folders and ordinary files.
FolderImage FolderImage::read(const fs::path& root) {
  FolderImage image;
  std::map<std::pair<dev_t, ino_t>, int> files;
  std::function<void(const fs::path&, const std::string&)> walk = [&](const fs::path& folder,
                                                                      const std::string& below) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order; sorting makes equal trees give equal keys.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      const fs::path path = folder / name;
      struct stat info;
      // lstat() does not follow a symbolic link, so a link ends in the throw below rather than
      // being read as its target.
      if (lstat(path.c_str(), &info) != 0) throw std::runtime_error("cannot stat " + path.string());
      Entry entry;
      entry.path = below.empty() ? name : below + "/" + name;
      if (S_ISDIR(info.st_mode)) {
        entry.folder = true;
        image.entries_.push_back(entry);
        walk(path, entry.path);
        continue;
      }
      if (!S_ISREG(info.st_mode)) throw std::runtime_error("not a file: " + path.string());
      const auto id = std::make_pair(info.st_dev, info.st_ino);
      // Hard links to one file share its device and inode, and so its number: emplace() hands out
      // the next number only for a pair not met before.
      const auto known = files.emplace(id, static_cast<int>(files.size()));
      entry.file = known.first->second;
      image.inodes_[entry.file] = info.st_ino;
      entry.bytes = read_file(path);
      image.entries_.push_back(entry);
    }
  };
  walk(root, "");
  image.seal();
  return image;
}

// Rebuilds the key from the entries, so it has to run after they are complete. Files are
// renumbered in the order met, because read() counts files while image() uses node numbers: files
// 5, 9, 5 become #0, #1, #0. Thus the key tells which names are hard links to one file, whatever
// numbers stand behind them.
void FolderImage::seal() {
  std::map<int, int> first;  // a file -> the order in which it is first met
  key_.clear();
  for (const Entry& entry : entries_) {
    key_ += entry.path;
    if (entry.folder) {
      key_ += "/\n";
      continue;
    }
    const int id = first.emplace(entry.file, static_cast<int>(first.size())).first->second;
    key_ += " #" + std::to_string(id) + " " + shown(entry.bytes) + "\n";
  }
}

// Makes the contents of `root` match the image. The folder `kept` is emptied but not removed, so
// it stays the same folder to whoever holds it open; the image must have an entry of that name,
// else this throws after the rest is written.
void FolderImage::write(const fs::path& root, const std::string& kept) const {
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.path().filename() != kept) {
      fs::remove_all(entry.path());
      continue;
    }
    for (const auto& inside : fs::directory_iterator(entry.path())) fs::remove_all(inside.path());
  }
  bool kept_there = false;
  std::map<int, fs::path> made;  // a file -> its first entry
  // The entries go parent first, so each folder is there before anything is made in it.
  for (const Entry& entry : entries_) {
    const fs::path path = root / entry.path;
    if (entry.path == kept) {
      kept_there = true;
    } else if (entry.folder) {
      fs::create_directory(path);
      fs::permissions(path, fs::perms::owner_all);
    } else if (made.count(entry.file) > 0) {
      // A file's later names are linked to its first one, so that the hard links of the image are
      // real ones on disk too.
      fs::create_hard_link(made[entry.file], path);
    } else {
      write_file(path, entry.bytes);
      fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
      made[entry.file] = path;
    }
  }
  if (!kept_there) throw std::runtime_error("the image has no " + kept);

  // A record's "ids FIRST +D -D ..." line, with each id of a file read
  // changed to the number of the file made for it now.
  std::map<std::uint64_t, std::uint64_t> now;
  // The new files have other inode numbers than those read, so a record naming files by the old
  // ones would no longer fit them. This maps old to new; a file that the image lacks gets no
  // mapping.
  for (const auto& [file, inode] : inodes_) {
    const auto path = made.find(file);
    struct stat info;
    if (path != made.end() && stat(path->second.c_str(), &info) == 0) now[inode] = info.st_ino;
  }
  const auto changed = [&](const std::string& line) {
    std::istringstream words(line.substr(4));
    std::string out = "ids";
    // `id` adds up in the old numbers, `last` in the new ones. For "ids 100 +5 -3" the old ids are
    // 100, 105 and 102; if they map to 200, 210 and 190, the line becomes "ids 200 +10 -20". An id
    // without a mapping is kept. The sign is chosen before subtracting because the numbers are
    // unsigned.
    std::uint64_t id = 0;
    std::uint64_t last = 0;
    bool first = true;
    for (std::string word; words >> word; first = false) {
      if (first) id = std::stoull(word);
      else id = word[0] == '+' ? id + std::stoull(word.substr(1)) : id - std::stoull(word.substr(1));
      const auto found = now.find(id);
      const std::uint64_t mapped = found == now.end() ? id : found->second;
      if (first) out += " " + std::to_string(mapped);
      else out += mapped >= last ? " +" + std::to_string(mapped - last)
                                 : " -" + std::to_string(last - mapped);
      last = mapped;
    }
    return out;
  };
  // `made` has each file once, so a record with several names is changed once; a second pass would
  // take new ids for old ones.
  for (const auto& [file, path] : made) {
    const std::string bytes = read_file(path);
    if (bytes.rfind("renumber run record", 0) != 0) continue;
    std::string text;
    std::size_t at = 0;
    while (at < bytes.size()) {
      const std::size_t end = bytes.find('\n', at);
      const std::string line = bytes.substr(at, end == std::string::npos ? end : end - at);
      // A torn last line stays as it is.
      text += line.rfind("ids ", 0) == 0 && end != std::string::npos ? changed(line) : line;
      if (end == std::string::npos) break;
      text += '\n';
      at = end + 1;
    }
    if (text != bytes) write_file(path, text);
  }
}

// Builds the model from `before`, with node 0 as the root and one node for each folder or file.
// Everything in it counts as flushed, so a crash can lose only what the trace adds.
CrashReplay::CrashReplay(fs::path root, const FolderImage& before) : root_(std::move(root)) {
  nodes_.push_back(Node{});
  nodes_[0].folder = true;
  std::map<std::string, int> at{{"", 0}};
  std::map<int, int> files;
  for (const FolderImage::Entry& entry : before.entries_) {
    const std::size_t slash = entry.path.rfind('/');
    const int parent = at.at(slash == std::string::npos ? "" : entry.path.substr(0, slash));
    const std::string name = slash == std::string::npos ? entry.path : entry.path.substr(slash + 1);
    int node;
    if (!entry.folder && files.count(entry.file) > 0) {
      // Another name of a file already met: both entries lead to one node, so a write through
      // either shows under both.
      node = files[entry.file];
    } else {
      node = static_cast<int>(nodes_.size());
      nodes_.push_back(Node{});
      node_at(node).folder = entry.folder;
      node_at(node).bytes = node_at(node).flushed_bytes = node_at(node).torn_bytes = entry.bytes;
      if (!entry.folder) files[entry.file] = node;
      const auto inode = before.inodes_.find(entry.file);
      if (!entry.folder && inode != before.inodes_.end()) inodes_[node] = inode->second;
    }
    node_at(parent).entries[name] = node;
    at[entry.path] = node;
  }
  // Only now are the entry sets complete. The first set in since_flush is the flushed one, the
  // last the present one.
  for (Node& node : nodes_)
    if (node.folder) node.since_flush = {node.entries};
  // after_[0] is the state before any step, and after_[n] the one after step n.
  after_.push_back(nodes_);
}

// The node that `path` leads to in the model as it now stands, or -1 where the path is outside the
// root or has no entry.
int CrashReplay::resolve(const std::string& path) const {
  const std::string top = root_.string();
  // The slash matters: with the root /tmp/a, the path /tmp/ab/x is not below it.
  if (path != top && path.rfind(top + "/", 0) != 0) return -1;
  // Nodes do not know their parents, so the way down is kept for ".." to step back along.
  std::vector<int> trail{0};
  std::istringstream names(path.substr(top.size()));
  std::string name;
  while (std::getline(names, name, '/')) {
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (trail.size() > 1) trail.pop_back();
      continue;
    }
    const Node& folder = nodes_[static_cast<std::size_t>(trail.back())];
    const auto found = folder.entries.find(name);
    if (!folder.folder || found == folder.entries.end()) return -1;
    trail.push_back(found->second);
  }
  return trail.back();
}

// Divides `path` into the node of its folder and its last name, which need not exist yet. False
// where the folder is not in the model; the callers read that as a path outside the root. The root
// itself also gives false, since its parent is outside.
bool CrashReplay::split(const std::string& path, int& parent, std::string& name) const {
  std::string whole = path;
  while (whole.size() > 1 && whole.back() == '/') whole.pop_back();
  const std::size_t slash = whole.rfind('/');
  if (slash == std::string::npos) return false;
  name = whole.substr(slash + 1);
  parent = resolve(whole.substr(0, slash));
  return parent >= 0 && node_at(parent).folder && name != "." &&
         name != "..";
}

// To be called after each change to a folder's entries. It appends the whole new set, so
// since_flush lists the states the folder has gone through since its flush, and a crash may leave
// it in any one of them.
void CrashReplay::changed(int folder) {
  Node& node = node_at(folder);
  node.since_flush.push_back(node.entries);
}

// Writes `data` at `offset`, filling a gap before it with NULs. With "abcd", offset 2 and "WXYZ",
// bytes becomes "abWXYZ" and torn_bytes "abWX", where only the first half arrived. The torn
// version must be made first, since it starts from the bytes before this write.
void CrashReplay::put(int node, std::size_t offset, const std::string& data) {
  Node& file = node_at(node);
  const auto written = [&](std::string bytes, std::size_t length) {
    if (bytes.size() < offset) bytes.resize(offset, '\0');
    return bytes.replace(offset, std::min(length, bytes.size() - offset), data, 0, length);
  };
  file.torn_bytes = written(file.bytes, data.size() / 2);
  file.bytes = written(file.bytes, data.size());
}

void CrashReplay::resize(int node, std::size_t length) {
  Node& file = node_at(node);
  file.torn_bytes = file.bytes;  // torn, the new length is not on disk yet
  file.bytes.resize(length, '\0');
}

// Applies the calls of the trace in the order in which they ended. False, with `problem` set, at
// the first call under the root that apply() cannot model.
bool CrashReplay::read_trace(const fs::path& trace_file, std::string& problem) {
  std::ifstream trace(trace_file);
  std::string line;
  std::map<std::string, std::string> unfinished;  // by process: a call cut by another's
  while (std::getline(trace, line)) {
    const std::string pid = line.substr(0, line.find(' '));
    const std::size_t cut = line.find(" <unfinished ...>");
    if (cut != std::string::npos) {
      unfinished[pid] = line.substr(0, cut);
      continue;
    }
    const std::size_t resumed = line.find(" resumed>");
    if (resumed != std::string::npos && unfinished.count(pid) > 0) {
      // " resumed>" is 9 characters long; what follows it continues the arguments where the cut
      // came, so the two parts make one ordinary line.
      line = unfinished[pid] + line.substr(resumed + 9);
      unfinished.erase(pid);
    }
    const std::size_t space = line.find(' ');
    const std::size_t open = line.find('(');
    const std::size_t equals = line.rfind(") = ");
    if (space == std::string::npos || open == std::string::npos || equals == std::string::npos ||
        open < space)
      continue;  // an exit, a signal
    const std::size_t name = line.find_first_not_of(' ', space);
    const std::string call = line.substr(name, open - name);
    const std::string result_text = line.substr(equals + 4);
    // A call that failed, or whose result strace did not learn, is taken to have changed nothing.
    if (result_text.empty() || result_text[0] == '-' || result_text[0] == '?') continue;
    const long result = std::strtol(result_text.c_str(), nullptr, 0);
    const std::size_t before = steps_.size();
    if (!apply(call, split_arguments(line.substr(open + 1, equals - open - 1)), result, problem))
      return false;
    // apply() adds at most one step per call, so this keeps after_ exactly one longer than steps_,
    // as crash_states() needs to name a cut.
    if (steps_.size() > before) after_.push_back(nodes_);
  }
  return true;
}

// Changes the model as one successful call changed the disk. A call that does not touch the root
// returns true without a step, while one that touches it in a way not modelled returns false:
// going on would make every later state wrong.
bool CrashReplay::apply(const std::string& call, const std::vector<std::string>& args,
                        long result, std::string& problem) {
  const auto below = [&](const std::string& path) {
    return path.rfind(root_.string() + "/", 0) == 0 ? path.substr(root_.string().size() + 1)
                                                    : path;
  };
  const auto tracked = [&](const std::string& arg) {
    std::string ignored;
    const auto found = open_.find(descriptor_of(arg, ignored));
    return found == open_.end() ? -1 : found->second.node;
  };
  const auto unknown = [&] {
    problem = "a call under the root that the replay does not model: " + call;
    return false;
  };
  const auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
  std::string ignored;

  if (call == "openat" || call == "open" || call == "creat") {
    const bool at = call == "openat";
    const std::string name = text_of(arg(at ? 1 : 0));
    if (!at && name[0] != '/') return name.empty() ? true : unknown();
    const std::string path = at ? path_from(arg(0), name) : name;
    const std::string flags = call == "creat" ? "O_CREAT|O_WRONLY|O_TRUNC" : arg(at ? 2 : 1);
    // The kernel gives out closed numbers again. Without this, a file outside the root that gets
    // the number of a tracked one would have its writes put into that node.
    open_.erase(result);
    int node = resolve(path);
    if (has_flag(flags, "O_TMPFILE")) {
      if (node < 0) return true;
      // The path given with O_TMPFILE is the folder, and the file has no name. Its node is in no
      // entry set, and so in no image, until a link call names it.
      node = static_cast<int>(nodes_.size());
      nodes_.push_back(Node{});
      steps_.push_back("an unnamed file in '" + below(path) + "'");
    } else if (node < 0 && has_flag(flags, "O_CREAT")) {
      int parent;
      std::string entry;
      if (!split(path, parent, entry)) return true;
      node = static_cast<int>(nodes_.size());
      nodes_.push_back(Node{});
      node_at(parent).entries[entry] = node;
      changed(parent);
      steps_.push_back("create '" + below(path) + "'");
    } else if (node >= 0 && has_flag(flags, "O_TRUNC") &&
               !node_at(node).folder) {
      resize(node, 0);
      steps_.push_back("truncate '" + below(path) + "'");
    }
    // Folders are tracked as well as files, for a later fsync of the folder finds its node through
    // this descriptor.
    if (node >= 0) open_[result] = Open{node, has_flag(flags, "O_APPEND"), 0};
    return true;
  }
  if (call == "mkdir" || call == "mkdirat") {
    const bool at = call == "mkdirat";
    const std::string name = text_of(arg(at ? 1 : 0));
    if (!at && name[0] != '/') return unknown();
    const std::string path = at ? path_from(arg(0), name) : name;
    int parent;
    std::string entry;
    if (!split(path, parent, entry)) return true;
    const int node = static_cast<int>(nodes_.size());
    nodes_.push_back(Node{});
    node_at(node).folder = true;
    // One empty set, not none: crash_states() counts back from the last set, so a folder must have
    // at least one.
    node_at(node).since_flush = {{}};
    node_at(parent).entries[entry] = node;
    changed(parent);
    steps_.push_back("mkdir '" + below(path) + "'");
    return true;
  }
  if (call == "rename" || call == "renameat" || call == "renameat2") {
    const bool at = call != "rename";
    const std::string from =
        at ? path_from(arg(0), text_of(arg(1))) : path_from("AT_FDCWD", text_of(arg(0)));
    const std::string to =
        at ? path_from(arg(2), text_of(arg(3))) : path_from("AT_FDCWD", text_of(arg(1)));
    if (!at && (from[0] != '/' || to[0] != '/')) return unknown();
    int from_parent, to_parent;
    std::string from_name, to_name;
    const bool from_here = split(from, from_parent, from_name);
    const bool to_here = split(to, to_parent, to_name);
    if (!from_here && !to_here) return true;
    // A move into or out of the root would need the other side too, which the model does not have.
    if (!from_here || !to_here) return unknown();
    Node& source = node_at(from_parent);
    // at() throws if the model has no such entry, which means that model and trace have come
    // apart.
    const int node = source.entries.at(from_name);
    source.entries.erase(from_name);
    // Assigning also replaces an entry that had the new name, as rename does. Its node remains for
    // other names or open descriptors.
    node_at(to_parent).entries[to_name] = node;
    changed(from_parent);
    // Within one folder the old name goes and the new one comes as a single change. Between two
    // folders each has a change of its own, so a crash may keep one without the other and leave
    // the entry under both names or neither.
    if (to_parent != from_parent) changed(to_parent);
    steps_.push_back("rename '" + below(from) + "' '" + below(to) + "'");
    return true;
  }
  if (call == "link" || call == "linkat") {
    const bool at = call == "linkat";
    const std::string from_name = text_of(arg(at ? 1 : 0));
    const std::string to = at ? path_from(arg(2), text_of(arg(3))) : text_of(arg(1));
    int node = -1;
    // An unnamed file can be given a name through its /proc/self/fd path, 14 characters before the
    // number, or through its descriptor with AT_EMPTY_PATH. Neither leads to an entry, so the node
    // comes from open_.
    if (from_name.rfind("/proc/self/fd/", 0) == 0) {
      const auto found = open_.find(std::strtol(from_name.c_str() + 14, nullptr, 10));
      if (found != open_.end()) node = found->second.node;
    } else if (at && from_name.empty() && has_flag(arg(4), "AT_EMPTY_PATH")) {
      node = tracked(arg(0));
    } else {
      node = resolve(at ? path_from(arg(0), from_name) : from_name);
    }
    int parent;
    std::string entry;
    const bool here = split(to, parent, entry);
    if (node < 0 && !here) return true;
    if (node < 0 || !here) return unknown();
    node_at(parent).entries[entry] = node;
    changed(parent);
    steps_.push_back("link '" + below(to) + "'");
    return true;
  }
  if (call == "unlink" || call == "unlinkat" || call == "rmdir") {
    const bool at = call == "unlinkat";
    const std::string path = at ? path_from(arg(0), text_of(arg(1))) : text_of(arg(0));
    int parent;
    std::string entry;
    if (!split(path, parent, entry)) return true;
    // Only the name goes. The node stays, since a descriptor or another hard link may still lead
    // to it, and node numbers are positions in nodes_.
    node_at(parent).entries.erase(entry);
    changed(parent);
    steps_.push_back("remove '" + below(path) + "'");
    return true;
  }
  if (call == "write" || call == "pwrite64") {
    const int node = tracked(arg(0));
    if (node < 0) return true;
    Open& open = open_.at(descriptor_of(arg(0), ignored));
    // A short write counts only for what it wrote: the result, not the size asked for, says how
    // many bytes.
    const std::string bytes = text_of(arg(1)).substr(0, static_cast<std::size_t>(result));
    if (call == "pwrite64") {
      const std::size_t offset = std::stoull(arg(3));
      put(node, offset, bytes);
      steps_.push_back("pwrite64 \"" + shown(bytes) + "\" at " + std::to_string(offset));
      return true;
    }
    // With O_APPEND each write goes to the present end, even where another descriptor has made the
    // file longer since.
    if (open.append) open.offset = node_at(node).bytes.size();
    put(node, open.offset, bytes);
    open.offset += bytes.size();
    steps_.push_back("write \"" + shown(bytes) + "\"");
    return true;
  }
  if (call == "ftruncate" || call == "truncate") {
    const bool by_path = call == "truncate";
    const std::string path = by_path ? text_of(arg(0)) : std::string();
    if (by_path && (path.empty() || path[0] != '/')) return unknown();
    const int node = by_path ? resolve(path) : tracked(arg(0));
    if (node < 0) return true;
    const std::size_t length = std::stoull(arg(1));
    resize(node, length);
    steps_.push_back(call + " to " + std::to_string(length));
    return true;
  }
  if (call == "fsync" || call == "fdatasync") {
    const int node = tracked(arg(0));
    if (node < 0) return true;
    Node& flushed = node_at(node);
    // Flushing a folder settles the names in it, not the bytes of its files; flushing a file
    // settles its bytes, not its name. A new file therefore needs both to outlast every cut.
    if (flushed.folder)
      flushed.since_flush = {flushed.entries};
    else
      flushed.flushed_bytes = flushed.bytes;
    std::string path;
    descriptor_of(arg(0), path);
    steps_.push_back(call + " '" + below(path) + "'");
    return true;
  }
  if (call == "sync" || call == "syncfs") {
    for (Node& node : nodes_) {
      node.flushed_bytes = node.bytes;
      if (node.folder) node.since_flush = {node.entries};
    }
    steps_.push_back(call);
    return true;
  }
  if (call == "close") {
    open_.erase(descriptor_of(arg(0), ignored));
    return true;
  }
  if (call == "dup" || call == "dup2" || call == "dup3" ||
      (call == "fcntl" && arg(1).rfind("F_DUPFD", 0) == 0)) {
    const auto found = open_.find(descriptor_of(arg(0), ignored));
    const bool known = found != open_.end();
    // Copied before the erase, since dup2() may be given the same number twice, and the erase
    // would then remove the very entry that `found` points to.
    const Open open = known ? found->second : Open{};
    open_.erase(result);
    if (known) open_[result] = open;
    return true;
  }
  // Other fcntl commands, such as those for locks or flags, change neither bytes nor names.
  if (call == "fcntl") return true;
  // Every other traced call changes bytes or names: under the root, unmodelled.
  if (!args.empty() && tracked(arg(0)) >= 0) return unknown();
  for (const std::string& each : args) {
    const std::string name = text_of(each);
    if (!name.empty() && name[0] == '/' && resolve(name) >= 0) return unknown();
  }
  return true;
}

// The tree after the whole trace with nothing lost: no chosen sets means the present entries, and
// 1 means the present bytes.
FolderImage CrashReplay::last() const { return image(after_.back(), {}, 1); }

// Builds the tree that a crash leaves from one copy of the model. `bytes` applies to all files at
// once: 0 takes the flushed bytes, 1 the present ones, 2 the last write half done, and 3 the
// flushed bytes lengthened with NULs. A node that no chosen set leads to is left out.
FolderImage CrashReplay::image(const Nodes& nodes, const std::vector<std::size_t>& chosen,
                               int bytes) const {
  // chosen[i], where given: which of node i's entry sets since its flush.
  FolderImage image;
  std::set<std::size_t> seen;
  std::function<void(std::size_t, const std::string&)> walk = [&](std::size_t folder,
                                                                  const std::string& at) {
    // After a move between folders, the old set of one and the new set of the other may both hold
    // the same folder. Its contents are listed only where it is met first.
    if (!seen.insert(folder).second) return;
    const Node& node = nodes[folder];
    const std::map<std::string, int>& entries =
        folder < chosen.size() ? node.since_flush[chosen[folder]] : node.entries;
    for (const auto& [name, child] : entries) {
      const Node& entry = nodes[static_cast<std::size_t>(child)];
      FolderImage::Entry shown_entry;
      shown_entry.path = at.empty() ? name : at + "/" + name;
      shown_entry.folder = entry.folder;
      if (!entry.folder) {
        shown_entry.file = child;
        if (bytes == 0) {
          shown_entry.bytes = entry.flushed_bytes;
        } else if (bytes == 2 && entry.bytes != entry.flushed_bytes) {
          shown_entry.bytes = entry.torn_bytes;
        } else if (bytes == 3) {
          shown_entry.bytes = entry.flushed_bytes;
          // With "ab" flushed and "abcd" written, this gives "ab" and two NULs. A file that has
          // become shorter keeps its flushed bytes.
          if (entry.bytes.size() > shown_entry.bytes.size())
            shown_entry.bytes.resize(entry.bytes.size(), '\0');
        } else {
          shown_entry.bytes = entry.bytes;
        }
      }
      if (!entry.folder) {
        // Only files from before the run have a known inode; those made during the replay have
        // none to map.
        const auto inode = inodes_.find(child);
        if (inode != inodes_.end()) image.inodes_[child] = inode->second;
      }
      image.entries_.push_back(shown_entry);
      if (entry.folder) walk(static_cast<std::size_t>(child), shown_entry.path);
    }
  };
  walk(0, "");
  image.seal();
  return image;
}

// For each cut, tries every combination of the folders' unflushed changes with the four treatments
// of file bytes, and keeps each different tree once. Needs read_trace() to have run first, else
// only the state before the first step is there. The combinations multiply, so a long trace that
// seldom flushes its folders costs much time and memory.
std::vector<CrashState> CrashReplay::crash_states() const {
  static const char* const kBytes[] = {"unflushed bytes lost", "unflushed bytes kept",
                                       "the last unflushed write torn",
                                       "the length kept, the bytes past the flushed end NULs"};
  std::vector<CrashState> states;
  std::set<std::string> keys;
  for (std::size_t cut = 0; cut < after_.size(); ++cut) {
    const Nodes& nodes = after_[cut];
    const std::string when =
        cut == 0 ? "before the first step" : "after step " + std::to_string(cut) + " (" +
                                                 steps_[cut - 1] + ")";
    // Folder names for the descriptions only, taken from the present entries; a folder already
    // named is not entered again.
    std::map<std::size_t, std::string> named{{0, "the root"}};
    std::function<void(std::size_t, const std::string&)> name = [&](std::size_t folder,
                                                                   const std::string& at) {
      for (const auto& [entry, child] : nodes[folder].entries) {
        const auto index = static_cast<std::size_t>(child);
        if (!nodes[index].folder || !named.emplace(index, at + entry).second) continue;
        name(index, at + entry + "/");
      }
    };
    name(0, "");
    // Every folder changed since its flush keeps a prefix of those changes.
    std::vector<std::size_t> open_folders;
    std::vector<std::size_t> chosen(nodes.size(), 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      // The last set, with nothing lost, is where each folder starts. Only folders with more than
      // one set are varied below.
      if (nodes[i].folder) chosen[i] = nodes[i].since_flush.size() - 1;
      if (nodes[i].folder && nodes[i].since_flush.size() > 1) open_folders.push_back(i);
    }
    // Fixes one folder's set at each level and builds images once all are fixed. Two folders with
    // 3 and 2 sets give 6 combinations, so at most 24 images for that cut.
    std::function<void(std::size_t)> choose = [&](std::size_t index) {
      if (index < open_folders.size()) {
        const std::size_t folder = open_folders[index];
        for (std::size_t kept = 0; kept < nodes[folder].since_flush.size(); ++kept) {
          chosen[folder] = kept;
          choose(index + 1);
        }
        chosen[folder] = nodes[folder].since_flush.size() - 1;
        return;
      }
      std::string lost;
      for (const std::size_t folder : open_folders) {
        // With 3 sets there were 2 changes since the flush; choosing set 0 loses both, set 2
        // neither.
        const std::size_t dropped = nodes[folder].since_flush.size() - 1 - chosen[folder];
        if (dropped > 0)
          lost += "; '" + named[folder] + "' lost its last " +
                  std::to_string(dropped) + " unflushed changes";
      }
      for (int bytes = 0; bytes < 4; ++bytes) {
        FolderImage state = image(nodes, chosen, bytes);
        // `keys` lasts over all cuts, so a tree is described by the first cut that can leave it.
        // Most steps leave many trees as they were before.
        if (!keys.insert(state.key()).second) continue;
        states.push_back({std::move(state), "cut " + when + (lost.empty() ? " (a)" : " (b)") +
                                                lost + "; " + kBytes[bytes]});
      }
    };
    choose(0);
  }
  return states;
}
