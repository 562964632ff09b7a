"""The template's patch layout, checked on the built file without DOSBox:
everything the builder writes lands inside the file, below 32768, and on no
pointer word or other field; and the tests' layout is pk.asm's, value for
value, as nasm assembled it."""

import json
import os
import re
import unittest
from pathlib import Path

import menu_layout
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


def python_name(symbol: str) -> str:
    """menu_layout's name of a pk.asm symbol: constants as they are, a label's
    table word or position in upper case (frameAttrByte_word: FRAME_ATTR_BYTE_WORD)."""
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", symbol).upper()


class LayoutIsTheTemplatesTest(unittest.TestCase):
    def setUp(self):
        build = os.environ.get("PICKMATE_DOS_BUILD_DIR")
        symbols = Path(build or ".") / "dos" / "generated" / "pk_layout_symbols.json"
        if not build or not symbols.exists():
            self.skipTest("PICKMATE_DOS_BUILD_DIR names no build tree with the patch layout symbols")
        self.symbols = json.loads(symbols.read_text())

    def test_every_symbol_of_the_template_has_its_value_here(self):
        named_apart = {
            "prefixSlotFirst_word": menu_layout.PREFIX_SLOT_WORDS[0],
            "prefixSlotSecond_word": menu_layout.PREFIX_SLOT_WORDS[1],
            "menuRecord0_word": menu_layout.PATCH_FIRST_MENU_WORD,
            "menuRecord10_word": menu_layout.PATCH_FIRST_MENU_WORD + menu_layout.MENU_COUNT - 1,
        }
        checked = 0
        for symbol, value in self.symbols.items():
            if symbol.endswith("_position") and symbol != "programNameField_position":
                continue  # where the template happens to keep a record is its own affair
            name = "PROGRAM_NAME_FIELD" if symbol == "programNameField_position" else python_name(symbol)
            with self.subTest(symbol=symbol, name=name):
                ours = named_apart[symbol] if symbol in named_apart else getattr(menu_layout, name, None)
                self.assertEqual(ours, value)
                checked += 1
        self.assertGreater(checked, 40, "the symbol list was read")


if __name__ == "__main__":
    unittest.main()
