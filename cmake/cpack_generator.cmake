# Read by CPack before each generator of the Linux downloads: the tarball
# packs the tarball component's one folder, the .deb the installed layout
# with its lintian override and Debian's zsh folder, the .rpm the installed
# layout with zsh's own.
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build)
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${build};renumber;tarball;/")
elseif(CPACK_GENERATOR STREQUAL "DEB")
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${build};renumber;deb;/")
elseif(CPACK_GENERATOR STREQUAL "RPM")
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${build};renumber;rpm;/")
endif()
