#!/usr/bin/env python3
"""Plants wrong includes in a small tree and checks that include_layers.py
finds each of them, and nothing in the includes that are allowed."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_layers  # noqa: E402

FILES = {
    "platform/core/Exceptions.h": "",
    "register/DM.h": "",
    # Allowed: own folder by its short name, root path, relative path down the layers,
    # a system header, a header of a library.
    "register/DM.cpp": '#include "DM.h"\n#include "register/DM.h"\n#include "../platform/core/Exceptions.h"\n'
                       "#include <QString>\n#include <ibase.h>\n",
    # Wrong, one each.
    "platform/core/Angle.cpp": "#include <register/DM.h>\n",
    "foundation/text/Relative.cpp": '#include "../../register/DM.h"\n',
    "foundation/text/Spaced.cpp": '#  include   "register/DM.h"\n',
    "register/Outside.cpp": '#include "../../outside.h"\n',
    "newtop/Anything.cpp": '#include "platform/core/Exceptions.h"\n',
    # Wrong, in the forms the compiler reads too: each header ending, an include after a
    # block comment, #include_next, a source at the root, a sub-folder without a rule of its own.
    "platform/core/Header.hh": '#include "register/DM.h"\n',
    "platform/core/Header.hxx": '#include "register/DM.h"\n',
    "platform/core/Header.ipp": '#include "register/DM.h"\n',
    "platform/core/Header.tpp": '#include "register/DM.h"\n',
    "foundation/text/Commented.cpp": '/* c */ #include "register/DM.h"\n',
    "foundation/text/Next.cpp": '#include_next "register/DM.h"\n',
    "Root.cpp": '#include "platform/core/Exceptions.h"\n',
    "register/newsub/Anything.cpp": '#include "register/DM.h"\n',
    # Read as the compiler reads: an include inside a comment is none; a "/*" inside a string
    # starts no comment, so the include after it counts.
    "foundation/text/Quoted.cpp": '/* #include "register/DM.h" */\nconst char* s = "/*";\n#include "register/DM.h"\n',
}
EXPECTED = {
    "platform/core/Angle.cpp:1",
    "foundation/text/Relative.cpp:1",
    "foundation/text/Spaced.cpp:1",
    "register/Outside.cpp:1",
    "newtop/Anything.cpp",
    "platform/core/Header.hh:1",
    "platform/core/Header.hxx:1",
    "platform/core/Header.ipp:1",
    "platform/core/Header.tpp:1",
    "foundation/text/Commented.cpp:1",
    "foundation/text/Next.cpp:1",
    "Root.cpp",
    "register/newsub/Anything.cpp",
    "foundation/text/Quoted.cpp:3",
}


def main():
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "tree")
        for path, text in FILES.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        with open(os.path.join(tmp, "outside.h"), "w", encoding="utf-8") as f:
            f.write("")
        faults, scanned = include_layers.check(root)
    found = {f.split(": ")[0] for f in faults}
    ok = found == EXPECTED and scanned == len(FILES)
    if not ok:
        print("expected:", sorted(EXPECTED))
        print("found:   ", sorted(found))
        print("files read:", scanned)
        for f in faults:
            print(" ", f)
    print("every planted include found" if ok else "the check missed or invented a fault")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
