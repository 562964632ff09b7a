; pk.asm - the menu program template "#PK.COM".
;
; The builder copies this program to @xMENU.COM and writes the menu texts,
; colours and choice marks into it.  It finds every place it writes through
; the pointer word at file position 3, which names the patch table; the table
; words name the records below.  Everything the builder writes is kept in the
; data section at the end of the file, in the order and widths the builder
; expects, so the code never has to be touched by it.
;
; The program shows one menu at a time on an 80x25 text screen, drawn
; straight into video memory: at B800 in colour, at B000 on a monochrome
; adapter (mode 7) with the colours mapped to normal, intense and reverse.
; Any other mode is switched to 80x25 for the menu and given back when the
; menu ends.  Keys come from the BIOS, the mouse from INT 33h where a driver
; is loaded.  While it waits the menu shows the time of day, gives the idle
; time back to DOS, Windows or a multitasker, and darkens the screen after
; five minutes without a key or mouse movement.
;
; A choice that runs a task ends the program and leaves the batch file's
; name in the BIOS keyboard buffer, so the command processor runs it while
; the menu is gone from memory; the batch file's last line starts the menu
; again.  Before it ends, the menu makes its own directory current, so that
; the name resolves wherever the menu was started from, and notes the
; choice in the BIOS inter-application area 40:F0, so that the block comes
; back on it.
;
; Command line: empty for the main menu, or "Fnn" (nn = 1..10) to start in
; sub-menu nn, which is what the restart line of a sub-menu's batch file says.
;
; Keys are read through the BIOS and DOS is called while the menu shows only
; to look for a chosen batch file, so Ctrl-Break and Ctrl-C do not leave it:
; a menu built without an exit stays closed (unless it has no choice at all).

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

; Keys as KBD_READ returns them: AH scan code, AL character (KEY_ESC is
; shared with the task program).
KEY_ENTER           equ CR
KEY_WORD_ENTER      equ 1C0Dh
KEY_WORD_ESC        equ 011Bh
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
MOUSE_RESET         equ 0
MOUSE_SHOW          equ 1
MOUSE_HIDE          equ 2
MOUSE_STATE         equ 3
MOUSE_PRESENT       equ 0FFFFh
MOUSE_LEFT          equ 1
MOUSE_RIGHT         equ 2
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
BIOS_TICKS          equ 6Ch             ; dword, 18.2 per second since midnight
BIOS_KBD_START      equ 80h             ; the buffer's bounds on later BIOSes
BIOS_KBD_END        equ 82h
BIOS_ROWS_LESS_ONE  equ 84h             ; EGA and later
BIOS_CHAR_HEIGHT    equ 85h

; The last choice, kept in the inter-application area across the run:
; +0 signature byte, +1 prefix letter, +2 menu, +3 slot.  The signature
; byte is no character, so no text another program left there passes.
LAST_CHOICE_AREA    equ 0F0h
LAST_CHOICE_SIGN    equ 0D7h

; Time.  DOS counts 5 * ticks * 65536 / 59659 hundredths of a second.
TICK_TO_CENTI_NUM   equ 5
TICK_TO_CENTI_DIV   equ 59659
CENTIS_PER_MINUTE   equ 6000
BLANK_AFTER_TICKS   equ 5461            ; five minutes

; BIOS video functions (INT 10h, AH or AX).
VIDEO_SET_MODE      equ 00h             ; AL mode; clears the screen
VIDEO_CURSOR_SHAPE  equ 01h             ; CH start line, CL end line
VIDEO_READ_CURSOR   equ 03h             ; page BH: CX shape, DX position
VIDEO_TELETYPE      equ 0Eh             ; AL character, BH page
VIDEO_GET_MODE      equ 0Fh             ; AL mode
VIDEO_LOAD_8X8_FONT equ 1112h           ; EGA and later: the ROM's 8x8 font
VIDEO_SCAN_LINES    equ 12h             ; VGA, with BL SELECT_SCAN_LINES
BEEP_TELETYPE       equ (VIDEO_TELETYPE << 8) | BEL

