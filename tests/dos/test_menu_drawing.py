"""How much of the screen the built menu writes per key, and its idle timer
and clock across midnight."""

import unittest

from dosbox_harness import Keys, find_file, run_dosbox
from menu_fixture import MenuFolderTest, sample_definition, BLOCK_ATTR

STATUS_ROW = 24
ROW_OF = {1: 12, 2: 13, 3: 14, 5: 15, 10: 16}
TICKS_PER_DAY = 0x1800B0


def minute_start(minute: int) -> int:
    """The first tick of a minute of the day, as DOS tells the time."""
    ticks = minute * 1092
    while (ticks * 5 * 65536 // 59659) // 6000 < minute:
        ticks += 1
    return ticks


def block_row(screen) -> int | None:
    rows = [r for r in range(25) if screen.attr(r, 25) == BLOCK_ATTR]
    return rows[0] if len(rows) == 1 else None


class RowsWrittenTest(MenuFolderTest):
    def test_after_the_first_draw_a_key_writes_only_the_rows_that_changed(self):
        self.build_menu(sample_definition(exit_flag=0))
        find_file(self.folder, "@C02.BAT").unlink()
        cases = [
            # (key, rows it writes)
            (Keys.DOWN, [ROW_OF[1], ROW_OF[2]]),
            (Keys.END, [ROW_OF[2], ROW_OF[10]]),
            (Keys.UP, [ROW_OF[5], ROW_OF[10]]),
            (Keys.SPACE, []),                               # beeps
            (Keys.F(2), [STATUS_ROW]),                      # "Not found"
            (Keys.HOME, [ROW_OF[1], ROW_OF[5], STATUS_ROW]),
        ]
        # The clock is set to the start of a minute, so that it does not turn
        # meanwhile; the jump darkens the screen and Home wakes it.
        script = [*Keys.set_ticks(minute_start(12 * 60)), Keys.HOME]
        for key, _ in cases:
            script += [Keys.PAINT, key]
        result = run_dosbox(self.folder, ["call @CMENU"], [*script, Keys.END_PROGRAM])
        # snapshots[i + 2] is the screen after cases[i]'s key.
        for index, (key, rows) in enumerate(cases):
            with self.subTest(key=hex(key)):
                self.assertEqual(result.snapshots[index + 2].rows_written(), rows)


class MidnightTest(MenuFolderTest):
    def test_the_idle_time_and_the_clock_go_on_over_midnight(self):
        self.build_menu(sample_definition())
        # A key a second before midnight, then two seconds on.
        script = [*Keys.set_ticks(TICKS_PER_DAY - 18), Keys.HOME, *Keys.advance_ticks(36), Keys.DOWN,
                  Keys.END_PROGRAM]
        result = run_dosbox(self.folder, ["call @CMENU"], script)
        after_midnight, last = result.snapshots[1:]
        self.assertNotEqual(after_midnight.attrs_used(), {0x00}, "not blanked")
        self.assertEqual(after_midnight.row_text(STATUS_ROW)[74:79], "00:00")
        self.assertEqual(block_row(after_midnight), ROW_OF[1])
        self.assertEqual(block_row(last), ROW_OF[2], "Down moved the block: it was no waking key")
        # The BIOS's note of midnight stays for DOS, which moves the date on.
        self.assertEqual(last.midnight_flag, 1)


if __name__ == "__main__":
    unittest.main()
