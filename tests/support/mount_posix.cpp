/*
 * Builds a file system in a scratch folder, mounts it and takes it down by running the system's
 * own tools. A test prepares an image or another source, attaches a loop device if it needs one,
 * then calls mount() for a kernel file system or serve() for a FUSE daemon; both use the same
 * root. Teardown asks the kernel's mount table and keeps no flag, so a mount is found even if the
 * call that made it threw. It unmounts, waits for the daemon and detaches the loop device before
 * the folder member is destroyed.
 */
#include "support/mount_posix.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Whether the kernel knows the file system `type` (now, or after a mount of it
// has had its module loaded).
bool kernel_has(const std::string& type) {
  // Lines read "nodev", a tab and "tmpfs", or just a tab and "ext4", so the type is what follows
  // the last tab.
  std::ifstream known("/proc/filesystems");
  for (std::string line; std::getline(known, line);)
    if (line.substr(line.rfind('\t') + 1) == type) return true;
  return false;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

fs::path find_tool(const std::string& name) {
  const char* path = std::getenv("PATH");
  // An ordinary user's PATH often lacks the sbin folders, where tools such as losetup may live.
  std::istringstream folders(std::string(path == nullptr ? "" : path) + ":/usr/sbin:/sbin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / name;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool mounted_at(const fs::path& at) {
  std::ifstream mounts("/proc/self/mountinfo");
  for (std::string line; std::getline(mounts, line);) {
    std::istringstream fields(line);
    std::string field;
    for (int i = 0; i < 5; ++i) fields >> field;  // the fifth is the mount point
    if (field == at.string()) return true;
  }
  return false;
}

// The mount table lists resolved paths, so a symbolic link in the temporary path would keep
// mounted_at(root_) from ever matching. `folder_` must stay declared before `root_`, which is
// built from it.
Mount::Mount() : root_(fs::canonical(folder_.path()) / "root") { fs::create_directory(root_); }

Mount::~Mount() {
  // An exception leaving a destructor would end the whole test process, so it becomes a test
  // failure.
  try {
    take_down();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "taking down " << root_ << ": " << e.what();
  }
}

fs::path Mount::folder(const std::string& name) const {
  fs::create_directory(folder_.path() / name);
  return folder_.path() / name;
}

fs::path Mount::image(std::uintmax_t mebibytes) const {
  const fs::path file = folder_.path() / "image";
  write_file(file, "");
  // Shifting by 20 turns mebibytes into bytes: 64 gives 67108864. Growing an empty file leaves a
  // hole, which takes no data blocks until written.
  fs::resize_file(file, mebibytes << 20);
  return file;
}

ProcessResult Mount::run(const std::string& tool, const Words& arguments) const {
  const ProcessResult result = run_process(find_tool(tool), arguments, folder_.path(), "");
  if (result.status != 0)
    throw std::runtime_error(tool + " failed (" + std::to_string(result.status) + "): " +
                             result.out + result.err);
  return result;
}

std::string Mount::loop_device(const fs::path& image) {
  // losetup ends its output with a newline, which would otherwise become part of the device name.
  loop_ = trimmed(run("losetup", {"-f", "--show", image.string()}).out);
  return loop_;
}

void Mount::mount(const std::string& type, const std::string& source, const Words& options) {
  Words arguments = {"-t", type};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back(source);
  arguments.push_back(root_.string());
  try {
    run("mount", arguments);
  } catch (const std::runtime_error&) {
    // Asked only after the failure, because the attempt itself may load the module that adds the
    // type to the list.
    if (!kernel_has(type)) throw Unavailable("the kernel has no " + type + " file system");
    throw;
  }
}

void Mount::serve(const std::string& tool, Words arguments, const std::string& input) {
  arguments.push_back(root_.string());
  daemon_ = std::make_unique<ChildProcess>(find_tool(tool), arguments, folder_.path(), input);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!mounted_at(root_)) {
    // This wait is also the pause between looks at the mount table, and it reports a daemon that
    // dies early at once with its output, not after the full minute.
    if (daemon_->ends_within(std::chrono::milliseconds(20))) {
      const ProcessResult result = daemon_->wait();
      throw std::runtime_error(tool + " ended before it mounted: " + result.out + result.err);
    }
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error(tool + " did not mount within a minute");
  }
}

void Mount::unmount() {
  if (mounted_at(root_)) {
    const ProcessResult result = run_process(find_tool("umount"), {root_.string()}, "/", "");
    if (result.status != 0) {
      ADD_FAILURE() << "umount " << root_ << ": " << result.err;
      // A lazy unmount detaches the name now and finishes when the last user is gone; the failure
      // stays recorded.
      run_process(find_tool("umount"), {"-l", root_.string()}, "/", "");
    }
  }
  if (daemon_ != nullptr && !daemon_->ends_within(std::chrono::seconds(10))) {
    daemon_->send(SIGKILL);
    ADD_FAILURE() << "the FUSE daemon was still running 10 s after unmounting; killed";
  }
  // Collects the ended child; the reset then leaves room for another serve().
  if (daemon_ != nullptr) daemon_->wait();
  daemon_.reset();
}

void Mount::take_down() {
  unmount();
  if (mounted_at(root_)) {
    // Removing the folder now would empty the mounted file system instead.
    ADD_FAILURE() << root_ << " is still mounted; its folder is left behind";
    folder_.keep();
  }
  // unmount() leaves `loop_` set so that the device can be mounted again; it is detached only
  // here, after the unmounting.
  if (!loop_.empty()) {
    const ProcessResult result = run_process(find_tool("losetup"), {"-d", loop_}, "/", "");
    if (result.status != 0) ADD_FAILURE() << "losetup -d " << loop_ << ": " << result.err;
  }
}
