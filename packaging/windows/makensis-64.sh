#!/bin/sh
# makensis for CPack: a 64-bit installer, like the game, with Unicode strings
# for the Russian title, where makensis makes a 32-bit ANSI one unless told
# before the script. CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS cannot say so: CPack
# splits its arguments again at every blank.
exec makensis "-XTarget amd64-unicode" "$@"
