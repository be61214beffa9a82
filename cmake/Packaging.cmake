# Installation (cmake --install) and the packages made with cpack: the Debian
# package, and for Windows (preset windows) the zip.
#
# What every installation holds is in the component "culvert"; the files only
# a Debian package needs are in the component "debian", left out of a plain
# cmake --install. A package is made of these components alone, so tests,
# benchmarks and fuzz targets never end up in it.

if(WIN32)
  # The zip, as a Windows user unpacks it: culvert.exe at the top of the
  # folder culvert-<version>-windows-x86_64, beside the README, the licences
  # and the examples (INPUT.TXT and OUTPUT.TXT of each run kind, the batch table).
  install(TARGETS culvert RUNTIME DESTINATION . COMPONENT culvert)
  # The notices, followed by the licences of the MinGW-w64 runtime linked in.
  file(READ "${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt" culvert_notices)
  set(culvert_mingw_copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright)
  if(EXISTS "${culvert_mingw_copyright}")
    file(READ "${culvert_mingw_copyright}" culvert_mingw_licences)
    string(APPEND culvert_notices "\n\n${culvert_mingw_licences}")
  endif()
  file(WRITE "${PROJECT_BINARY_DIR}/generated/THIRD-PARTY-NOTICES.txt" "${culvert_notices}")
  install(FILES README.md LICENSE "${PROJECT_BINARY_DIR}/generated/THIRD-PARTY-NOTICES.txt"
          DESTINATION . COMPONENT culvert)
  install(DIRECTORY examples/ DESTINATION examples COMPONENT culvert PATTERN python EXCLUDE)
  install(FILES ${CULVERT_CATALOGUES} DESTINATION catalogues COMPONENT culvert)

  # cpack --preset windows writes build/windows/culvert-<version>-windows-x86_64.zip.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SOURCE_GENERATOR "")
  set(CPACK_PACKAGE_NAME culvert)
  set(CPACK_PACKAGE_VENDOR "The culvert developers")
  set(CPACK_PACKAGE_FILE_NAME "culvert-${PROJECT_VERSION}-windows-x86_64")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};culvert;/")
  set(CPACK_STRIP_FILES ON)
  include(CPack)
  return()
endif()

include(GNUInstallDirs)

install(TARGETS culvert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT culvert)

# The manual page compressed as Debian installs them (gzip -9n: no name, no
# time stamp, so the same bytes on every build); man reads it as it is.
find_program(CULVERT_GZIP gzip REQUIRED)
set(culvert_man_page "${PROJECT_BINARY_DIR}/generated/culvert.1.gz")
add_custom_command(OUTPUT "${culvert_man_page}"
                   COMMAND "${CULVERT_GZIP}" -9n -c "${PROJECT_SOURCE_DIR}/docs/culvert.1" > "${culvert_man_page}"
                   DEPENDS docs/culvert.1
                   COMMENT "Compressing the manual page")
add_custom_target(culvert_man_page ALL DEPENDS "${culvert_man_page}")
install(FILES "${culvert_man_page}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT culvert)

# The executable is linked statically on purpose (see README): say so to lintian.
file(WRITE "${PROJECT_BINARY_DIR}/generated/lintian-overrides"
     "culvert: statically-linked-binary [usr/bin/culvert]\n")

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

install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT culvert)
# The Python example (examples/python) needs the module, which is not the
# program's: it stays in the sources.
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT culvert PATTERN python EXCLUDE)
# The shipped catalogues of standard sizes (compiled in as well), to read or
# to start a catalogue of one's own from.
install(FILES ${CULVERT_CATALOGUES} DESTINATION ${CMAKE_INSTALL_DATADIR}/culvert/catalogues COMPONENT culvert)
install(FILES "${PROJECT_BINARY_DIR}/generated/copyright" DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_BINARY_DIR}/generated/lintian-overrides"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME culvert
        COMPONENT debian EXCLUDE_FROM_ALL)

