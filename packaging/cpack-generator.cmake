# Read by cpack once for each package format. The .deb also installs the
# Debian-only component (Debian's changelog and lintian's overrides) on top of
# everything else.
if(CPACK_GENERATOR STREQUAL "DEB")
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 1 drobi_project)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${drobi_project} debian /)
endif()
