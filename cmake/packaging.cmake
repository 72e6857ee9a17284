# What the packages hold beyond the install rules, and how CPack makes them:
# a .deb (cpack -G DEB) on Debian and Ubuntu, a .zip (cpack -G ZIP) of the
# Windows build, and with RENUMBER_DOWNLOADS the Linux downloads of the static
# build: a tarball (TGZ), a .deb and a .rpm (RPM). Everything takes its
# version from project().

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

if(RENUMBER_DOWNLOADS AND NOT WIN32)
  # Debian builds its own programs against shared libraries; a download is
  # meant for every release of every distribution.
  install(FILES packaging/debian/lintian-overrides
    DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME renumber
    COMPONENT deb EXCLUDE_FROM_ALL)
  set(CPACK_GENERATOR TGZ DEB RPM)
  set(CPACK_PACKAGE_FILE_NAME "${RENUMBER_TARBALL_NAME}")
  set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack_generator.cmake")
  if(NOT RENUMBER_DEB_ARCHITECTURE)
    message(FATAL_ERROR "No Debian architecture is known for ${CMAKE_SYSTEM_PROCESSOR}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${RENUMBER_DEB_ARCHITECTURE}")
  set(CPACK_RPM_PACKAGE_ARCHITECTURE "${CMAKE_SYSTEM_PROCESSOR}")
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
if(WIN32)
  set(CPACK_RESOURCE_FILE_README "${RENUMBER_WINDOWS_README}")
else()
  set(CPACK_RESOURCE_FILE_README "${RENUMBER_LINUX_README}")
endif()
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_CHECKSUM SHA256)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RENUMBER_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(RENUMBER_DOWNLOADS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)  # static: it needs no library
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The .rpm says what the .deb says, in its own fields.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/File")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_RELOCATABLE OFF)
# Nothing but the files: no build-id links, which the .deb has not either,
# and no requirements, where a static binary needs nothing.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define _build_id_links none")
if(RENUMBER_DOWNLOADS)
  set(CPACK_RPM_PACKAGE_AUTOREQ OFF)
endif()
# The system's folders belong to its own packages.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/share/man /usr/share/man/man1
  /usr/share/bash-completion /usr/share/bash-completion/completions
  /usr/share/zsh /usr/share/zsh/site-functions /usr/share/fish /usr/share/fish/vendor_completions.d)

include(CPack)

# The dist preset's target: this build's downloads, then those of the other
# builds, gathered with their SHA256SUMS into RENUMBER_DIST_FOLDER.
set(RENUMBER_DIST_FOLDER "" CACHE PATH "Where the dist target gathers every download")
if(RENUMBER_DIST_FOLDER)
  add_custom_target(dist
    COMMAND "${CMAKE_COMMAND}" "-DVERSION=${PROJECT_VERSION}" "-DDIST_FOLDER=${RENUMBER_DIST_FOLDER}"
      "-DCMAKE=${CMAKE_COMMAND}" "-DCPACK=${CMAKE_CPACK_COMMAND}"
      -P "${PROJECT_SOURCE_DIR}/cmake/dist.cmake"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" USES_TERMINAL VERBATIM)
  add_dependencies(dist renumber)
endif()
