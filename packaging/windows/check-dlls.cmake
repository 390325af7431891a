# Checks that an unpacked or installed game is whole: every DLL that its
# programs and plugins import is in its own folder or is Windows' own.
# Usage: cmake -DFOLDER=<folder> -DSYSTEM=<wine's x86_64-windows folder> -P check-dlls.cmake
include(${CMAKE_CURRENT_LIST_DIR}/dlls.cmake)
if(NOT IS_DIRECTORY "${FOLDER}")
  message(FATAL_ERROR "no folder '${FOLDER}'")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false "${FOLDER}/*.[eE][xX][eE]" "${FOLDER}/*.[dD][lL][lL]")
list(FILTER files EXCLUDE REGEX "/[Uu]ninstall\\.exe$")
if(NOT files)
  message(FATAL_ERROR "no program or DLL in ${FOLDER}")
endif()
# Windows looks beside the program, where Qt's plugins find Qt too.
string(RANDOM LENGTH 8 scratch)
set(scratch ${FOLDER}.dll-walk-${scratch})
drobi_walk_dlls(RESULT found FILES ${files} DIRECTORIES ${FOLDER} SYSTEM ${SYSTEM} SCRATCH ${scratch})
foreach(dll IN LISTS found)
  cmake_path(RELATIVE_PATH dll BASE_DIRECTORY ${FOLDER})
  message(STATUS "ships ${dll}")
endforeach()
list(LENGTH files count)
message(STATUS "${count} programs and DLLs: every import is shipped or Windows' own")
