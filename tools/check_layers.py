#!/usr/bin/env python3
"""Fails when an include goes against the layers of the code base.

Layers, lowest first: platform < core < generation < media < ui < programs. A layer includes none above it;
core includes no SDL or Qt header and none of media/, ui/, generation/ or the platform's real backends
(platform/sdl/); generation includes no media/ or ui/; media no ui/. SDL and Qt headers are included only
under platform/ and tallymill/. When core/ is split into role folders, those keep their own order:
base < seams < data < creature <-> world < module (creature and world may include each other), with the
few exceptions listed in ALLOWED.

Usage: check_layers.py [ROOT]   (default: the folder above this script). Prints one line per offence.
       check_layers.py --self-test  checks the rules themselves on a small tree of its own.
"""
import os
import re
import sys
import tempfile

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')

# What each top-level folder may not include, by the included path's first part (or a prefix of it).
FORBIDDEN = {
    "platform": ["core/", "generation/", "media/", "ui/", "murkrun/", "tallymill/"],
    "core": ["generation/", "media/", "ui/", "murkrun/", "tallymill/", "platform/sdl/"],
    "generation": ["media/", "ui/", "murkrun/", "tallymill/", "platform/sdl/"],
    "media": ["ui/", "murkrun/", "tallymill/"],
    "ui": ["murkrun/", "tallymill/"],
}
# Folders that may include SDL or Qt headers.
FOREIGN_ALLOWED = ("platform/", "tallymill/")
FOREIGN = re.compile(r"^(SDL2?/|SDL[_.]|Q[A-Za-z]+(/|$)|Qt[A-Za-z]*/)")

# The order of core's role folders; creature and world share a rank, so they may include each other.
CORE_RANK = {"base": 0, "seams": 1, "data": 2, "creature": 3, "world": 3, "module": 4}
# (including file, included file) pairs that go against the order on purpose.
ALLOWED = {
    # The display flag is set from the map's squares, which the seam reads where it is installed.
    ("core/seams/DisplayFlagSeam.cpp", "core/world/MapMain.h"),
}

SKIPPED_FOLDERS = {"build", ".git", "tests", "bench", "fuzz", "tools", "scripts", "data"}


def core_folder(path):
    parts = path.split("/")
    if len(parts) >= 3 and parts[0] == "core" and parts[1] in CORE_RANK:
        return parts[1]
    return None


def check_file(rel, text):
    offences = []
    top = rel.split("/")[0]
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        included = match.group(1)
        where = f"{rel}:{number}: includes {included}"
        for prefix in FORBIDDEN.get(top, []):
            if included.startswith(prefix):
                offences.append(f"{where}: {top}/ may not include {prefix}")
        if FOREIGN.match(included) and not rel.startswith(FOREIGN_ALLOWED):
            offences.append(f"{where}: SDL and Qt belong under platform/ and tallymill/")
        mine, theirs = core_folder(rel), core_folder(included)
        if mine and theirs and CORE_RANK[theirs] > CORE_RANK[mine] and (rel, included) not in ALLOWED:
            offences.append(f"{where}: core/{mine}/ may not include core/{theirs}/")
    return offences


def check_tree(root):
    offences = []
    checked = 0
    for folder, subfolders, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        if rel_folder == ".":
            subfolders[:] = [s for s in subfolders if s not in SKIPPED_FOLDERS]
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            rel = os.path.normpath(os.path.join(rel_folder, name)).replace(os.sep, "/")
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                offences += check_file(rel, f.read())
            checked += 1
    return checked, offences


# Each file of a small tree and how many offences it must give.
SELF_TEST_TREE = {
    "core/Fine.cpp": ('#include "core/Other.h"\n#include "platform/Surface.h"\n#include <vector>\n', 0),
    "core/ToUi.cpp": ('#include "ui/DCDlgMenu.h"\n', 1),
    "core/ToMedia.h": ('#include "media/DisplayObject.h"\n#include "generation/RndClassTile.h"\n', 2),
    "core/ToBackend.cpp": ('#include "platform/sdl/SdlWindow.h"\n#include <SDL2/SDL.h>\n', 2),
    "generation/ToMedia.cpp": ('#include "media/Sounds.h"\n#include "core/world/MapMain.h"\n', 1),
    "media/ToUi.cpp": ('#include "ui/DisplayClass.h"\n', 1),
    "ui/WithQt.cpp": ("#include <QWidget>\n#include <QtCore/QString>\n", 2),
    "ui/WithSdl.h": ('#include "SDL_ttf.h"\n#include "media/Sounds.h"\n', 1),
    "platform/sdl/Window.cpp": ("#include <SDL2/SDL.h>\n", 0),
    "tallymill/FrmMain.cpp": ('#include <QWidget>\n#include "ui/DCList.h"\n', 0),
    "core/base/Low.cpp": ('#include "core/seams/Messages.h"\n#include "core/base/Clock.h"\n', 1),
    "core/creature/Monster.cpp": ('#include "core/world/MapMain.h"\n#include "core/module/Struct.h"\n', 1),
    "core/world/MapMain.cpp": ('#include "core/creature/Monster.h"\n#include "core/data/Path.h"\n', 0),
    "core/seams/DisplayFlagSeam.cpp": ('#include "core/world/MapMain.h"\n', 0),
    "core/seams/Other.cpp": ('#include "core/world/MapMain.h"\n', 1),
    "core/module/Module.cpp": ('#include "core/world/MapMain.h"\n#include "core/base/Clock.h"\n', 0),
    "tests/core/Any.cpp": ('#include "ui/DCDlgMenu.h"\n', 0),
}


def self_test():
    with tempfile.TemporaryDirectory() as root:
        for rel, (text, _) in SELF_TEST_TREE.items():
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        checked, offences = check_tree(root)
    failures = []
    for rel, (_, expected) in SELF_TEST_TREE.items():
        found = [o for o in offences if o.startswith(rel + ":")]
        if len(found) != expected:
            failures.append(f"{rel}: {len(found)} offences, expected {expected}: {found}")
    if checked != len(SELF_TEST_TREE) - 1:
        failures.append(f"{checked} files checked, expected {len(SELF_TEST_TREE) - 1} (tests/ is not checked)")
    for line in failures:
        print(line)
    print(f"self-test: {len(failures)} failed")
    return 1 if failures else 0


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--self-test":
        return self_test()
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    checked, offences = check_tree(root)
    for line in offences:
        print(line)
    if checked == 0:
        print(f"no source files under {root}")
        return 1
    print(f"{checked} files checked, {len(offences)} includes against the layers")
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
