; pk.asm - the menu program template "#PK.COM".
;
; The builder copies this program to @xMENU.COM and writes the menu texts,
; colours and choice marks into it.  It finds every place it writes through
; the pointer word at file position 3, which names the patch table; the table
; words name the records below.  Everything the builder writes is kept in the
; data section at the end of the file, in the order and widths the builder
; expects, so the code never has to be touched by it.
;
; The program shows one menu at a time on an 80x25 colour text screen, drawn
; straight into video memory, and reads keys through the BIOS.  A choice that
; runs a task ends the program and leaves the batch file's name in the BIOS
; keyboard buffer, so the command processor runs it while the menu is gone
; from memory; the batch file's last line starts the menu again.
;
; Command line: empty for the main menu, or "Fnn" (nn = 1..10) to start in
; sub-menu nn, which is what the restart line of a sub-menu's batch file says.
;
; Keys are read through the BIOS and DOS is not called while the menu shows,
; so Ctrl-Break and Ctrl-C do not leave it: a menu built without an exit
; stays closed.

cpu 8086
org 100h

; --- Constants ---------------------------------------------------------------

SCREEN_SEGMENT      equ 0B800h
SCREEN_COLUMNS      equ 80
SCREEN_ROWS         equ 25
CELL_BYTES          equ 2
ROW_BYTES           equ SCREEN_COLUMNS * CELL_BYTES
TEXT_MODE_80X25     equ 03h
CLEAN_ATTR          equ 07h             ; what DOS itself writes with
HIDDEN_CURSOR       equ 2000h           ; start line bit 5 switches it off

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

; Keys as INT 16h function 00h returns them: AH scan code, AL character.
KEY_ENTER           equ 0Dh
KEY_ESC             equ 1Bh
EXTENDED_PREFIX     equ 0E0h            ; grey keys on enhanced keyboards
SCAN_F1             equ 3Bh
SCAN_F10            equ 44h
SCAN_HOME           equ 47h
SCAN_UP             equ 48h
SCAN_END            equ 4Fh
SCAN_DOWN           equ 50h
SCAN_ENTER          equ 1Ch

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

; DOS and BIOS.
PSP_TAIL_LENGTH     equ 80h
PSP_TAIL_TEXT       equ 81h
DOS_PRINT           equ 09h
DOS_CURRENT_DRIVE   equ 19h
DOS_EXIT            equ 4Ch
EXIT_OK             equ 0
EXIT_NOT_BUILT      equ 1
EXIT_KEYBOARD_FULL  equ 2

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
        call startMenuFromCommandLine
        call setUpScreen
.showMenu:
        call drawScreen
        call readKey
        call handleKey
        cmp al, ACTION_STAY
        je .showMenu
        cmp al, ACTION_RUN_TASK
        je .runTask
        call restoreScreen
        mov al, EXIT_OK
        jmp .exit
.runTask:
        call restoreScreen
        call handOverTask               ; AL exit code
.exit:
        mov ah, DOS_EXIT
        int 21h

; --- Command line ------------------------------------------------------------

; startMenuFromCommandLine - picks the first menu from "Fnn" in the tail.
; IN: PSP command tail.  OUT: currentMenu, selectedIndex.
; CHANGES: AX, BX, CX, SI.
; Anything other than the number of an existing sub-menu means the main menu.
startMenuFromCommandLine:
        mov byte [currentMenu], 0
        mov byte [selectedIndex], 0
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
        call readSmallNumber            ; AL = number, CF set when none
        jc .done
        cmp al, 1
        jb .done
        cmp al, CHOICE_COUNT
        ja .done
        mov ah, al
        call menuRecordAddress          ; AL menu number -> BX record
        cmp byte [bx + MENU_SUBMENU_FLAG], MARK_SUBMENU
        jne .done
        mov [currentMenu], ah
.done:
        ret

