; pk.asm - the menu program template "#PK.COM".
;
; The builder copies this program to @xMENU.COM and writes the menu texts,
; colours and choice marks into it.  It finds every place it writes through
; the pointer word at file position 3, which names the patch table; the table
; words name the records below.  Everything the builder writes is kept in the
; data section at the end of the file, in the order and widths the builder
; expects, so the code never has to be touched by it.
;
; The program shows one menu at a time on an 80x25 text screen on display
; page 0: at B800 in colour, at B000 on a monochrome adapter (mode 7) with
; the colours mapped to normal, intense and reverse.  Modes 2, 3 and 7 with
; 25 rows are kept; any other mode is switched to 80x25 for the menu.  The
; user's screen (its text, cursor, page, mode, rows, font and blink) is
; kept and given back when the menu ends.  Each menu is built in memory and
; only the rows that changed are written to video memory, which keeps a CGA
; free of snow and an XT quick.  Keys come from the BIOS, the mouse from
; INT 33h where a driver is loaded.  While it waits the menu shows the time
; of day, gives the idle time back to DOS, Windows or a multitasker, and
; darkens the screen after five minutes without a key or mouse movement.
;
; A choice that runs a task ends the program and leaves the batch file's
; name in the BIOS keyboard buffer, so the command processor runs it while
; the menu is gone from memory; the batch file's last line starts the menu
; again.  Before it ends, the menu makes its own directory current, so that
; the name resolves wherever the menu was started from, and notes the
; choice in the BIOS inter-application area 40:F0, so that the block comes
; back on it.  The record carries a checksum of the program's full path,
; so that another menu with the same letter in another folder leaves it.
;
; Command line: empty for the main menu, or "Fnn" (nn = 1..10) to start in
; sub-menu nn, which is what the restart line of a sub-menu's batch file says.
;
; Keys are read through the BIOS.  Ctrl-Break and Ctrl-C act as Esc: the
; program holds INT 1Bh, so DOS never hears of a Ctrl-Break and cannot stop
; the next batch file for it, and INT 23h, for a Ctrl-C that DOS finds first.
; A menu built without an exit stays closed (unless it has no choice at all).
; A critical error (INT 24h) fails the DOS call and the menu says which file
; it could not read.  All three vectors are given back before it ends.

cpu 8086
org 100h

%include "dos_constants.inc"

; --- Constants ---------------------------------------------------------------

COLOUR_SEGMENT      equ 0B800h
MONO_SEGMENT        equ 0B000h
SCREEN_COLUMNS      equ 80
SCREEN_ROWS         equ 25
CELL_BYTES          equ 2
ROW_BYTES           equ SCREEN_COLUMNS * CELL_BYTES
TEXT_MODE_80X25     equ 03h
MONO_TEXT_MODE      equ 07h
CLEAN_ATTR          equ 07h             ; what DOS itself writes with
DARK_CELL           equ 0020h           ; blank on black: the blanked screen
HIDDEN_CURSOR       equ 2000h           ; start line bit 5 switches it off

; Monochrome attributes.
MONO_INTENSE_BIT    equ 08h
MONO_NORMAL         equ 07h
MONO_REVERSE        equ 70h

; Screen layout, rows and columns from 0.
FRAME_TOP_ROW       equ 0
FRAME_BOTTOM_ROW    equ 23
STATUS_ROW          equ 24
TITLE_ROW           equ 1
SUBTITLE_ROW        equ 2
TITLE_COLUMN        equ 16              ; centres the 48-character field
UPPER_RULE_ROW      equ 3
HEADING_ROW         equ 4
HEADING_COLUMN      equ 1
LOWER_RULE_ROW      equ 5
CHOICE_AREA_TOP     equ 6               ; rows 6..22 hold the choices
CHOICE_AREA_ROWS    equ 17
BLOCK_COLUMN        equ 20              ; the block spans columns 20..60
BLOCK_WIDTH         equ 41
LABEL_COLUMN        equ 22
CHOICE_COLUMN       equ 27
SUBMENU_SIGN_COLUMN equ 59
CLOCK_COLUMN        equ 74              ; "HH:MM" in columns 74..78

; Code page 437 characters.
CH_BLANK            equ ' '
CH_TAB              equ 9
CH_TOP_LEFT         equ 201             ; double frame
CH_TOP_RIGHT        equ 187
CH_BOTTOM_LEFT      equ 200
CH_BOTTOM_RIGHT     equ 188
CH_DOUBLE_HORIZ     equ 205
CH_DOUBLE_VERT      equ 186
CH_RULE_LEFT        equ 199             ; single rule joining the double frame
CH_RULE_RIGHT       equ 182
CH_SINGLE_HORIZ     equ 196
CH_SUBMENU_SIGN     equ 16              ; right-pointing triangle
CASE_BIT            equ 20h             ; set in a..z, clear in A..Z

; Keys as KBD_READ returns them: AH scan code, AL character (KEY_ESC is
; shared with the task program).
KEY_ENTER           equ CR
KEY_WORD_ENTER      equ 1C0Dh
KEY_WORD_ESC        equ 011Bh
KEY_CTRL_C          equ 03h             ; Ctrl-Break's key word 0000h, too
NO_KEY              equ 0               ; from waitForEvent: draw again
EXTENDED_PREFIX     equ 0E0h            ; grey keys on enhanced keyboards
SCAN_F1             equ 3Bh
SCAN_F10            equ 44h
SCAN_HOME           equ 47h
SCAN_UP             equ 48h
SCAN_END            equ 4Fh
SCAN_DOWN           equ 50h
SCAN_ENTER          equ 1Ch

; Mouse (INT 33h).
MOUSE_VECTOR        equ 33h * 4
MOUSE_RESET         equ 0               ; hardware reset, slow on some drivers
MOUSE_SOFT_RESET    equ 21h
MOUSE_PRESSES       equ 5               ; BX button: BX presses since the last call
MOUSE_SHOW          equ 1
MOUSE_HIDE          equ 2
MOUSE_STATE         equ 3
MOUSE_PRESENT       equ 0FFFFh
MOUSE_LEFT          equ 1
MOUSE_RIGHT         equ 2
MOUSE_BUTTON_LEFT   equ 0               ; button numbers of MOUSE_PRESSES
MOUSE_BUTTON_RIGHT  equ 1
MOUSE_CELL_SHIFT    equ 3               ; text mode: 8 mouse units per cell

; Marks written by the builder.
MARK_NONE           equ 0
MARK_SUBMENU        equ 220
MARK_TASK           equ 255
EXIT_ALLOWED        equ 255
BUILT_SIGN          equ '@'             ; the builder always writes it here

; What a key asks the main sequence to do.
ACTION_STAY         equ 0
ACTION_LEAVE        equ 1
ACTION_RUN_TASK     equ 2
ACTION_QUIET        equ 3               ; stays, and a key that changed nothing is no fault

; What the status line says instead of the key help (missingShown).
MISSING_NOT_FOUND   equ 1
MISSING_UNREADABLE  equ 2               ; a critical error failed the open

MENU_COUNT          equ 11              ; main menu and sub-menus 1..10
PATCH_FIRST_MENU_WORD equ 7             ; table words 7..17 name the menus
CHOICE_COUNT        equ 10

; Title and subtitle records.
TEXT_RECORD_ATTR    equ 0
TEXT_RECORD_ROW     equ 1               ; +1..+3 are ours: where to draw it
TEXT_RECORD_COLUMN  equ 2
TEXT_RECORD_TEXT    equ 4
TITLE_WIDTH         equ 48

; Prefix slots: "@", a byte of ours, the prefix letter.
SLOT_SIGN           equ 0
SLOT_LETTER         equ 2

; Exit slot.
EXIT_SLOT_FLAG      equ 0
EXIT_SLOT_ATTR      equ 1               ; colour of the status line's Esc hint

; Menu records.
MENU_SUBMENU_FLAG   equ 0
MENU_MARKS          equ 1               ; mark of choice c at +c
MENU_HEAD_ATTR      equ 11
MENU_NUMBER         equ 12              ; ours: 0..10, for reading dumps
MENU_HEAD_TEXT      equ 15
HEAD_WIDTH          equ 78
MENU_TEXT_ATTR      equ 93
MENU_FIRST_CHOICE   equ 97
CHOICE_STRIDE       equ 35
CHOICE_WIDTH        equ 32
MENU_RECORD_BYTES   equ 444

; Template defaults: the builder's own defaults, so that a half-built copy
; still looks like the builder would have made it.
DEFAULT_TITLE_ATTR  equ 0Dh
DEFAULT_TEXT_ATTR   equ 06h
DEFAULT_BORDER_ATTR equ 70h
DEFAULT_BLOCK_ATTR  equ 05h
DEFAULT_HEAD_ATTR   equ 02h

