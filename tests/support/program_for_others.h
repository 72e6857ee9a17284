#ifndef RENUMBER_TESTS_SUPPORT_PROGRAM_FOR_OTHERS_H_
#define RENUMBER_TESTS_SUPPORT_PROGRAM_FOR_OTHERS_H_

#include <string>

/// The renumber that another user can start, though the build folder may be
/// closed to them (a clone in a 0700 folder): a copy in a folder open to all,
/// made once per process; under qemu-user, copies of its script and program.
std::string program_for_others();

#endif  // RENUMBER_TESTS_SUPPORT_PROGRAM_FOR_OTHERS_H_
