# The sources of the system libraries linked into culvert, for the Debian
# package's Built-Using field (Debian policy 7.8: a program that carries
# static libraries names their source packages, at the versions linked, so
# that the archive keeps those sources). Run after each link of culvert, when
# the linker's map says what it took:
#
#   cmake -DMAP=culvert.map -DBUILD_DIR=<build> -DRECORD=<file> -P built_using.cmake
#
# The system files are the archives that gave the program at least one member
# (glibc's libc.a and libm, GCC's libstdc++.a, libgcc.a and libgcc_eh.a) and
# the start-up objects loaded whole (crt1.o, crtbeginT.o...); an archive the
# linker searched and took nothing from is not one of them, nor is anything of
# the build itself. dpkg names the package that holds each file, and the
# source package and source version it was built from (a binary-only upload
# has a version of its own, the source keeps its).
#
# RECORD is a CMake file for the packaging (cmake/add_built_using.cmake):
#   set(CULVERT_BUILT_USING "gcc-12 (= 12.2.0-14+deb12u1), glibc (= 2.36-9+deb12u14)")
#   set(CULVERT_BUILT_USING_PROBLEM "")   # or why the field cannot be filled
# Nothing here fails the build: a system without dpkg builds the program as
# well, and only a Debian package made from it is refused.

file(STRINGS "${MAP}" lines REGEX "^(/[^( ]+\\.a\\(|LOAD /.+\\.o$)")
list(TRANSFORM lines REPLACE "^LOAD |\\(.*$" "")
list(REMOVE_DUPLICATES lines)
set(system_files)
foreach(path IN LISTS lines)
  # /usr/lib/gcc/x86_64-linux-gnu/12/../../../x86_64-linux-gnu/libc.a as dpkg knows it.
  get_filename_component(path "${path}" ABSOLUTE)
  cmake_path(IS_PREFIX BUILD_DIR "${path}" NORMALIZE in_build)
  if(NOT in_build)
    list(APPEND system_files "${path}")
  endif()
endforeach()
list(REMOVE_DUPLICATES system_files)
list(SORT system_files)

set(built_using "")
set(problem "")
find_program(DPKG_QUERY dpkg-query)
if(NOT system_files)
  set(problem "the link map ${MAP} names no system library")
elseif(NOT DPKG_QUERY)
  set(problem "dpkg-query is not installed: no package can be named for ${system_files}")
else()
  # dpkg-query --search (dpkg -S): "libc6-dev:amd64: /usr/lib/x86_64-linux-gnu/libc.a".
  execute_process(COMMAND "${DPKG_QUERY}" --search ${system_files}
                  OUTPUT_VARIABLE owners ERROR_VARIABLE search_errors RESULT_VARIABLE search_status)
  string(REPLACE "\n" ";" owners "${owners}")
  set(packages)
  set(unowned)
  foreach(path IN LISTS system_files)
    set(owner "")
    foreach(line IN LISTS owners)
      if(line MATCHES "^diversion by ")
        continue()
      endif()
      # One package (or several, comma-separated) before ": " and the path.
      string(FIND "${line}" ": ${path}" at)
      string(LENGTH "${line}" line_length)
      string(LENGTH ": ${path}" tail_length)
      math(EXPR expected_at "${line_length} - ${tail_length}")
      if(at GREATER 0 AND at EQUAL expected_at)
        string(SUBSTRING "${line}" 0 ${at} owner)
      endif()
    endforeach()
    if(owner STREQUAL "")
      list(APPEND unowned "${path}")
    else()
      string(REPLACE ", " ";" owner "${owner}")
      list(APPEND packages ${owner})
    endif()
  endforeach()
  if(unowned)
    set(problem "no Debian package holds ${unowned} ${search_errors}")
  else()
    list(REMOVE_DUPLICATES packages)
    execute_process(COMMAND "${DPKG_QUERY}" --show "--showformat=\${source:Package} (= \${source:Version})\\n"
                            ${packages}
                    OUTPUT_VARIABLE sources ERROR_VARIABLE show_errors RESULT_VARIABLE show_status)
    if(NOT show_status EQUAL 0)
      set(problem "dpkg-query --show ${packages} failed: ${show_errors}")
    else()
      string(STRIP "${sources}" sources)
      string(REPLACE "\n" ";" sources "${sources}")
      list(REMOVE_DUPLICATES sources)
      list(SORT sources)
      list(JOIN sources ", " built_using)
    endif()
  endif()
endif()

string(REPLACE "\"" "\\\"" problem "${problem}")
file(WRITE "${RECORD}.new"
     "# Written by cmake/built_using.cmake from ${MAP}\n"
     "set(CULVERT_BUILT_USING \"${built_using}\")\n"
     "set(CULVERT_BUILT_USING_PROBLEM \"${problem}\")\n")
file(RENAME "${RECORD}.new" "${RECORD}")
