#!/usr/bin/env python3
"""Fails when an include goes against the layers of the code base.

Layers, lowest first: platform < core < generation < media < ui < programs. A layer includes none above it;
core includes no SDL or Qt header and none of media/, ui/, generation/ or the platform's real backends
(platform/sdl/); generation includes no media/ or ui/; media no ui/; neither media/ nor ui/ includes the real
backends, which only the programs choose. SDL and Qt headers are included only under platform/ and tallymill/.
core/ and ui/ keep their role folders in order: core's base < seams < data < creature <-> world < module
(creature and world may include each other), ui's top level < widgets < dialogs < devtools < screen <
headless; a file of core/ outside its role folders, or in a folder of core/ or ui/ that has no place in the
order, is an offence, and so are the few exceptions not listed in ALLOWED. Every include is written from the
source root: one with "../" or "./" in it, or a quoted one that does not start with a folder of the root, is
an offence (the path it would reach is not checked further).

Usage: check_layers.py [ROOT]   (default: the folder above this script). Prints one line per offence.
       check_layers.py --self-test  checks the rules themselves on a small tree of its own.
"""
import os
import re
import sys
import tempfile

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# What each top-level folder may not include, by the included path's first part (or a prefix of it).
FORBIDDEN = {
    "platform": ["core/", "generation/", "media/", "ui/", "murkrun/", "tallymill/"],
    "core": ["generation/", "media/", "ui/", "murkrun/", "tallymill/", "platform/sdl/"],
    "generation": ["media/", "ui/", "murkrun/", "tallymill/", "platform/sdl/"],
    "media": ["ui/", "murkrun/", "tallymill/", "platform/sdl/"],
    "ui": ["murkrun/", "tallymill/", "platform/sdl/"],
}
# Folders that may include SDL or Qt headers.
FOREIGN_ALLOWED = ("platform/", "tallymill/")
FOREIGN = re.compile(r"^(SDL2?/|SDL[_.]|Q[A-Za-z]+(/|$)|Qt[A-Za-z]*/)")
# The folders of the source root a quoted include starts with.
ROOT_FOLDERS = ("core/", "generation/", "media/", "ui/", "platform/", "murkrun/", "tallymill/", "tools/",
                "tests/", "bench/", "fuzz/")

# The order of core's role folders; creature and world share a rank, so they may include each other.
CORE_RANK = {"base": 0, "seams": 1, "data": 2, "creature": 3, "world": 3, "module": 4}
# The order of ui's folders; "" is ui's own top level, the records every folder shares.
UI_RANK = {"": 0, "widgets": 1, "dialogs": 2, "devtools": 3, "screen": 4, "headless": 5}
# (including file, included file) pairs that go against an order on purpose.
ALLOWED = {
    # The display flag is set from the map's squares, which the seam reads where it is installed.
    ("core/seams/DisplayFlagSeam.cpp", "core/world/MapMain.h"),
}

SKIPPED_FOLDERS = {"build", ".git", "tests", "bench", "fuzz", "tools", "scripts", "data"}


def role_folder(path, layer):
    """The role folder of a path under layer/ ("" for a file at the layer's top level); None elsewhere."""
    parts = path.split("/")
    if parts[0] != layer or len(parts) < 2:
        return None
    return parts[1] if len(parts) >= 3 else ""


def order_offence(rel, included, layer, ranks):
    mine, theirs = role_folder(rel, layer), role_folder(included, layer)
    if mine is None or theirs is None or (rel, included) in ALLOWED:
        return None
    if mine not in ranks or theirs not in ranks:
        return None  # reported once per file by folder_offence
    if ranks[theirs] > ranks[mine]:
        return f"{layer}/{mine + '/' if mine else ''} may not include {layer}/{theirs}/"
    return None


def folder_offence(rel):
    for layer, ranks in (("core", CORE_RANK), ("ui", UI_RANK)):
        folder = role_folder(rel, layer)
        if folder is not None and folder not in ranks:
            if folder == "":
                return f"{rel}: the files of {layer}/ live in its role folders"
            return f"{rel}: {layer}/{folder}/ has no place in the order of {layer}/'s folders"
    return None


