"""The template's patch layout, checked on the built file without DOSBox:
everything the builder writes lands inside the file, below 32768, and on no
pointer word or other area."""

import unittest
from pathlib import Path

from dosbox_harness import dos_programs


def pointer(data: bytes, position: int) -> int:
    return data[position] + 256 * (data[position + 1] - 1)


def written_areas(data: bytes) -> list[tuple[str, int, int]]:
    """(name, first, end) of every area the builder writes; end exclusive."""
    table = pointer(data, 3)
    areas = [("program name", 5, 15)]
    word = lambda k: pointer(data, table + 2 * k)
    for k, name in ((0, "title"), (1, "subtitle")):
        areas += [(f"{name} attr", word(k), word(k) + 1), (f"{name} text", word(k) + 4, word(k) + 52)]
    for k, name in ((2, "border"), (3, "text attr"), (4, "block"), (19, "border 19"), (20, "border 20")):
        areas.append((name, word(k), word(k) + 1))
    for k in (5, 6):
        areas += [(f"prefix slot {k} sign", word(k), word(k) + 1), (f"prefix slot {k} letter", word(k) + 2, word(k) + 3)]
    areas.append(("exit slot", word(21), word(21) + 2))
    for m in range(11):
        r = word(7 + m)
        if m:
            areas.append((f"menu {m} flag", r, r + 1))
        areas += [(f"menu {m} marks", r + 1, r + 12), (f"menu {m} heading", r + 15, r + 94)]
        areas += [(f"menu {m} choice {c}", r + 62 + 35 * c, r + 94 + 35 * c) for c in range(1, 11)]
    return areas


class TemplateLayoutTest(unittest.TestCase):
    def setUp(self):
        self.data = dos_programs()["pk.com"].read_bytes()

    def test_every_written_area_lies_inside_the_file_below_32768(self):
        for name, first, end in written_areas(self.data):
            with self.subTest(area=name):
                self.assertGreaterEqual(first, 0)
                self.assertLessEqual(end, min(len(self.data), 32768))

    def test_no_area_covers_another_or_a_pointer_word(self):
        table = pointer(self.data, 3)
        words = [("pointer word 3", 3, 5)] + [(f"table word {k}", table + 2 * k, table + 2 * k + 2)
                                               for k in range(22) if k != 18]
        spans = sorted(written_areas(self.data) + words, key=lambda a: a[1])
        for (name_a, _, end_a), (name_b, first_b, _) in zip(spans, spans[1:]):
            with self.subTest(between=(name_a, name_b)):
                self.assertLessEqual(end_a, first_b)


if __name__ == "__main__":
    unittest.main()