; readSmallNumber - reads one or two decimal digits that end the argument.
; IN: SI, CX rest of the tail.  OUT: AL number, CF set when it is not one.
; CHANGES: AX, BX, CX, SI.
readSmallNumber:
        xor bx, bx                      ; BL value, BH digit count
.nextDigit:
        jcxz .end
        lodsb
        dec cx
        cmp al, 0Dh
        je .end
        cmp al, CH_BLANK
        je .end
        sub al, '0'
        cmp al, 9
        ja .fail
        cmp bh, 2
        je .fail
        xchg al, bl                     ; BL digit, AL value so far
        mov ah, 10
        mul ah
        add bl, al
        inc bh
        jmp .nextDigit
.end:
        or bh, bh
        jz .fail
        mov al, bl
        clc
        ret
.fail:
        stc
        ret

; --- Screen set-up and restore ---------------------------------------------

; setUpScreen - colour text mode, cursor hidden, its shape kept for the end.
; IN: nothing.  OUT: savedCursorShape.  CHANGES: AX, BX, CX, DX.
setUpScreen:
        mov ah, 0Fh                     ; current video mode
        int 10h
        cmp al, TEXT_MODE_80X25
        je .modeIsRight
        mov ax, TEXT_MODE_80X25
        int 10h
.modeIsRight:
        mov ah, 03h                     ; cursor position and shape, page 0
        xor bh, bh
        int 10h
        mov [savedCursorShape], cx
        mov ah, 01h
        mov cx, HIDDEN_CURSOR
        int 10h
        ret

; restoreScreen - blank screen in DOS colours, cursor home in its old shape.
; IN: savedCursorShape.  OUT: nothing.  CHANGES: AX, BX, CX, DX.
restoreScreen:
        mov ax, 0600h                   ; scroll window up: AL 0 clears it
        mov bh, CLEAN_ATTR
        xor cx, cx
        mov dx, ((SCREEN_ROWS - 1) << 8) | (SCREEN_COLUMNS - 1)
        int 10h
        mov ah, 02h
        xor bh, bh
        xor dx, dx
        int 10h
        mov ah, 01h
        mov cx, [savedCursorShape]
        int 10h
        ret

; --- Keys --------------------------------------------------------------------

; readKey - waits for one key through the BIOS.
; IN: nothing.  OUT: AX scan code and character.  CHANGES: AX.
readKey:
        xor ah, ah
        int 16h
        ret

; handleKey - acts on one key in the current menu.
; IN: AX key.  OUT: AL action (ACTION_*).
; CHANGES: AX, BX, CX, SI, DI, currentMenu, selectedIndex, chosenSlot.
handleKey:
        cmp al, 0
        je .extended
        cmp al, EXTENDED_PREFIX
        je .extended
        cmp al, KEY_ENTER
        je .enter
        cmp al, KEY_ESC
        je .escape
        jmp .stay
.extended:
        cmp ah, SCAN_F1
        jb .moveKeys
        cmp ah, SCAN_F10
        ja .moveKeys
        mov bl, ah
        sub bl, SCAN_F1 - 1             ; F1 is choice 1
        call pickChoice
        ret
.moveKeys:
        call collectVisibleChoices      ; CL = number shown
        or cl, cl
        jz .stay
        dec cl                          ; CL = last index
        cmp ah, SCAN_UP
        je .up
        cmp ah, SCAN_DOWN
        je .down
        cmp ah, SCAN_HOME
        je .home
        cmp ah, SCAN_END
        je .end
        jmp .stay
.up:
        cmp byte [selectedIndex], 0
        je .stay
        dec byte [selectedIndex]
        jmp .stay
.down:
        cmp [selectedIndex], cl
        jae .stay
        inc byte [selectedIndex]
        jmp .stay
.home:
        mov byte [selectedIndex], 0
        jmp .stay
.end:
        mov [selectedIndex], cl
        jmp .stay
