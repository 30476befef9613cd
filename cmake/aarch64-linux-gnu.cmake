# Cross-building for 64-bit ARM Linux (Debian arm64) on an x86-64 Debian machine, with Debian's
# cross compiler, a root of the target's libraries and headers, and qemu-user to run what is
# built. scripts/cross-test.sh arm64 makes the root and uses this file:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DORRERY_SYSROOT=ROOT ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(ORRERY_SYSROOT "" CACHE PATH "Root of the target's files: usr/include, usr/lib/aarch64-linux-gnu")
if(NOT IS_DIRECTORY "${ORRERY_SYSROOT}/usr/lib/aarch64-linux-gnu")
    message(FATAL_ERROR "ORRERY_SYSROOT='${ORRERY_SYSROOT}' holds no usr/lib/aarch64-linux-gnu: "
        "make one with scripts/cross-test.sh arm64")
endif()
# CMake reads a toolchain file again in every check it compiles; the root must reach those too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORRERY_SYSROOT)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT "${ORRERY_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${ORRERY_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's pkg-config files, with their paths inside the root.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ORRERY_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${ORRERY_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${ORRERY_SYSROOT}/usr/share/pkgconfig")

# Qt's code generators (moc, uic, rcc) run on this machine: they come from its own Qt.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# CTest starts the test programs, and gtest_discover_tests lists their cases, through qemu-user
# with the root as the place of the target's loader, libraries and fonts. qemu looks there first
# when a file is opened, but not when Qt checks that its plugin folder exists, so Qt is told where
# its plugins are.
find_program(ORRERY_QEMU qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ORRERY_QEMU};-L;${ORRERY_SYSROOT};-E;\
QT_PLUGIN_PATH=${ORRERY_SYSROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins")
