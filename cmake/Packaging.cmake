# Installation (cmake --install) and the Debian package (cpack).
#
# Everything that belongs to an installation is in the component "culvert";
# the package is made of that component alone, so tests, benchmarks and fuzz
# targets never end up in it.

include(GNUInstallDirs)

install(TARGETS culvert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT culvert)
install(FILES docs/culvert.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT culvert)

# Debian's machine-readable copyright file, made from LICENSE so that the
# licence text is kept in one place.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" culvert_license)
if(NOT culvert_license MATCHES "Copyright \\(c\\) ([^\n]+)\n(.*)$")
  message(FATAL_ERROR "LICENSE: no 'Copyright (c) ...' line")
endif()
set(CULVERT_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" culvert_license_body)
# A continuation line of a control field starts with a blank; an empty line is " .".
string(REPLACE "\n" "\n " culvert_license_body " ${culvert_license_body}")
string(REGEX REPLACE "\n \n" "\n .\n" CULVERT_LICENSE_TEXT "${culvert_license_body}")
string(REGEX REPLACE "\n \n" "\n .\n" CULVERT_LICENSE_TEXT "${CULVERT_LICENSE_TEXT}")
configure_file(cmake/copyright.in "${PROJECT_BINARY_DIR}/generated/copyright" @ONLY)

install(FILES README.md LICENSE "${PROJECT_BINARY_DIR}/generated/copyright"
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT culvert)
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT culvert)

# The Debian package: cpack in the release build directory, or
# cpack --preset release, writes build/release/culvert_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME culvert)
set(CPACK_PACKAGE_VENDOR "The culvert developers")
set(CPACK_PACKAGE_CONTACT "culvert developers <culvert@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hydraulic design of road culverts")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"culvert sizes a road culvert from a design discharge and the site data: the
width or the height of a box culvert, or the diameter of a pipe culvert, for
an unsubmerged or a submerged inlet. It solves the candidate flow conditions
of the inlet, selects the limiting one and writes a fixed-layout report that
can be compared line by line with earlier ones.

It also sizes every row of a CSV table of crossings and draws sizing curves
as SVG pictures. The manual page and worked examples are included.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};culvert;/")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies as dpkg-shlibdeps finds them in the executable: none while it
# is linked fully statically.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
