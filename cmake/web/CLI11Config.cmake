# CLI11 for the WebAssembly build (preset web sets CLI11_DIR here): the
# header-only library of Debian's libcli11-dev, reached through a folder that
# holds its headers alone. Debian's own CLI11Config.cmake would add the host's
# /usr/include, whose C library headers are not emscripten's.
if(NOT TARGET CLI11::CLI11)
  set(culvert_cli11_headers "${CMAKE_BINARY_DIR}/cli11-headers")
  file(MAKE_DIRECTORY "${culvert_cli11_headers}")
  if(NOT EXISTS "${culvert_cli11_headers}/CLI")
    file(CREATE_LINK /usr/include/CLI "${culvert_cli11_headers}/CLI" SYMBOLIC)
  endif()
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${culvert_cli11_headers}")
endif()
set(CLI11_FOUND TRUE)
