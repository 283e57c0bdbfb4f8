#!/usr/bin/env python3
"""The include direction check passes a tree that points one way and names each backward include."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_include_direction.py"
TARGETS = ("arvelle_core", "arvelle_pictures", "arvelle_widgets", "arvelle_app", "zvmapper")
QT_HEADERS = ("QtCore/QString", "QtGui/QImage", "QtWidgets/QWidget", "QtSvg/QSvgRenderer", "QtTest/QTest")


def run_check(files, sources):
    """Runs the check on a tree of `files` (name: text); `sources` gives some targets' sources."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder) / "src"
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        qt = pathlib.Path(folder) / "qt"
        for header in QT_HEADERS:
            (qt / header).parent.mkdir(parents=True, exist_ok=True)
            (qt / header).write_text("")
        arguments = []
        for target in TARGETS:
            listed = pathlib.Path(folder) / f"{target}.txt"
            # CMake lists its generated files too; they are not the program's.
            listed.write_text("\n".join([f"{folder}/build/{target}_autogen/mocs_compilation.cpp",
                                         *(str(root / name) for name in sources.get(target, ()))]))
            arguments += ["--sources", f"{target}={listed}"]
        result = subprocess.run([sys.executable, str(CHECK), "--root", str(root), "--qt-headers", str(qt), *arguments],
                                capture_output=True, text=True)
        return result.returncode, result.stdout


class IncludeDirection(unittest.TestCase):
    def test_a_tree_that_points_one_way_passes(self):
        code, output = run_check({
            "toolkit/rules.h": "#include <QString>\n",
            "editor/area_map.h": '#include "toolkit/rules.h"\n#include <QImage>\n',
            "editor/pictures/svg_reader.cpp": '#include <editor/area_map.h>\n#include <QtSvg/QSvgRenderer>\n',
            "output/html_page.cpp": '#include "editor/area_map.h"\n#include "toolkit/rules.h"\n',
            "banner/banner_control.cpp": '#include "toolkit/rules.h"\n#include <QWidget>\n',
            "app/main_window/main_window.h": '#include "app/main_window/layout.h"\n',
            "app/main_window/layout.h": '#include "output/html_page.h"\n#include "banner/banner_control.h"\n',
            "app/main_window/main_window_probe.h": '#include "app/main_window/main_window.h"\n',
            "app/program_windows.cpp": '#include "app/main_window/main_window_probe.h"\n#include <QWidget>\n',
            "output/html_page.h": "", "banner/banner_control.h": "",
            "tests/app/layout_test.cpp": '#include "app/main_window/layout.h"\n#include <QTest>\n',
            "bench/bench_move.cpp": '#include "app/main_window/layout.h"\n#include "tests/app/layout_test.cpp"\n',
        }, {"arvelle_core": ["toolkit/rules.h"], "arvelle_pictures": ["editor/pictures/svg_reader.cpp"],
            "arvelle_widgets": ["banner/banner_control.cpp"], "arvelle_app": ["app/program_windows.cpp"]})
        self.assertEqual((code, output), (0, ""))

    def test_each_backward_include_fails_with_the_include_named(self):
        cases = [
            ("a folder reaching one it may not, its sub-folders counting as itself", {
                "toolkit/box.cpp": '#include <QString>\n#include "editor/core.h"\n',
                "banner/feed.cpp": '#include "editor/core.h"\n',
                "editor/pictures/reader.cpp": '#include "output/map_file.h"\n',
                "output/map_file.h": '#include "app/settings_store.h"\n',
                "editor/core.h": "", "app/settings_store.h": "",
            }, {}, ['toolkit/box.cpp:2: toolkit may not include editor: "editor/core.h"',
                    'banner/feed.cpp:1: banner may not include editor: "editor/core.h"',
                    'editor/pictures/reader.cpp:1: editor may not include output: "output/map_file.h"',
                    'output/map_file.h:1: output may not include app: "app/settings_store.h"']),
            ("an angle include of a project file", {
                "toolkit/box.cpp": "#include <editor/core.h>\n", "editor/core.h": "",
            }, {}, ["toolkit/box.cpp:1: toolkit may not include editor: <editor/core.h>"]),
            ("an include that climbs out with ../, judged by where it lands", {
                "editor/pictures/reader.cpp": '#include "../../toolkit/../app/about_box.h"\n',
                "toolkit/rules.h": "", "app/about_box.h": "",
            }, {}, ['editor/pictures/reader.cpp:1: editor may not include app: "../../toolkit/../app/about_box.h"']),
            ("an include by bare name, found beside the file", {
                "editor/tool.cpp": '#include "tool.h"\n', "editor/tool.h": "",
            }, {}, ['editor/tool.cpp:1: "tool.h" names no folder; write "editor/tool.h"']),
            ("a program file reaching tests or benchmarks", {
                "output/map_file.cpp": '#include "tests/support/fixture.h"\n#include <bench/bench_support.h>\n',
                "tests/support/fixture.h": "", "bench/bench_support.h": "",
            }, {}, ['output/map_file.cpp:1: "tests/support/fixture.h" reaches tests/support/fixture.h, '
                    "outside the program's folders",
                    "output/map_file.cpp:2: <bench/bench_support.h> reaches bench/bench_support.h, "
                    "outside the program's folders"]),
            ("a private header of the main window outside its folder", {
                "app/about_box.cpp": '#include "app/main_window/redraw.h"\n', "app/main_window/redraw.h": "",
            }, {}, ['app/about_box.cpp:1: "app/main_window/redraw.h" is private to app/main_window/']),
            ("a Qt module the target does not link, in its sources or the headers they reach", {
                "editor/area_line.cpp": "#include <QSvgRenderer>\n",
                "editor/canvas.cpp": '#include "toolkit/shown.h"\n', "toolkit/shown.h": "#include <QWidget>\n",
                "banner/gif_animator.cpp": "#include <QtGui/QImage>\n#include <QtTest/QTest>\n",
            }, {"arvelle_core": ["editor/area_line.cpp"], "arvelle_pictures": ["editor/canvas.cpp"],
                "arvelle_widgets": ["banner/gif_animator.cpp"]},
             ["editor/area_line.cpp:1: arvelle_core file includes <QSvgRenderer> from QtSvg",
              "toolkit/shown.h:1: arvelle_pictures file includes <QWidget> from QtWidgets",
              "banner/gif_animator.cpp:2: arvelle_widgets file includes <QtTest/QTest> from QtTest"]),
        ]
        for hole, files, sources, faults in cases:
            with self.subTest(hole):
                code, output = run_check(files, sources)
                self.assertEqual(code, 1)
                self.assertLessEqual(set(faults), set(output.splitlines()), output)


if __name__ == "__main__":
    unittest.main()