; BIOS data area (segment 40h).
BIOS_DATA_SEGMENT   equ 0040h
BIOS_KBD_HEAD       equ 1Ah
BIOS_KBD_TAIL       equ 1Ch
BIOS_KBD_BUFFER     equ 1Eh             ; where the first PC BIOS keeps it
BIOS_KBD_BUFFER_END equ 3Eh
BIOS_PAGE_OFFSET    equ 4Eh             ; where the active page starts
BIOS_CRTC_PORT      equ 63h             ; 3D4h colour, 3B4h monochrome
BIOS_MODE_REGISTER  equ 65h             ; what the mode-control port was set to
BIOS_TICKS          equ 6Ch             ; dword, 18.2 per second since midnight
BIOS_KBD_START      equ 80h             ; the buffer's bounds on later BIOSes
BIOS_KBD_END        equ 82h
BIOS_ROWS_LESS_ONE  equ 84h             ; EGA and later
BIOS_CHAR_HEIGHT    equ 85h
BIOS_VIDEO_FLAGS    equ 89h             ; VGA: bits 7 and 4 the scan lines

; The last choice, kept in the inter-application area across the run:
; +0 signature byte, +1 prefix letter, +2 menu, +3 slot, +4 word checksum
; of the program's path.  The signature byte is no character, so no text
; another program left there passes.
LAST_CHOICE_AREA    equ 0F0h
LAST_CHOICE_SIGN    equ 0D7h

; Time.  DOS counts 5 * ticks * 65536 / 59659 hundredths of a second.
TICK_TO_CENTI_NUM   equ 5
TICK_TO_CENTI_DIV   equ 59659
CENTIS_PER_MINUTE   equ 6000
BLANK_AFTER_TICKS   equ 5461            ; five minutes
TICKS_PER_DAY_HIGH  equ 0018h           ; 1800B0h ticks, then the BIOS starts at 0
TICKS_PER_DAY_LOW   equ 00B0h

; BIOS video functions (INT 10h, AH or AX).
VIDEO_SET_MODE      equ 00h             ; AL mode; bit 7 keeps video memory
VIDEO_CURSOR_SHAPE  equ 01h             ; CH start line, CL end line
VIDEO_SET_CURSOR    equ 02h             ; page BH, DX position
VIDEO_READ_CURSOR   equ 03h             ; page BH: CX shape, DX position
VIDEO_SELECT_PAGE   equ 05h             ; AL page
VIDEO_TELETYPE      equ 0Eh             ; AL character, BH page
VIDEO_GET_MODE      equ 0Fh             ; AL mode with the no-clear bit, BH page
VIDEO_BLINK         equ 1003h           ; EGA and later: BL 0 intensity, 1 blink
VIDEO_LOAD_FONT     equ 11h             ; AL 11h 8x14, 12h 8x8, 14h 8x16
FONT_8X14           equ 11h
FONT_8X8            equ 12h
FONT_8X16           equ 14h
VIDEO_ALTERNATE     equ 12h             ; with BL: EGA and later only
EGA_INFORMATION     equ 10h             ; BL: an EGA or VGA changes it
BEEP_TELETYPE       equ (VIDEO_TELETYPE << 8) | BEL
MODE_NUMBER_MASK    equ 7Fh             ; without the no-clear bit
BW_TEXT_MODE_80X25  equ 02h
MODE_BLINK_BIT      equ 20h             ; mode-control port: blink, not intensity
MODE_PORT_FROM_CRTC equ 4               ; 3D8h, 3B8h
SAVED_SCREEN_BYTES  equ 50 * ROW_BYTES
SCREEN_BYTES        equ ROW_BYTES * SCREEN_ROWS

; BIOS keyboard functions (INT 16h, AH), besides KBD_READ.
KBD_CHECK           equ 01h             ; ZF clear when a key waits, left there

; DOS, besides what dos_constants.inc holds for both programs.
PSP_ENVIRONMENT     equ 2Ch
DOS_SET_VECTOR      equ 25h             ; AL vector, DS:DX handler
DOS_VERSION         equ 30h             ; AL major, AH minor
DOS_GET_VECTOR      equ 35h             ; AL vector: ES:BX handler
OLDEST_DOS          equ (3 << 8) | 30   ; major, minor: 3.30, for CALL in batch files
CRITICAL_FAIL       equ 3               ; INT 24h answer: the call fails
DOS_SELECT_DRIVE    equ 0Eh
DOS_CHANGE_DIR      equ 3Bh
DOS_OPEN_READ       equ 3D00h
DOS_CLOSE           equ 3Eh
EXIT_OK             equ 0
EXIT_NOT_BUILT      equ 1
EXIT_KEYBOARD_FULL  equ 2
EXIT_OLD_DOS        equ 3
RELEASE_TIME_SLICE  equ 1680h           ; INT 2Fh: Windows, OS/2, DOSBox
OWN_PATH_BYTES      equ 128

; The single-byte and word variables are reached through BP, which is
; shorter than a full address.
%define var(name) bp + (name - variables)

; --- File header: positions 0..14 are fixed for the builder ------------------

start:
        jmp near main                   ; positions 0..2
        dw patchTable                   ; positions 3..4
programNameField:
        db '#PK.COM', 0, 0, 0           ; positions 5..14, the builder's name
PROGRAM_NAME_BYTES  equ $ - programNameField
%if PROGRAM_NAME_BYTES != 10 || programNameField - start != 5
  %error "the program name field must fill positions 5..14"
%endif

; --- Main sequence -----------------------------------------------------------

; main - shows menus until the user leaves or picks a task.
main:
        cld
        mov dx, notBuiltText
        mov bl, EXIT_NOT_BUILT
        cmp byte [prefixSlotFirst + SLOT_SIGN], BUILT_SIGN
        jne sayAndEnd
        mov ah, DOS_VERSION             ; cannot fail, no carry to test
        int 21h
        xchg al, ah                     ; AH major, AL minor
        mov dx, oldDosText
        mov bl, EXIT_OLD_DOS
        cmp ax, OLDEST_DOS
        jb sayAndEnd
        mov bp, variables
        mov di, bp                      ; DOS leaves them undefined
        mov cx, VARIABLE_BYTES
        xor ax, ax
        rep stosb
        call swapVectors
        call findOwnDirectory
        call startMenuFromCommandLine
        call recallLastChoice
        call setUpScreen
        call setUpMouse
        call wakeUp                     ; the idle time starts now
.showMenu:
        call drawScreen
        call waitForEvent
        or ax, ax
        jz .showMenu
        mov byte [var(missingShown)], 0      ; a message stays until the next key
        push word [var(currentMenu)]         ; with selectedIndex: what is shown
        call handleKey
        pop bx
        cmp al, ACTION_QUIET
        je .showMenu
        cmp al, ACTION_STAY
        jne .leave
        cmp bx, [var(currentMenu)]
        jne .showMenu
        mov ax, BEEP_TELETYPE           ; the key did nothing
        xor bx, bx
        int 10h
        jmp .showMenu
.leave:
        push ax
        call restoreScreen
        call swapVectors                ; the handlers DOS and the caller had
        pop ax
        cmp al, ACTION_RUN_TASK
        mov al, EXIT_OK
        jne .exit
        call handOverTask               ; AL exit code
.exit:
        mov ah, DOS_EXIT
        int 21h

; sayAndEnd - the program's end with a message.
; IN: DX text up to "$", BL exit code.
sayAndEnd:
        mov ah, DOS_PRINT               ; cannot fail, no carry to test
        int 21h
        mov al, bl
        jmp main.exit

; --- Own directory and command line --------------------------------------------

; findOwnDirectory - the program's drive and directory, from the path that
; DOS puts after the environment ("C:\MENUS\@CMENU.COM").
; IN: PSP.  OUT: ownPath "X:\dir\", dirEnd after it, pathSum.
; CHANGES: AX, BX, CX, DX, SI, DI, ES.
findOwnDirectory:
        mov es, [PSP_ENVIRONMENT]
        xor di, di
        xor ax, ax
        mov cx, 0FFFFh                  ; no limit
.findEnd:
        repne scasb
        scasb
        jne .findEnd
        lea si, [di + 2]                ; after the count of strings
        mov di, ownPath
        push ds
        push es
        pop ds
        pop es                          ; DS environment, ES ours
        mov bx, di
        xor dx, dx                      ; DX checksum of the path
.copy:
        lodsb
        stosb
        rol dx, 1
        xor dl, al
        cmp al, '\'
        jne .notSeparator
        mov bx, di
.notSeparator:
        or al, al
        jnz .copy
        push es
        pop ds
        mov [var(pathSum)], dx
        mov [var(dirEnd)], bx
        ret

