#!/usr/bin/env python3
"""Keeps the program's folders pointing one way: app -> editor, output, banner -> toolkit.

Every include is taken for the file it reaches, as the compiler finds it: a quoted name beside
the including file first, then from the project's root; an angle name from the root. A file of
the program (under toolkit/, editor/, output/, banner/ or app/) fails, naming each offending
include, when it
- includes a file of a folder that ALLOWED does not give it (a sub-folder counts as its top
  folder: editor/pictures is editor);
- includes anything of the project outside the program's folders, such as tests/ or bench/;
- includes a project file by its bare name, where the project writes the path from the root;
- includes a private header of the main window (any header of app/main_window/ but those in
  MAIN_WINDOW_PUBLIC) from outside app/main_window/.
And each library's sources, with every project header they reach, may include Qt headers only
of the modules that library links (QT_MODULES); a Qt header's module is the folder of Qt's
include tree that holds it.
Tests and benchmarks may include anything.
"""

import argparse
import pathlib
import re
import sys

# Who may include whom, besides a folder including itself.
ALLOWED = {
    "toolkit": (),  # the ground: the error type, text and file rules and plain controls
    "editor": ("toolkit",),  # the area map document and its lines, built on the toolkit's rules
    "output": ("toolkit", "editor"),  # the map file and HTML writers read the area map document and its lines
    "banner": ("toolkit",),  # the banner feed stands beside the editor and knows nothing of it
    "app": ("toolkit", "editor", "output", "banner"),  # the main window puts every subsystem together
}

# The Qt modules each target links (see the CMakeLists), directly or through the layer below.
QT_MODULES = {
    "arvelle_core": ("QtCore",),  # widget-free: Qt6::Core alone
    "arvelle_pictures": ("QtCore", "QtGui", "QtSvg"),  # Qt6::Gui, and Qt6::Svg for the SVG reader
    "arvelle_widgets": ("QtCore", "QtGui", "QtWidgets", "QtSvg"),  # Qt6::Widgets, Qt6::Svg for the icons
    "arvelle_app": ("QtCore", "QtGui", "QtWidgets", "QtSvg"),  # all through arvelle_widgets
    "zvmapper": ("QtCore", "QtGui", "QtWidgets", "QtSvg"),  # the program's main(), through arvelle_app
}

MAIN_WINDOW = "app/main_window"
MAIN_WINDOW_PUBLIC = ("app/main_window/main_window.h", "app/main_window/main_window_probe.h")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def includes_of(path):
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            quoted = match.group(1) == '"'
            yield number, quoted, match.group(2), f'"{match.group(2)}"' if quoted else f"<{match.group(2)}>"


def reached(root, path, quoted, header):
    """The project file an include reaches, relative to the root, or None for Qt's and the system's."""
    for base in (path.parent, root) if quoted else (root,):
        target = (base / header).resolve()
        if target.is_relative_to(root) and target.is_file():
            return target.relative_to(root).as_posix()
    return None


def folder_of(relative):
    return relative.split("/", 1)[0]


def program_files(root):
    for folder in ALLOWED:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                yield path


def program_faults(root):
    for path in program_files(root):
        relative = path.relative_to(root).as_posix()
        folder = folder_of(relative)
        for number, quoted, header, spelled in includes_of(path):
            target = reached(root, path, quoted, header)
            if target is None:
                continue
            where = f"{relative}:{number}:"
            if "/" not in header:
                yield f'{where} {spelled} names no folder; write "{target}"'
            if folder_of(target) not in ALLOWED:
                yield f"{where} {spelled} reaches {target}, outside the program's folders"
            elif folder_of(target) != folder and folder_of(target) not in ALLOWED[folder]:
                yield f"{where} {folder} may not include {folder_of(target)}: {spelled}"
            if (target.startswith(MAIN_WINDOW + "/") and target not in MAIN_WINDOW_PUBLIC
                    and not relative.startswith(MAIN_WINDOW + "/")):
                yield f"{where} {spelled} is private to {MAIN_WINDOW}/"


def qt_module_index(qt_headers):
    """Each header name of Qt's include tree, with the modules whose folder holds it."""
    index = {}
    for module in sorted(qt_headers.glob("Qt*")):
        for header in module.iterdir():
            index.setdefault(header.name, set()).add(module.name)
    return index


def qt_modules_of(header, index, qt_headers):
    first, _, rest = header.partition("/")
    if rest and (qt_headers / first).is_dir():
        return {first}
    return index.get(header, set())


def qt_faults(root, library, sources, qt_headers, index):
    allowed = set(QT_MODULES[library])
    seen = set()
    pending = list(sources)
    while pending:
        path = pending.pop()
        if path in seen or not path.is_file():
            continue
        seen.add(path)
        relative = path.relative_to(root).as_posix()
        for number, quoted, header, spelled in includes_of(path):
            target = reached(root, path, quoted, header)
            if target is not None:
                pending.append(root / target)
                continue
            modules = qt_modules_of(header, index, qt_headers)
            if modules and not modules & allowed:
                yield f"{relative}:{number}: {library} file includes {spelled} from {'/'.join(sorted(modules))}"


def source_lists(root, named_lists):
    """Each target's sources of the program, from the lists CMake wrote: its generated files are left out."""
    lists = {}
    for named in named_lists:
        library, _, list_file = named.partition("=")
        if library not in QT_MODULES:
            sys.exit(f"{library}: not a target of QT_MODULES")
        listed = pathlib.Path(list_file).read_text(encoding="utf-8").split()
        paths = [pathlib.Path(source).resolve() for source in listed]
        lists[library] = [path for path in paths
                          if path.is_relative_to(root) and folder_of(path.relative_to(root).as_posix()) in ALLOWED]
    missing = sorted(set(QT_MODULES) - set(lists))
    if missing:
        sys.exit(f"no source list for {', '.join(missing)}")
    return lists


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", required=True, type=pathlib.Path, help="the project's source folder")
    parser.add_argument("--qt-headers", required=True, type=pathlib.Path, help="the folder holding QtCore/, QtGui/...")
    parser.add_argument("--sources", required=True, action="append", metavar="TARGET=FILE",
                        help="a file naming a target's sources, one a line; once for each target of QT_MODULES")
    arguments = parser.parse_args()
    root = arguments.root.resolve()
    index = qt_module_index(arguments.qt_headers)
    faults = set(program_faults(root))
    for library, sources in source_lists(root, arguments.sources).items():
        faults |= set(qt_faults(root, library, sources, arguments.qt_headers, index))
    for fault in sorted(faults):
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
