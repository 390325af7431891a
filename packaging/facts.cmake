# What the build, the packages and the scripts must agree on about the game,
# set here once. The build includes this file before project() and writes the
# facts out with configure_file: into the window's drobi_facts.h, the
# launcher, the metainfo and the manual page. Every script reads the same
# facts as shell assignments, with load_facts of packaging/lib.sh, which
# runs: cmake -P packaging/facts.cmake

# The release; the project's version.
set(DROBI_VERSION 1.0)
# The desktop id: names the launcher, the metainfo and the icon files.
set(DROBI_APP_ID io.github.drobi.drobi)
# The window's caption, also the launcher's and the software centre's name.
set(DROBI_TITLE "Сокращение дробей")
# What the game is, in one line: in English (the .deb's synopsis, the RPM's
# summary, the copyright file) and in Russian (the RPM's Summary(ru)). Debian
# begins a synopsis in lower case; RPM, in either language, with a capital.
set(DROBI_SUMMARY "fraction reduction game for school children")
set(DROBI_SUMMARY_RU "Игра для школьников: сокращение дробей")
# The icon's rendered sizes: packaging/icons/<size>x<size>/.
set(DROBI_ICON_SIZES 16 22 24 32 48 64 128 256)
# The free faces the window falls back to, in their table: the set-up
# installs their packages (DROBI_FONT_PACKAGES) and the .deb depends on them.
# The RPM does not: other distributions name them differently.
include(${CMAKE_CURRENT_LIST_DIR}/fonts.cmake)
# Qt's own words (the menus of the displays and the level field) in Russian,
# whatever the system's language: the catalogue, the Debian package that holds
# it (the set-up installs it, the .deb depends on it), the folder beside
# Drobi.exe that holds it on Windows, and the folder of the web build's
# resources that holds it in the browser. Windows and the web take the
# catalogue from the release that builds them, of their Qt's version.
set(DROBI_QT_TRANSLATION qtbase_ru)
set(DROBI_QT_TRANSLATION_PACKAGE qt6-translations-l10n)
set(DROBI_QT_TRANSLATION_FILE /usr/share/qt6/translations/${DROBI_QT_TRANSLATION}.qm)
set(DROBI_WINDOWS_TRANSLATION_DIR translations)
set(DROBI_WEB_TRANSLATION_DIR /translations)

# The web page's element that Qt draws the game in: the page centres it, and
# the game gives it the window's size.
set(DROBI_WEB_SCREEN_ID screen)

# The licences of the game as SPDX: its code, and its car pictures (CC0, see
# assets/README.md). The RPM and the metainfo give it; packaging/copyright
# says which file has which.
set(DROBI_LICENSE "GPL-3.0-or-later AND CC0-1.0")

# The facts go unescaped into a C++ string, XML, a desktop file, roff and
# single-quoted shell words: none may hold a quote, a backslash, an angle
# bracket, an ampersand or a line break.
set(_drobi_facts version:DROBI_VERSION app_id:DROBI_APP_ID title:DROBI_TITLE
  summary:DROBI_SUMMARY summary_ru:DROBI_SUMMARY_RU license:DROBI_LICENSE
  icon_sizes:DROBI_ICON_SIZES font_packages:DROBI_FONT_PACKAGES
  qt_translation_package:DROBI_QT_TRANSLATION_PACKAGE windows_font_dir:DROBI_WINDOWS_FONT_DIR
  windows_translation_dir:DROBI_WINDOWS_TRANSLATION_DIR web_screen_id:DROBI_WEB_SCREEN_ID)
foreach(_drobi_fact IN LISTS _drobi_facts)
  string(REGEX REPLACE "^.*:" "" _drobi_var "${_drobi_fact}")
  if("${${_drobi_var}}" MATCHES "[\"'\\\\<>&\n]")
    message(FATAL_ERROR "${_drobi_var} holds a quote, backslash, <, >, & or line break: ${${_drobi_var}}")
  endif()
endforeach()

# The facts as bash arrays, one for each fact, each value single-quoted: a
# one-word fact reads as ${drobi_app_id}.
set(DROBI_SHELL_FACTS "")
foreach(_drobi_fact IN LISTS _drobi_facts)
  string(REGEX MATCH "^[^:]*" _drobi_name "${_drobi_fact}")
  string(REGEX REPLACE "^.*:" "" _drobi_var "${_drobi_fact}")
  set(_drobi_words "")
  foreach(_drobi_value IN LISTS ${_drobi_var})
    string(APPEND _drobi_words " '${_drobi_value}'")
  endforeach()
  string(APPEND DROBI_SHELL_FACTS "drobi_${_drobi_name}=(${_drobi_words} )\n")
endforeach()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${DROBI_SHELL_FACTS}")
endif()
