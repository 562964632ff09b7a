"""Test-side writers of the batch files that the builder and the options
program generate, byte for byte as they are described for those programs,
so the DOS tests can run them without either program."""

from __future__ import annotations

BLANK_ECHO = "Echo \u00a0"  # the byte 255 in code page 437
EOF_BYTE = b"\x1a"


def _bytes(lines: list[str]) -> bytes:
    return "".join(line + "\r\n" for line in lines).encode("cp437")


def item_batch_file(prefix: str, menu: int, choice: int, text: str) -> bytes:
    """The placeholder of one choice; menu 0 is the main menu."""
    for plain, substitute in (("<", "«"), (">", "»"), ("|", "│")):
        text = text.replace(plain, substitute)
    label = "Echo ║ F10 ║  " if choice == 10 else f"Echo ║ F{choice}  ║  "
    # Behind Call, so that the command processor does not take the "@" of the
    # name for its echo-off sign.
    restart = f"Call {prefix}MENU" + (f" F{menu:02d}" if menu else "")
    notice_rule = "═" * 43
    return _bytes([
        "Echo Off", "Cls",
        "Echo ╔═════╗", label + text, "Echo ╚═════╝",
        BLANK_ECHO,
        f"Echo    ╔{notice_rule}╗",
        "Echo    ║ This Option has not been implemented yet. ║",
        f"Echo    ╚{notice_rule}╝",
        BLANK_ECHO, "Pause", restart,
    ]) + EOF_BYTE


def options_batch_file(letter: str, editor: str) -> bytes:
    """#OPT.BAT for a prefix letter and an editor command."""
    ten = " " * 10
    return _bytes([
        "Echo Off", "Cls",
        "Echo ╔══════╗", "Echo ║ #OPT ║ «═════««« Options File",
        "Echo ╚══════╝           (Do Not Modify This File)",
        BLANK_ECHO, BLANK_ECHO,
        f"Set PFIX=@{letter}", f"Echo{ten}Prefix Set to : @{letter}",
        f"Set EDTR={editor}", BLANK_ECHO, f"Echo{ten}Editor Set to : {editor}",
        BLANK_ECHO, "Copy #TASK.COM @TASK.COM >Nul", f"Echo{ten}Task Program  : @TASK.COM",
        BLANK_ECHO, f"Echo{ten}Cancel Batch  : @{letter}CANCEL.BAT",
        BLANK_ECHO, BLANK_ECHO, "Pause",
    ]) + b"#CANCEL F10\r" + EOF_BYTE
