# hardening.cmake: Debian's hardening flags from dpkg-buildflags for every target, so that the
# packaged program is built with them (fortify, stack protector, full RELRO with bindnow, PIE).
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The optimisation and debug flags are left to CMAKE_BUILD_TYPE, and fortify to the optimised
# configurations, where it works. Sanitizer and fuzzer builds, cross builds and systems without
# dpkg-buildflags are left as they are.
option(KUBYRKA_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(KUBYRKA_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT KUBYRKA_HARDENING OR NOT KUBYRKA_DPKG_BUILDFLAGS OR KUBYRKA_SANITIZE OR KUBYRKA_FUZZ
   OR CMAKE_CROSSCOMPILING OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  return()
endif()

function(_kubyrka_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${KUBYRKA_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

_kubyrka_buildflags(CXXFLAGS _cxxflags)
_kubyrka_buildflags(CFLAGS _cflags)
_kubyrka_buildflags(CPPFLAGS _cppflags)
_kubyrka_buildflags(LDFLAGS _ldflags)
foreach(flag IN LISTS _cppflags)
  if(flag MATCHES "^-D_FORTIFY_SOURCE")
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${flag}>")
  else()
    add_compile_options(${flag})
  endif()
endforeach()
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${_cxxflags}>" "$<$<COMPILE_LANGUAGE:C>:${_cflags}>")
add_link_options(${_ldflags})
# Debian's compiler makes position-independent executables by default; say so for any other.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
message(STATUS "Hardening flags (dpkg-buildflags): ${_cppflags} ${_cxxflags} ${_ldflags}")
