#!/usr/bin/env python3
"""Checks that every #include in the program's folders follows the layers.

Every target's include path is the source root, so a wrong include would compile; this table is
what keeps the layers. A folder may include its own headers and those of the folders below it:

    app -> commands -> magnifier -> classlib -> base

Includes are written from the source root ("classlib/Form.h") or, for a header of the same folder,
by its bare name ("Renderer.h"). Anything that climbs out with ".." is refused too. The platform-free
core (the magnifier's files without the _win suffix, commands/TextTables and commands/MenuModel)
must not include a Windows header: the native build compiles it, so a header it cannot find fails there; this check
also catches one that only a Windows build would see.

    check_layers.py [ROOT]        check the tree at ROOT (default: the folder above this script)
    check_layers.py --self-test   check that a tree with wrong includes is refused
"""
import pathlib
import re
import sys
import tempfile

# Folder -> folders whose headers it may include (its own always).
ALLOWED = {
    "base": set(),
    "classlib": {"base"},
    "magnifier": {"base", "classlib"},
    "commands": {"base", "classlib", "magnifier"},
    "app": {"base", "classlib", "magnifier", "commands", "resources"},
}
# Platform-free files: no Windows header, no class layer.
PLATFORM_FREE = re.compile(r"^(base/.*|magnifier/(?!.*_win\.).*|commands/(TextTables|MenuModel)\..*)$")
WINDOWS_HEADERS = re.compile(r"^(windows|windowsx|winuser|wingdi|shellapi|commctrl|objbase|shlobj)\.h$", re.I)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
SOURCES = ("*.h", "*.hpp", "*.cpp", "*.c")


def problems(root: pathlib.Path):
    found = []
    for folder, allowed in ALLOWED.items():
        base = root / folder
        if not base.is_dir():
            continue
        for pattern in SOURCES:
            for path in sorted(base.rglob(pattern)):
                rel = path.relative_to(root).as_posix()
                for lineno, (kind, target) in includes(path):
                    where = f"{rel}:{lineno}: #include {target}"
                    if kind == "<":
                        if PLATFORM_FREE.match(rel) and WINDOWS_HEADERS.match(target):
                            found.append(f"{where}: a Windows header in platform-free code")
                        continue
                    if ".." in pathlib.PurePosixPath(target).parts:
                        found.append(f"{where}: climbs out of the folder")
                        continue
                    if "/" not in target:
                        continue  # a header beside the file
                    top = target.split("/", 1)[0]
                    if top != folder and top not in allowed:
                        found.append(f"{where}: {folder}/ may not use {top}/")
                    elif PLATFORM_FREE.match(rel) and not PLATFORM_FREE.match(target):
                        found.append(f"{where}: platform-free code includes a Windows part")
    return found


def includes(path: pathlib.Path):
    text = path.read_text(encoding="utf-8", errors="replace")
    for match in INCLUDE.finditer(text):
        yield text.count("\n", 0, match.start()) + 1, (match.group(1), match.group(2))


def self_test() -> int:
    cases = {
        "magnifier/Bad.cpp": '#include "app/Unit1.h"\n',
        "classlib/Bad.h": '#include "magnifier/MagnifierState.h"\n',
        "commands/Bad.cpp": '#include "../app/Unit1.h"\n',
        "magnifier/Core.cpp": "#include <windows.h>\n",
        "magnifier/Core2.cpp": '#include "classlib/Form.h"\n',
    }
    good = {
        "app/Good.cpp": '#include "commands/PopupMenu_win.h"\n#include "Unit1.h"\n#include <windows.h>\n',
        "magnifier/Renderer_win.cpp": '#include "classlib/Bitmap.h"\n#include <windows.h>\n',
    }
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for name, text in {**cases, **good}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        found = problems(root)
    flagged = {line.split(":", 1)[0] for line in found}
    missed = sorted(set(cases) - flagged)
    wrongly = sorted(flagged - set(cases))
    for name in missed:
        print(f"self-test: not refused: {name}", file=sys.stderr)
    for name in wrongly:
        print(f"self-test: refused although allowed: {name}", file=sys.stderr)
    return 1 if missed or wrongly else 0


def main(argv) -> int:
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    found = problems(root)
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
