"""The built menu with the screen in a state the user set before it: display
page 1, blink on or off, and a CGA in BW80; each read back from the BIOS
data area while the menu shows and after Esc."""

import unittest

from dosbox_harness import Keys, run_dosbox
from menu_fixture import MenuFolderTest, sample_definition

VGA_BLINK_BIT = 0x08


class DisplayPageTest(MenuFolderTest):
    def test_the_menu_shows_on_page_0_and_gives_page_1_back(self):
        self.build_menu(sample_definition())
        result = run_dosbox(self.folder, ["t:\\setmode P1", "call @CMENU"], [Keys.ESC])
        menu, after = result.snapshots[0], result.final
        # Snapshots show the active page: the user sees the menu.
        self.assertEqual(menu.page, 0)
        self.assertIsNotNone(menu.find("MAIN MENU"), menu.text())
        self.assertEqual(after.page, 1)
        self.assertEqual(after.find("SETMODE LAST ROW"), (24, 0), after.text())
        self.assertIsNone(after.find("MAIN MENU"))


class BlinkTest(MenuFolderTest):
    def test_blink_is_off_while_the_menu_shows_and_given_back_after(self):
        self.build_menu(sample_definition())
        cases = [
            # (machine, lines before the menu, blink the user had)
            ("svga_s3", ["t:\\setmode B1"], True),
            ("svga_s3", ["t:\\setmode B0"], False),
            ("cga", [], True),
        ]
        for machine, lines, blink in cases:
            with self.subTest(machine=machine, lines=lines):
                result = run_dosbox(self.folder, [*lines, "call @CMENU"], [Keys.ESC], machine=machine)
                menu, after = result.snapshots[0], result.final
                self.assertEqual((menu.blink, after.blink), (False, blink))
                if machine == "svga_s3":
                    # The attribute controller itself, not only the BIOS's note of it.
                    self.assertEqual((bool(menu.attribute_mode & VGA_BLINK_BIT),
                                      bool(after.attribute_mode & VGA_BLINK_BIT)), (False, blink))


class ColourGraphicsAdapterTest(MenuFolderTest):
    def test_a_cga_gets_no_ega_call_and_bw80_stays_bw80(self):
        self.build_menu(sample_definition())
        result = run_dosbox(self.folder, ["t:\\setmode 02", "call @CMENU", "pause"], [Keys.ESC, Keys.SPACE],
                            machine="cga")
        menu, at_pause = result.snapshots
        self.assertEqual(menu.video_mode, 2)
        self.assertIsNotNone(menu.find("Word Processor"))
        self.assertEqual(at_pause.ega_only_calls, 0)
        self.assertEqual(at_pause.video_mode, 2)
        self.assertIsNotNone(at_pause.find("SETMODE LAST ROW"))


if __name__ == "__main__":
    unittest.main()
