"""The template's patch layout, checked on the built file without DOSBox:
everything the builder writes lands inside the file, below 32768, and on no
pointer word or other field."""

import unittest

from dosbox_harness import dos_programs
from menu_layout import REACHABLE_BYTES, pointer_words, written_fields


def written_areas(data: bytes) -> list[tuple[str, int, int]]:
    """(name, first, end) of every field the builder writes; end exclusive."""
    return [(field.name, field.position(data), field.position(data) + field.width) for field in written_fields()]


class TemplateLayoutTest(unittest.TestCase):
    def setUp(self):
        self.data = dos_programs()["pk.com"].read_bytes()

    def test_every_written_area_lies_inside_the_file_below_32768(self):
        for name, first, end in written_areas(self.data):
            with self.subTest(area=name):
                self.assertGreaterEqual(first, 0)
                self.assertLessEqual(end, min(len(self.data), REACHABLE_BYTES))

    def test_no_area_covers_another_or_a_pointer_word(self):
        spans = sorted(written_areas(self.data) + pointer_words(self.data), key=lambda a: a[1])
        for (name_a, _, end_a), (name_b, first_b, _) in zip(spans, spans[1:]):
            with self.subTest(between=(name_a, name_b)):
                self.assertLessEqual(end_a, first_b)


if __name__ == "__main__":
    unittest.main()
