# Renders the manual page PAGE with groff, all warnings on, and with man as
# lintian does, and fails on any warning either gives. Skipped, saying why,
# where neither is installed.
# usage: cmake -DPAGE=renumber.1 -P manual_page_renders.cmake
cmake_minimum_required(VERSION 3.21)
find_program(GROFF groff)
find_program(MAN man)
if(NOT GROFF AND NOT MAN)
  message("SKIPPED: neither groff nor man is installed; on Debian or Ubuntu: "
    "sudo apt-get install groff-base man-db")
  return()
endif()

set(ENV{LC_ALL} C.UTF-8)
set(ENV{MANROFFSEQ} "")
set(ENV{MANWIDTH} 80)
set(failed FALSE)

function(render)
  execute_process(COMMAND ${ARGN} OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    string(REPLACE ";" " " shown "${ARGN}")
    message("${shown} (exit status ${status}):\n${warnings}")
    set(failed TRUE PARENT_SCOPE)
  endif()
endfunction()

if(GROFF)
  render("${GROFF}" -man -ww -z "${PAGE}")
else()
  message("not checked with groff: not installed")
endif()
if(MAN)
  render("${MAN}" --warnings -E UTF-8 -l -Tutf8 -Z "${PAGE}")
else()
  message("not checked with man: not installed")
endif()
if(failed)
  message(FATAL_ERROR "the manual page does not render cleanly")
endif()
