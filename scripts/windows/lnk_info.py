#!/usr/bin/env python3
# lnk_info.py: prints the target path and the working folder of a Windows shortcut (.lnk).
# SPDX-License-Identifier: GPL-3.0-or-later
# One per line, as the Shell Link format holds them: LinkInfo's local path, StringData's
# working folder. Usage: lnk_info.py FILE.lnk
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR = 1, 2, 4, 8, 16
IS_UNICODE = 0x80


def main(path):
    data = open(path, "rb").read()
    if len(data) < 0x4C or struct.unpack_from("<I", data, 0)[0] != 0x4C:
        sys.exit(f"{path}: not a shell link")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = ""
    if flags & HAS_LINK_INFO:
        size, header, info_flags, _, base_at = struct.unpack_from("<IIIII", data, at)
        if info_flags & 1:  # VolumeIDAndLocalBasePath
            if header >= 0x24:  # the Unicode form of the local path
                start = end = at + struct.unpack_from("<I", data, at + 0x1C)[0]
                while data[end:end + 2] != b"\0\0":
                    end += 2
                target = data[start:end].decode("utf-16-le")
            else:
                end = data.index(b"\0", at + base_at)
                target = data[at + base_at:end].decode("mbcs" if sys.platform == "win32" else "cp1251")
        at += size
    strings = {}
    unit = 2 if flags & IS_UNICODE else 1
    for name, bit in (("name", HAS_NAME), ("relative", HAS_RELATIVE_PATH),
                      ("workdir", HAS_WORKING_DIR)):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            raw = data[at + 2:at + 2 + count * unit]
            strings[name] = raw.decode("utf-16-le" if unit == 2 else "cp1251").rstrip("\0")
            at += 2 + count * unit
    print(target)
    print(strings.get("workdir", ""))


if __name__ == "__main__":
    main(sys.argv[1])
