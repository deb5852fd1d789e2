# jpeg_size.cmake: a JPEG file's pixel size, read from its frame header at configure time.
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets WIDTH and HEIGHT to the size of the JPEG `file`, from its first start-of-frame marker;
# fails the configuration when the file has none in its first 64 KiB.
function(kubyrka_jpeg_size file width height)
  file(READ "${file}" _hex LIMIT 65536 HEX)
  string(LENGTH "${_hex}" _end)
  set(_at 4)  # past FF D8, the start of the image
  while(_at LESS _end)
    string(SUBSTRING "${_hex}" ${_at} 4 _marker)
    math(EXPR _length_at "${_at} + 4")
    string(SUBSTRING "${_hex}" ${_length_at} 4 _length)
    math(EXPR _length "0x${_length}")
    string(TOLOWER "${_marker}" _marker)
    # SOF0 to SOF15, but for DHT (c4), JPG (c8) and DAC (cc).
    if(_marker MATCHES "^ffc[0-9a-f]$" AND NOT _marker MATCHES "^ffc[48c]$")
      math(EXPR _h_at "${_at} + 10")
      math(EXPR _w_at "${_at} + 14")
      string(SUBSTRING "${_hex}" ${_h_at} 4 _h)
      string(SUBSTRING "${_hex}" ${_w_at} 4 _w)
      math(EXPR _h "0x${_h}")
      math(EXPR _w "0x${_w}")
      set(${width} ${_w} PARENT_SCOPE)
      set(${height} ${_h} PARENT_SCOPE)
      return()
    endif()
    math(EXPR _at "${_at} + 4 + 2 * ${_length}")
  endwhile()
  message(FATAL_ERROR "${file}: no JPEG frame header")
endfunction()
