# Builds for the web with Debian's emscripten. Used by build-deps.sh for Qt
# and libjpeg-turbo, and by the game's `web` preset.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# moc, rcc and uic are the host's, from Debian's qt6-base-dev-tools on the
# web build's release (../in-build-release.sh): the same Qt version as the
# one built for the web.
set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, for its tools")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake
  CACHE PATH "The host Qt's CMake packages (Debian's multiarch folder)")

# Libraries, headers and CMake packages from emscripten's system root and the
# web prefix only. DROBI_WEB_PREFIX is the folder build-deps.sh prints: given
# as a cache variable, or in the environment (the preset).
if(NOT DROBI_WEB_PREFIX)
  set(DROBI_WEB_PREFIX "$ENV{DROBI_WEB_PREFIX}")
endif()
if(NOT IS_DIRECTORY "${DROBI_WEB_PREFIX}")
  message(FATAL_ERROR "DROBI_WEB_PREFIX names no folder ('${DROBI_WEB_PREFIX}'): "
    "set it to what packaging/web/build-deps.sh prints")
endif()
set(DROBI_WEB_PREFIX ${DROBI_WEB_PREFIX} CACHE PATH "Qt and libjpeg-turbo built for the web")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DROBI_WEB_PREFIX)
list(APPEND CMAKE_FIND_ROOT_PATH ${DROBI_WEB_PREFIX})
