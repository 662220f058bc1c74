#!/usr/bin/env python3
"""Checks that the folders of src/ include each other in one direction only.

The layers, lowest first:

    platform < foundation < model < {network, render, gantt, annotate}
             < tools < foundation/widgets < dialogs < app

A file may include its own layer and any lower one. network, render, gantt and
annotate form one layer (the document holds the Gantt view and the page frame by
value). The two programs of their own see only what they link: the updater its own
folder and the HTTP client of platform/, the table reader platform/.

Usage: check_layers.py [SRC_DIR]    (default: the src/ beside this script's folder)
Exits 1 and names each include against the order that the allowlist below does not
name; exits 0 otherwise.
"""

import os
import re
import sys

# Folder prefix -> rank; the longest prefix that matches a path wins.
RANKS = {
    "platform": 0,
    "foundation": 1,
    "model": 2,
    "network": 3,
    "render": 3,
    "gantt": 3,
    "annotate": 3,
    "tools": 4,
    "foundation/widgets": 5,
    "dialogs": 6,
    "app": 7,
}

# Programs of their own: the folder -> the headers (by prefix) it may include.
OWN_PROGRAMS = {
    "updater": ("updater/", "platform/Http.h"),
    "tablereader": ("tablereader/", "platform/"),
}

# Includes against the order that are still there: (including file, included header)
# -> why. Each one is a known debt; a new include against the order fails the check.
ALLOWED = {}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_rank(path):
    """The rank of the layer a path under src/ belongs to, or None outside the layers."""
    best = None
    for prefix, rank in RANKS.items():
        if path == prefix or path.startswith(prefix + "/"):
            if best is None or len(prefix) > len(best[0]):
                best = (prefix, rank)
    return best


def resolve(src, including, header):
    """The included header as a path under src/: beside the including file first."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), header))
    if os.path.exists(os.path.join(src, beside)):
        return beside.replace(os.sep, "/")
    return os.path.normpath(header).replace(os.sep, "/")


def violations(src):
    found = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = resolve(src, rel, match.group(1))
                    if not against_order(rel, header):
                        continue
                    found.append((rel, number, header))
    return sorted(found)


def against_order(rel, header):
    top = rel.split("/", 1)[0]
    if top in OWN_PROGRAMS:
        return not header.startswith(OWN_PROGRAMS[top])
    own = folder_rank(rel)
    target = folder_rank(header)
    if own is None or target is None:
        return False
    return target[1] > own[1]


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    new = [v for v in violations(src) if (v[0], v[2]) not in ALLOWED]
    for rel, number, header in new:
        print(f"{rel}:{number}: includes {header} against the order of the layers")
    if new:
        print(f"{len(new)} include(s) against the order of the layers (see scripts/check_layers.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
