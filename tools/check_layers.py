#!/usr/bin/env python3
"""Checks that every #include in the program's folders follows the layers the build states.

Each folder's CMakeLists.txt states its layer with qv_layer() (cmake/QvLayers.cmake): the folders
whose headers its code may include (its own always), and whether its files may use the Windows
API. The build writes these into a table, one folder a line,

    <folder> <kind>: <folders it may use>

and runs this check on the tree before it compiles anything, so a wrong include fails the build.
Every target's include path is the source root, so without it a wrong include would compile. The
kinds are

    platform-free  no file uses the Windows API or the class layer
    win-suffix     only the files named *_win.* do (the folder holds both)
    windows        any file may

Includes are written from the source root ("classlib/Form.h") or, for a header of the same folder,
by its bare name ("Renderer_win.h"). Anything that climbs out with ".." is refused too. A
platform-free file includes no Windows header, nothing of the class layer and no header that needs
them: the native build compiles the platform-free core, so a header it cannot find fails there,
and this check also catches one that only a Windows build would see. In a win-suffix folder the
same rule is the file name: a file that needs the Windows API ends in _win.

    check_layers.py --layers TABLE [ROOT]   check the tree at ROOT (default: the folder above this script)
    check_layers.py --self-test             check that trees with wrong includes are refused
"""
import pathlib
import re
import sys
import tempfile

KINDS = ("platform-free", "win-suffix", "windows")
WINDOWS_HEADERS = re.compile(
    r"^(win\w*|shellapi|commctrl|commdlg|objbase|ole2|olectl|oleauto|shlobj|shlwapi|psapi|mmsystem|dwmapi"
    r"|uxtheme|tlhelp32|versionhelpers|combaseapi|unknwn|gdiplus|d2d1|d3d\w*|dxgi\w*|richedit|tchar"
    r"|strsafe|wtsapi32|sdkddkver|intsafe|imm|setupapi|dbghelp)\.h$",
    re.I,
)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
SOURCES = ("*.h", "*.hpp", "*.cpp", "*.c")
TABLE_LINE = re.compile(r"^(?P<folder>[\w/.-]+)\s+(?P<kind>[\w-]+)\s*:(?P<uses>.*)$")


class Layer:
    def __init__(self, kind, uses):
        self.kind = kind
        self.uses = uses


