# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers. The
# posix-thread variant: Qt and the game use std::thread and std::mutex, which
# the win32-thread variant lacks. Used by build-deps.sh for Qt, libjpeg-turbo
# and GoogleTest, and by the game's `windows` preset.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# moc, rcc and uic are the host's, from Debian's qt6-base-dev-tools on the
# Windows build's release (in-windows-release.sh): the same Qt version as the
# one built for Windows.
set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, for its tools")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake
  CACHE PATH "The host Qt's CMake packages (Debian's multiarch folder)")

# Libraries and headers only from the Windows prefix, never the host's;
# programs from the host. DROBI_MINGW_PREFIX is the folder build-deps.sh
# prints: given as a cache variable, or in the environment (the preset).
if(NOT DROBI_MINGW_PREFIX)
  set(DROBI_MINGW_PREFIX "$ENV{DROBI_MINGW_PREFIX}")
endif()
if(NOT IS_DIRECTORY "${DROBI_MINGW_PREFIX}")
  message(FATAL_ERROR "DROBI_MINGW_PREFIX names no folder ('${DROBI_MINGW_PREFIX}'): "
    "set it to what packaging/windows/build-deps.sh prints")
endif()
set(DROBI_MINGW_PREFIX ${DROBI_MINGW_PREFIX} CACHE PATH "Qt, libjpeg-turbo and GoogleTest built for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DROBI_MINGW_PREFIX)
set(CMAKE_FIND_ROOT_PATH ${DROBI_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
