#!/usr/bin/env python3
"""Builds resources/translations/tolvaris_<code>.ts for en, pt, it, zh and sp.

It runs lupdate over src/ to collect every tr() text, then fills in the translations from
the rows of resources/translations/texts/*.tsv. A row is one text, tab-separated, UTF-8:

    context <TAB> source <TAB> en <TAB> pt <TAB> it <TAB> sp <TAB> zh

An empty zh cell means "the same as the source". Inside a cell, \\n stands for a line break,
\\t for a tab and \\\\ for a backslash. Lines that start with # and empty lines are skipped. For a
text with plural forms (tr with a count), separate the forms of a cell with " || ".

Rows that the shell filled in for another area live in missing.tsv; a row of the area's own
file for the same text wins over it.

Never edit the .ts files by hand: add rows and run this script, then commit the .ts files.
With --check nothing is written; the script exits 1 when a text lacks a translation in some
language or when a committed .ts file is not what the script would write.
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TS_DIR = os.path.join(ROOT, "resources", "translations")
TEXTS = os.path.join(TS_DIR, "texts")
# Program code, column in the .tsv rows, and the language the .ts file declares.
LANGUAGES = [("en", 2, "en"), ("pt", 3, "pt"), ("it", 4, "it"), ("sp", 5, "es"),
             ("zh", 6, "zh_CN")]
FILLER = "missing.tsv"
CJK = re.compile("[\u2e80-\u9fff\uff00-\uffef]")


def unescape(cell):
    out, i = [], 0
    while i < len(cell):
        c = cell[i]
        if c == "\\" and i + 1 < len(cell):
            n = cell[i + 1]
            out.append({"n": "\n", "t": "\t", "\\": "\\"}.get(n, "\\" + n))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_rows():
    rows, problems, warnings = {}, [], []
    paths = sorted(glob.glob(os.path.join(TEXTS, "*.tsv")), key=lambda p: (
        os.path.basename(p) == FILLER, p))
    for path in paths:
        name = os.path.basename(path)
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                line = line.rstrip("\n").rstrip("\r")
                if not line.strip() or line.startswith("#"):
                    continue
                cells = line.split("\t")
                if len(cells) == 6:
                    cells.append("")
                if len(cells) != 7:
                    problems.append("%s:%d: %d cells, 7 expected" % (name, number, len(cells)))
                    continue
                cells = [unescape(c) for c in cells]
                key = (cells[0], cells[1])
                value = {code: cells[col] for code, col, _ in LANGUAGES}
                if not value["zh"]:
                    value["zh"] = cells[1]
                if key in rows and name == FILLER:
                    continue
                if key in rows and rows[key][1] == FILLER:
                    del rows[key]
                if key in rows and rows[key][0] != value:
                    # Two areas translate a text of a shared context (QObject) differently;
                    # the first file keeps it, and the second should take the same words.
                    warnings.append("%s:%d: %s / %r already given differently in %s; kept that"
                                    % (name, number, key[0], key[1], rows[key][1]))
                    continue
                rows[key] = (value, name)
    for w in warnings:
        print("texts: warning: " + w)
    return {k: v for k, (v, _) in rows.items()}, problems


def lupdate(ts_file, target):
    subprocess.run(["lupdate", "-silent", "-no-obsolete", "-locations", "none",
                    "-source-language", "zh_CN", "-target-language", target,
                    os.path.join(ROOT, "src"), "-ts", ts_file], check=True,
                   stdout=subprocess.DEVNULL)


def set_translation(message, text):
    translation = message.find("translation")
    if translation is None:
        translation = ET.SubElement(message, "translation")
    translation.attrib.pop("type", None)
    if message.get("numerus") == "yes":
        forms = [f.strip() for f in text.split(" || ")]
        for child in list(translation):
            translation.remove(child)
        translation.text = None
        for form in forms if len(forms) > 1 else forms * 2:
            ET.SubElement(translation, "numerusform").text = form
    else:
        translation.text = text


def has_translation(message):
    translation = message.find("translation")
    if translation is None or translation.get("type") in ("unfinished", "obsolete",
                                                           "vanished"):
        return False
    if message.get("numerus") == "yes":
        return all((f.text or "") for f in translation.findall("numerusform"))
    return bool(translation.text)


def placeholders(text):
    return sorted(re.findall(r"%(?:\d+|n)", text))


def build(code, target, rows, out_file):
    """Writes the .ts of one language to out_file; returns the texts still untranslated."""
    shutil.copyfile(os.path.join(TS_DIR, "tolvaris_%s.ts" % code), out_file) \
        if os.path.exists(os.path.join(TS_DIR, "tolvaris_%s.ts" % code)) else None
    lupdate(out_file, target)
    tree = ET.parse(out_file)
    ts = tree.getroot()
    ts.set("sourcelanguage", "zh_CN")
    ts.set("language", target)
    missing, seen, bad = [], set(), []
    contexts = {}
    for context in ts.findall("context"):
        contexts[context.findtext("name")] = context
    for name, context in contexts.items():
        for message in context.findall("message"):
            source = message.findtext("source") or ""
            seen.add((name, source))
            value = rows.get((name, source), {}).get(code)
            if not value and code == "zh":
                value = source
            if value:
                set_translation(message, value)
            if not has_translation(message):
                missing.append((name, source))
            elif code != "zh":
                text = "".join(message.find("translation").itertext())
                if CJK.search(text):
                    bad.append("%s: %s / %r: Chinese characters in the translation"
                               % (code, name, source))
                if placeholders(text.split(" || ")[0]) != placeholders(source) and \
                        message.get("numerus") != "yes":
                    bad.append("%s: %s / %r: placeholders differ in %r"
                               % (code, name, source, text))
    # Rows for texts that lupdate cannot see (built at run time) still reach the program.
    for (name, source), value in sorted(rows.items()):
        if (name, source) in seen or not value.get(code):
            continue
        context = contexts.get(name)
        if context is None:
            context = ET.SubElement(ts, "context")
            ET.SubElement(context, "name").text = name
            contexts[name] = context
        message = ET.SubElement(context, "message")
        ET.SubElement(message, "source").text = source
        set_translation(message, value[code])
    ordered = sorted(ts.findall("context"), key=lambda c: c.findtext("name"))
    for context in ordered:
        ts.remove(context)
    ts.extend(ordered)
    ET.indent(tree, space="    ")
    body = ET.tostring(ts, encoding="unicode")
    with open(out_file, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' + body + "\n")
    return missing, bad


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when something is missing or stale")
    args = parser.parse_args()
    rows, problems = read_rows()
    failed = bool(problems)
    for p in problems:
        print("texts: " + p)
    untranslated = {}
    work = tempfile.mkdtemp()
    try:
        for code, _, target in LANGUAGES:
            out = os.path.join(work, "tolvaris_%s.ts" % code)
            missing, bad = build(code, target, rows, out)
            for key in missing:
                untranslated.setdefault(key, []).append(code)
            for b in bad:
                print(b)
            failed = failed or bool(missing) or bool(bad)
            final = os.path.join(TS_DIR, "tolvaris_%s.ts" % code)
            if args.check:
                old = open(final, encoding="utf-8").read() if os.path.exists(final) else ""
                if old != open(out, encoding="utf-8").read():
                    print("%s: %s is not up to date; run scripts/make-ts.py" % (code, final))
                    failed = True
            else:
                shutil.copyfile(out, final)
    finally:
        shutil.rmtree(work)
    for (name, source), codes in sorted(untranslated.items()):
        print("no translation in %s for %s / %r" % (" ".join(codes), name, source))
    if not args.check:
        print("wrote %d languages from %d rows" % (len(LANGUAGES), len(rows)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
