#ifndef RENUMBER_TESTS_SUPPORT_STATE_HOME_H_
#define RENUMBER_TESTS_SUPPORT_STATE_HOME_H_

#include <filesystem>

/// The state folder that every renumber started by the tests keeps its
/// records in: a temporary folder of the test process's own, set as
/// XDG_STATE_HOME and LOCALAPPDATA before the first test and removed after
/// the last, so that no test touches the real home folder.
const std::filesystem::path& state_home();

/// The folder that holds the run records: state_home() / "renumber".
std::filesystem::path record_folder();

/// Points XDG_STATE_HOME and LOCALAPPDATA at `folder` until destroyed, then
/// back at state_home().
class OtherStateHome {
 public:
  explicit OtherStateHome(const std::filesystem::path& folder);
  ~OtherStateHome();
  OtherStateHome(const OtherStateHome&) = delete;
  OtherStateHome& operator=(const OtherStateHome&) = delete;
};

#endif  // RENUMBER_TESTS_SUPPORT_STATE_HOME_H_