# The Python module's package carries the same copyright file.
if(CULVERT_PYTHON)
  install(FILES "${PROJECT_BINARY_DIR}/generated/copyright"
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/python3-culvert
          COMPONENT python-debian EXCLUDE_FROM_ALL)
endif()

# The Debian packages: cpack in the release build directory, or
# cpack --preset release, writes build/release/culvert_<version>_<arch>.deb
# (the program, from the components culvert and debian) and, where the
# Python module is built, python3-culvert_<version>_<arch>.deb beside it.
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME culvert)
set(CPACK_PACKAGE_VENDOR "The culvert developers")
set(CPACK_PACKAGE_CONTACT "culvert developers <culvert@example.org>")
# Each package's description has its synopsis as its first line (no
# CPACK_PACKAGE_DESCRIPTION_SUMMARY, which CPack would put before each).
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
"hydraulic design of road culverts
culvert sizes a road culvert from a design discharge and the site data: the
width or the height of a box culvert, or the diameter of a pipe culvert, for
an unsubmerged or a submerged inlet. It solves the candidate flow conditions
of the inlet, selects the limiting one and writes a fixed-layout report that
can be compared line by line with earlier ones.

It also sizes every row of a CSV table of crossings and draws sizing curves
as SVG pictures. The manual page and worked examples are included.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENTS_ALL culvert debian)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME culvert)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION science)
# Dependencies as dpkg-shlibdeps finds them in the executable: none while it
# is linked fully statically.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Linked statically (as CMakeLists.txt links it), the program carries parts
# of glibc and of GCC's run-time libraries: the package names their sources
# in Built-Using. The linker writes a map of what it took; after each link
# cmake/built_using.cmake asks dpkg for the sources and versions of the
# system files in it, and cpack adds the field (cmake/add_built_using.cmake).
if(CULVERT_STATIC AND NOT CULVERT_SANITIZE AND NOT CULVERT_FUZZ)
  set(culvert_link_map "${PROJECT_BINARY_DIR}/culvert.map")
  set(CPACK_CULVERT_BUILT_USING_RECORD "${PROJECT_BINARY_DIR}/generated/built-using.cmake")
  target_link_options(culvert PRIVATE "LINKER:-Map=${culvert_link_map}")
  add_custom_command(TARGET culvert POST_BUILD
                     COMMAND "${CMAKE_COMMAND}" -DMAP=${culvert_link_map} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                             -DRECORD=${CPACK_CULVERT_BUILT_USING_RECORD}
                             -P "${PROJECT_SOURCE_DIR}/cmake/built_using.cmake"
                     COMMENT "Naming the sources of the libraries linked into culvert (Built-Using)"
                     VERBATIM)
  set_property(TARGET culvert APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/built_using.cmake")
  set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/add_built_using.cmake")
endif()

if(CULVERT_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL python python-debian)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-culvert)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION
"hydraulic design of road culverts (Python 3 module)
The Python module culvert sizes road culverts with the engine of the program
culvert: the width or the height of a box culvert, or the diameter of a pipe
culvert, for an unsubmerged or a submerged inlet, with the same numbers,
messages and reports as the program.

It sizes one design, a pandas DataFrame of crossings on all cores, or a
sizing curve, and reads the program's INPUT.TXT files.")
  # The extension is built for one version of Python 3 (its file name says
  # which); dpkg-shlibdeps adds the C and C++ libraries it needs.
  math(EXPR culvert_next_python_minor "${Python3_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}~), python3 (<< ${Python3_VERSION_MAJOR}.${culvert_next_python_minor})")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS python3-pandas)
endif()

include(CPack)

cpack_add_component_group(program)
cpack_add_component(culvert GROUP program)
cpack_add_component(debian GROUP program)
if(CULVERT_PYTHON)
  cpack_add_component_group(python)
  cpack_add_component(python GROUP python)
  cpack_add_component(python-debian GROUP python)
endif()
