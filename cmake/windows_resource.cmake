# kubyrka_windows_program(TARGET DESCRIPTION PNG...): makes TARGET a Windows window program (no
# console) whose file carries an icon of the PNGs (the sizes Explorer and the Start menu ask for;
# 128 and larger stored as PNG) and the version details Explorer shows.
# SPDX-License-Identifier: GPL-3.0-or-later
find_program(KUBYRKA_ICOTOOL icotool REQUIRED)

function(kubyrka_windows_program target description)
  set(_ico ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
  set(_args)
  foreach(_png ${ARGN})
    string(REGEX MATCH "_(128|256)\\.png$" _large "${_png}")
    if(_large)
      list(APPEND _args -r ${_png})
    else()
      list(APPEND _args ${_png})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${_ico} COMMAND ${KUBYRKA_ICOTOOL} -c -o ${_ico} ${_args}
    DEPENDS ${ARGN} VERBATIM)
  get_target_property(_name ${target} OUTPUT_NAME)
  if(NOT _name)
    set(_name ${target})
  endif()
  set(_rc_icon ${_ico})
  set(_rc_description "${description}")
  set(_rc_internal ${target})
  set(_rc_file ${_name}.exe)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows_resource.rc.in
    ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
    OBJECT_DEPENDS ${_ico})
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc ${_ico})
endfunction()