.enter:
        call collectVisibleChoices
        or cl, cl
        jz .stay
        mov bl, [selectedIndex]
        xor bh, bh
        mov bl, [visibleSlots + bx]
        call pickChoice
        ret
.escape:
        cmp byte [currentMenu], 0
        je .escapeMain
        mov bl, [currentMenu]           ; back to the choice that opened it
        mov byte [currentMenu], 0
        call selectSlot
        jmp .stay
.escapeMain:
        cmp byte [exitSlot + EXIT_SLOT_FLAG], EXIT_ALLOWED
        jne .stay
        mov al, ACTION_LEAVE
        ret
.stay:
        mov al, ACTION_STAY
        ret

; pickChoice - what choosing slot BL of the current menu does.
; IN: BL choice slot 1..10.  OUT: AL action, chosenSlot.
; CHANGES: AX, BX, SI, currentMenu, selectedIndex.
pickChoice:
        mov al, [currentMenu]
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
        cmp byte [currentMenu], 0       ; only the main menu opens sub-menus
        jne .stay
        mov [currentMenu], bl
        mov byte [selectedIndex], 0
.stay:
        mov al, ACTION_STAY
        ret
.task:
        mov [chosenSlot], bl
        mov al, ACTION_RUN_TASK
        ret

; selectSlot - puts the block on the shown choice of slot BL, if shown.
; IN: BL slot, currentMenu.  OUT: selectedIndex.  CHANGES: AX, CX, SI.
selectSlot:
        mov byte [selectedIndex], 0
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
        mov [selectedIndex], ah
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
        mov al, [currentMenu]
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

; paintCells - gives CX cells from DH,DL the attribute AH, keeping characters.
; IN: DH, DL cell, AH attribute, CX count, ES screen.  CHANGES: CX, DI.
paintCells:
        call cellAddress
.next:
        inc di
        mov [es:di], ah
        inc di
        loop .next
        ret

; drawScreen - the whole current menu, built in video memory.
; IN: currentMenu, selectedIndex, patched fields.  OUT: screen.
; CHANGES: AX, BX, CX, DX, SI, DI.
drawScreen:
        push es
        mov ax, SCREEN_SEGMENT
        mov es, ax
        mov al, [currentMenu]
        call menuRecordAddress
        mov [shownRecord], bx
        call drawFrame
        mov si, titleRecord
        call drawTextRecord
        mov si, subtitleRecord
        call drawTextRecord
        mov bx, [shownRecord]
        mov ah, [bx + MENU_HEAD_ATTR]
        lea si, [bx + MENU_HEAD_TEXT]
        mov dx, (HEADING_ROW << 8) | HEADING_COLUMN
        mov cx, HEAD_WIDTH
        call writeCells
        call drawChoices
        call drawStatusLine
        pop es
        ret

; drawFrame - background, double frame and the two rules.
; IN: ES screen.  CHANGES: AX, CX, DX, DI.
drawFrame:
        mov ah, [textAttrByte]
        mov al, CH_BLANK
        mov dx, FRAME_TOP_ROW << 8
        mov cx, SCREEN_COLUMNS * (FRAME_BOTTOM_ROW + 1)
        call fillCells
        mov ah, [frameAttrByte]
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
        mov al, CH_SINGLE_HORIZ
        mov bx, (CH_RULE_LEFT << 8) | CH_RULE_RIGHT
        mov dh, UPPER_RULE_ROW
        call drawFrameRow
        mov dh, LOWER_RULE_ROW
        call drawFrameRow
        ret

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
        mov dh, [si + TEXT_RECORD_ROW]
        mov dl, [si + TEXT_RECORD_COLUMN]
        add si, TEXT_RECORD_TEXT
        mov cx, TITLE_WIDTH
        call writeCells
        ret