; startMenuFromCommandLine - picks the first menu from "Fnn" in the tail.
; IN: PSP command tail.  OUT: currentMenu.  CHANGES: AX, BX, CX, DX, SI.
; Anything other than the number of an existing sub-menu means the main menu.
startMenuFromCommandLine:
        mov si, PSP_TAIL_TEXT           ; DOS ends it with CR
.skipBlanks:
        lodsb
        cmp al, CH_BLANK
        je .skipBlanks
        cmp al, CH_TAB
        je .skipBlanks
        and al, ~CASE_BIT
        cmp al, 'F'
        jne .done
        xor bx, bx                      ; BL number so far
        mov cx, 3                       ; two digits at most, then the end
.nextDigit:
        lodsb
        cmp al, CH_BLANK                ; also CR and tab
        jbe .numberEnd
        sub al, '0'
        cmp al, 9
        ja .done
        xchg al, bl                     ; BL digit, AL number so far
        mov ah, 10
        mul ah
        add bl, al
        loop .nextDigit
        ret
.numberEnd:
        mov al, bl                      ; no digits: 0, refused with the rest
        cmp al, 1
        jb .done
        cmp al, CHOICE_COUNT
        ja .done
        call menuRecordAddress          ; AL menu number -> BX record
        cmp byte [bx + MENU_SUBMENU_FLAG], MARK_SUBMENU
        jne .done
        mov [var(currentMenu)], al
.done:
        ret

; --- The last choice -------------------------------------------------------------

; recallLastChoice - the block on the choice that ran last, if the record at
; 40:F0 is ours, of this very program and of the menu shown first.
; IN: currentMenu, pathSum, BIOS area.  OUT: selectedIndex.
; CHANGES: AX, BX, CX, SI, DI, ES.
recallLastChoice:
        call lastChoiceArea             ; ES:DI, AX signature
        scasw
        jne .done
        mov ax, [es:di + 2]
        cmp ax, [var(pathSum)]
        jne .done
        mov ax, [es:di]                 ; AL menu, AH slot
        cmp al, [var(currentMenu)]
        jne .done
        mov bl, ah
        jmp selectSlot
.done:
        ret

; saveLastChoice - notes the chosen slot, its menu and the program at 40:F0.
; IN: chosenSlot, currentMenu, pathSum.  OUT: BIOS area.  CHANGES: AX, DI, ES.
saveLastChoice:
        call lastChoiceArea
        stosw
        mov al, [var(currentMenu)]
        mov ah, [var(chosenSlot)]
        stosw
        mov ax, [var(pathSum)]
        stosw
        ret

; lastChoiceArea - where the record lies and how it starts.
; OUT: ES:DI the area, AX the signature with this system's prefix letter.
; CHANGES: AX, DI, ES.
lastChoiceArea:
        mov di, BIOS_DATA_SEGMENT
        mov es, di
        mov di, LAST_CHOICE_AREA
        mov ah, [prefixSlotFirst + SLOT_LETTER]
        mov al, LAST_CHOICE_SIGN
        ret

; --- Screen set-up and restore ---------------------------------------------

; setUpScreen - page 0 of an 80x25 text mode made active, blink off and the
; cursor hidden; the user's screen and every setting that makes it are kept
; for restoreScreen.
; IN: nothing.  OUT: screenSegment, monoScreen, egaOrVga, modeChanged,
; fullDraw, saved*.  CHANGES: AX, BX, CX, DX, SI, DI, ES.
; Modes 2, 3 and 7 with 25 rows are what the menu draws in; anything else
; is switched to mode 3 (or 7 on a monochrome screen).  The user's page is
; kept for the largest text screen, 80x50, whatever mode it is in: more is
; harmless, as it is given back as it was.
setUpScreen:
        inc byte [var(fullDraw)]
        mov ah, VIDEO_ALTERNATE
        mov bl, EGA_INFORMATION
        int 10h
        cmp bl, EGA_INFORMATION         ; CGA and MDA BIOSes leave it
        je .adapterKnown
        inc byte [var(egaOrVga)]
.adapterKnown:
        mov ah, VIDEO_GET_MODE
        int 10h                         ; AL mode, BH page
        mov [var(savedMode)], al
        mov [var(savedPage)], bh
        and al, MODE_NUMBER_MASK
        push ax
        mov ah, VIDEO_READ_CURSOR
        int 10h
        mov [var(savedCursorShape)], cx
        mov [var(savedCursorPosition)], dx
        mov ax, BIOS_DATA_SEGMENT
        mov es, ax
        mov al, [es:BIOS_MODE_REGISTER]
        mov [var(savedModeRegister)], al
        mov al, [es:BIOS_VIDEO_FLAGS]
        mov [var(savedVideoFlags)], al
        mov cx, [es:BIOS_ROWS_LESS_ONE] ; CL rows less one, CH character height
        cmp byte [var(egaOrVga)], 0
        jne .rowsKnown
        mov cl, SCREEN_ROWS - 1         ; CGA and MDA BIOSes keep no count
.rowsKnown:
        mov [var(savedRows)], cx        ; with savedHeight
        mov si, [es:BIOS_PAGE_OFFSET]
        mov [var(savedPageOffset)], si
        pop dx                          ; DL mode
        mov bx, COLOUR_SEGMENT
        mov ah, TEXT_MODE_80X25
        cmp dl, MONO_TEXT_MODE
        jne .colour
        mov bh, MONO_SEGMENT >> 8
        mov ah, dl
        inc byte [var(monoScreen)]
.colour:
        mov [var(screenSegment)], bx
        push ds
        pop es
        mov di, savedScreen
        mov cx, SAVED_SCREEN_BYTES / 2
        push ds
        mov ds, bx
        rep movsw
        pop ds
        cmp byte [var(savedRows)], SCREEN_ROWS - 1
        jne .switch
        cmp dl, ah
        je .modeFits
        cmp dl, BW_TEXT_MODE_80X25      ; BW80 stays as the user set it
        je .modeFits
.switch:
        mov al, ah
        mov ah, VIDEO_SET_MODE
        int 10h
        inc byte [var(modeChanged)]
.modeFits:
        mov ax, VIDEO_SELECT_PAGE << 8  ; page 0
        int 10h
        xor bl, bl                      ; 16 background colours, no blink
        call setBlink
        mov ah, VIDEO_CURSOR_SHAPE
        mov cx, HIDDEN_CURSOR
        int 10h
        ret

; setBlink - attribute bit 7 as blink (BL MODE_BLINK_BIT) or as bright
; background (BL 0).
; IN: BL, egaOrVga.  OUT: ES BIOS data.  CHANGES: AX, BL, CL, DX, ES.
; CGA and MDA take it at the mode-control port, whose last value the BIOS
; keeps at 40:65; EGA and VGA take it from the BIOS, and 40:65 follows.
setBlink:
        mov ax, BIOS_DATA_SEGMENT
        mov es, ax
        mov al, [es:BIOS_MODE_REGISTER]
        and al, ~MODE_BLINK_BIT
        or al, bl
        mov [es:BIOS_MODE_REGISTER], al
        cmp byte [var(egaOrVga)], 0
        jne .bios
        mov dx, [es:BIOS_CRTC_PORT]
        add dx, MODE_PORT_FROM_CRTC
        out dx, al
        ret
.bios:
        mov cl, 5
        shr bl, cl                      ; 1 blink, 0 intensity
        mov ax, VIDEO_BLINK
        int 10h
        ret

; restoreScreen - the user's screen as it was: mode, rows and font, blink,
; text, page and cursor.
; IN: saved*, modeChanged.  OUT: nothing.  CHANGES: AX, BX, CX, DX, SI, DI, ES.
restoreScreen:
        mov al, MOUSE_HIDE
        call setPointer
        cmp byte [var(modeChanged)], 0
        je .modeKept
        ; The user's mode set again, with its scan lines and font.  A VGA
        ; BIOS takes the scan lines of its next mode set from 40:89, which
        ; INT 10h AH=12h BL=30h only sets; the byte as the user had it gives
        ; them back (25 x 16, 50 x 8 and 28 x 14 on 400, 43 x 8 on 350).
        ; Other BIOSes leave the byte alone.
        mov ax, BIOS_DATA_SEGMENT
        mov es, ax
        mov al, [var(savedVideoFlags)]
        mov [es:BIOS_VIDEO_FLAGS], al
        mov al, [var(savedMode)]        ; with its no-clear bit
        mov ah, VIDEO_SET_MODE
        int 10h
        cmp byte [var(egaOrVga)], 0
        je .modeKept
        mov ax, [var(savedRows)]        ; AL rows less one, AH height
        cmp ax, [es:BIOS_ROWS_LESS_ONE]
        je .modeKept
        mov al, FONT_8X8
        cmp ah, 8
        je .font
        mov al, FONT_8X14
        cmp ah, 14
        je .font
        mov al, FONT_8X16
