/*
 * Has setpriv switch user and group and then start the copy of the program that other users can
 * reach, with the state folder passed in the environment.
 */
#include "support/run_as_user_posix.h"

#include "support/child_process_posix.h"
#include "support/program_for_others.h"

ProcessResult run_as_user(uid_t uid, const std::filesystem::path& state,
                          const std::filesystem::path& folder,
                          const std::vector<std::string>& arguments, const std::string& input) {
  const std::string id = std::to_string(uid);
  // The order matters: setpriv reads its own options up to the program's name, and what follows
  // goes to the program.
  std::vector<std::string> command = {"--reuid=" + id, "--regid=" + id, "--clear-groups",
                                      program_for_others()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return ChildProcess("/usr/bin/setpriv", command, folder, input,
                      {"XDG_STATE_HOME=" + state.string()})
      .wait();
}
