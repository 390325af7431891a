# The window's fonts, one row for each face that may stand in for a face the
# layout asks for (window/layout_table.h). The rows are read by facts.cmake
# (the Debian packages the set-up installs and the .deb depends on), by the
# window's build (drobi_fonts.h: the stand-ins and the files the program
# registers itself) and by the Windows build (the files shipped beside
# Drobi.exe, each package's Debian copyright file as their licence).
#
#   FACE      the face as the layout asks for it
#   STAND_IN  the face drawn where FACE is missing, if it is present itself;
#             a face's rows are tried in their order here
#   STRETCH   percent: a narrow stand-in widened to the measure of FACE
#   PACKAGE   the Debian package that holds the stand-in
#   FILES     the stand-in's files where Debian puts them, when the program
#             registers them itself, as REGISTERED says:
#             LINUX    from there: they lie outside fontconfig's folders
#             WINDOWS  shipped in DROBI_WINDOWS_FONT_DIR beside the program,
#                      as Windows has no such face (Wine has not Trebuchet MS)
#             The web build carries them all (DROBI_WEB_FONTS), in the
#             folder DROBI_WEB_FONT_DIR of its resources: a page reaches no
#             font of the system.
#
# The controls' texts are all bold and the window's own is not: only Tahoma,
# the window's face, needs its regular file.
set(DROBI_WINDOWS_FONT_DIR fonts)
set(DROBI_WEB_FONT_DIR /fonts)

set(DROBI_FONT_PACKAGES)
set(DROBI_WINDOWS_FONTS)
set(DROBI_WINDOWS_FONT_PACKAGES)
set(DROBI_FONT_STAND_IN_ROWS "")
set(DROBI_FONT_STAND_IN_COUNT 0)
set(DROBI_LINUX_FONT_FILES)
set(DROBI_WINDOWS_FONT_FILE_NAMES)
function(drobi_font)
  cmake_parse_arguments(PARSE_ARGV 0 row "" "FACE;STAND_IN;STRETCH;PACKAGE;REGISTERED" "FILES")
  if(NOT row_FACE OR NOT row_STAND_IN OR NOT row_PACKAGE OR row_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "a font row needs FACE, STAND_IN and PACKAGE: ${ARGV}")
  endif()
  if(NOT row_STRETCH)
    set(row_STRETCH 100)
  endif()
  if(row_FILES AND NOT row_REGISTERED MATCHES "^(LINUX|WINDOWS)$")
    message(FATAL_ERROR "font files are REGISTERED on LINUX or WINDOWS: ${ARGV}")
  endif()
  # The names go into C++ strings.
  if("${row_FACE}${row_STAND_IN}${row_FILES}" MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "a font row holds a quote, backslash or line break: ${ARGV}")
  endif()
  list(APPEND DROBI_FONT_PACKAGES ${row_PACKAGE})
  string(APPEND DROBI_FONT_STAND_IN_ROWS "    {\"${row_FACE}\", \"${row_STAND_IN}\", ${row_STRETCH}},\n")
  math(EXPR count "${DROBI_FONT_STAND_IN_COUNT} + 1")
  set(DROBI_FONT_STAND_IN_COUNT ${count} PARENT_SCOPE)
  foreach(file IN LISTS row_FILES)
    if(row_REGISTERED MATCHES "^LINUX$")
      list(APPEND DROBI_LINUX_FONT_FILES ${file})
    else()
      list(APPEND DROBI_WINDOWS_FONTS ${file})
      list(APPEND DROBI_WINDOWS_FONT_PACKAGES ${row_PACKAGE})
      get_filename_component(name ${file} NAME)
      list(APPEND DROBI_WINDOWS_FONT_FILE_NAMES ${name})
    endif()
  endforeach()
  foreach(list IN ITEMS DROBI_FONT_PACKAGES DROBI_WINDOWS_FONTS DROBI_WINDOWS_FONT_PACKAGES DROBI_LINUX_FONT_FILES
                        DROBI_WINDOWS_FONT_FILE_NAMES)
    list(REMOVE_DUPLICATES ${list})
    set(${list} ${${list}} PARENT_SCOPE)
  endforeach()
  set(DROBI_FONT_STAND_IN_ROWS "${DROBI_FONT_STAND_IN_ROWS}" PARENT_SCOPE)
endfunction()

# Wine's metric-compatible Tahoma, then DejaVu Sans. Only Wine's regular file:
# its tahomabd.ttf carries the regular outlines at bold widths (its bold lives
# in bitmaps for 9 to 16 pixels), so the texts would be drawn regular; with
# the regular face alone, Qt draws the bold texts by emboldening its outlines.
drobi_font(FACE Tahoma STAND_IN Tahoma PACKAGE fonts-wine REGISTERED LINUX
  FILES /usr/share/wine/fonts/tahoma.ttf)
drobi_font(FACE Tahoma STAND_IN "DejaVu Sans" PACKAGE fonts-dejavu-core)
# A humanist sans with Cyrillic.
drobi_font(FACE "Trebuchet MS" STAND_IN "PT Sans" PACKAGE fonts-paratype REGISTERED WINDOWS
  FILES /usr/share/fonts/truetype/paratype/PTS75F.ttf)
# A hand-lettered face for the headings and the money, narrower than Tekton.
drobi_font(FACE "Tekton Pro" STAND_IN "Yanone Kaffeesatz" STRETCH 160 PACKAGE fonts-yanone-kaffeesatz
  REGISTERED WINDOWS FILES /usr/share/fonts/opentype/yanone-kaffeesatz/YanoneKaffeesatz-Bold.otf)
drobi_font(FACE "Tekton Pro Ext" STAND_IN "Yanone Kaffeesatz" STRETCH 180 PACKAGE fonts-yanone-kaffeesatz
  REGISTERED WINDOWS FILES /usr/share/fonts/opentype/yanone-kaffeesatz/YanoneKaffeesatz-Bold.otf)

# The same lists as C++ initialisers for drobi_fonts.h.
function(drobi_cxx_strings variable)
  set(text "")
  foreach(item IN LISTS ARGN)
    string(APPEND text "\"${item}\", ")
  endforeach()
  list(LENGTH ARGN count)
  set(${variable} "${text}" PARENT_SCOPE)
  set(${variable}_COUNT ${count} PARENT_SCOPE)
endfunction()
set(DROBI_WEB_FONTS ${DROBI_LINUX_FONT_FILES} ${DROBI_WINDOWS_FONTS})
drobi_cxx_strings(DROBI_LINUX_FONT_FILES_CXX ${DROBI_LINUX_FONT_FILES})
drobi_cxx_strings(DROBI_WINDOWS_FONT_FILES_CXX ${DROBI_WINDOWS_FONT_FILE_NAMES})