.font:
        mov ah, VIDEO_LOAD_FONT
        xor bl, bl                      ; font block 0
        int 10h
.modeKept:
        mov bl, [var(savedModeRegister)]
        and bl, MODE_BLINK_BIT
        call setBlink
        mov al, [var(savedPage)]
        mov ah, VIDEO_SELECT_PAGE
        int 10h
        mov cx, SAVED_SCREEN_BYTES / 2
        mov es, [var(screenSegment)]
        mov di, [var(savedPageOffset)]
        mov si, savedScreen
        rep movsw
        mov ah, VIDEO_SET_CURSOR
        mov bh, [var(savedPage)]
        mov dx, [var(savedCursorPosition)]
        int 10h
        mov ah, VIDEO_CURSOR_SHAPE
        mov cx, [var(savedCursorShape)]
        int 10h
        ret

; --- Break and critical errors -----------------------------------------------

; swapVectors - trades the handlers in vectorSwaps with those in place, so
; that the second call gives back what the first took.
; IN: vectorSwaps.  OUT: vectorSwaps.  CHANGES: AX, BX, CX, DX, SI, ES.
swapVectors:
        mov si, vectorSwaps
.next:
        lodsb                           ; AL vector
        mov ah, DOS_GET_VECTOR          ; cannot fail, no carry to test
        int 21h                         ; ES:BX the handler in place
        mov dx, [si]
        mov cx, [si + 2]
        mov [si], bx
        mov [si + 2], es
        push ds
        jcxz .own                       ; segment 0: a handler of ours
        mov ds, cx
.own:
        mov ah, DOS_SET_VECTOR          ; cannot fail, no carry to test
        int 21h
        pop ds
        add si, 4
        cmp si, vectorSwapsEnd
        jb .next
        ret

; ignoreBreak - INT 1Bh while the menu runs: the BIOS queues the Ctrl-Break
; key word as well, which the menu reads as Esc; DOS is not told, so no
; batch file is stopped for it later.
ignoreBreak:
        iret

; noteBreak - INT 23h: DOS found a Ctrl-C; the call goes on, and the menu
; takes it as Esc at its next wait.
noteBreak:
        mov byte [cs:breakPending], 1
        iret

; failCriticalError - INT 24h: the DOS call fails, and the menu says so.
; OUT: AL CRITICAL_FAIL.
failCriticalError:
        inc byte [cs:criticalError]     ; 0 before each call that may fail
        mov al, CRITICAL_FAIL
        iret

vectorSwaps:                            ; vector, then handler offset and segment
        db 1Bh
        dw ignoreBreak, 0
        db 23h
        dw noteBreak, 0
        db 24h
        dw failCriticalError, 0
vectorSwapsEnd:

; --- Waiting -------------------------------------------------------------------

; waitForEvent - waits for a key or a mouse action, keeping the clock and
; the blanker, and giving idle time away between the polls.
; IN: nothing.  OUT: AX key word, or NO_KEY when the menu is to be drawn
; again (new minute, block moved by the mouse, screen woken); Ctrl-Break,
; Ctrl-C and a Ctrl-C that DOS reported all come as KEY_CTRL_C.
; CHANGES: AX, BX, CX, DX, SI, DI.
waitForEvent:
        mov bp, variables               ; resident programs ran in the idle calls
        mov ax, KEY_CTRL_C
        shr byte [var(breakPending)], 1
        jc .done
        mov ah, KBD_CHECK
        int 16h
        jnz .key
        call pollMouse
        jc .done
        cmp byte [var(blanked)], 0
        jne .idle
        call minuteOfDay
        cmp ax, [var(shownMinute)]
        jne .drawAgain
        call readTicks
        sub ax, [var(lastActivity)]
        sbb dx, [var(lastActivity) + 2]
        jnc .sameDay                    ; else midnight came in between
        add ax, TICKS_PER_DAY_LOW
        adc dx, TICKS_PER_DAY_HIGH
.sameDay:
        or dx, dx
        jnz .blank
        cmp ax, BLANK_AFTER_TICKS
        jb .idle
.blank:
        call blankScreen
.idle:
        sti
        hlt                             ; until the next interrupt
        int 28h                         ; DOS idle: resident programs run
        mov ax, RELEASE_TIME_SLICE
        int 2Fh
        jmp waitForEvent
.key:
        xor ah, ah                      ; KBD_READ
        int 16h
        or ax, ax                       ; Ctrl-Break
        jnz .keyRead
        mov al, KEY_CTRL_C
.keyRead:
        push ax
        call wakeUp
        pop ax
        jnc .done                       ; the key that wakes is no choice
.drawAgain:
        xor ax, ax
.done:
        ret

; wakeUp - notes activity now; the blanked screen is to come back.
; OUT: CF set when the screen was blank.  CHANGES: AX, DX, lastActivity, blanked.
wakeUp:
        call readTicks
        mov [var(lastActivity)], ax
        mov [var(lastActivity) + 2], dx
        shr byte [var(blanked)], 1
        ret

; blankScreen - darkens the whole screen until the next activity, after
; which every row is drawn again.
; CHANGES: AX, CX, DI, blanked, fullDraw.
blankScreen:
        mov al, MOUSE_HIDE
        call setPointer
        mov byte [var(blanked)], 1
        mov byte [var(fullDraw)], 1
        push es
        mov es, [var(screenSegment)]
        xor di, di
        mov ax, DARK_CELL
        mov cx, SCREEN_COLUMNS * SCREEN_ROWS
        rep stosw
        pop es
        ret

; readTicks - the BIOS tick count, read where the BIOS keeps it: INT 1Ah
; would take the midnight flag at 40:70 away from DOS, which then would not
; move the date on.  OUT: DX:AX.  CHANGES: AX, DX.
readTicks:
        push ds
        mov ax, BIOS_DATA_SEGMENT
        mov ds, ax
        cli
        mov ax, [BIOS_TICKS]
        mov dx, [BIOS_TICKS + 2]
        sti
        pop ds
        ret

; minuteOfDay - the time of day as DOS tells it, in minutes since midnight.
; OUT: AX.  CHANGES: AX, BX, CX, DX.
minuteOfDay:
        call readTicks
        mov bx, ax
        mov cx, dx
        shl ax, 1
        rcl dx, 1
        shl ax, 1
        rcl dx, 1
        add ax, bx
        adc dx, cx                      ; DX:AX 5 * ticks, below 2^23
        mov bx, TICK_TO_CENTI_DIV
        div bx
        push ax
        xor ax, ax
        div bx                          ; the remainder's share
        pop dx                          ; DX:AX hundredths of a second
        mov bx, CENTIS_PER_MINUTE
        div bx
        ret

; --- Mouse ---------------------------------------------------------------------

; setUpMouse - looks for a driver; notes where the pointer is and forgets
; the clicks made before the menu.
; OUT: mouseFound, pointerState, mouseCell.  CHANGES: AX, BX, CX, DX, DI, ES.
; An empty vector would crash the call: without a driver DOS may leave it so.
; The software reset leaves the hardware alone, which some drivers take a
; second to reset; only a driver that does not answer it gets the full reset.
setUpMouse:
        xor ax, ax
        mov es, ax
        mov ax, [es:MOUSE_VECTOR]
        or ax, [es:MOUSE_VECTOR + 2]
        jz .done
        mov ax, MOUSE_SOFT_RESET
        int 33h
        cmp ax, MOUSE_PRESENT
        je .found
        mov ax, MOUSE_RESET
        int 33h
        cmp ax, MOUSE_PRESENT
        jne .done
.found:
        inc byte [var(mouseFound)]
        mov byte [var(pointerState)], MOUSE_HIDE
        call readMouse
        mov [var(mouseCell)], ax
        call readPresses
.done:
        ret

; readPresses - the buttons pressed since the last look, as the driver
; counts them, so a click between two polls is not lost.
; OUT: BH MOUSE_LEFT and MOUSE_RIGHT bits.  CHANGES: AX, BX, CX, DX, DI.
readPresses:
        xor di, di
        mov bx, MOUSE_BUTTON_RIGHT
.next:
        push bx
        mov ax, MOUSE_PRESSES
        int 33h                         ; BX presses
        neg bx                          ; CF set for one or more
        rcl di, 1
        pop bx
        dec bx
        jns .next                       ; then MOUSE_BUTTON_LEFT
        mov bx, di
        mov bh, bl
        ret