def check_file(rel, text):
    offences = []
    top = rel.split("/")[0]
    misplaced = folder_offence(rel)
    if misplaced:
        offences.append(misplaced)
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        quoted, included = match.group(1) == '"', match.group(2)
        where = f"{rel}:{number}: includes {included}"
        if any(part in ("..", ".") for part in included.split("/")):
            offences.append(f"{where}: includes are written from the source root, without ../ or ./")
            continue
        if quoted and not included.startswith(ROOT_FOLDERS) and not FOREIGN.match(included):
            offences.append(f"{where}: a quoted include names its path from the source root")
            continue
        for prefix in FORBIDDEN.get(top, []):
            if included.startswith(prefix):
                offences.append(f"{where}: {top}/ may not include {prefix}")
        if FOREIGN.match(included) and not rel.startswith(FOREIGN_ALLOWED):
            offences.append(f"{where}: SDL and Qt belong under platform/ and tallymill/")
        for layer, ranks in (("core", CORE_RANK), ("ui", UI_RANK)):
            against = order_offence(rel, included, layer, ranks)
            if against:
                offences.append(f"{where}: {against}")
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
    "core/base/Fine.cpp": ('#include "core/base/Other.h"\n#include "platform/Surface.h"\n#include <vector>\n', 0),
    "core/base/ToUi.cpp": ('#include "ui/dialogs/DCDlgMenu.h"\n', 1),
    "core/base/ToMedia.h": ('#include "media/DisplayObject.h"\n#include "generation/RndClassTile.h"\n', 2),
    "core/base/ToBackend.cpp": ('#include "platform/sdl/SdlWindow.h"\n#include <SDL2/SDL.h>\n', 2),
    "core/Loose.cpp": ('#include "core/base/Clock.h"\n', 1),
    "core/extra/New.cpp": ('#include "core/base/Clock.h"\n', 1),
    "core/base/Low.cpp": ('#include "core/seams/Messages.h"\n#include "core/base/Clock.h"\n', 1),
    "core/creature/Monster.cpp": ('#include "core/world/MapMain.h"\n#include "core/module/Struct.h"\n', 1),
    "core/creature/Up.cpp": ('#include "../world/MapMain.h"\n', 1),
    "core/world/MapMain.cpp": ('#include "core/creature/Monster.h"\n#include "core/data/Path.h"\n', 0),
    "core/world/Here.cpp": ('#include "./MapMain.h"\n#include "MapSquare.h"\n', 2),
    "core/seams/DisplayFlagSeam.cpp": ('#include "core/world/MapMain.h"\n', 0),
    "core/seams/Other.cpp": ('#include "core/world/MapMain.h"\n', 1),
    "core/module/Module.cpp": ('#include "core/world/MapMain.h"\n#include "core/base/Clock.h"\n', 0),
    "generation/ToMedia.cpp": ('#include "media/Sounds.h"\n#include "core/world/MapMain.h"\n', 1),
    "generation/Climb.cpp": ('#include "../media/Sounds.h"\n', 1),
    "media/ToUi.cpp": ('#include "ui/widgets/DisplayClass.h"\n', 1),
    "media/ToSdl.cpp": ('#include "platform/sdl/SdlBackends.h"\n#include "platform/Surface.h"\n', 1),
    "ui/widgets/WithQt.cpp": ("#include <QWidget>\n#include <QtCore/QString>\n", 2),
    "ui/widgets/WithSdl.h": ('#include "SDL_ttf.h"\n#include "media/Sounds.h"\n', 1),
    "ui/screen/ToSdl.cpp": ('#include "platform/sdl/SdlBackends.h"\n#include "platform/DisplayBackend.h"\n', 1),
    "ui/headless/ToSdl.cpp": ('#include "platform/sdl/SdlInput.h"\n', 1),
    "ui/Shared.cpp": ('#include "ui/CursorTarget.h"\n#include "ui/widgets/DisplayClass.h"\n', 1),
    "ui/widgets/Up.cpp": ('#include "ui/dialogs/DCDlgPicture.h"\n#include "ui/CursorTarget.h"\n', 1),
    "ui/dialogs/Up.cpp": ('#include "ui/screen/DlgMain.h"\n#include "ui/widgets/DCButton.h"\n', 1),
    "ui/devtools/Up.cpp": ('#include "ui/screen/DCGameScreen.h"\n#include "ui/dialogs/DCDlgPicture.h"\n', 1),
    "ui/screen/Down.cpp": ('#include "ui/devtools/DCDlgMapGen.h"\n#include "ui/dialogs/DCDlgMenu.h"\n'
                           '#include "ui/widgets/DCList.h"\n#include "ui/MapViewCells.h"\n', 0),
    "ui/screen/Up.cpp": ('#include "ui/headless/HeadlessGame.h"\n', 1),
    "ui/headless/Top.cpp": ('#include "ui/screen/DlgMain.h"\n#include "platform/DisplayBackend.h"\n', 0),
    "ui/extra/New.cpp": ('#include "ui/CursorTarget.h"\n', 1),
    "platform/sdl/Window.cpp": ("#include <SDL2/SDL.h>\n#include \"SDL_ttf.h\"\n", 0),
    "tallymill/FrmMain.cpp": ('#include <QWidget>\n#include "ui/widgets/DCList.h"\n', 0),
    "murkrun/Entry.cpp": ('#include "platform/sdl/SdlBackends.h"\n#include "ui/screen/DlgMain.h"\n', 0),
    "tests/core/Any.cpp": ('#include "ui/dialogs/DCDlgMenu.h"\n#include "../x.h"\n', 0),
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
    unchecked = sum(1 for rel in SELF_TEST_TREE if rel.startswith("tests/"))
    if checked != len(SELF_TEST_TREE) - unchecked:
        failures.append(f"{checked} files checked, expected {len(SELF_TEST_TREE) - unchecked} (tests/ is not checked)")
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
