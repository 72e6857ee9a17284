# Read by CPack before each generator of the Linux downloads: the tarball
# packs the tarball component's one folder, the .deb the installed layout
# with its lintian override, the .rpm the installed layout.
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build)
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${build};renumber;tarball;/")
elseif(CPACK_GENERATOR STREQUAL "DEB")
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${build};renumber;deb;/")
endif()
