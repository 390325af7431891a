# Checks that an unpacked or installed game is whole: the Qt plugins it
# loads at run time are there, and every DLL that its programs and plugins
# import is in its own folder or is Windows' own (dlls.cmake says which).
# Usage: cmake -DFOLDER=<folder> -DPLUGINS=<plugin files, relative to FOLDER>
#              -P check-dlls.cmake
#   (PLUGINS: as the build lists them in packaging/windows/plugins.txt)
include(${CMAKE_CURRENT_LIST_DIR}/dlls.cmake)
if(NOT IS_DIRECTORY "${FOLDER}")
  message(FATAL_ERROR "no folder '${FOLDER}'")
endif()
file(REAL_PATH "${FOLDER}" FOLDER)
if(NOT PLUGINS)
  message(FATAL_ERROR "no plugins named: the game loads at least the Windows platform")
endif()
foreach(plugin IN LISTS PLUGINS)
  if(NOT EXISTS "${FOLDER}/${plugin}")
    message(FATAL_ERROR "the game loads ${plugin}, which is missing")
  endif()
endforeach()
file(GLOB_RECURSE files LIST_DIRECTORIES false "${FOLDER}/*.[eE][xX][eE]" "${FOLDER}/*.[dD][lL][lL]")
list(FILTER files EXCLUDE REGEX "/[Uu]ninstall\\.exe$")
if(NOT files)
  message(FATAL_ERROR "no program or DLL in ${FOLDER}")
endif()
# Windows looks beside the program, where Qt's plugins find Qt too.
string(RANDOM LENGTH 8 scratch)
set(scratch ${FOLDER}.dll-walk-${scratch})
drobi_walk_dlls(RESULT found FILES ${files} DIRECTORIES ${FOLDER} SCRATCH ${scratch})
foreach(dll IN LISTS found)
  cmake_path(RELATIVE_PATH dll BASE_DIRECTORY ${FOLDER})
  message(STATUS "ships ${dll}")
endforeach()
list(LENGTH files count)
message(STATUS "${count} programs and DLLs: every import is shipped or Windows' own")
