/*
 * Copies the program into a temporary folder that other users may enter, and returns the path of
 * the copy. The static pointer makes later calls reuse the first copy and keeps the folder until
 * the process exits. Under qemu-user the starting script is copied too and pointed at the copied
 * program.
 */
#include "support/program_for_others.h"

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

#ifdef RENUMBER_UNDER_QEMU

std::string program_for_others() {
  static std::unique_ptr<TempFolder> copies;
  if (!copies) {
    copies = std::make_unique<TempFolder>();
    chmod(copies->path().c_str(), 0755);
    const fs::path program = copies->path() / "renumber";
    fs::copy_file(RENUMBER_EMULATED_PROGRAM, program);
    std::string script = read_file(RENUMBER_EXECUTABLE);
    const std::string built = std::string("'") + RENUMBER_EMULATED_PROGRAM + "'";
    // The script must name the program in single quotes exactly as built here: if it is not found,
    // replace throws out_of_range.
    script.replace(script.find(built), built.size(), "'" + program.string() + "'");
    write_file(copies->path() / "renumber-emulated", script);
    chmod((copies->path() / "renumber-emulated").c_str(), 0755);
    chmod(program.c_str(), 0755);
  }
  return (copies->path() / "renumber-emulated").string();
}
#else

std::string program_for_others() {
  static std::unique_ptr<TempFolder> copies;
  if (!copies) {
    copies = std::make_unique<TempFolder>();
    chmod(copies->path().c_str(), 0755);
    fs::copy_file(RENUMBER_EXECUTABLE, copies->path() / "renumber");
    // Sets the mode outright, since the copy takes over the build's permissions, which may shut
    // others out.
    chmod((copies->path() / "renumber").c_str(), 0755);
  }
  return (copies->path() / "renumber").string();
}
#endif
