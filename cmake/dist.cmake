# Makes every download and gathers them into DIST_FOLDER with a SHA256SUMS
# that `sha256sum -c` reads: the Linux tarball, .deb and .rpm of the x86-64
# build and of the aarch64 build, and the Windows .zip. Run from the source
# folder by the dist target, once the x86-64 build is built; each other build
# is the workflow of its preset, in that preset's build folder.
# usage: cmake -DVERSION=V -DDIST_FOLDER=DIR -DCMAKE=cmake -DCPACK=cpack -P cmake/dist.cmake

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "'${command}' failed: ${status}")
  endif()
endfunction()

run("${CPACK}" --preset dist-linux-x86_64)
run("${CMAKE}" --workflow --preset dist-linux-aarch64)
run("${CMAKE}" --workflow --preset windows-package)

set(downloads
  build/dist-linux-x86_64/renumber-${VERSION}-linux-x86_64.tar.gz
  build/dist-linux-x86_64/renumber_${VERSION}_amd64.deb
  build/dist-linux-x86_64/renumber-${VERSION}-1.x86_64.rpm
  build/dist-linux-aarch64/renumber-${VERSION}-linux-aarch64.tar.gz
  build/dist-linux-aarch64/renumber_${VERSION}_arm64.deb
  build/dist-linux-aarch64/renumber-${VERSION}-1.aarch64.rpm
  build/windows-package/renumber-${VERSION}-win64.zip)

file(REMOVE_RECURSE "${DIST_FOLDER}")
file(MAKE_DIRECTORY "${DIST_FOLDER}")
set(sums "")
foreach(download IN LISTS downloads)
  if(NOT EXISTS "${download}")
    message(FATAL_ERROR "${download} was not made")
  endif()
  file(COPY "${download}" DESTINATION "${DIST_FOLDER}")
  get_filename_component(name "${download}" NAME)
  file(SHA256 "${download}" sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${DIST_FOLDER}/SHA256SUMS" "${sums}")
message(STATUS "The downloads and their SHA256SUMS are in ${DIST_FOLDER}")
