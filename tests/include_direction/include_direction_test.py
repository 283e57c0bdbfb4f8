#!/usr/bin/env python3
"""The include direction check fails on each kind of backward include and names it."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_include_direction.py"


def run_check(files, core=()):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder) / "src"
        for name, text in {"editor/core.cpp": '#include "editor/core.h"\n', "editor/core.h": "", **files}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        qt = pathlib.Path(folder) / "qt"
        for header in ("QtCore/QString", "QtGui/QImage", "QtWidgets/QWidget"):
            (qt / header).parent.mkdir(parents=True, exist_ok=True)
            (qt / header).write_text("")
        core_list = pathlib.Path(folder) / "core.txt"
        core_list.write_text("\n".join(str(root / name) for name in ("editor/core.cpp", *core)))
        result = subprocess.run([sys.executable, str(CHECK), "--root", str(root), "--qt-headers", str(qt),
                                 "--core-list", str(core_list)], capture_output=True, text=True)
        return result.returncode, result.stdout


class IncludeDirection(unittest.TestCase):
    def test_a_tree_that_points_one_way_passes(self):
        code, output = run_check({
            "toolkit/rules.h": "#include <QString>\n",
            "editor/tool.cpp": '#include "toolkit/rules.h"\n#include <QWidget>\n',
            "app/main_window/main_window.h": '#include "editor/core.h"\n',
            "app/main_window/redraw.cpp": '#include "app/main_window/main_window.h"\n',
        })
        self.assertEqual((code, output), (0, ""))

    def test_each_backward_include_fails_with_the_include_named(self):
        cases = [
            ({"toolkit/box.cpp": '#include <QString>\n#include "editor/core.h"\n'}, (),
             'toolkit/box.cpp:2: toolkit includes "editor/core.h"'),
            ({"output/commands.cpp": '#include "app/main_window/main_window.h"\n'}, (),
             'output/commands.cpp:1: output includes "app/main_window/main_window.h" from app'),
            ({"toolkit/rules.cpp": '#include "app/settings_store.h"\n'}, (),
             'toolkit/rules.cpp:1: toolkit includes "app/settings_store.h"'),
            ({"editor/core.h": '#include "toolkit/shown.h"\n', "toolkit/shown.h": "#include <QWidget>\n"}, (),
             "toolkit/shown.h:1: core file includes <QWidget>"),
            ({"banner/list.cpp": "#include <QtGui/QImage>\n"}, ("banner/list.cpp",),
             "banner/list.cpp:1: core file includes <QtGui/QImage>"),
        ]
        for files, core, fault in cases:
            with self.subTest(fault=fault):
                code, output = run_check(files, core)
                self.assertEqual(code, 1)
                self.assertIn(fault, output.splitlines())


if __name__ == "__main__":
    unittest.main()
