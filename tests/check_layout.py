#!/usr/bin/env python3
"""Checks that the source folders keep the libraries' layering.

The top folders are the libraries, lowest first: engine/ (QtCore, pugixml),
draw/ (adds QtGui), ui/ (widgets, printing, network). A file may include
headers of its own library and of lower ones, never of a higher one; an engine
file includes no GUI header, a drawing file no widget or printing header. The
subsystem folders inside the libraries (engine/core, ui/form, ...) include
each other without a loop, so that each can be read knowing only those below.

    check_layout.py ROOT          checks the tree at ROOT
    check_layout.py --self-test   checks that small broken trees are refused
"""

import os
import re
import sys
import tempfile

LIBRARIES = ["engine", "draw", "ui"]

# Qt headers a library must not include, by library.
FORBIDDEN = {
    "engine": re.compile(r"^(QtWidgets|QtGui|QtPrintSupport|QtNetwork|QWidget|QPainter|QPrinter|QApplication|"
                         r"QGuiApplication|QImage|QPixmap|QFont|QColor|QComboBox|QMessageBox|QDialog)\b"),
    "draw": re.compile(r"^(QtWidgets|QtPrintSupport|QtNetwork|QWidget|QPrinter|QPrintDialog|QPageSetupDialog|"
                       r"QApplication|QComboBox|QMessageBox|QDialog|QAbstract|QLabel|QLineEdit|QPushButton)\b"),
    "ui": None,
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def sources(root):
    for library in LIBRARIES:
        top = os.path.join(root, library)
        for folder, _, names in os.walk(top):
            for name in sorted(names):
                if name.endswith((".h", ".cpp", ".h.in")):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


def subsystem(path):
    """engine/core/numbers.h -> engine/core"""
    return "/".join(path.split("/")[:2])


def find_loops(graph):
    """Strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, loops = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            group = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                group.append(other)
                if other == node:
                    break
            if len(group) > 1:
                loops.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return loops


def check(root):
    """Returns the list of faults of the tree at root."""
    faults = []
    graph = {}
    for path in sources(root):
        library = path.split("/")[0]
        rank = LIBRARIES.index(library)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, header = match.groups()
                where = f"{path}:{number}: {line.strip()}"
                forbidden = FORBIDDEN[library]
                if kind == "<" and forbidden and forbidden.match(header):
                    faults.append(f"{where}: a {library} file includes a header of a higher layer")
                top = header.split("/")[0]
                if kind == '"' and top in LIBRARIES:
                    if LIBRARIES.index(top) > rank:
                        faults.append(f"{where}: {library}/ includes {top}/, a higher library")
                    if header.count("/") >= 2 and subsystem(header) != subsystem(path):
                        graph.setdefault(subsystem(path), set()).add(subsystem(header))
    for loop in find_loops(graph):
        faults.append("folders include each other in a loop: " + ", ".join(loop))
    return faults


def self_test():
    """Small trees with one fault each must be refused; a sound one passes."""
    cases = {
        "sound": ({"engine/a/a.h": "", "engine/b/b.h": '#include "engine/a/a.h"\n',
                   "draw/c/c.h": '#include "engine/b/b.h"\n#include <QPainter>\n',
                   "ui/d/d.cpp": '#include "draw/c/c.h"\n#include <QWidget>\n'}, None),
        "engine includes draw": ({"engine/a/a.h": '#include "draw/c/c.h"\n', "draw/c/c.h": ""},
                                 "a higher library"),
        "draw includes ui": ({"draw/c/c.cpp": '#include "ui/printing/printer.h"\n',
                              "ui/printing/printer.h": ""}, "a higher library"),
        "engine includes a widget": ({"engine/a/a.cpp": "#include <QWidget>\n"}, "header of a higher layer"),
        "draw includes a printer": ({"draw/c/c.cpp": "#include <QPrinter>\n"}, "header of a higher layer"),
        "two folders in a loop": ({"ui/x/x.cpp": '#include "ui/y/y.h"\n', "ui/y/y.h": "",
                                   "ui/y/y.cpp": '#include "ui/x/x.h"\n', "ui/x/x.h": ""}, "loop: ui/x, ui/y"),
        "three folders in a loop": ({"engine/a/a.h": '#include "engine/b/b.h"\n',
                                     "engine/b/b.h": '#include "engine/c/c.h"\n',
                                     "engine/c/c.cpp": '#include "engine/a/a.h"\n'},
                                    "loop: engine/a, engine/b, engine/c"),
    }
    failed = False
    for name, (files, expected) in cases.items():
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            faults = check(root)
        if expected is None and faults:
            print(f"FAIL {name}: refused: {faults}")
            failed = True
        elif expected is not None and not any(expected in fault for fault in faults):
            print(f"FAIL {name}: expected a fault with '{expected}', got {faults}")
            failed = True
        else:
            print(f"PASS {name}")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    if not faults:
        print("layering and folder dependencies checked")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
