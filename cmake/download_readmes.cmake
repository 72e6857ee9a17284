# The READMEs that the downloads carry for their users, made in the build
# folder with this build's version, processor and file names: the Linux one
# (RENUMBER_LINUX_README) for the tarball and the packages' documentation
# folder, the Windows one (RENUMBER_WINDOWS_README) for the .zip. Also sets
# the names that CPack gives the downloads: RENUMBER_TARBALL_NAME and
# RENUMBER_DEB_ARCHITECTURE (empty for a processor Debian has no name for).

string(TOLOWER "${CMAKE_SYSTEM_NAME}" system)
set(RENUMBER_TARBALL_NAME
  "${PROJECT_NAME}-${PROJECT_VERSION}-${system}-${CMAKE_SYSTEM_PROCESSOR}")
# The architecture of the build, not of the machine that packs it.
set(deb_architectures x86_64=amd64 aarch64=arm64)
list(FILTER deb_architectures INCLUDE REGEX "^${CMAKE_SYSTEM_PROCESSOR}=")
string(REGEX REPLACE "^.*=" "" RENUMBER_DEB_ARCHITECTURE "${deb_architectures}")

if(WIN32)
  set(RENUMBER_ZIP "${PROJECT_NAME}-${PROJECT_VERSION}-win64")
  set(RENUMBER_WINDOWS_README "${PROJECT_BINARY_DIR}/packaging/windows/README.md")
  configure_file(packaging/windows/README.md.in "${RENUMBER_WINDOWS_README}" @ONLY)
else()
  set(RENUMBER_PROCESSOR "${CMAKE_SYSTEM_PROCESSOR}")
  if(RENUMBER_DOWNLOADS)
    set(RENUMBER_LINKING
      "linked statically: it runs on any Linux, needing no library of the system")
  else()
    set(RENUMBER_LINKING "built against the C library of the system it was built on")
  endif()
  set(RENUMBER_TARBALL "${RENUMBER_TARBALL_NAME}")
  if(RENUMBER_DEB_ARCHITECTURE)
    set(RENUMBER_DEB "${PROJECT_NAME}_${PROJECT_VERSION}_${RENUMBER_DEB_ARCHITECTURE}.deb")
  else()
    set(RENUMBER_DEB "${PROJECT_NAME}_${PROJECT_VERSION}_${CMAKE_SYSTEM_PROCESSOR}.deb")
  endif()
  set(RENUMBER_RPM "${PROJECT_NAME}-${PROJECT_VERSION}-1.${CMAKE_SYSTEM_PROCESSOR}.rpm")
  set(RENUMBER_LINUX_README "${PROJECT_BINARY_DIR}/packaging/linux/README.md")
  configure_file(packaging/linux/README.md.in "${RENUMBER_LINUX_README}" @ONLY)
endif()
