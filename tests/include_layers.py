#!/usr/bin/env python3
"""Checks every #include of the source folders against the layers of
docs/ARCHITECTURE.md: a folder reaches only the folders below it.

Usage: include_layers.py SOURCE_DIR
Prints each include that reaches the wrong way and exits 1 when there is one.

A rule names a folder and the folders its files may include besides their
own. In a pattern, "X/**" is X and everything under it; a plain "X" is that
folder alone. The same holds for the rule's own key: "X" rules that folder
alone, "X/**" the folder and every folder under it. The rule of a folder is its
own key, else the longest "X/**" key that holds it; a folder with neither
fails, so a new sub-folder gets its row here and in the map.

The includes are read as the compiler reads them: comments are taken out first
(so "/* c */ #include" counts and an include inside a comment does not), lines
joined by a backslash are one, and #include_next counts as #include. Both
#include "..." and #include <...> are resolved as the compiler does: beside the
including file first (so "../x/Y.h" is the folder it names), then from the
source root (the one include directory). An include that resolves to neither
and does not start with a folder of the tree is a system or library header.
Every source file is read, headers of every ending and files at the root of
the tree too.
"""

import os
import re
import sys

PLATFORM = "platform/**"
FOUNDATION = "foundation/**"
REGISTER = "register/**"
PRODUCT = [PLATFORM, FOUNDATION, REGISTER, "reports/**", "administration/**", "app/**"]

RULES = {
    "platform/core": [],
    "platform/crypto": ["platform/core"],
    "platform/ini": ["platform/core"],
    "platform/registry": ["platform/core"],
    "platform/excel": ["platform/core"],
    "platform/database": ["platform/core"],
    "platform/reporting": ["platform/core"],
    "platform/ui": ["platform/core"],
    "platform/reportingdb": ["platform/core", "platform/reporting", "platform/database"],
    "platform/preview": ["platform/core", "platform/reporting", "platform/ui"],
    "foundation/text": [PLATFORM],
    "foundation/config": [PLATFORM, "foundation/text"],
    "foundation/data": [PLATFORM, "foundation/text"],
    "foundation/controls": [PLATFORM, "foundation/text", "foundation/config", "foundation/data"],
    "foundation/grid": [PLATFORM, "foundation/text", "foundation/config", "foundation/data",
                        "foundation/controls"],
    "register/startup": [PLATFORM, FOUNDATION],
    "register/schema": [PLATFORM, FOUNDATION],
    "register": [PLATFORM, FOUNDATION, "register/startup", "register/schema"],
    "register/editor": [PLATFORM, FOUNDATION, "register", "register/startup", "register/schema"],
    "register/list": [PLATFORM, FOUNDATION, "register", "register/startup", "register/schema"],
    "reports": [PLATFORM, FOUNDATION, REGISTER],
    "reports/documents": [PLATFORM, FOUNDATION, REGISTER, "reports"],
    "administration/wizard": [PLATFORM, FOUNDATION, REGISTER],
    "administration/configuration": [PLATFORM, FOUNDATION, REGISTER, "administration/wizard"],
    "administration/import": [PLATFORM, FOUNDATION, REGISTER, "administration/wizard"],
    "administration/yearly": [PLATFORM, FOUNDATION, REGISTER, "administration/wizard"],
    "app": PRODUCT,
    "app/mainwindow": PRODUCT,
    "devsupport": [PLATFORM, FOUNDATION, REGISTER],
    "tools/**": PRODUCT,
    "bench/**": PRODUCT + ["devsupport/**", "bench/**"],
    "server-functions/common": [],
    "server-functions/**": ["server-functions/common"],
    "tests/support": [PLATFORM, FOUNDATION, "devsupport/**"],
    "tests/**": PRODUCT + ["devsupport/**", "server-functions/**", "tests/**"],
}

