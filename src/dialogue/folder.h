#ifndef RENUMBER_DIALOGUE_FOLDER_H_
#define RENUMBER_DIALOGUE_FOLDER_H_

#include <functional>
#include <string>
#include <string_view>

/// The folder that a run renames in, as the dialogue looks at it.
class Folder {
 public:
  virtual ~Folder() = default;

  /// Whether an entry named `name` is there, as a rename would find it.
  virtual bool has(const std::string& name) = 0;

  /// Calls `each` with the name of every entry, in one pass. False, with
  /// the system's reason, when the folder cannot be read.
  virtual bool list(const std::function<void(std::string_view name)>& each,
                    std::string& reason) = 0;
};

#endif  // RENUMBER_DIALOGUE_FOLDER_H_
