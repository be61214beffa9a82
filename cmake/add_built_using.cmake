# Run by cpack once it has written a package (CPACK_POST_BUILD_SCRIPTS): adds
# the Built-Using field to the Debian package, which CPack cannot write
# itself. The field's value was found when culvert was linked
# (cmake/built_using.cmake, its record named by CPACK_CULVERT_BUILT_USING_RECORD);
# a package whose field cannot be filled is refused. The package is unpacked
# with dpkg-deb, the field put before the description, and packed again with
# dpkg-deb, which checks the control file; the files are left as they were.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  # The program's package only: the Python module is linked dynamically,
  # against the system's libraries, which its Depends name.
  get_filename_component(package_name "${package}" NAME)
  if(NOT package_name MATCHES "^culvert_.*\\.deb$")
    continue()
  endif()
  if(NOT EXISTS "${CPACK_CULVERT_BUILT_USING_RECORD}")
    message(FATAL_ERROR "Built-Using: ${CPACK_CULVERT_BUILT_USING_RECORD} is missing (is culvert built?)")
  endif()
  include("${CPACK_CULVERT_BUILT_USING_RECORD}")
  if(NOT CULVERT_BUILT_USING_PROBLEM STREQUAL "" OR CULVERT_BUILT_USING STREQUAL "")
    message(FATAL_ERROR "Built-Using of ${package} cannot be filled: ${CULVERT_BUILT_USING_PROBLEM}")
  endif()

  set(tree "${package}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}"
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --raw-extract ${package}: ${errors}")
  endif()
  file(READ "${tree}/DEBIAN/control" control)
  if(control MATCHES "(^|\n)Built-Using:")
    message(FATAL_ERROR "${package} already has a Built-Using field")
  endif()
  string(REPLACE "\nDescription:" "\nBuilt-Using: ${CULVERT_BUILT_USING}\nDescription:" with_field "${control}")
  if(with_field STREQUAL control)
    message(FATAL_ERROR "${package}: no Description field in its control file")
  endif()
  file(WRITE "${tree}/DEBIAN/control" "${with_field}")
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${package}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  file(REMOVE_RECURSE "${tree}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --build ${package}: ${errors}")
  endif()
  if(NOT errors STREQUAL "")
    message(WARNING "dpkg-deb --build ${package}: ${errors}")
  endif()
  message(STATUS "Built-Using: ${CULVERT_BUILT_USING}")
endforeach()
