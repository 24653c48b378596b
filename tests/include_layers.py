#!/usr/bin/env python3
"""Checks every #include of the source folders against the layers of
docs/ARCHITECTURE.md: a folder reaches only the folders below it.

Usage: include_layers.py SOURCE_DIR
Prints each include that reaches the wrong way and exits 1 when there is one.

A rule names a folder and the folders its files may include besides their
own. "X/**" is X and everything under it; a plain "X" is that folder alone.
The rule of a file is the one of the longest folder that holds it.

Both #include "..." and #include <...> are read, and each is resolved as the
compiler does: beside the including file first (so "../x/Y.h" is the folder
it names), then from the source root (the one include directory). An include
that resolves to neither and does not start with a folder of the tree is a
system or library header. Every top folder that holds sources needs a rule:
a new one fails until it gets its row here and in the map.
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
    "devsupport": [PLATFORM, FOUNDATION, REGISTER],
    "tools": PRODUCT,
    "bench": PRODUCT + ["devsupport/**", "bench/**"],
    "server-functions/common": [],
    "server-functions": ["server-functions/common"],
    "tests/support": [PLATFORM, FOUNDATION, "devsupport/**"],
    "tests": PRODUCT + ["devsupport/**", "server-functions/**", "tests/**"],
}

# Top folders that hold no sources of the program (build folders start with "build").
NOT_SOURCES = {"data", "docs", "scripts", ".git", ".ci", ".cache"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
SOURCE_ENDINGS = (".h", ".hpp", ".c", ".cpp", ".inc")


def rule_for(folder):
    parts = folder.split("/")
    for n in range(len(parts), 0, -1):
        key = "/".join(parts[:n])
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


def check(root):
    """Returns the faults and the number of files read."""
    faults = []
    scanned = 0
    tops = top_folders(root)
    for top in tops:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            folder = os.path.relpath(dirpath, root).replace(os.sep, "/")
            key = rule_for(folder)
            for name in sorted(filenames):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                scanned += 1
                path = os.path.join(dirpath, name)
                if key is None:
                    faults.append(f"{folder}/{name}: {folder} has no rule (a new folder needs its row)")
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    target = resolve(root, folder, m.group(2), tops)
                    if target is None:
                        continue
                    if target == ".." or not allowed(folder, target, RULES[key]):
                        line = text.count("\n", 0, m.start()) + 1
                        faults.append(f"{folder}/{name}:{line}: {folder} may not include {m.group(2)}")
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