; readMouse - pointer cell and buttons.
; OUT: AH row, AL column, BL buttons.  CHANGES: AX, BX, CX, DX.
readMouse:
        mov ax, MOUSE_STATE
        int 33h
        mov ax, cx
        mov cl, MOUSE_CELL_SHIFT
        shr ax, cl
        shr dx, cl
        mov ah, dl
        ret

; pollMouse - what the mouse asks for since the last poll.
; OUT: CF set and AX key word or NO_KEY when it asks for something.
; CHANGES: AX, BX, CX, DX, SI, DI, selectedIndex.
; Moving over a choice moves the block, a left click runs the choice under
; the pointer, a right click is Esc; movement and clicks wake the screen.
pollMouse:
        cmp byte [var(mouseFound)], 0
        je .nothing
        call readPresses
        push bx
        call readMouse
        pop bx
        cmp ax, [var(mouseCell)]
        mov [var(mouseCell)], ax
        jne .active
        or bh, bh
        jz .nothing
.active:
        push ax
        call wakeUp
        pop ax
        jc .drawAgain
        test bh, MOUSE_RIGHT
        jnz .escape
        call choiceAtCell               ; CF clear: AL index
        jc .nothing
        test bh, MOUSE_LEFT
        jnz .click
        cmp al, [var(selectedIndex)]
        je .nothing
        mov [var(selectedIndex)], al
.drawAgain:
        xor ax, ax
        stc
        ret
.click:
        mov [var(selectedIndex)], al
        mov ax, KEY_WORD_ENTER
        stc
        ret
.escape:
        mov ax, KEY_WORD_ESC
        stc
        ret
.nothing:
        clc
        ret

; choiceAtCell - the shown choice whose block row holds a cell.
; IN: AH row, AL column, firstChoiceRow.  OUT: CF clear and AL index, or CF set.
; CHANGES: AX, CX, SI, DI.
choiceAtCell:
        sub al, BLOCK_COLUMN
        cmp al, BLOCK_WIDTH
        jae .none
        call collectVisibleChoices
        mov al, ah
        sub al, [var(firstChoiceRow)]
        cmp al, cl                      ; CF set below the count
        cmc
        ret
.none:
        stc
        ret

; setPointer - shows (AL MOUSE_SHOW) or hides (MOUSE_HIDE) the pointer once.
; The driver counts calls, so only a change is passed on.  CHANGES: AX.
setPointer:
        cmp byte [var(mouseFound)], 0
        je .done
        cmp al, [var(pointerState)]
        je .done
        mov [var(pointerState)], al
        xor ah, ah
        int 33h
.done:
        ret

; --- Keys --------------------------------------------------------------------

; handleKey - acts on one key in the current menu: a function key or a
; digit takes its choice (0 the tenth), a letter moves the block, every
; other key goes to the routine for its kind.
; IN: AX key.  OUT: AL action (ACTION_*).
; CHANGES: AX, BX, CX, DX, SI, DI, currentMenu, selectedIndex, chosenSlot.
handleKey:
        cmp al, KEY_CTRL_C              ; and Ctrl-Break, as waitForEvent gives it
        je breakMenu
        cmp al, 0
        je .extended
        cmp al, EXTENDED_PREFIX
        je .extended
        cmp al, KEY_ENTER
        je takeSelectedChoice
        cmp al, KEY_ESC
        je escapeMenu
        mov bl, al
        sub bl, '0'
        cmp bl, 9
        ja selectByLetter
        or bl, bl
        jnz pickChoice
        mov bl, CHOICE_COUNT
        jmp pickChoice
.extended:
        cmp ah, SCAN_F1
        jb moveBlock
        cmp ah, SCAN_F10
        ja moveBlock
        mov bl, ah
        sub bl, SCAN_F1 - 1             ; F1 is choice 1
        jmp pickChoice

; moveBlock - moves the block for Up, Down, Home and End; other keys and a
; move past either end leave it.
; IN: AH scan code, selectedIndex.  OUT: AL ACTION_STAY, selectedIndex.
; CHANGES: AX, CX, SI, DI.
moveBlock:
        call collectVisibleChoices      ; CX = number shown
        jcxz stayInMenu
        dec cx                          ; CL = last index
        mov al, [var(selectedIndex)]
        cmp ah, SCAN_UP
        jne .notUp
        dec al                          ; above the first: FFh, refused below
.notUp:
        cmp ah, SCAN_DOWN
        jne .notDown
        inc al
.notDown:
        cmp ah, SCAN_HOME
        jne .notHome
        mov al, 0
.notHome:
        cmp ah, SCAN_END
        jne .notEnd
        mov al, cl
.notEnd:
        cmp al, cl
        ja stayInMenu
        mov [var(selectedIndex)], al
        jmp stayInMenu

; takeSelectedChoice - Enter: takes the choice under the block.
; IN: selectedIndex, currentMenu.  OUT: AL action, as pickChoice gives it.
; CHANGES: AX, BX, CX, DX, SI, DI, currentMenu, selectedIndex, chosenSlot.
takeSelectedChoice:
        call collectVisibleChoices
        jcxz stayInMenu
        mov bl, [var(selectedIndex)]
        xor bh, bh
        mov bl, [visibleSlots + bx]
        jmp pickChoice

; escapeMenu - Esc: a sub-menu gives way to the main menu, the main menu
; ends where escapeLeavesMainMenu allows it.
; IN: currentMenu.  OUT: AL ACTION_STAY or ACTION_LEAVE.
; CHANGES: AX, BX, CX, SI, DI, currentMenu, selectedIndex.
escapeMenu:
        cmp byte [var(currentMenu)], 0
        je .mainMenu
        mov bl, [var(currentMenu)]           ; back to the choice that opened it
        mov byte [var(currentMenu)], 0
        call selectSlot
        jmp stayInMenu
.mainMenu:
        call escapeLeavesMainMenu
        jne stayInMenu
        mov al, ACTION_LEAVE
        ret

; stayInMenu - the end of every key that keeps the menu shown.
; OUT: AL ACTION_STAY.  CHANGES: AL.
stayInMenu:
        mov al, ACTION_STAY
        ret

; breakMenu - Ctrl-Break and Ctrl-C: Esc, but a main menu that Esc cannot
; leave takes no notice of them, not even with a beep.
; IN: currentMenu.  OUT: AL ACTION_QUIET or ACTION_LEAVE.
; CHANGES: AX, BX, CX, SI, DI, currentMenu, selectedIndex.
breakMenu:
        call escapeMenu
        cmp al, ACTION_STAY
        jne .done
        mov al, ACTION_QUIET
.done:
        ret

; selectByLetter - moves the block to the next shown choice, after the one
; under it and round again, whose text begins with the letter AL.
; IN: AL character, selectedIndex, currentMenu.  OUT: AL ACTION_QUIET when
; a choice has it, else ACTION_STAY.  CHANGES: AX, BX, CX, DX, SI, DI.
selectByLetter:
        and al, ~CASE_BIT               ; only letters come out as A..Z
        cmp al, 'A'
        jb stayInMenu
        cmp al, 'Z'
        ja stayInMenu
        xchg dx, ax                     ; DL letter
        call collectVisibleChoices      ; CX count
        jcxz stayInMenu
        mov dh, [var(selectedIndex)]    ; DH index looked at
.next:
        inc dh
        cmp dh, cl
        jb .inMenu
        mov dh, 0
.inMenu:
        mov al, dh
        call choiceInitial
        cmp al, dl
        je .found
        cmp dh, [var(selectedIndex)]
        jne .next
        jmp stayInMenu
.found:
        mov [var(selectedIndex)], dh
        mov al, ACTION_QUIET
        ret

; choiceInitial - the first character of a shown choice's text, upper-cased
; as letters are.
; IN: AL index into visibleSlots, currentMenu.  OUT: AL.  CHANGES: AX, BX, SI.
; A text of blanks ends at the bytes after its field, which are no letter.
choiceInitial:
        cbw
        xchg bx, ax
        mov al, CHOICE_STRIDE
        mul byte [visibleSlots + bx]
        xchg si, ax                     ; SI the slot's field, from the record
        mov al, [var(currentMenu)]
        call menuRecordAddress
        lea si, [bx + si + MENU_FIRST_CHOICE - CHOICE_STRIDE]
.skipBlanks:
        lodsb
        cmp al, CH_BLANK
        je .skipBlanks
        and al, ~CASE_BIT
        ret

; escapeLeavesMainMenu - Esc ends the main menu when the definition allows
; it, and always when there is no choice to make: no menu locks a user in
; with nothing to do.
; OUT: ZF set when it does.  CHANGES: CX, SI, DI.
escapeLeavesMainMenu:
        cmp byte [exitSlot + EXIT_SLOT_FLAG], EXIT_ALLOWED
        je .done
        call collectVisibleChoices
        or cl, cl
