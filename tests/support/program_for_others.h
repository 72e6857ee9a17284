#ifndef RENUMBER_TESTS_SUPPORT_PROGRAM_FOR_OTHERS_H_
#define RENUMBER_TESTS_SUPPORT_PROGRAM_FOR_OTHERS_H_

#include <string>

/// The renumber that another user can start, though the build folder may be
/// closed to them (a clone in a 0700 folder): the build's own where the
/// system only needs to execute it; under qemu-user, whose script and
/// program must be read, copies of both in a folder open to all.
std::string program_for_others();

#endif  // RENUMBER_TESTS_SUPPORT_PROGRAM_FOR_OTHERS_H_
