# The DLLs Windows loads for a set of programs and plugins, found as Windows
# finds them, by CMake's own walk of their imports (objdump for MinGW). Used
# by the install, which ships what the walk finds in the build's folders,
# and by the check of a package (check-dlls.cmake), which finds them in the
# package's own folder. Windows' own DLLs are those of Wine's system
# folder, which stands in for Windows' own here; API sets (api-ms-win-*) are
# names Windows resolves itself and no file ever holds.
#
# drobi_walk_dlls(RESULT <var> FILES <exe-or-dll>... DIRECTORIES <dir>...
#                 SYSTEM <wine's x86_64-windows folder> SCRATCH <folder>)
# SCRATCH is made for the walk and removed after it.
# sets <var> to the real paths of the DLLs to ship, and fails, naming them,
# on DLLs found nowhere.
function(drobi_walk_dlls)
  cmake_parse_arguments(PARSE_ARGV 0 walk "" "RESULT;SYSTEM;SCRATCH" "FILES;DIRECTORIES")
  if(NOT IS_DIRECTORY "${walk_SYSTEM}" OR NOT EXISTS "${walk_SYSTEM}/kernel32.dll")
    message(FATAL_ERROR "no Windows system DLLs in '${walk_SYSTEM}' (Debian's wine64)")
  endif()
  # The walk asks for every name in lower case, as Windows matches names;
  # this file system does not, so the folders are searched through links
  # named in lower case.
  set(names ${walk_SCRATCH})
  file(REMOVE_RECURSE ${names})
  file(MAKE_DIRECTORY ${names})
  foreach(dir IN LISTS walk_DIRECTORIES)
    file(GLOB dlls LIST_DIRECTORIES false "${dir}/*.[dD][lL][lL]")
    foreach(dll IN LISTS dlls)
      get_filename_component(name ${dll} NAME)
      string(TOLOWER ${name} name)
      if(NOT EXISTS ${names}/${name})  # the first folder listed wins, as in a search path
        file(CREATE_LINK ${dll} ${names}/${name} SYMBOLIC)
      endif()
    endforeach()
  endforeach()

  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND x86_64-w64-mingw32-objdump)
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${walk_FILES}
    DIRECTORIES ${names} ${walk_SYSTEM}
    PRE_EXCLUDE_REGEXES "^api-ms-win-" "^ext-ms-win-"
    RESOLVED_DEPENDENCIES_VAR found
    UNRESOLVED_DEPENDENCIES_VAR unresolved
    CONFLICTING_DEPENDENCIES_PREFIX conflicting)
  if(unresolved)
    file(REMOVE_RECURSE ${names})
    list(JOIN unresolved ", " unresolved)
    list(JOIN walk_DIRECTORIES ", " dirs)
    message(FATAL_ERROR "imported but found neither in ${dirs} nor among Windows' own: ${unresolved}")
  endif()
  set(ship)
  foreach(dll IN LISTS found)
    cmake_path(IS_PREFIX walk_SYSTEM "${dll}" NORMALIZE own)
    if(NOT own)
      file(REAL_PATH ${dll} dll)
      list(APPEND ship ${dll})
    endif()
  endforeach()
  file(REMOVE_RECURSE ${names})
  list(SORT ship)
  set(${walk_RESULT} ${ship} PARENT_SCOPE)
endfunction()
