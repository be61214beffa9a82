# Cross-compiling culvert.exe for 64-bit Windows with Debian's MinGW-w64
# toolchain (g++-mingw-w64-x86-64-posix). The POSIX thread model is chosen for
# std::thread; everything is linked statically (see CMakeLists.txt), so the
# executable needs only the DLLs that Windows ships.
#
#   cmake --preset windows     (uses this file)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(culvert_mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${culvert_mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${culvert_mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${culvert_mingw_triplet}-windres)

# Every executable linked statically: the C++ runtime, libgcc and winpthread
# inside, it needs only KERNEL32.dll and msvcrt.dll, which every Windows has,
# and runs under Wine without a DLL search path.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${culvert_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows programs built here run under Wine (tests, try_run).
find_program(CULVERT_WINE NAMES wine wine64)
if(CULVERT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CULVERT_WINE})
endif()
