# The web build's settings, read by the root before any target.

# Debian's Qt, whose source the web's Qt is built from, leaves its plugins'
# CMake packages out of find_package unless asked: without them the web's
# platform plugin is not linked into the game.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)

# The game's errors are exceptions, caught as on the desktop; emscripten
# catches none unless asked, at compiling and at linking.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
