/*
 * Sets up one temporary state folder for the whole test process through a googletest global
 * environment, and redirects the two variables that child processes inherit.
 */
#include "support/state_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/temp_folder.h"

namespace {

void set_variable(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

void point_at(const std::filesystem::path& folder) {
  set_variable("XDG_STATE_HOME", folder.string());
  set_variable("LOCALAPPDATA", folder.string());
}

class StateHome : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<TempFolder>();
    point_at(folder_->path());
  }
  void TearDown() override { folder_.reset(); }
  const std::filesystem::path& path() const { return folder_->path(); }

 private:
  std::unique_ptr<TempFolder> folder_;
};

// Registered during static initialization, before main starts the tests; googletest then owns the
// object. folder_ stays null until SetUp runs, so state_home() must not be called from another
// global's initializer.
StateHome* const the_home =
    static_cast<StateHome*>(::testing::AddGlobalTestEnvironment(new StateHome));

}  // namespace

const std::filesystem::path& state_home() { return the_home->path(); }

std::filesystem::path record_folder() { return state_home() / "renumber"; }

OtherStateHome::OtherStateHome(const std::filesystem::path& folder) { point_at(folder); }

OtherStateHome::~OtherStateHome() { point_at(state_home()); }
