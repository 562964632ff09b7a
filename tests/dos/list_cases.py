"""Lists every case of the DOSBox test files, one a line: the ctest name and
the unittest name, split by a tab. CMake makes a ctest test of each, so that
ctest -j runs the cases side by side instead of one file's after another.

A ctest name is "dos.", the class without its "Test" and the method without
its "test_", cut at a word to fit the length the names test allows; two
cases that would get the same name fail the listing.

    python3 list_cases.py LONGEST test_menu_keys.py test_task_program.py ...
"""

from __future__ import annotations

import sys
import unittest
from pathlib import Path


def cases(suite: unittest.TestSuite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from cases(item)
        else:
            yield item


def short_name(case: unittest.TestCase, longest: int) -> str:
    kind = type(case).__name__.removesuffix("Test")
    words = case._testMethodName.removeprefix("test_").split("_")
    name = f"dos.{kind}.{words[0]}"
    for word in words[1:]:
        if len(name) + 1 + len(word) > longest:
            break
        name += "_" + word
    return name[:longest]


def main(longest: int, files: list[str]) -> int:
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    loader = unittest.TestLoader()
    seen: dict[str, str] = {}
    for file in sorted(files):
        module = Path(file).stem
        for case in cases(loader.loadTestsFromName(module)):
            if isinstance(case, unittest.loader._FailedTest):
                print(f"cannot load {module}: {case._exception}", file=sys.stderr)
                return 1
            name = short_name(case, longest)
            if name in seen:
                print(f"{case.id()} and {seen[name]} would both be {name}", file=sys.stderr)
                return 1
            seen[name] = case.id()
            print(f"{name}\t{case.id()}")
    return 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]), sys.argv[2:]))
