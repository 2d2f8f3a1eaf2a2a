#!/usr/bin/env python3
"""Checks that the includes under src/ follow the program's layers.

Every source file belongs to one layer (the table below, the same as src/CMakeLists.txt):

    0 foundation        src/foundation
    1 database          src/database
    2 cores             src/links, src/cloud, src/patient, src/qc, src/report, src/settings
    3 shared windows    src/widgets
    4 area windows      src/<area>/ui
    5 shell             src/app, src/main.cpp

A file may include what its own layer unit holds and what lies below it. Cores may include
other cores as long as the areas stay free of cycles; the windows of one area never include the
windows of another (the shell is the one place that knows them all). Areas (the first folder
under src/) must never include each other both ways nor form a cycle.

The foundation and the database hold data, not looks: they link Qt Core and Sql only (their
rows in src/CMakeLists.txt; the database also the SQLite engine Qt's driver runs on) and include no header of Qt Gui or Qt Widgets (colours, fonts,
icons and display texts belong to the windows that show them).

Exit code 0 when all holds; 1 with one line per offending include otherwise.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
CORE_AREAS = {"links", "cloud", "patient", "qc", "report", "settings"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def unit_of(rel):
    """The layer unit of a path relative to src/: (name, rank), or None outside the layers."""
    parts = rel.split("/")
    if len(parts) == 1:
        return ("app", 5) if parts[0] == "main.cpp" else None
    area = parts[0]
    if area == "foundation":
        return ("foundation", 0)
    if area == "database":
        return ("database", 1)
    if area == "widgets":
        return ("widgets", 3)
    if area == "app":
        return ("app", 5)
    if area in CORE_AREAS:
        if len(parts) > 2 and parts[1] == "ui":
            return (area + "/ui", 4)
        return (area, 2)
    return None


def sources():
    for folder, _, files in os.walk(SRC):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, SRC).replace(os.sep, "/"), path


def check_units(problems, edges):
    for rel, path in sources():
        here = unit_of(rel)
        if here is None:
            problems.append(f"{rel}: not in any layer folder")
            continue
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if not os.path.exists(os.path.join(SRC, target)):
                    continue  # a generated file (moc) or a header beside a test
                there = unit_of(target)
                if there is None or there == here:
                    continue
                where = f"{rel}:{number}: includes {target}"
                if there[1] > here[1]:
                    problems.append(f"{where} (up from {here[0]} to {there[0]})")
                elif there[1] == here[1] and here[1] != 2:
                    problems.append(f"{where} (across from {here[0]} into {there[0]})")
                area_here, area_there = rel.split("/")[0], target.split("/")[0]
                if area_here != area_there:
                    edges.setdefault((area_here, area_there), []).append(where)


def check_areas(problems, edges):
    for (a, b), where in sorted(edges.items()):
        if (b, a) in edges and a < b:
            problems.append(f"areas {a} and {b} include each other: {where[0]}; "
                            f"{edges[(b, a)][0]}")
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
    state = {}

    def visit(node, path):
        state[node] = "open"
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                cycle = path[path.index(nxt):] + [nxt]
                problems.append("areas form a cycle: " + " -> ".join(cycle))
            elif nxt not in state:
                visit(nxt, path + [nxt])
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            visit(node, [node])


# The layers below the cores, and the Qt modules each may link.
PLAIN_LAYERS = {"foundation": {"Core"}, "database": {"Core", "Sql"}}
# Libraries other than Qt a plain layer links: none with looks.
PLAIN_LIBRARIES = {"foundation": set(), "database": {"PkgConfig::SQLITE3"}}
LOOK_MODULES = ("QtGui", "QtWidgets")
QT_INCLUDE = re.compile(r'^\s*#\s*include\s*<(?:(Qt\w+)/)?(Q\w+)>')


def qt_headers():
    """The folder of Qt's module headers (…/qt5 holding QtCore, QtGui, …), or None."""
    for folder in ("/usr/include/x86_64-linux-gnu/qt5", "/usr/include/aarch64-linux-gnu/qt5",
                   "/usr/include/qt5"):
        if os.path.isdir(os.path.join(folder, "QtGui")):
            return folder
    return None


def module_of(header, named, qt):
    if named:
        return named
    for module in LOOK_MODULES:
        if os.path.exists(os.path.join(qt, module, header)):
            return module
    return None


def check_plain_includes(problems):
    qt = qt_headers()
    if qt is None:
        problems.append("Qt's headers not found: cannot tell a Gui header from a Core one")
        return
    for rel, path in sources():
        layer = rel.split("/")[0]
        if layer not in PLAIN_LAYERS:
            continue
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = QT_INCLUDE.match(line)
                if not match:
                    continue
                module = module_of(match.group(2), match.group(1), qt)
                if module in LOOK_MODULES:
                    problems.append(f"{rel}:{number}: includes {match.group(2)} of {module} "
                                    f"(the {layer} layer holds no looks)")


LAYER_ROW = re.compile(r'vexaline_layer\(\s*vexaline_(\w+)\s+(\w+)([^)]*)\)', re.S)


def check_plain_links(problems):
    with open(os.path.join(SRC, "CMakeLists.txt"), encoding="utf-8") as text:
        rows = {m.group(2): m.group(3).split() for m in LAYER_ROW.finditer(text.read())}
    for layer, allowed in sorted(PLAIN_LAYERS.items()):
        if layer not in rows:
            problems.append(f"src/CMakeLists.txt: no layer row for {layer}")
            continue
        for item in rows[layer]:
            if item.startswith("Qt5::") and item[len("Qt5::"):] not in allowed:
                problems.append(f"src/CMakeLists.txt: the {layer} layer links {item} "
                                f"(only Qt {', '.join(sorted(allowed))})")
            elif (not item.startswith(("Qt5::", "vexaline_"))
                  and item not in PLAIN_LIBRARIES[layer]):
                problems.append(f"src/CMakeLists.txt: the {layer} layer links {item}")


def main():
    problems, edges = [], {}
    check_units(problems, edges)
    check_areas(problems, edges)
    check_plain_includes(problems)
    check_plain_links(problems)
    for line in problems:
        print(line)
    if problems:
        print(f"check-layers: {len(problems)} problem(s)")
        return 1
    print("check-layers: every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
