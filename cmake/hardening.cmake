# The hardening that Debian's dpkg-buildflags gives a package, in every build of the desktop's
# binaries and not only the package's: a strong stack protector, _FORTIFY_SOURCE=2 where the code
# is optimized, stack clash protection, control-flow protection on x86-64 and branch protection
# on arm64 (as Debian adds them there), a read-only relocation table bound at start (relro, now)
# and position-independent executables. Only for ELF on Linux with GCC or Clang: not for Windows
# (mingw), and not for the page, which web/ builds as a project of its own.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    return()
endif()

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
# Fortified calls need the optimizer, and AddressSanitizer checks the same calls its own way.
if(NOT ORRERY_SANITIZE)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
check_cxx_compiler_flag(-fstack-clash-protection ORRERY_HAS_STACK_CLASH_PROTECTION)
if(ORRERY_HAS_STACK_CLASH_PROTECTION)
    add_compile_options(-fstack-clash-protection)
endif()
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    add_compile_options(-fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    add_compile_options(-mbranch-protection=standard)
endif()
add_link_options(-Wl,-z,relro -Wl,-z,now)
set(ORRERY_HARDENED ON)