# Top folders that hold no sources of the program (build folders start with "build").
NOT_SOURCES = {"data", "docs", "scripts", ".git", ".ci", ".cache"}
# What is left of a line once comments are out: "#", spaces, "include" or "include_next", the name.
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include(?:_next)?[ \t]*([<"])([^">\n]+)[">]', re.M)
SOURCE_ENDINGS = (".h", ".hh", ".hpp", ".hxx", ".ipp", ".tpp", ".inl", ".inc", ".c", ".cc", ".cpp", ".cxx")
ENCODING_PREFIXES = ("L", "u", "U", "u8", "R", "LR", "uR", "UR", "u8R")


def without_comments(text):
    """The text as the preprocessor sees it: lines joined by a backslash made
    one, each comment a space, string and character literals kept as they are
    (a "/*" inside one starts no comment). Returns the text and, for each of its
    characters, the line of the original it came from."""
    joined = []
    lines = []
    line = 1
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == "\\" and text.startswith("\n", i + 1):
            line += 1
            i += 2
            continue
        if c == "\\" and text.startswith("\r\n", i + 1):
            line += 1
            i += 3
            continue
        joined.append(c)
        lines.append(line)
        if c == "\n":
            line += 1
        i += 1
    src = "".join(joined)
    out = []
    out_lines = []

    def keep(a, b):
        out.append(src[a:b])
        out_lines.extend(lines[a:b])

    i = 0
    n = len(src)
    while i < n:
        c = src[i]
        if src.startswith("//", i):
            j = src.find("\n", i)
            j = n if j < 0 else j
            out.append(" ")
            out_lines.append(lines[i])
            i = j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            j = n if j < 0 else j + 2
            # one space for the comment; its line ends stay, so what follows keeps its line
            breaks = [k for k in range(i, j) if src[k] == "\n"]
            out.append(" " + "\n" * len(breaks))
            out_lines.append(lines[i])
            out_lines.extend(lines[k] for k in breaks)
            i = j
        elif c in "\"'":
            k = i
            while k > 0 and (src[k - 1].isalnum() or src[k - 1] == "_"):
                k -= 1
            prefix = src[k:i]
            if c == "'" and prefix and prefix not in ENCODING_PREFIXES:
                keep(i, i + 1)  # a digit separator (1'000)
                i += 1
                continue
            if c == '"' and prefix.endswith("R") and prefix in ENCODING_PREFIXES:
                opening = src.find("(", i)
                delimiter = src[i + 1:opening] if opening >= 0 else ""
                closing = src.find(")" + delimiter + '"', opening + 1) if opening >= 0 else -1
                j = n if closing < 0 else closing + len(delimiter) + 2
                keep(i, j)
                i = j
                continue
            j = i + 1
            while j < n and src[j] != c and src[j] != "\n":
                j += 2 if src[j] == "\\" else 1
            j = min(n, j + 1)
            keep(i, j)
            i = j
        else:
            keep(i, i + 1)
            i += 1
    return "".join(out), out_lines


def rule_for(folder):
    """The rule's key of a folder: its own, else the longest "X/**" that holds it, else None."""
    if folder in RULES:
        return folder
    parts = folder.split("/") if folder else []
    for n in range(len(parts), 0, -1):
        key = "/".join(parts[:n]) + "/**"
        if key in RULES:
            return key
    return None


def allowed(folder, target, patterns):
    if target == folder:
        return True
    for p in patterns:
        if p.endswith("/**"):
            base = p[:-3]
            if target == base or target.startswith(base + "/"):
                return True
        elif target == p:
            return True
    return False


def top_folders(root):
    """The folders below the root that may hold sources: every one but data, docs and builds."""
    found = []
    for name in sorted(os.listdir(root)):
        if name in NOT_SOURCES or name.startswith("build") or name.startswith("."):
            continue
        if os.path.isdir(os.path.join(root, name)):
            found.append(name)
    return found


def resolve(root, folder, name, tops):
    """The folder (relative to the root) of the file an include names, or None
    for a system or library header. A path that climbs out of the root gives ".."."""
    beside = os.path.normpath(os.path.join(root, folder, name))
    if os.path.isfile(beside):
        found = beside
    elif os.path.isfile(os.path.join(root, name)):
        found = os.path.normpath(os.path.join(root, name))
    elif name.replace("\\", "/").split("/")[0] in tops:
        found = os.path.normpath(os.path.join(root, name))  # made by the build, or missing
    else:
        return None
    rel = os.path.relpath(found, root).replace(os.sep, "/")
    if rel.startswith("../"):
        return ".."
    return os.path.dirname(rel)


def source_files(root, tops):
    """(folder, name) of every source file: those at the root, then those of each top folder."""
    for name in sorted(os.listdir(root)):
        if name.endswith(SOURCE_ENDINGS) and os.path.isfile(os.path.join(root, name)):
            yield "", name
    for top in tops:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            folder = os.path.relpath(dirpath, root).replace(os.sep, "/")
            for name in sorted(filenames):
                if name.endswith(SOURCE_ENDINGS):
                    yield folder, name


def check(root):
    """Returns the faults and the number of files read."""
    faults = []
    scanned = 0
    tops = top_folders(root)
    for folder, name in source_files(root, tops):
        scanned += 1
        shown = f"{folder}/{name}" if folder else name
        key = rule_for(folder)
        if key is None:
            where = folder if folder else "the root of the tree"
            faults.append(f"{shown}: {where} has no rule (a new folder needs its row)")
            continue
        with open(os.path.join(root, folder, name), encoding="utf-8", errors="replace") as f:
            text, lines = without_comments(f.read())
        for m in INCLUDE.finditer(text):
            target = resolve(root, folder, m.group(2), tops)
            if target is None:
                continue
            if target == ".." or not allowed(folder, target, RULES[key]):
                faults.append(f"{shown}:{lines[m.start(2)]}: {folder} may not include {m.group(2)}")
    return faults, scanned


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults, scanned = check(root)
    for f in faults:
        print(f)
    print(f"{scanned} files, {len(faults)} includes the wrong way")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