.done:
        ret

; pickChoice - what choosing slot BL of the current menu does.
; IN: BL choice slot 1..10.  OUT: AL action, chosenSlot, missingShown.
; CHANGES: AX, BX, CX, DX, SI, DI, currentMenu, selectedIndex.
pickChoice:
        mov al, [var(currentMenu)]
        push bx
        call menuRecordAddress
        mov si, bx
        pop bx
        xor bh, bh
        mov al, [si + MENU_MARKS - 1 + bx]
        cmp al, MARK_TASK
        je .task
        cmp al, MARK_SUBMENU
        jne .stay
        cmp byte [var(currentMenu)], 0       ; only the main menu opens sub-menus
        jne .stay
        mov [var(currentMenu)], bl
        mov byte [var(selectedIndex)], 0
.stay:
        mov al, ACTION_STAY
        ret
.task:
        mov [var(chosenSlot)], bl
        call writeBatchName
        mov byte [var(criticalError)], 0
        mov dx, ownPath
        mov ax, DOS_OPEN_READ
        int 21h
        jc .missing
        mov bx, ax
        mov ah, DOS_CLOSE
        int 21h
        jc .missing
        mov al, ACTION_RUN_TASK
        ret
.missing:
        mov al, MISSING_NOT_FOUND
        add al, [var(criticalError)]    ; MISSING_UNREADABLE after INT 24h
        mov [var(missingShown)], al
        jmp .stay

; selectSlot - puts the block on the shown choice of slot BL, if shown.
; IN: BL slot, currentMenu.  OUT: selectedIndex.  CHANGES: AX, CX, SI, DI.
selectSlot:
        mov byte [var(selectedIndex)], 0
        call collectVisibleChoices
        mov si, visibleSlots
        xor ch, ch
        jcxz .done
        xor ah, ah
.next:
        lodsb
        cmp al, bl
        je .found
        inc ah
        loop .next
        ret
.found:
        mov [var(selectedIndex)], ah
.done:
        ret

; --- Menu data access --------------------------------------------------------

; menuRecordAddress - where the builder put menu AL's record.
; IN: AL menu 0..10.  OUT: BX record address.  CHANGES: BX.
menuRecordAddress:
        push ax
        xor ah, ah
        shl ax, 1
        mov bx, ax
        mov bx, [patchTable + PATCH_FIRST_MENU_WORD * 2 + bx]
        pop ax
        ret

; collectVisibleChoices - the slots of the current menu that carry a mark.
; IN: currentMenu.  OUT: visibleSlots, CL count.  CHANGES: CX, SI, DI.
collectVisibleChoices:
        push ax
        push bx
        mov al, [var(currentMenu)]
        call menuRecordAddress
        lea si, [bx + MENU_MARKS]
        mov di, visibleSlots
        xor cx, cx                      ; CL count, CH slot
.nextSlot:
        inc ch
        lodsb
        cmp al, MARK_NONE
        je .skip
        mov [di], ch
        inc di
        inc cl
.skip:
        cmp ch, CHOICE_COUNT
        jb .nextSlot
        xor ch, ch
        pop bx
        pop ax
        ret

; --- Drawing -----------------------------------------------------------------

; textAttr, frameAttr - the attribute a field is shown in.
; IN: AH colour attribute.  OUT: AH.  CHANGES: AH.
; On a monochrome screen text keeps only its intensity; the frame, the
; status line and the block are shown reverse, so every field stays apart.
textAttr:
        cmp byte [var(monoScreen)], 0
        je .done
        and ah, MONO_INTENSE_BIT
        or ah, MONO_NORMAL
.done:
        ret

frameAttr:
        cmp byte [var(monoScreen)], 0
        je .done
        mov ah, MONO_REVERSE
.done:
        ret

; cellAddress - where a screen cell lies in the frame the menu is built in.
; IN: DH row, DL column.  OUT: DI address.  CHANGES: DI.
cellAddress:
        push ax
        mov al, SCREEN_COLUMNS
        mul dh
        add al, dl
        adc ah, 0
        shl ax, 1
        add ax, frame
        xchg di, ax
        pop ax
        ret

; fillCells - writes one character CX times from cell DH,DL on.
; IN: DH, DL cell, AL character, AH attribute, CX count, ES frame.
; OUT: DI after the last cell.  CHANGES: DI.
fillCells:
        call cellAddress
        rep stosw
        ret

; writeCells - writes CX characters from DS:SI at cell DH,DL.
; IN: DH, DL cell, SI text, AH attribute, CX count, ES frame.
; OUT: SI after the text.  CHANGES: AL, CX, SI, DI.
writeCells:
        call cellAddress
.next:
        lodsb
        stosw
        loop .next
        ret

; writeText - the zero-ended text at DS:SI to ES:DI in attribute AH.
; OUT: DI after it.  CHANGES: AL, SI, DI.
writeText:
        lodsb
        or al, al
        jz .done
        stosw
        jmp writeText
.done:
        ret

; drawScreen - the whole current menu, built in the frame and shown.
; IN: currentMenu, selectedIndex, patched fields.  OUT: screen.
; CHANGES: AX, BX, CX, DX, SI, DI, ES.
drawScreen:
        push ds
        pop es
        mov al, [var(currentMenu)]
        call menuRecordAddress
        mov [var(shownRecord)], bx
        call drawFrame
        mov si, titleRecord
        call drawTextRecord
        mov si, subtitleRecord
        call drawTextRecord
        mov bx, [var(shownRecord)]
        mov ah, [bx + MENU_HEAD_ATTR]
        call textAttr
        lea si, [bx + MENU_HEAD_TEXT]
        mov dx, (HEADING_ROW << 8) | HEADING_COLUMN
        mov cx, HEAD_WIDTH
        call writeCells
        call drawChoices
        call drawStatusLine
        ; fall through: on the screen

; showFrame - writes the rows of the frame that differ from what the screen
; shows (all of them after fullDraw), so a key that moves the block writes
; two rows.  The copy of the screen is kept in memory: reading video memory
; on a CGA would snow as much as writing it.
; IN: frame, shownFrame, fullDraw.  OUT: screen, shownFrame, fullDraw.
; CHANGES: AX, BX, CX, SI, DI, ES.
showFrame:
        mov al, MOUSE_HIDE              ; the driver would paint over it
        call setPointer
        xor bx, bx                      ; BX the row's offset in all three
.nextRow:
        push ds
        pop es
        lea si, [frame + bx]
        lea di, [shownFrame + bx]
        mov cx, SCREEN_COLUMNS
        cmp [var(fullDraw)], ch         ; CH 0
        jne .write
        repe cmpsw
        je .rowDone
.write:
        lea si, [frame + bx]
        lea di, [shownFrame + bx]
        mov cx, SCREEN_COLUMNS
        rep movsw
        lea si, [frame + bx]
        mov es, [var(screenSegment)]
        mov di, bx
        mov cl, SCREEN_COLUMNS          ; CH 0
        rep movsw
.rowDone:
        add bx, ROW_BYTES
        cmp bx, SCREEN_BYTES
        jb .nextRow
        mov byte [var(fullDraw)], 0
        mov al, MOUSE_SHOW
        jmp setPointer

; drawFrame - background, double frame and the two rules.
; IN: ES frame.  CHANGES: AX, CX, DX, DI.
drawFrame:
        mov ah, [textAttrByte]
        call textAttr
        mov al, CH_BLANK
        mov dx, FRAME_TOP_ROW << 8
        mov cx, SCREEN_COLUMNS * (FRAME_BOTTOM_ROW + 1)
        call fillCells
        mov ah, [frameAttrByte]
        call frameAttr
        mov bx, (CH_TOP_LEFT << 8) | CH_TOP_RIGHT
        mov dh, FRAME_TOP_ROW
        mov al, CH_DOUBLE_HORIZ
        call drawFrameRow
        mov bx, (CH_BOTTOM_LEFT << 8) | CH_BOTTOM_RIGHT
        mov dh, FRAME_BOTTOM_ROW
        call drawFrameRow
        mov dh, FRAME_TOP_ROW + 1
.sides:
        mov dl, 0
        call cellAddress
        mov al, CH_DOUBLE_VERT
        mov [es:di], ax
        mov [es:di + ROW_BYTES - CELL_BYTES], ax
        inc dh
        cmp dh, FRAME_BOTTOM_ROW
        jb .sides
        mov ah, [ruleAttrByte]
        call frameAttr
        mov al, CH_SINGLE_HORIZ
        mov bx, (CH_RULE_LEFT << 8) | CH_RULE_RIGHT
        mov dh, UPPER_RULE_ROW
        call drawFrameRow
        mov dh, LOWER_RULE_ROW
        ; fall through: the lower rule