; VGA scan lines before a mode set.
SCAN_LINES_350      equ (VIDEO_SCAN_LINES << 8) | 01h
SCAN_LINES_400      equ (VIDEO_SCAN_LINES << 8) | 02h
SELECT_SCAN_LINES   equ 30h
ROWS_43_LESS_ONE    equ 42

; BIOS keyboard functions (INT 16h, AH), besides KBD_READ.
KBD_CHECK           equ 01h             ; ZF clear when a key waits, left there

; DOS, besides what dos_constants.inc holds for both programs.
PSP_ENVIRONMENT     equ 2Ch
DOS_SELECT_DRIVE    equ 0Eh
DOS_CURRENT_DRIVE   equ 19h
DOS_CHANGE_DIR      equ 3Bh
DOS_OPEN_READ       equ 3D00h
DOS_CLOSE           equ 3Eh
EXIT_OK             equ 0
EXIT_NOT_BUILT      equ 1
EXIT_KEYBOARD_FULL  equ 2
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
        cmp byte [prefixSlotFirst + SLOT_SIGN], BUILT_SIGN
        je .built
        mov dx, notBuiltText
        mov ah, DOS_PRINT               ; cannot fail, no carry to test
        int 21h
        mov ax, (DOS_EXIT << 8) | EXIT_NOT_BUILT
        int 21h
.built:
        mov bp, variables
        mov di, bp                      ; DOS leaves them undefined
        mov cx, VARIABLE_BYTES
        xor ax, ax
        rep stosb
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
        pop ax
        cmp al, ACTION_RUN_TASK
        mov al, EXIT_OK
        jne .exit
        call handOverTask               ; AL exit code
.exit:
        mov ah, DOS_EXIT
        int 21h

; --- Own directory and command line --------------------------------------------

; findOwnDirectory - the program's drive and directory, from the path that
; DOS 3 and later put after the environment ("C:\MENUS\@CMENU.COM").
; IN: PSP; CX 0, as main leaves it.  OUT: ownPath "X:" or "X:\dir\", dirEnd
; after it.  CHANGES: AX, BX, CX, SI, DI, ES.
; Without that path (DOS 2) the current drive and directory are the menu's.
findOwnDirectory:
        mov di, ownPath
        mov es, [PSP_ENVIRONMENT]
        push di
        xor di, di
        xor ax, ax
        dec cx                          ; CX was 0: no limit
.findEnd:
        repne scasb
        scasb
        jne .findEnd
        cmp word [es:di], 1             ; count of strings after it
        lea si, [di + 2]
        pop di
        jb .noPath
        push ds
        push es
        pop ds
        pop es                          ; DS environment, ES ours
        mov bx, di
.copy:
        lodsb
        stosb
        cmp al, '\'
        jne .notSeparator
        mov bx, di
.notSeparator:
        or al, al
        jnz .copy
        push es
        pop ds
        mov di, bx
        jmp .done
.noPath:
        push ds
        pop es
        mov ah, DOS_CURRENT_DRIVE       ; cannot fail, no carry to test
        int 21h
        add al, 'A'
        mov ah, ':'
        stosw
.done:
        mov [var(dirEnd)], di
        ret

; startMenuFromCommandLine - picks the first menu from "Fnn" in the tail.
; IN: PSP command tail.  OUT: currentMenu.  CHANGES: AX, BX, CX, DX, SI.
; Anything other than the number of an existing sub-menu means the main menu.
startMenuFromCommandLine:
        mov si, PSP_TAIL_TEXT
        mov cl, [PSP_TAIL_LENGTH]
        xor ch, ch
.skipBlanks:
        jcxz .done
        lodsb
        dec cx
        cmp al, CH_BLANK
        je .skipBlanks
        cmp al, CH_TAB
        je .skipBlanks
        and al, 0DFh                    ; upper-case the letter
        cmp al, 'F'
        jne .done
        xor bx, bx                      ; BL number so far
        mov dh, 3                       ; two digits at most
