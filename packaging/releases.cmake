# releases.cmake: reads the release notes in NEWS into the package's changelog and the
# metainfo's <releases>, and .reuse/dep5 with LICENSES/ into the package's DEP-5 copyright file.
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets KUBYRKA_RELEASES_XML (the <release> elements) and writes the Debian changelog, one entry
# per release in NEWS, to `changelog`.
function(kubyrka_read_releases news changelog maintainer)
  file(READ ${news} text)
  string(REPLACE ";" "<semicolon>" text "${text}")  # keep the notes whole as list items
  string(REPLACE "\n" ";" lines "${text}")
  set(xml "")
  set(log "")
  set(version "")
  set(notes "")
  set(newest "")
  list(APPEND lines "0.0.0 0000-00-00")  # a sentinel that closes the last release
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    elseif(line MATCHES "^([0-9][0-9.]*) ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
      set(next_version ${CMAKE_MATCH_1})
      set(next_date ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
      if(version)
        _kubyrka_release_entry()
      endif()
      if(NOT newest)
        set(newest ${next_version})
      endif()
      set(version ${next_version})
      set(date ${next_date})
      set(notes "")
    elseif(line MATCHES "^- (.*)$")
      list(APPEND notes "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  (.*)$" AND notes)
      list(POP_BACK notes last)
      list(APPEND notes "${last}<br>${CMAKE_MATCH_1}")
    else()
      message(FATAL_ERROR "${news}: cannot read the line \"${line}\"")
    endif()
  endforeach()
  string(REPLACE "<semicolon>" ";" xml "${xml}")
  string(REPLACE "<semicolon>" ";" log "${log}")
  string(REGEX REPLACE "\n+$" "\n" log "${log}")  # no blank line at the end
  set(KUBYRKA_RELEASES_XML "${xml}" PARENT_SCOPE)
  if(NOT newest VERSION_EQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${news}: the newest release is ${newest}, the project is ${PROJECT_VERSION}")
  endif()
  file(WRITE ${changelog} "${log}")
endfunction()

# One release: appends to `xml` and `log` in the caller's scope (a macro, so it sees them).
macro(_kubyrka_release_entry)
  list(GET date 0 y)
  list(GET date 1 m)
  list(GET date 2 d)
  _kubyrka_weekday(${y} ${m} ${d} wday)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR mi "${m} - 1")
  list(GET months ${mi} mon)
  string(APPEND xml "    <release version=\"${version}\" date=\"${y}-${m}-${d}\">\n"
                    "      <description>\n        <ul>\n")
  string(APPEND log "kubyrka (${version}) unstable; urgency=medium\n\n")
  foreach(note IN LISTS notes)
    string(REPLACE "&" "&amp;" esc "${note}")
    string(REPLACE "<" "&lt;" esc "${esc}")
    string(REPLACE ">" "&gt;" esc "${esc}")
    string(REPLACE "&lt;br&gt;" " " esc "${esc}")
    string(REPLACE "&lt;semicolon&gt;" "<semicolon>" esc "${esc}")
    string(APPEND xml "          <li>${esc}</li>\n")
    string(REPLACE "<br>" "\n    " entry "${note}")
    string(APPEND log "  * ${entry}\n")
  endforeach()
  string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
  string(APPEND log "\n -- ${maintainer}  ${wday}, ${d} ${mon} ${y} 12:00:00 +0000\n\n")
endmacro()

# The day of the week of a date (Sakamoto's method), as the changelog's date line names it.
function(_kubyrka_weekday y m d out)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR mi "${m} - 1")
  list(GET offsets ${mi} t)
  if(m LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR w "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${t} + ${d}) % 7")
  set(days Sun Mon Tue Wed Thu Fri Sat)
  list(GET days ${w} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# Writes the DEP-5 copyright file: the paragraphs of .reuse/dep5, then one paragraph per licence,
# pointing to Debian's copy of the text where Debian has one and holding the full text otherwise.
function(kubyrka_write_copyright dep5 licenses out)
  file(READ ${dep5} text)
  string(REGEX REPLACE "\n+$" "\n" text "${text}")
  set(common_GPL-3.0-or-later GPL-3)
  set(common_CC0-1.0 CC0-1.0)
  set(summary_GPL-3.0-or-later
    " This program is free software: you can redistribute it and/or modify it under\n"
    " the terms of the GNU General Public License as published by the Free Software\n"
    " Foundation, either version 3 of the License, or (at your option) any later\n"
    " version.\n")
  set(summary_CC0-1.0
    " To the extent possible under law, the authors have waived all copyright and\n"
    " related or neighbouring rights to this work.\n")
  string(REGEX MATCHALL "\nLicense: [^\n]+" used "${text}")
  list(TRANSFORM used REPLACE "\nLicense: " "")
  list(REMOVE_DUPLICATES used)
  foreach(id IN LISTS used)
    string(APPEND text "\nLicense: ${id}\n")
    if(DEFINED common_${id})
      string(APPEND text ${summary_${id}} " .\n On Debian systems, the full text of this licence can be found in\n"
                         " /usr/share/common-licenses/${common_${id}}.\n")
    else()
      file(READ ${licenses}/${id}.txt body)
      string(REGEX REPLACE "\n+$" "" body "${body}")
      # DEP-5 allows no tab in a licence's text.
      string(REPLACE "\t" " " body "${body}")
      string(REPLACE "\n" "\n " body " ${body}")
      while(body MATCHES "\n[ \t]*\n|\n[ \t]*$")
        string(REGEX REPLACE "\n[ \t]*(\n|$)" "\n .\\1" body "${body}")
      endwhile()
      string(APPEND text "${body}\n")
    endif()
  endforeach()
  file(WRITE ${out} "${text}")
endfunction()