; drawFrameRow - one full-width row: left corner, line, right corner.
; IN: DH row, AL line character, BH left, BL right, AH attribute, ES frame.
; CHANGES: CX, DL, DI.
drawFrameRow:
        mov dl, 0
        call cellAddress
        xchg al, bh                     ; the left corner
        stosw
        xchg al, bh
        mov cx, SCREEN_COLUMNS - 2
        rep stosw
        xchg al, bl                     ; the right corner
        stosw
        xchg al, bl
        ret

; drawTextRecord - the title or subtitle where its record says.
; IN: SI record, ES frame.  CHANGES: AX, CX, DX, SI, DI.
drawTextRecord:
        mov ah, [si + TEXT_RECORD_ATTR]
        call textAttr
        mov dh, [si + TEXT_RECORD_ROW]
        mov dl, [si + TEXT_RECORD_COLUMN]
        add si, TEXT_RECORD_TEXT
        mov cx, TITLE_WIDTH
        jmp writeCells

; drawChoices - the shown choices, centred as a block of rows, and the block.
; IN: shownRecord, selectedIndex, ES frame.  CHANGES: AX, BX, CX, DX, SI, DI.
drawChoices:
        call collectVisibleChoices
        mov al, CHOICE_AREA_ROWS
        sub al, cl
        shr al, 1
        add al, CHOICE_AREA_TOP
        mov [var(firstChoiceRow)], al
        xor bx, bx                      ; BL index into visibleSlots
.nextChoice:
        cmp bl, cl
        jae .drawBlock
        push cx
        push bx
        mov dh, [var(firstChoiceRow)]
        add dh, bl
        mov bl, [visibleSlots + bx]
        call drawOneChoice
        pop bx
        pop cx
        inc bl
        jmp .nextChoice
.drawBlock:
        jcxz .done
        mov dh, [var(firstChoiceRow)]
        add dh, [var(selectedIndex)]
        mov dl, BLOCK_COLUMN
        mov ah, [blockAttrByte]
        call frameAttr
        mov cx, BLOCK_WIDTH
        call cellAddress
.paint:                                 ; the attribute only, characters stay
        inc di
        mov [es:di], ah
        inc di
        loop .paint
.done:
        ret

; drawOneChoice - key label, text field and sub-menu sign of one slot.
; IN: DH row, BL slot 1..10, shownRecord, ES frame.
; CHANGES: AX, BX, CX, DL, SI, DI.
drawOneChoice:
        mov si, [var(shownRecord)]
        mov ah, [si + MENU_TEXT_ATTR]
        call textAttr
        mov dl, LABEL_COLUMN
        call cellAddress
        mov al, 'F'
        stosw
        mov cx, ax
        mov al, bl
        call twoDigits                  ; AH tens, AL units
        xchg cx, ax                     ; CL units, CH tens
        mov al, ch
        cmp al, '0'                     ; F1..F9 carry no leading zero
        je .units
        stosw
.units:
        mov al, cl
        stosw
        xor bh, bh
        cmp byte [si + MENU_MARKS - 1 + bx], MARK_SUBMENU
        jne .text
        mov dl, SUBMENU_SIGN_COLUMN
        call cellAddress
        mov al, CH_SUBMENU_SIGN
        stosw
.text:
        push ax
        mov al, CHOICE_STRIDE
        mul bl
        add si, ax
        pop ax
        add si, MENU_FIRST_CHOICE - CHOICE_STRIDE
        mov dl, CHOICE_COLUMN
        mov cx, CHOICE_WIDTH
        jmp writeCells

; twoDigits - the two decimal digits of a number below 100.
; IN: AL number.  OUT: AH tens digit, AL units digit (characters).
; CHANGES: AX.
twoDigits:
        aam                             ; AH = AL / 10, AL = AL mod 10
        add ax, '00'
        ret

; drawStatusLine - the key help and the clock, or the batch file that could
; not be read; a name too long for the room beside the clock takes the
; clock's place until the next key, and one too long for the row keeps the
; label and the end of the name.
; IN: currentMenu, exitSlot, missingShown, ES frame.
; CHANGES: AX, BX, CX, DX, SI, DI, shownMinute.
drawStatusLine:
        call minuteOfDay
        mov [var(shownMinute)], ax
        mov ah, [statusAttrByte]
        call frameAttr
        mov al, CH_BLANK
        mov dx, STATUS_ROW << 8
        mov cx, SCREEN_COLUMNS
        call fillCells
        mov bh, ah                      ; for the clock
        mov si, statusText
        mov cx, STATUS_TEXT_BYTES
        cmp byte [var(missingShown)], 0
        jne .missing
        call writeCells
        mov si, backText
        mov cx, BACK_TEXT_BYTES
        cmp byte [var(currentMenu)], 0
        jne .escHint
        call escapeLeavesMainMenu
        jne .clock                      ; Esc does nothing: say nothing
        mov si, exitText
        mov cx, EXIT_TEXT_BYTES
.escHint:
        mov dx, (STATUS_ROW << 8) | STATUS_TEXT_BYTES
        mov ah, [exitSlot + EXIT_SLOT_ATTR]
        call frameAttr
        call writeCells
        jmp .clock
.missing:
        mov si, missingText
        cmp byte [var(missingShown)], MISSING_UNREADABLE
        jne .label
        mov si, unreadableText
.label:
        call cellAddress                ; DX is the row's start
        call writeText
        mov dx, di                      ; the name's first cell
        mov si, ownPath
        call writeText                  ; the frame has room after the row
        mov cx, di
        sub cx, frame + SCREEN_BYTES
        jbe .fits
        ; The label must stay: cut from its front, the row would read
        ; "found:". The name gives up its start instead. The longer label
        ; moves one cell more, which the name had already filled.
        mov si, dx
        add si, cx
        mov di, dx
        mov cx, SCREEN_COLUMNS - MISSING_TEXT_CELLS
        rep movsw
.done:
        ret
.fits:
        cmp di, frame + STATUS_ROW * ROW_BYTES + (CLOCK_COLUMN - 1) * CELL_BYTES
        ja .done
.clock:
        mov ax, [var(shownMinute)]
        mov dl, 60
        div dl                          ; AL hours, AH minutes
        mov di, frame + STATUS_ROW * ROW_BYTES + CLOCK_COLUMN * CELL_BYTES
        mov dl, ah
        call putTwoDigits
        mov ah, bh
        mov al, ':'
        stosw
        mov al, dl
        ; fall through: the minutes

; putTwoDigits - two digits of AL at ES:DI in attribute BH.
; OUT: DI after them.  CHANGES: AX, DI.
putTwoDigits:
        call twoDigits
        xchg al, ah
        push ax
        mov ah, bh
        stosw
        pop ax
        mov al, ah
        mov ah, bh
        stosw
        ret

; --- Running a task ------------------------------------------------------------

; writeBatchName - the chosen batch file's name after the own directory.
; IN: chosenSlot, currentMenu, prefix slots, dirEnd.
; OUT: ownPath the full name, ASCIIZ ("C:\MENUS\@C03@C01.BAT").
; CHANGES: AX, CX, SI, DI.
writeBatchName:
        push ds
        pop es
        mov di, [var(dirEnd)]
        mov si, prefixSlotFirst
        mov al, [var(currentMenu)]
        or al, al
        jz .lastPart
        call appendNamePart
        mov si, prefixSlotSecond
.lastPart:
        mov al, [var(chosenSlot)]
        call appendNamePart
        mov si, batchSuffix
        mov cx, BATCH_SUFFIX_BYTES
        rep movsb
        ret

; handOverTask - makes the menu's directory current and types the choice's
; batch file name for the command processor.
; IN: ownPath with the batch file name, dirEnd.  OUT: AL exit code.
; CHANGES: AX, BX, CX, DX, SI, DI, ES.
; The name goes into the BIOS keyboard buffer through its head and tail
; pointers, which every PC BIOS has, and the command processor reads it once
; this program has ended; keys typed ahead are dropped first so they cannot
; run into the name.  The name is typed with the drive in front
; ("C:@C03.BAT"): a command line that starts with "@" has the "@" taken as
; the echo-off sign by the command processor, which would then look for
; "C03.BAT".  Should the directory not become current, the name is typed
; with its whole path.
handOverTask:
        call saveLastChoice
        mov dl, [ownPath]
        sub dl, 'A'
        mov ah, DOS_SELECT_DRIVE        ; cannot fail, no carry to test
        int 21h
        mov si, [var(dirEnd)]           ; "C:\MENUS\" -> "C:\MENUS", "C:\" stays
        lea bx, [si - 1]
        cmp bx, ownPath + 2
        ja .cut
        inc bx