.nextDigit:
        jcxz .numberEnd
        lodsb
        dec cx
        cmp al, CH_BLANK                ; also CR and tab
        jbe .numberEnd
        dec dh
        jz .done
        sub al, '0'
        cmp al, 9
        ja .done
        xchg al, bl                     ; BL digit, AL number so far
        mov ah, 10
        mul ah
        add bl, al
        jmp .nextDigit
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
; 40:F0 is ours, of this menu system and of the menu shown first.
; IN: currentMenu, BIOS area.  OUT: selectedIndex.  CHANGES: AX, BX, CX, SI, DI, ES.
recallLastChoice:
        call lastChoiceArea             ; ES:DI, AX signature
        scasw
        jne .done
        mov ax, [es:di]                 ; AL menu, AH slot
        cmp al, [var(currentMenu)]
        jne .done
        mov bl, ah
        jmp selectSlot
.done:
        ret

; saveLastChoice - notes the chosen slot and its menu at 40:F0.
; IN: chosenSlot, currentMenu.  OUT: BIOS area.  CHANGES: AX, DI, ES.
saveLastChoice:
        call lastChoiceArea
        stosw
        mov al, [var(currentMenu)]
        mov ah, [var(chosenSlot)]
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

; setUpScreen - an 80x25 text screen with the cursor hidden; what the user
; had is kept for the end.
; IN: nothing.  OUT: screenSegment, monoScreen, saved*.  CHANGES: AX, BX, CX, DX, ES.
setUpScreen:
        mov ah, VIDEO_READ_CURSOR
        xor bh, bh                      ; page 0
        int 10h
        mov [var(savedCursorShape)], cx
        mov ah, VIDEO_GET_MODE
        int 10h
        mov [var(savedMode)], al
        mov bx, MONO_SEGMENT
        cmp al, MONO_TEXT_MODE          ; MDA and Hercules have 25 rows only
        jne .colour
        inc byte [var(monoScreen)]
        jmp .segment
.colour:
        mov bh, COLOUR_SEGMENT >> 8
        mov cx, BIOS_DATA_SEGMENT
        mov es, cx
        mov cl, [es:BIOS_ROWS_LESS_ONE] ; 0 on a CGA BIOS, which has 25 rows
        mov [var(savedRows)], cl
        cmp cl, SCREEN_ROWS - 1
        ja .switch
        cmp al, TEXT_MODE_80X25
        je .segment
.switch:
        mov ax, (VIDEO_SET_MODE << 8) | TEXT_MODE_80X25
        int 10h
.segment:
        mov [var(screenSegment)], bx
        mov ah, VIDEO_CURSOR_SHAPE
        mov cx, HIDDEN_CURSOR
        int 10h
        ret

; restoreScreen - the user's mode set again, which leaves a blank screen in
; DOS colours with the cursor home; the cursor gets its old shape.
; IN: saved*.  OUT: nothing.  CHANGES: AX, BX, CX, DX.
; 43 and 50 rows are the 8x8 font on 350 and 400 scan lines.
restoreScreen:
        mov al, MOUSE_HIDE
        call setPointer
        mov cl, [var(savedRows)]
        mov ax, SCAN_LINES_400          ; EGA ignores it and has one choice
        cmp cl, ROWS_43_LESS_ONE
        jne .scanLines
        dec ax                          ; SCAN_LINES_350
.scanLines:
        mov bl, SELECT_SCAN_LINES
        int 10h
        mov al, [var(savedMode)]
        cbw                             ; AH VIDEO_SET_MODE
        int 10h
        cmp byte [var(savedRows)], SCREEN_ROWS - 1
        jbe .cursor
        mov ax, VIDEO_LOAD_8X8_FONT
        xor bl, bl                      ; font block 0
        int 10h
.cursor:
        mov ah, VIDEO_CURSOR_SHAPE
        mov cx, [var(savedCursorShape)]
        int 10h
        ret

