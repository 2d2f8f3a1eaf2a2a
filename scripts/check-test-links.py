#!/usr/bin/env python3
"""Checks that a core's tests link no window.

A test under a core folder of tests/ (tests/foundation, tests/database, tests/links,
tests/cloud, tests/patient, tests/qc, tests/report; not their ui/ subfolders) must link
neither QtWidgets nor a window layer (vexaline_widgets, a vexaline_<area>_ui, vexaline_app)
nor the test support of one. Two sources say what a test executable links:

  - CMake's file API (the codemodel reply the build folder holds): the whole link line of
    every test target, static libraries included;
  - the executable itself, where it is built: its NEEDED entries (readelf -d), so a shared
    library that came in some other way shows too.

Usage: check-test-links.py BUILD_DIR
Exit code 0 when all holds; 1 with one line per offending test otherwise (also when the file
API reply is missing or lists no test).
"""
import glob
import json
import os
import re
import subprocess
import sys

CORE_FOLDERS = {"foundation", "database", "links", "cloud", "patient", "qc", "report"}
WINDOW_LIBRARY = re.compile(
    r"(libQt5Widgets|libQt5PrintSupport|libvexaline_widgets\.a|libvexaline_\w+_ui\.a"
    r"|libvexaline_app\.a|libvexaline_testsupport_(widgets|app|\w+_ui)\.a)")


def core_folder_of(source, root):
    """The core folder of `root`/tests that holds `source`, or None."""
    path = source if os.path.isabs(source) else os.path.join(root, source)
    tests = os.path.join(root, "tests")
    rel = os.path.relpath(os.path.realpath(path), os.path.realpath(tests)).split(os.sep)
    if len(rel) == 2 and rel[0] in CORE_FOLDERS and rel[1].startswith("tst_"):
        return rel[0]
    return None


def reply_targets(build):
    replies = sorted(glob.glob(os.path.join(build, ".cmake", "api", "v1", "reply",
                                            "index-*.json")))
    if not replies:
        return None, None
    with open(replies[-1], encoding="utf-8") as f:
        index = json.load(f)
    reply_dir = os.path.dirname(replies[-1])
    codemodel = None
    for entry in index.get("objects", []):
        if entry.get("kind") == "codemodel":
            codemodel = entry["jsonFile"]
    if codemodel is None:
        return None, None
    with open(os.path.join(reply_dir, codemodel), encoding="utf-8") as f:
        model = json.load(f)
    targets = []
    root = model["paths"]["source"]
    for configuration in model["configurations"]:
        for target in configuration["targets"]:
            with open(os.path.join(reply_dir, target["jsonFile"]), encoding="utf-8") as f:
                targets.append(json.load(f))
    return root, targets


def needed_of(executable):
    if not os.path.exists(executable):
        return []
    out = subprocess.run(["readelf", "-d", executable], capture_output=True, text=True)
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out.stdout)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-3], file=sys.stderr)
        return 2
    build = os.path.abspath(argv[1])
    root, targets = reply_targets(build)
    if not targets:
        # CMake answers a query made during its own first configure only at the next one.
        query = os.path.join(build, ".cmake", "api", "v1", "query")
        os.makedirs(query, exist_ok=True)
        open(os.path.join(query, "codemodel-v2"), "a").close()
        subprocess.run(["cmake", build], capture_output=True, text=True)
        root, targets = reply_targets(build)
    if not targets:
        print(f"{build}: no CMake file API codemodel reply (configure again)")
        return 1
    problems = []
    checked = 0
    for target in targets:
        if target.get("type") != "EXECUTABLE" or not target["name"].startswith("tst_"):
            continue
        folders = {core_folder_of(s["path"], root) for s in target.get("sources", [])}
        folders -= {None}
        if not folders:
            continue
        checked += 1
        folder = folders.pop()
        fragments = [f["fragment"] for f in target.get("link", {}).get("commandFragments", [])]
        for fragment in fragments:
            found = WINDOW_LIBRARY.search(fragment)
            if found:
                problems.append(f"{target['name']} (tests/{folder}) links {found.group(0)}")
        for artifact in target.get("artifacts", []):
            path = os.path.join(build, artifact["path"])
            for library in needed_of(path):
                if WINDOW_LIBRARY.search(library):
                    problems.append(f"{target['name']} (tests/{folder}) needs {library}")
    if checked == 0:
        problems.append("no test of a core folder found in the file API reply")
    for line in sorted(set(problems)):
        print(line)
    if not problems:
        print(f"{checked} core tests link no window layer and no QtWidgets")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
