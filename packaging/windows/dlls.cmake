# The DLLs Windows loads for a set of programs and plugins, found as Windows
# finds them, by CMake's own walk of their imports (objdump for MinGW). Used
# by the install, which ships what the walk finds in the build's folders,
# and by the check of a package (check-dlls.cmake), which finds them in the
# package's own folder.

# Windows' own DLLs: those of the game, Qt and the compiler's runtime import
# that every Windows 10 has in its system folder. Nothing else is Windows'
# own (Wine's system folder also holds the Visual C++ runtimes and the like,
# which a bare Windows lacks): every other DLL imported ships with the game.
# API sets (api-ms-win-*, ext-ms-win-*) are names Windows resolves itself
# and no file ever holds.
set(DROBI_WINDOWS_OWN_DLLS
  advapi32 authz comdlg32 d3d9 d3d11 d3d12 dwmapi dxgi gdi32 imm32 kernel32 mpr msvcrt netapi32 ole32 oleaut32
  setupapi shcore shell32 shlwapi user32 userenv uxtheme version winmm ws2_32 wtsapi32)
set(DROBI_WINDOWS_API_SETS api-ms-win- ext-ms-win-)

# drobi_walk_dlls(RESULT <var> FILES <exe-or-dll>... DIRECTORIES <dir>...
#                 SCRATCH <folder>)
# SCRATCH is made for the walk and removed after it.
# sets <var> to the real paths of the DLLs to ship, and fails, naming them,
# on DLLs that are neither Windows' own nor found in DIRECTORIES.
function(drobi_walk_dlls)
  cmake_parse_arguments(PARSE_ARGV 0 walk "" "RESULT;SCRATCH" "FILES;DIRECTORIES")
  # The walk looks for every name in lower case, as Windows matches names,
  # and since CMake 3.27 reads the file by the name as imported; this file
  # system matches neither, so the folders are searched through links named
  # both ways.
  set(names ${walk_SCRATCH})
  file(REMOVE_RECURSE ${names})
  file(MAKE_DIRECTORY ${names})
  foreach(dir IN LISTS walk_DIRECTORIES)
    file(GLOB dlls LIST_DIRECTORIES false "${dir}/*.[dD][lL][lL]")
    foreach(dll IN LISTS dlls)
      get_filename_component(name ${dll} NAME)
      string(TOLOWER ${name} lower)
      foreach(link IN ITEMS ${lower} ${name})
        if(NOT EXISTS ${names}/${link})  # the first folder listed wins, as in a search path
          file(CREATE_LINK ${dll} ${names}/${link} SYMBOLIC)
        endif()
      endforeach()
    endforeach()
  endforeach()

  list(JOIN DROBI_WINDOWS_OWN_DLLS "|" own)
  set(windows_own "^(${own})\\.dll$")
  foreach(api_set IN LISTS DROBI_WINDOWS_API_SETS)
    list(APPEND windows_own "^${api_set}")
  endforeach()
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND x86_64-w64-mingw32-objdump)
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${walk_FILES}
    DIRECTORIES ${names}
    PRE_EXCLUDE_REGEXES ${windows_own}
    RESOLVED_DEPENDENCIES_VAR found
    UNRESOLVED_DEPENDENCIES_VAR unresolved
    CONFLICTING_DEPENDENCIES_PREFIX conflicting)
  if(unresolved)
    file(REMOVE_RECURSE ${names})
    list(JOIN unresolved ", " unresolved)
    list(JOIN walk_DIRECTORIES ", " dirs)
    message(FATAL_ERROR "imported but neither Windows' own nor found in ${dirs}: ${unresolved}")
  endif()
  set(ship)
  foreach(dll IN LISTS found)
    file(REAL_PATH ${dll} dll)
    list(APPEND ship ${dll})
  endforeach()
  file(REMOVE_RECURSE ${names})
  list(SORT ship)
  set(${walk_RESULT} ${ship} PARENT_SCOPE)
endfunction()
