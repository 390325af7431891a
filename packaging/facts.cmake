# What the build, the packages and the scripts must agree on about the game.
# The build includes this file. Scripts, which may run before any build is
# configured, read the same facts as shell assignments:
#   eval "$(cmake -P packaging/facts.cmake)"

# The desktop id: names the launcher, the metainfo and the icon files.
set(DROBI_APP_ID io.github.drobi.drobi)
# The icon's rendered sizes: packaging/icons/<size>x<size>/.
set(DROBI_ICON_SIZES 16 22 24 32 48 64 128 256)
# The free faces the window falls back to (see FontStandIns in
# window/layout_table.h); the set-up installs them and the .deb depends on
# them. The RPM does not: other distributions name them differently.
set(DROBI_FONT_PACKAGES fonts-wine fonts-paratype fonts-yanone-kaffeesatz fonts-dejavu-core)

# The licences of the game as SPDX: its code, and its car pictures (CC0, see
# assets/README.md). The RPM and the metainfo give it; packaging/copyright
# says which file has which.
set(DROBI_LICENSE "GPL-3.0-or-later AND CC0-1.0")

# The window's title is set by the window from its layout table; it is read
# from there so that the package checks look for the window the game shows.
set(_drobi_layout "${CMAKE_CURRENT_LIST_DIR}/../window/layout_table.h")
file(STRINGS "${_drobi_layout}" _drobi_caption ENCODING UTF-8
  REGEX "^inline constexpr const char\\* FormCaption = \"[^\"]+\";$")
list(LENGTH _drobi_caption _drobi_count)
if(NOT _drobi_count EQUAL 1)
  message(FATAL_ERROR "${_drobi_layout}: expected one line "
    "'inline constexpr const char* FormCaption = \"...\";', found ${_drobi_count}")
endif()
string(REGEX MATCH "\"([^\"]+)\"" _drobi_caption "${_drobi_caption}")
set(DROBI_TITLE "${CMAKE_MATCH_1}")
if(NOT CMAKE_SCRIPT_MODE_FILE)
  # A changed caption configures the build again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_drobi_layout}")
endif()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # Single-quoted for the shell; the facts above never hold a quote, a
  # backslash or a line break, and a change that adds one stops here.
  set(_drobi_shell "")
  foreach(_drobi_fact IN ITEMS app_id:DROBI_APP_ID title:DROBI_TITLE license:DROBI_LICENSE
      icon_sizes:DROBI_ICON_SIZES font_packages:DROBI_FONT_PACKAGES)
    string(REPLACE ":" ";" _drobi_pair "${_drobi_fact}")
    list(GET _drobi_pair 0 _drobi_name)
    list(GET _drobi_pair 1 _drobi_var)
    set(_drobi_words "")
    foreach(_drobi_value IN LISTS ${_drobi_var})
      if(_drobi_value MATCHES "['\\\\\n]")
        message(FATAL_ERROR "${_drobi_var} holds a quote, backslash or line break: ${_drobi_value}")
      endif()
      string(APPEND _drobi_words " '${_drobi_value}'")
    endforeach()
    # Bash arrays for every fact: a one-word fact reads as ${drobi_app_id}.
    string(APPEND _drobi_shell "drobi_${_drobi_name}=(${_drobi_words} )\n")
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${_drobi_shell}")
endif()