def read_table(text: str, source: str):
    """The layers of a table as written by the build: folder -> Layer."""
    layers = {}
    for lineno, line in enumerate(text.splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        match = TABLE_LINE.match(line)
        if not match or match["kind"] not in KINDS:
            raise ValueError(f"{source}:{lineno}: not '<folder> <{'|'.join(KINDS)}>: <folders>': {line}")
        layers[match["folder"]] = Layer(match["kind"], set(match["uses"].split()))
    if not layers:
        raise ValueError(f"{source}: no layer stated")
    return layers


def needs_windows(rel: str, layers) -> bool:
    """Whether the file (relative to the root) may use the Windows API and the class layer."""
    folder = rel.split("/", 1)[0]
    layer = layers.get(folder)
    if layer is None or layer.kind == "windows":
        return True
    if layer.kind == "platform-free":
        return False
    return "_win." in pathlib.PurePosixPath(rel).name


def problems(root: pathlib.Path, layers):
    found = []
    for folder, layer in layers.items():
        base = root / folder
        if not base.is_dir():
            continue
        for pattern in SOURCES:
            for path in sorted(base.rglob(pattern)):
                rel = path.relative_to(root).as_posix()
                found += file_problems(rel, path, folder, layer, layers)
    return found


def file_problems(rel, path, folder, layer, layers):
    found = []
    platform_free = not needs_windows(rel, layers)
    if layer.kind == "win-suffix":
        must_not = "a file not named *_win.* must not include"
    else:
        must_not = "platform-free code must not include"
    for lineno, (kind, target) in includes(path):
        where = f"{rel}:{lineno}: #include {target}"
        if kind == "<":
            if platform_free and WINDOWS_HEADERS.match(target):
                found.append(f"{where}: {must_not} a Windows header")
            continue
        if ".." in pathlib.PurePosixPath(target).parts:
            found.append(f"{where}: climbs out of the folder")
            continue
        included = target if "/" in target else f"{folder}/{target}"  # bare: a header beside the file
        top = included.split("/", 1)[0]
        if top != folder and top not in layer.uses:
            found.append(f"{where}: {folder}/ may not use {top}/")
        elif platform_free and needs_windows(included, layers):
            what = "the class layer" if top == "classlib" else "a header that needs the Windows API"
            found.append(f"{where}: {must_not} {what}")
    return found


def includes(path: pathlib.Path):
    text = path.read_text(encoding="utf-8", errors="replace")
    for match in INCLUDE.finditer(text):
        yield text.count("\n", 0, match.start()) + 1, (match.group(1), match.group(2))


SELF_TEST_TABLE = """\
# as the build writes it
base platform-free:
classlib windows: base
magnifier win-suffix: base classlib
commands win-suffix: base classlib magnifier
app windows: base classlib magnifier commands resources
tests windows: base classlib magnifier commands app resources
bench windows: base classlib magnifier commands app resources
"""


def self_test() -> int:
    refused = {
        "magnifier/Bad.cpp": '#include "app/Unit1.h"\n',
        "classlib/Bad.h": '#include "magnifier/MagnifierState.h"\n',
        "commands/Bad.cpp": '#include "../app/Unit1.h"\n',
        "base/Bad.h": '#include "classlib/Types.h"\n',
        "magnifier/Core.cpp": "#include <windows.h>\n",
        "magnifier/Core2.cpp": '#include "classlib/Form.h"\n',
        "magnifier/Core3.cpp": '#include "BorderPen_win.h"\n',
        "commands/Texts.cpp": "#include <shellapi.h>\n",
        "commands/Texts2.h": '#include "magnifier/Renderer_win.h"\n',
        "commands/Texts3.h": '#include "AboutU_win.h"\n',
        "magnifier/Measured_win.cpp": '#include "tests/windows/support/TestPlatform.h"\n',
        "app/Bench.cpp": '#include "bench/BenchSupport.h"\n',
        "tests/Climbs.cpp": '#include "../x.h"\n',
    }
    allowed = {
        "app/Good.cpp": '#include "commands/PopupMenu_win.h"\n#include "Unit1.h"\n#include <windows.h>\n',
        "magnifier/Renderer_win.cpp": '#include "classlib/Bitmap.h"\n#include "BorderPen_win.h"\n#include <windows.h>\n',
        "magnifier/Core4.cpp": '#include "base/Colors.h"\n#include "MagnifierState.h"\n#include <vector>\n',
        "commands/Menu_win.h": '#include "magnifier/Renderer.h"\n#include "classlib/Menus.h"\n',
        "tests/Anything.cpp": '#include "app/Unit1.h"\n#include "magnifier/Renderer_win.h"\n#include <windows.h>\n',
        "bench/Bench.cpp": '#include "app/Unit1.h"\n#include "Support.h"\n#include <windows.h>\n',
    }
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for name, text in {**refused, **allowed}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        table = root / "layers.txt"
        table.write_text(SELF_TEST_TABLE)
        layers = read_table(table.read_text(), str(table))
        flagged = {line.split(":", 1)[0] for line in problems(root, layers)}
        failures += [f"not refused: {name}" for name in sorted(set(refused) - flagged)]
        failures += [f"refused although allowed: {name}" for name in sorted(flagged - set(refused))]
        # The table decides: once magnifier/ may not use classlib/, its _win file is refused too.
        layers["magnifier"].uses.discard("classlib")
        if not any(line.startswith("magnifier/Renderer_win.cpp:") for line in problems(root, layers)):
            failures.append("a use the table does not state was not refused")
        for bad in ("magnifier: base", "magnifier portable: base", ""):
            try:
                read_table(bad, "table")
                failures.append(f"a table that states no layer read: {bad!r}")
            except ValueError:
                pass
    for failure in failures:
        print(f"self-test: {failure}", file=sys.stderr)
    return 1 if failures else 0


def main(argv) -> int:
    args = argv[1:]
    if args == ["--self-test"]:
        return self_test()
    if len(args) not in (2, 3) or args[0] != "--layers":
        print(__doc__, file=sys.stderr)
        return 2
    table = pathlib.Path(args[1])
    root = pathlib.Path(args[2]) if len(args) == 3 else pathlib.Path(__file__).resolve().parent.parent
    try:
        layers = read_table(table.read_text(encoding="utf-8"), str(table))
    except (OSError, ValueError) as error:
        print(f"check_layers.py: {error}", file=sys.stderr)
        return 2
    found = problems(root, layers)
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
