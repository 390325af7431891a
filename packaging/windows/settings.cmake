# The Windows build's settings, read by the root before any target: where
# the programs go, what they need beside them, and how the tests run them.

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

# The MinGW runtime: the C++ library, GCC's unwinder and the threads, as
# DLLs beside the programs.
set(DROBI_MINGW_RUNTIME)
set(DROBI_MINGW_RUNTIME_DIRS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REAL_PATH "${path}" path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "the MinGW runtime lacks ${dll}")
  endif()
  list(APPEND DROBI_MINGW_RUNTIME ${path})
  get_filename_component(dir ${path} DIRECTORY)
  list(APPEND DROBI_MINGW_RUNTIME_DIRS ${dir})
endforeach()
list(REMOVE_DUPLICATES DROBI_MINGW_RUNTIME_DIRS)

# The tests run as Windows programs under Wine, in a prefix of the build's
# own, finding Qt's and the runtime's DLLs where they were built. A test that
# Wine fails as it ends runs once more (loader-fault.sh).
set(DROBI_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh --prefix ${DROBI_WINE_PREFIX}
  --again-after-loader-fault --dll-dir ${DROBI_MINGW_PREFIX}/bin)
foreach(dir IN LISTS DROBI_MINGW_RUNTIME_DIRS)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --dll-dir ${dir})
endforeach()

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