; --- Waiting -------------------------------------------------------------------

; waitForEvent - waits for a key or a mouse action, keeping the clock and
; the blanker, and giving idle time away between the polls.
; IN: nothing.  OUT: AX key word, or NO_KEY when the menu is to be drawn
; again (new minute, block moved by the mouse, screen woken).
; CHANGES: AX, BX, CX, DX, SI, DI.
waitForEvent:
        mov bp, variables               ; resident programs ran in the idle calls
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
        cmp ax, BLANK_AFTER_TICKS
        jb .idle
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
        shr byte [var(blanked)], 1
        ret

; blankScreen - darkens the whole screen until the next activity.
; CHANGES: AX, CX, DI, blanked.
blankScreen:
        mov al, MOUSE_HIDE
        call setPointer
        mov byte [var(blanked)], 1
        push es
        mov es, [var(screenSegment)]
        xor di, di
        mov ax, DARK_CELL
        mov cx, SCREEN_COLUMNS * SCREEN_ROWS
        rep stosw
        pop es
        ret

; readTicks - the BIOS tick count.  OUT: DX:AX.  CHANGES: AX, DX.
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

; setUpMouse - looks for a driver; notes where the pointer and buttons are.
; OUT: mouseFound, pointerState, mouseCell, mouseButtons.  CHANGES: AX, BX, CX, DX, ES.
; An empty vector would crash the call: without a driver DOS may leave it so.
setUpMouse:
        xor ax, ax
        mov es, ax
        mov ax, [es:MOUSE_VECTOR]
        or ax, [es:MOUSE_VECTOR + 2]
        jz .done
        xor ax, ax                      ; MOUSE_RESET
        int 33h
        cmp ax, MOUSE_PRESENT
        jne .done
        inc byte [var(mouseFound)]
        mov byte [var(pointerState)], MOUSE_HIDE
        call readMouse
        mov [var(mouseCell)], ax
        mov [var(mouseButtons)], bl
.done:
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
        call readMouse
        mov bh, [var(mouseButtons)]
        mov [var(mouseButtons)], bl
        not bh
        and bh, bl                      ; BH buttons pressed since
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

; handleKey - acts on one key in the current menu: a function key takes its
; choice, every other key goes to the routine for its kind.
; IN: AX key.  OUT: AL action (ACTION_*).
; CHANGES: AX, BX, CX, DX, SI, DI, currentMenu, selectedIndex, chosenSlot.
handleKey:
        cmp al, 0
        je .extended
        cmp al, EXTENDED_PREFIX
        je .extended
        cmp al, KEY_ENTER
        je takeSelectedChoice
        cmp al, KEY_ESC
        je escapeMenu
        jmp stayInMenu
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
        mov dx, ownPath
        mov ax, DOS_OPEN_READ
        int 21h
        jc .missing
        mov bx, ax
        mov ah, DOS_CLOSE
        int 21h
        mov al, ACTION_RUN_TASK
        ret
.missing:
        inc byte [var(missingShown)]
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

; cellAddress - offset of a screen cell.
; IN: DH row, DL column.  OUT: DI offset.  CHANGES: DI.
cellAddress:
        push ax
        mov al, ROW_BYTES
        mul dh
        mov di, ax
        mov al, dl
        xor ah, ah
        shl ax, 1
        add di, ax
        pop ax
        ret

; fillCells - writes one character CX times from cell DH,DL on.
; IN: DH, DL cell, AL character, AH attribute, CX count, ES screen.
; OUT: DI after the last cell.  CHANGES: DI.
fillCells:
        call cellAddress
        rep stosw
        ret

; writeCells - writes CX characters from DS:SI at cell DH,DL.
; IN: DH, DL cell, SI text, AH attribute, CX count, ES screen.
; OUT: SI after the text.  CHANGES: AL, CX, SI, DI.
writeCells:
        call cellAddress
