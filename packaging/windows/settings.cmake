# The Windows build's settings, read by the root before any target: where
# the programs go, what they need beside them, and how the tests run them.

# Debian's Qt, whose source the Windows Qt is built from, leaves its plugins'
# CMake packages out of find_package unless asked: the install names the
# Windows platform plugin's target (packaging/windows/CMakeLists.txt).
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)

# Every program in one folder, flat as it is installed, with the fonts and
# Qt's Russian words the window loads from beside itself.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_INSTALL_BINDIR .)

# Windows has Tahoma and Trebuchet MS; the stand-ins it lacks travel with the
# game (DROBI_WINDOWS_FONTS of packaging/fonts.cmake). Qt's Russian words
# travel too: the host's catalogue, of the same Qt version as the one built
# for MinGW, and one that loads no other.
set(DROBI_QT_TRANSLATION_FILE /usr/share/qt6/translations/${DROBI_QT_TRANSLATION}.qm)
file(COPY ${DROBI_WINDOWS_FONTS} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${DROBI_WINDOWS_FONT_DIR})
file(COPY ${DROBI_QT_TRANSLATION_FILE}
  DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${DROBI_WINDOWS_TRANSLATION_DIR})

# Where the MinGW compiler finds its libraries: its runtime's DLLs (the C++
# library, GCC's unwinder, the threads) are among them.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-search-dirs
  OUTPUT_VARIABLE search_dirs COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "libraries: =([^\n]*)" _ "${search_dirs}")
string(REPLACE ":" ";" search_dirs "${CMAKE_MATCH_1}")
set(DROBI_MINGW_RUNTIME_DIRS)
foreach(dir IN LISTS search_dirs)
  file(GLOB dlls "${dir}/*.dll")
  if(dlls)
    file(REAL_PATH "${dir}" dir)
    list(APPEND DROBI_MINGW_RUNTIME_DIRS ${dir})
  endif()
endforeach()
list(REMOVE_DUPLICATES DROBI_MINGW_RUNTIME_DIRS)
if(NOT DROBI_MINGW_RUNTIME_DIRS)
  message(FATAL_ERROR "${CMAKE_CXX_COMPILER} names no folder with its runtime's DLLs")
endif()

# The tests run as Windows programs under Wine, in a prefix of the build's
# own, finding Qt's and the runtime's DLLs where they were built. A test that
# Wine fails as it ends runs once more (again-after-loader-fault.sh).
set(DROBI_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
set(wine_run ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh --prefix ${DROBI_WINE_PREFIX} --dll-dir ${DROBI_MINGW_PREFIX}/bin)
foreach(dir IN LISTS DROBI_MINGW_RUNTIME_DIRS)
  list(APPEND wine_run --dll-dir ${dir})
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/again-after-loader-fault.sh ${wine_run})
# The same for a program started by hand or by bench/run: run-under-wine
# PROGRAM.exe [ARGUMENT]..., without the second try, so that it is the
# program's own process.
set(words "")
foreach(word IN LISTS wine_run)
  string(APPEND words " '${word}'")
endforeach()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/run-under-wine
  CONTENT "#!/bin/sh\n# Written by CMake (packaging/windows/settings.cmake).\nexec${words} \"$@\"\n" @ONLY)
file(CHMOD ${PROJECT_BINARY_DIR}/run-under-wine FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The game's icon, from the committed PNGs, and its version resource.
find_program(ICOTOOL icotool REQUIRED)
set(DROBI_ICO ${PROJECT_BINARY_DIR}/packaging/windows/drobi.ico)
set(icon_pngs)
foreach(size IN LISTS DROBI_ICON_SIZES)
  list(APPEND icon_pngs ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/${DROBI_APP_ID}.png)
endforeach()
# Windows draws the 256-pixel icon from PNG data; the smaller ones as bitmaps.
list(POP_BACK icon_pngs largest)
# Made while configuring, so the resource compiler finds it; a changed PNG
# configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${icon_pngs} ${largest})
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging/windows)
execute_process(COMMAND ${ICOTOOL} -c -o ${DROBI_ICO} ${icon_pngs} --raw=${largest} COMMAND_ERROR_IS_FATAL ANY)
set(DROBI_WINDOWS_RC ${PROJECT_BINARY_DIR}/packaging/windows/drobi.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/drobi.rc.in ${DROBI_WINDOWS_RC} @ONLY)
set_source_files_properties(${DROBI_WINDOWS_RC} PROPERTIES OBJECT_DEPENDS ${DROBI_ICO})