.cut:
        xor al, al
        xchg al, [bx]                   ; the root's cut is the name's "@"
        push ax
        mov dx, ownPath
        mov ah, DOS_CHANGE_DIR          ; the path was the program's own
        int 21h
        pop ax                          ; POP and MOV keep the carry
        mov [bx], al
        jnc .inDirectory
        mov si, ownPath + 2             ; not current: the full name is typed
.inDirectory:
        dec si                          ; the drive goes just before the name
        dec si
        mov ax, [ownPath]
        mov [si], ax
        mov ax, BIOS_DATA_SEGMENT
        mov es, ax
        mov dx, [es:BIOS_KBD_START]
        mov di, [es:BIOS_KBD_END]
        cmp di, dx                      ; the first PC BIOS has no bounds here
        ja .bounds
        mov dx, BIOS_KBD_BUFFER
        mov di, BIOS_KBD_BUFFER_END
.bounds:
        cli
        mov bx, [es:BIOS_KBD_TAIL]
        mov [es:BIOS_KBD_HEAD], bx      ; drops keys typed ahead
.typeNext:
        lodsb
        xor ah, ah                      ; scan code: nobody reads it but Enter's
        or al, al
        jnz .type
        mov ax, KEY_WORD_ENTER          ; after the name
.type:
        mov [es:bx], ax
        inc bx
        inc bx
        cmp bx, di
        jb .inside
        mov bx, dx
.inside:
        cmp bx, [es:BIOS_KBD_HEAD]
        je .bufferFull
        mov [es:BIOS_KBD_TAIL], bx
        cmp al, KEY_ENTER
        jne .typeNext
        sti
        mov al, EXIT_OK
        ret
.bufferFull:
        sti
        mov dx, keyboardFullText
        mov bl, EXIT_KEYBOARD_FULL
        jmp sayAndEnd

; appendNamePart - "@", letter and two digits, as in "@C03".
; IN: SI prefix slot, AL number, DI place.  OUT: DI after it.  CHANGES: AX, DI.
appendNamePart:
        push ax
        mov al, [si + SLOT_SIGN]
        stosb
        mov al, [si + SLOT_LETTER]
        stosb
        pop ax
        call twoDigits
        xchg al, ah
        stosw
        ret

; --- Texts -------------------------------------------------------------------

notBuiltText:
        db '#PK.COM is a template: run the builder.', CR, LF, '$'
keyboardFullText:
        db 'Keyboard buffer full.', CR, LF, '$'
statusText:
        db ' F1-F10 Choose  ', 24, 25, ' Move  Enter Select  '
STATUS_TEXT_BYTES   equ $ - statusText
exitText:
        db ' Esc Exit to DOS '
EXIT_TEXT_BYTES     equ $ - exitText
backText:
        db ' Esc Main Menu '
BACK_TEXT_BYTES     equ $ - backText
missingText:
        db ' Not found: '
MISSING_TEXT_CELLS  equ $ - missingText
        db 0
unreadableText:
        db ' Cannot read ', 0
oldDosText:
        db 'This menu needs DOS 3.3 or later.', CR, LF, '$'
batchSuffix:
        db '.BAT', 0
BATCH_SUFFIX_BYTES  equ $ - batchSuffix
; "C:@C03@C01.BAT" and Enter: 15 keys, just what the BIOS buffer holds.

CODE_BYTES          equ $ - start
%if CODE_BYTES > 2560
  %error "the code must stay within 2560 bytes"
%endif

; --- Patched data ------------------------------------------------------------
; Everything from here on is what the builder finds through the patch table.

patchTable:
        dw titleRecord                  ; word 0
        dw subtitleRecord               ; word 1
        dw frameAttrByte                ; word 2: frame
        dw textAttrByte                 ; word 3: screen background
        dw blockAttrByte                ; word 4: selection block
        dw prefixSlotFirst              ; word 5
        dw prefixSlotSecond             ; word 6
%assign menuNumber 0
%rep MENU_COUNT
        dw menuRecord %+ menuNumber     ; words 7..17
%assign menuNumber menuNumber + 1
%endrep
        dw 0                            ; word 18: not used by anybody
        dw statusAttrByte               ; word 19: status line
        dw ruleAttrByte                 ; word 20: the rules under title and heading
        dw exitSlot                     ; word 21
PATCH_TABLE_WORDS   equ ($ - patchTable) / 2
%if PATCH_TABLE_WORDS != 22
  %error "the patch table must have 22 words"
%endif

; titleRecord and subtitleRecord: attribute, where to draw, text field.
%macro textRecord 2
        db DEFAULT_TITLE_ATTR, %1, %2, 0
        times TITLE_WIDTH db CH_BLANK
%endmacro
titleRecord:
        textRecord TITLE_ROW, TITLE_COLUMN
subtitleRecord:
        textRecord SUBTITLE_ROW, TITLE_COLUMN

frameAttrByte:      db DEFAULT_BORDER_ATTR
textAttrByte:       db DEFAULT_TEXT_ATTR
blockAttrByte:      db DEFAULT_BLOCK_ATTR
statusAttrByte:     db DEFAULT_BORDER_ATTR
ruleAttrByte:       db DEFAULT_BORDER_ATTR

; Until the builder writes "@" into the first slot the program is unbuilt.
prefixSlotFirst:    db '#', 0, '?'
prefixSlotSecond:   db '#', 0, '?'

exitSlot:           db EXIT_ALLOWED, DEFAULT_BORDER_ATTR

; One record per menu; the main menu's flag byte is ours and says "open".
; The record's offsets are the MENU_ constants; the assembly stops where a
; field would not start at its own.
%macro fieldAt 2
  %if ($ - %1) != %2
    %error "menu record field out of place"
  %endif
%endmacro

%macro menuRecordBody 2
%%record:
        db %2                           ; sub-menu flag
        fieldAt %%record, MENU_MARKS
        times CHOICE_COUNT db MARK_NONE
        fieldAt %%record, MENU_HEAD_ATTR
        db DEFAULT_HEAD_ATTR
        fieldAt %%record, MENU_NUMBER
        db %1, 0, 0
        fieldAt %%record, MENU_HEAD_TEXT
        times HEAD_WIDTH db CH_BLANK
        fieldAt %%record, MENU_TEXT_ATTR
        db DEFAULT_TEXT_ATTR, 0, 0, 0
  %assign choiceNumber 1
  %rep CHOICE_COUNT
        fieldAt %%record, MENU_FIRST_CHOICE + (choiceNumber - 1) * CHOICE_STRIDE
        times CHOICE_WIDTH db CH_BLANK
    %if choiceNumber < CHOICE_COUNT
        db 0, 0, 0
    %endif
  %assign choiceNumber choiceNumber + 1
  %endrep
        fieldAt %%record, MENU_RECORD_BYTES
%endmacro

%assign menuNumber 0
%rep MENU_COUNT
menuRecord %+ menuNumber:
  %if menuNumber == 0
        menuRecordBody menuNumber, MARK_SUBMENU
  %else
        menuRecordBody menuNumber, MARK_NONE
  %endif
%assign menuNumber menuNumber + 1
%endrep

FILE_BYTES          equ $ - start
%if FILE_BYTES > 32768 - 256
  %error "the builder can only reach the first 32768 bytes"
%endif

; --- Variables, not part of the file -----------------------------------------

section .bss
variables:                              ; BP holds this address throughout
currentMenu:        resb 1              ; these two are compared as one word
selectedIndex:      resb 1
firstChoiceRow:     resb 1
chosenSlot:         resb 1
visibleSlots:       resb CHOICE_COUNT
shownRecord:        resw 1
savedCursorShape:   resw 1
savedCursorPosition: resw 1
savedRows:          resb 1              ; these two are read as one word
savedHeight:        resb 1
savedMode:          resb 1
savedPage:          resb 1
savedModeRegister:  resb 1
savedVideoFlags:    resb 1
savedPageOffset:    resw 1
egaOrVga:           resb 1
modeChanged:        resb 1
monoScreen:         resb 1
fullDraw:           resb 1
missingShown:       resb 1
blanked:            resb 1
breakPending:       resb 1
criticalError:      resb 1
mouseFound:         resb 1
pointerState:       resb 1
mouseCell:          resw 1
screenSegment:      resw 1
shownMinute:        resw 1
lastActivity:       resd 1
pathSum:            resw 1
dirEnd:             resw 1
VARIABLE_BYTES      equ $ - variables    ; the rest are buffers
ownPath:            resb OWN_PATH_BYTES
frame:              resb SCREEN_BYTES
                    resb (OWN_PATH_BYTES + 16) * CELL_BYTES ; a long name runs on here
shownFrame:         resb SCREEN_BYTES
savedScreen:        resb SAVED_SCREEN_BYTES
