# Cross-building for 64-bit Windows on an x86-64 Debian machine, with Debian's mingw-w64 compiler
# (g++-mingw-w64-x86-64-posix: its threads are winpthreads, which the standard library's threads
# need) and wine to run what is built. scripts/windows-test.sh uses this file:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake -DORRERY_WITH_QT=OFF ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One program that needs no DLL beside it: the C++ library, libgcc and winpthreads are linked in,
# and only the system's own DLLs are imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# CTest starts the test programs through wine64, in a prefix of the build's own that
# scripts/windows-test.sh makes once per run (a prefix that wine made on the fly for each of
# several tests started at once would be made by all of them together). Wine's own messages are
# silenced; its .NET and HTML engines are never asked for, nor its menu builder, which would
# copy a shortcut into this machine's own menus.
set(ORRERY_WINEPREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH "The tests' wine prefix")
find_program(ORRERY_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEPREFIX=${ORRERY_WINEPREFIX} WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe= ${ORRERY_WINE})
# gtest_discover_tests lists a suite's cases when CTest runs, after the prefix is made, rather
# than at build time; the suites that run here give the listing a minute (DISCOVERY_TIMEOUT), as
# wine's first start of a program on a loaded machine takes longer than CMake's 5 s.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