; drawChoices - the shown choices, centred as a block of rows, and the block.
; IN: shownRecord, selectedIndex, ES screen.  CHANGES: AX, BX, CX, DX, SI, DI.
drawChoices:
        call collectVisibleChoices
        mov al, CHOICE_AREA_ROWS
        sub al, cl
        shr al, 1
        add al, CHOICE_AREA_TOP
        mov [firstChoiceRow], al
        xor bx, bx                      ; BL index into visibleSlots
.nextChoice:
        cmp bl, cl
        jae .drawBlock
        push cx
        push bx
        mov dh, [firstChoiceRow]
        add dh, bl
        mov bl, [visibleSlots + bx]
        call drawOneChoice
        pop bx
        pop cx
        inc bl
        jmp .nextChoice
.drawBlock:
        or cl, cl
        jz .done
        mov dh, [firstChoiceRow]
        add dh, [selectedIndex]
        mov dl, BLOCK_COLUMN
        mov ah, [blockAttrByte]
        mov cx, BLOCK_WIDTH
        call paintCells
.done:
        ret

; drawOneChoice - key label, text field and sub-menu sign of one slot.
; IN: DH row, BL slot 1..10, shownRecord, ES screen.
; CHANGES: AX, BX, CX, DL, SI, DI.
drawOneChoice:
        mov si, [shownRecord]
        mov dl, LABEL_COLUMN
        call cellAddress
        mov ah, [si + MENU_TEXT_ATTR]
        mov al, 'F'
        stosw
        mov al, bl
        call twoDigits                  ; AH tens, AL units
        mov cl, al
        mov al, ah
        mov ah, [si + MENU_TEXT_ATTR]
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
        mov al, CHOICE_STRIDE
        mul bl
        add si, ax
        add si, MENU_FIRST_CHOICE - CHOICE_STRIDE
        mov bx, [shownRecord]
        mov ah, [bx + MENU_TEXT_ATTR]
        mov dl, CHOICE_COLUMN
        mov cx, CHOICE_WIDTH
        call writeCells
        ret

; twoDigits - the two decimal digits of a number below 100.
; IN: AL number.  OUT: AH tens digit, AL units digit (characters).
; CHANGES: AX.
twoDigits:
        aam                             ; AH = AL / 10, AL = AL mod 10
        add ax, '00'
        ret

; drawStatusLine - the key help on the last row.
; IN: currentMenu, exitSlot, ES screen.  CHANGES: AX, CX, DX, SI, DI.
drawStatusLine:
        mov ah, [statusAttrByte]
        mov al, CH_BLANK
        mov dx, STATUS_ROW << 8
        mov cx, SCREEN_COLUMNS
        call fillCells
        mov si, statusText
        mov cx, STATUS_TEXT_BYTES
        mov dx, STATUS_ROW << 8
        mov ah, [statusAttrByte]
        call writeCells
        mov si, backText
        mov cx, BACK_TEXT_BYTES
        cmp byte [currentMenu], 0
        jne .escHint
        cmp byte [exitSlot + EXIT_SLOT_FLAG], EXIT_ALLOWED
        jne .done                       ; Esc does nothing: say nothing
        mov si, exitText
        mov cx, EXIT_TEXT_BYTES
.escHint:
        mov dx, (STATUS_ROW << 8) | STATUS_TEXT_BYTES
        mov ah, [exitSlot + EXIT_SLOT_ATTR]
        call writeCells
.done:
        ret

; --- Running a task ------------------------------------------------------------

; handOverTask - types the choice's batch file name for the command processor.
; IN: chosenSlot, currentMenu, prefix slots.  OUT: AL exit code.
; CHANGES: AX, BX, CX, DX, SI, DI.
; The name goes into the BIOS keyboard buffer, which the command processor
; reads once this program has ended; keys typed ahead are dropped first so
; they cannot run into the name.  The name is typed with the current drive
; in front ("C:@C03.BAT"): a command line that starts with "@" has the "@"
; taken as the echo-off sign by the command processor, which would then
; look for "C03.BAT".
handOverTask:
        mov di, batchName
        mov ah, DOS_CURRENT_DRIVE       ; cannot fail, no carry to test
        int 21h
        add al, 'A'
        mov ah, ':'
        stosw
        mov al, [currentMenu]
        or al, al
        jz .lastPart
        mov si, prefixSlotFirst
        call appendNamePart
        mov si, prefixSlotSecond
        jmp .appendSlot
