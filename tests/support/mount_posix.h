#ifndef RENUMBER_TESTS_SUPPORT_MOUNT_POSIX_H_
#define RENUMBER_TESTS_SUPPORT_MOUNT_POSIX_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/child_process_posix.h"
#include "support/process.h"
#include "support/temp_folder.h"

/// What this machine cannot offer: the test is skipped with it as the reason.
struct Unavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The full path of the program `name`, or an empty path.
std::filesystem::path find_tool(const std::string& name);

/// Whether the folder `at` is a mount point, even of a FUSE daemon gone away.
bool mounted_at(const std::filesystem::path& at);

/// A file system made for one test and mounted in a temporary folder of its
/// own. However the test ends, it is taken down again: unmounted, its FUSE
/// daemon gone, its loop device detached, and then its folder removed.
class Mount {
 public:
  using Words = std::vector<std::string>;

  Mount();
  Mount(const Mount&) = delete;
  Mount& operator=(const Mount&) = delete;
  ~Mount();

  /// Where the file system is mounted.
  const std::filesystem::path& root() const { return root_; }

  /// A folder of the scratch space beside the mount point.
  std::filesystem::path folder(const std::string& name) const;

  /// A sparse image of `mebibytes`, for a file system to be made on.
  std::filesystem::path image(std::uintmax_t mebibytes) const;

  /// Runs `tool` to its end; throws with what it printed when it fails.
  ProcessResult run(const std::string& tool, const Words& arguments) const;

  /// A free loop device attached to `image`, detached again on the way out.
  std::string loop_device(const std::filesystem::path& image);

  /// Mounts the kernel's file system `type` from `source` at root(); throws
  /// Unavailable where the kernel has no such file system.
  void mount(const std::string& type, const std::string& source, const Words& options = {});

  /// Starts the FUSE daemon `tool` in the foreground, root() the last of its
  /// arguments, `input` on its standard input, and waits until it has mounted.
  void serve(const std::string& tool, Words arguments, const std::string& input = "");

  /// Unmounts it, its FUSE daemon gone, keeping its image and loop device
  /// for serve() or mount() to mount it again.
  void unmount();

 private:
  void take_down();

  TempFolder folder_;
  std::filesystem::path root_;
  std::string loop_;
  std::unique_ptr<ChildProcess> daemon_;
};

#endif  // RENUMBER_TESTS_SUPPORT_MOUNT_POSIX_H_
