# What the packages hold beyond the install rules, and how CPack makes them:
# a .deb (cpack -G DEB) on Debian and Ubuntu, a .zip (cpack -G ZIP) of the
# Windows build. Everything takes its version from project().

set(RENUMBER_MAINTAINER "the renumber authors <renumber@example.org>")

option(RENUMBER_DEBIAN_DOCS
  "Install the copyright file and changelog.gz that a Debian package needs" OFF)

if(RENUMBER_DEBIAN_DOCS)
  # The copyright file in Debian's machine-readable format, from LICENSE:
  # its notice and its text, each line indented, each blank line a ".".
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
  if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE does not hold a copyright line followed by its text")
  endif()
  set(RENUMBER_COPYRIGHT "${CMAKE_MATCH_1}")
  string(REPLACE "\n\n" "\n.\n" text "${CMAKE_MATCH_2}")
  string(REPLACE "\n" "\n " text "${text}")
  set(RENUMBER_LICENSE_TEXT " ${text}")
  set(docs "${PROJECT_BINARY_DIR}/debian-docs")
  configure_file(packaging/debian/copyright.in "${docs}/copyright" @ONLY)
  configure_file(packaging/debian/changelog.in "${docs}/changelog" @ONLY)
  find_program(RENUMBER_GZIP gzip REQUIRED)
  execute_process(COMMAND "${RENUMBER_GZIP}" -9nc "${docs}/changelog"
    OUTPUT_FILE "${docs}/changelog.gz" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${docs}/changelog")
  endif()
  install(FILES "${docs}/copyright" "${docs}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
endif()

set(CPACK_PACKAGE_NAME renumber)
set(CPACK_PACKAGE_VENDOR "the renumber authors")
set(CPACK_PACKAGE_CONTACT "${RENUMBER_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rename numbered test-data files into one series")
set(CPACK_PACKAGE_DESCRIPTION
  "renumber renames the numbered test-data files of a programming task, in the
current directory, into one consecutive series: first the flat set 01.txt,
02.txt, ..., then the subtask sets subtask1_01.txt, subtask1_02.txt,
subtask2_01.txt, ... become .1.in, .2.in, ... (or .1.out, ...).

It asks a few questions on the console, or takes the answers piped in, then
renames the files in-process with the system's no-replace rename: it never
replaces a file, reports each rename that fails and goes on with the next.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_CHECKSUM SHA256)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RENUMBER_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
