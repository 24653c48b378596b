#!/usr/bin/env python3
"""Checks that every C and C++ file of the source folders stands as
.clang-format lays it out: clang-format --dry-run -Werror over each of them.

Usage: clang_format_check.py CLANG_FORMAT SOURCE_DIR
Prints clang-format's findings and exits 1 when a file differs; the fix is
`clang-format -i` on the files it names.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_layers  # noqa: E402

# The SQL held in .inc files is text, not code to lay out.
ENDINGS = tuple(e for e in include_layers.SOURCE_ENDINGS if e != ".inc")


def files(root):
    tops = include_layers.top_folders(root)
    return [os.path.join(root, folder, name) for folder, name in include_layers.source_files(root, tops)
            if name.endswith(ENDINGS)]


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, root = sys.argv[1], os.path.abspath(sys.argv[2])
    found = files(root)
    different = set()
    for i in range(0, len(found), 200):
        chunk = found[i:i + 200]
        try:
            run = subprocess.run([program, "--dry-run", "-Werror", *chunk], capture_output=True, text=True)
        except FileNotFoundError:
            print(f"{program} not found: scripts/setup.sh installs clang-format")
            return 1
        sys.stdout.write(run.stderr)
        named = {os.path.relpath(p, root) for p in chunk if f"{p}:" in run.stderr}
        if run.returncode != 0 and not named:
            print("clang-format failed")
            return 1
        different |= named
    for path in sorted(different):
        print("not laid out as .clang-format says:", path)
    print(f"{len(found)} files, {len(different)} to lay out with clang-format -i")
    return 1 if different else 0


if __name__ == "__main__":
    sys.exit(main())