.next:
        lodsb
        stosw
        loop .next
        ret

; drawScreen - the whole current menu, built in video memory.
; IN: currentMenu, selectedIndex, patched fields.  OUT: screen.
; CHANGES: AX, BX, CX, DX, SI, DI.
drawScreen:
        mov al, MOUSE_HIDE              ; the driver would paint over it
        call setPointer
        push es
        mov es, [var(screenSegment)]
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
        pop es
        mov al, MOUSE_SHOW
        jmp setPointer

; drawFrame - background, double frame and the two rules.
; IN: ES screen.  CHANGES: AX, CX, DX, DI.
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
; IN: DH row, AL line character, BH left, BL right, AH attribute, ES screen.
; CHANGES: CX, DL, DI.
drawFrameRow:
        push ax
        mov dl, 0
        mov al, bh
        mov cx, 1
        call fillCells
        pop ax
        push ax
        mov cx, SCREEN_COLUMNS - 2
        rep stosw
        mov al, bl
        stosw
        pop ax
        ret

; drawTextRecord - the title or subtitle where its record says.
; IN: SI record, ES screen.  CHANGES: AX, CX, DX, SI, DI.
drawTextRecord:
        mov ah, [si + TEXT_RECORD_ATTR]
        call textAttr
        mov dh, [si + TEXT_RECORD_ROW]
        mov dl, [si + TEXT_RECORD_COLUMN]
        add si, TEXT_RECORD_TEXT
        mov cx, TITLE_WIDTH
        jmp writeCells

; drawChoices - the shown choices, centred as a block of rows, and the block.
; IN: shownRecord, selectedIndex, ES screen.  CHANGES: AX, BX, CX, DX, SI, DI.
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
; IN: DH row, BL slot 1..10, shownRecord, ES screen.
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

; drawStatusLine - the key help, or the missing batch file, and the clock.
; IN: currentMenu, exitSlot, missingShown, ES screen.
; CHANGES: AX, BX, CX, DX, SI, DI, shownMinute.
drawStatusLine:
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
        mov cx, MISSING_TEXT_BYTES
        call writeCells
        mov si, ownPath
.pathChar:
        lodsb
        or al, al
        jz .clock
        stosw                           ; the clock covers a long path's end
        jmp .pathChar
.clock:
        push bx
        call minuteOfDay
        pop bx
        mov [var(shownMinute)], ax
        mov dl, 60
        div dl                          ; AL hours, AH minutes
        mov di, STATUS_ROW * ROW_BYTES + CLOCK_COLUMN * CELL_BYTES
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
; "C03.BAT".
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
        pop ax
        mov [bx], al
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
        mov ah, DOS_PRINT               ; cannot fail, no carry to test
        int 21h
        mov al, EXIT_KEYBOARD_FULL
        ret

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
        db '#PK.COM is the menu program template and has not been built.', CR, LF
        db 'Run the builder to make your menu program from it.', CR, LF, '$'
keyboardFullText:
        db 'The keyboard buffer is full: the choice could not be started.', CR, LF, '$'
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
MISSING_TEXT_BYTES  equ $ - missingText
batchSuffix:
        db '.BAT', 0
BATCH_SUFFIX_BYTES  equ $ - batchSuffix
; "C:@C03@C01.BAT" and Enter: 15 keys, just what the BIOS buffer holds.

CODE_BYTES          equ $ - start
%if CODE_BYTES > 2048
  %error "the code must stay within 2048 bytes"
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
savedRows:          resb 1
savedMode:          resb 1
monoScreen:         resb 1
missingShown:       resb 1
blanked:            resb 1
mouseFound:         resb 1
pointerState:       resb 1
mouseButtons:       resb 1
mouseCell:          resw 1
screenSegment:      resw 1
shownMinute:        resw 1
lastActivity:       resw 1
dirEnd:             resw 1
VARIABLE_BYTES      equ $ - variables    ; the rest are buffers
ownPath:            resb OWN_PATH_BYTES