.lastPart:
        mov si, prefixSlotFirst
.appendSlot:
        mov al, [chosenSlot]
        call appendNamePart
        mov si, batchSuffix
        mov cx, BATCH_SUFFIX_BYTES
        rep movsb
        mov cx, di
        sub cx, batchName
        call flushKeyboard
        mov si, batchName
.typeNext:
        lodsb
        mov ch, 0                       ; scan code: nobody reads it but Enter's
        cmp al, KEY_ENTER
        jne .type
        mov ch, SCAN_ENTER
.type:
        push cx
        mov cl, al
        mov ah, 05h
        int 16h
        pop cx
        or al, al                       ; AL 1: the buffer is full
        jnz .bufferFull
        dec cl
        jnz .typeNext
        mov al, EXIT_OK
        ret
.bufferFull:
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

; flushKeyboard - drops every key waiting in the BIOS buffer.
; IN: nothing.  OUT: nothing.  CHANGES: AX.
flushKeyboard:
        mov ah, 01h
        int 16h
        jz .empty
        xor ah, ah
        int 16h
        jmp flushKeyboard
.empty:
        ret

; --- Texts -------------------------------------------------------------------

notBuiltText:
        db '#PK.COM is the menu program template and has not been built.', 13, 10
        db 'Run the builder to make your menu program from it.', 13, 10, '$'
keyboardFullText:
        db 'The keyboard buffer is full: the choice could not be started.', 13, 10, '$'
statusText:
        db ' F1-F10 Choose  ', 24, 25, ' Move  Enter Select  '
STATUS_TEXT_BYTES   equ $ - statusText
exitText:
        db ' Esc Exit to DOS '
EXIT_TEXT_BYTES     equ $ - exitText
backText:
        db ' Esc Main Menu '
BACK_TEXT_BYTES     equ $ - backText
batchSuffix:
        db '.BAT', KEY_ENTER
BATCH_SUFFIX_BYTES  equ $ - batchSuffix
; "C:@C03@C01.BAT" and Enter: 15 keys, just what the BIOS buffer holds.
BATCH_NAME_BYTES    equ 2 + 2 * 4 + BATCH_SUFFIX_BYTES

CODE_BYTES          equ $ - start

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
%macro menuRecordBody 2
%%record:
        db %2                           ; +0 sub-menu flag
        times CHOICE_COUNT db MARK_NONE ; +1..+10 marks
        db DEFAULT_HEAD_ATTR            ; +11
        db %1, 0, 0                     ; +12..+14
        times HEAD_WIDTH db CH_BLANK    ; +15..+92
        db DEFAULT_TEXT_ATTR            ; +93
        db 0, 0, 0                      ; +94..+96
  %assign choiceNumber 1
  %rep CHOICE_COUNT
    %if ($ - %%record) != MENU_FIRST_CHOICE + (choiceNumber - 1) * CHOICE_STRIDE
      %error "choice field out of place"
    %endif
        times CHOICE_WIDTH db CH_BLANK
    %if choiceNumber < CHOICE_COUNT
        db 0, 0, 0
    %endif
  %assign choiceNumber choiceNumber + 1
  %endrep
  %if ($ - %%record) != MENU_RECORD_BYTES
    %error "menu record has the wrong size"
  %endif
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
currentMenu:        resb 1
selectedIndex:      resb 1
firstChoiceRow:     resb 1
chosenSlot:         resb 1
visibleSlots:       resb CHOICE_COUNT
shownRecord:        resw 1
savedCursorShape:   resw 1
batchName:          resb BATCH_NAME_BYTES
