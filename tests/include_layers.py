#!/usr/bin/env python3
"""Checks every #include "..." of the source folders against the layers of
docs/ARCHITECTURE.md: a folder reaches only the folders below it.

Usage: include_layers.py SOURCE_DIR
Prints each include that reaches the wrong way and exits 1 when there is one.

A rule names a folder and the folders its files may include besides their
own. "X/**" is X and everything under it; a plain "X" is that folder alone.
The rule of a file is the one of the longest folder that holds it.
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

TOP_FOLDERS = {"platform", "foundation", "register", "reports", "administration", "app", "devsupport",
               "tools", "bench", "server-functions", "tests"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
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


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults = []
    scanned = 0
    for top in sorted(TOP_FOLDERS):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            folder = os.path.relpath(dirpath, root).replace(os.sep, "/")
            key = rule_for(folder)
            for name in sorted(filenames):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                scanned += 1
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    target = os.path.dirname(m.group(1))
                    if target.split("/")[0] not in TOP_FOLDERS:
                        continue  # beside the file, or a system header
                    if key is None or not allowed(folder, target, RULES[key]):
                        line = text.count("\n", 0, m.start()) + 1
                        faults.append(f"{folder}/{name}:{line}: {folder} may not include {m.group(1)}")
    for f in faults:
        print(f)
    print(f"{scanned} files, {len(faults)} includes the wrong way")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
