#!/usr/bin/env python3
"""Keeps the program's folders pointing one way: app -> editor, output, banner -> toolkit.

Fails, naming each offending include, when
- a file under toolkit/ includes a header of another of the program's folders;
- a program file outside app/ includes a header of app/ (the main window above all);
- a core source, or a program header it reaches, includes a Qt Gui or Qt Widgets header.
Tests and benchmarks may include anything.
"""

import argparse
import pathlib
import re
import sys

PROGRAM_FOLDERS = ("toolkit", "editor", "output", "banner", "app")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def includes_of(path):
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1) == '"', match.group(2)


def folder_of(relative):
    return relative.split("/", 1)[0]


def program_files(root):
    for folder in PROGRAM_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                yield path


def direction_faults(root):
    for path in program_files(root):
        relative = path.relative_to(root).as_posix()
        folder = folder_of(relative)
        for number, quoted, header in includes_of(path):
            if not quoted or folder_of(header) not in PROGRAM_FOLDERS:
                continue
            target = folder_of(header)
            if folder == "toolkit" and target != "toolkit":
                yield f"{relative}:{number}: toolkit includes \"{header}\""
            elif folder != "app" and target == "app":
                yield f"{relative}:{number}: {folder} includes \"{header}\" from app"


def widget_header(header, qt_headers):
    name = header.split("/")[-1]
    return any((qt_headers / module / name).is_file() for module in ("QtGui", "QtWidgets"))


def core_faults(root, core_sources, qt_headers):
    seen = set()
    pending = [pathlib.Path(source).resolve() for source in core_sources]
    while pending:
        path = pending.pop()
        if path in seen or not path.is_file():
            continue
        seen.add(path)
        relative = path.relative_to(root).as_posix()
        for number, quoted, header in includes_of(path):
            if quoted and (root / header).is_file():
                pending.append((root / header).resolve())
            elif not quoted and widget_header(header, qt_headers):
                yield f"{relative}:{number}: core file includes <{header}>"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True, type=pathlib.Path, help="the project's source folder")
    parser.add_argument("--qt-headers", required=True, type=pathlib.Path, help="the folder holding QtCore/, QtGui/...")
    parser.add_argument("--core-list", required=True, type=pathlib.Path, help="a file naming the core library's sources, one a line")
    arguments = parser.parse_args()
    root = arguments.root.resolve()
    listed = arguments.core_list.read_text(encoding="utf-8").split()
    sources = [source for source in listed if pathlib.Path(source).resolve().is_relative_to(root)]
    faults = sorted(set(direction_faults(root)) | set(core_faults(root, sources, arguments.qt_headers)))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
