; keyfeed.asm - KEYFEED.COM, a test tool: types scripted keys into DOS
; programs and takes a snapshot of the screen each time a program waits.
;
; Usage: KEYFEED scriptfile [/M] [/X]
;   /M  a mouse driver is there: INT 33h answers with the scripted pointer
;       and buttons.  Without it INT 33h is emptied (vector 0000:0000), as
;       on a PC where no driver was loaded.
;   /X  a PC/XT keyboard BIOS: INT 16h function 05h does nothing.
;
; The script is a file of words, low byte first.  A key word is what INT 16h
; function 00h returns (high byte scan code, low byte character).  Words
; from FFF0h up are commands; they type nothing and take no snapshot:
;   FFFFh           ends the program that asked for a key (exit code 255),
;                   for menus that must be stopped from outside
;   FFFEh n         moves the BIOS tick count n ticks forward (the time of
;                   day and every idle timer with it)
;   FFFDh x y b     the mouse pointer at x, y (driver units, 8 per text
;                   cell) with buttons b (1 left, 2 right) from now on
;   FFFCh           Ctrl-Break, as the keyboard BIOS handles it: the buffer
;                   emptied, the break flag at 40:71 set, INT 1Bh called and
;                   the word 0000h put into the buffer
;
; KEYFEED stays resident and hooks INT 16h, INT 10h and INT 33h.  A key is
; handed over when a program is idle at a key wait, as a user who watches
; the screen would type it:
; - a blocking read (functions 00h and 10h) with the BIOS buffer empty
;   takes a snapshot (snapshot.inc) and returns the next scripted key;
; - a program that polls (functions 01h and 11h) is idle once it has found
;   the buffer empty POLLS_WHEN_IDLE times in a row; then the next script
;   word is carried out, and a key is put into the BIOS buffer after a
;   snapshot, so the poll finds it.
; Keys really in the buffer, such as keys a program stuffed there, go
; first.  Once the script is used up, requests go to the BIOS and wait there.
; INT 10h teletype of the bell (AX 0E07h) is counted; every snapshot
; records the count so far.
;
; SNAPOUT.COM finds the resident copy through the INT 16h vector and the
; signature at offset 103h and writes the snapshots to a file.

cpu 8086
org 100h

MAX_KEYS            equ 256
MAX_SNAPSHOTS       equ 40
POLLS_WHEN_IDLE     equ 3
END_PROGRAM_KEY     equ 0FFFFh
ADVANCE_TICKS_KEY   equ 0FFFEh
MOUSE_KEY           equ 0FFFDh
CTRL_BREAK_KEY      equ 0FFFCh
BIOS_BREAK_FLAG     equ 71h             ; bit 7 set by Ctrl-Break
BREAK_SEEN          equ 80h
TICKS_PER_DAY_HIGH  equ 0018h           ; 1800B0h ticks from midnight to midnight
TICKS_PER_DAY_LOW   equ 00B0h
FLAG_EXHAUSTED      equ 1
FLAG_OVERFLOW       equ 2
BELL_TELETYPE       equ 0E07h

start:
        jmp near install
; --- Resident data, at fixed offsets that SNAPOUT reads ---------------------
signature:          db 'KEYFEED1'       ; offset 103h
snapshotSegment:    dw 0                ; 10Bh
snapshotCount:      dw 0                ; 10Dh
keyCount:           dw 0                ; 10Fh
keyIndex:           dw 0                ; 111h
feedFlags:          dw 0                ; 113h
bellCount:          dw 0                ; 115h
oldInt16:           dd 0
oldInt10:           dd 0
idlePolls:          dw 0
noFunction05:       db 0
mouseX:             dw 0
mouseY:             dw 0
mouseButtons:       dw 0

%include "snapshot.inc"

; int16Handler - the keyboard hook.
; IN/OUT: as the BIOS keyboard service.  CHANGES: as the BIOS does.
int16Handler:
        cmp ah, 00h
        je .blockingRead
        cmp ah, 10h
        je .blockingRead
        cmp ah, 01h
        je .poll
        cmp ah, 11h
        je .poll
        cmp ah, 05h
        jne .chain
        cmp byte [cs:noFunction05], 0
        je .chain
        iret                            ; as the XT BIOS: nothing happens
.chain:
        jmp far [cs:oldInt16]
.blockingRead:
        mov word [cs:idlePolls], 0
        call keyWaiting
        jnz .chain
        sti
        push ax                         ; the function, should a command leave a key
.nextWord:
        call nextAction
        jc .chainAsked
        or ax, ax
        jnz .handOver
        pop ax
        push ax
        call keyWaiting                 ; Ctrl-Break leaves one in the buffer
        jz .nextWord
.chainAsked:
        pop ax
        jmp .chain
.handOver:
        add sp, 2
        iret
.poll:
        call keyWaiting
        jnz .answerPoll
        inc word [cs:idlePolls]
        cmp word [cs:idlePolls], POLLS_WHEN_IDLE
        jb .answerPoll
        mov word [cs:idlePolls], 0
        test word [cs:feedFlags], FLAG_EXHAUSTED
        jnz .answerPoll
        push ax
        call nextAction
        jc .answered
        or ax, ax
        jz .answered
        call stuffKey
.answered:
        pop ax
.answerPoll:
        pushf
        call far [cs:oldInt16]
        retf 2                          ; the BIOS's flags to the caller

; nextAction - carries out the next script word.
; OUT: CF set when the script is used up; else AX the key to hand over, or
; 0 after a command.  A snapshot is taken for a key, for the end of the
; program and for a wait after the script.  CHANGES: AX.
nextAction:
        call nextScriptWord
        jc .usedUp
        cmp ax, ADVANCE_TICKS_KEY
        je .command
        cmp ax, MOUSE_KEY
        je .command
        cmp ax, CTRL_BREAK_KEY
        je .command
        call storeSnapshot
        cmp ax, END_PROGRAM_KEY
        je .endProgram
        clc
        ret
.command:
        call runCommand
        xor ax, ax
        clc
        ret
.endProgram:
        mov ax, 4CFFh                   ; ends the asking program, not DOS
        int 21h
.usedUp:
        call storeSnapshot
        or word [cs:feedFlags], FLAG_EXHAUSTED
        stc
        ret

; keyWaiting - asks the BIOS whether a key is waiting.
; IN: AH function 00h/10h or 01h/11h.  OUT: ZF clear when one is.  CHANGES: flags.
keyWaiting:
        push ax
        or ah, 01h                      ; 01h or 11h
        pushf
        call far [cs:oldInt16]
        pop ax
        ret

; nextScriptWord - the next word of the script.
; OUT: AX word, CF set when the script is used up.  CHANGES: AX.
nextScriptWord:
        push bx
        mov bx, [cs:keyIndex]
        cmp bx, [cs:keyCount]
        cmc
        jc .done
        inc word [cs:keyIndex]
        shl bx, 1
        mov ax, [cs:keyScript + bx]
        clc
.done:
        pop bx
        ret

; runCommand - carries out command word AX (ticks, Ctrl-Break, mouse) with its
; arguments.  CHANGES: AX.
runCommand:
        cmp ax, ADVANCE_TICKS_KEY
        jne .notTicks
        call nextScriptWord
        push ds
        push dx
        mov dx, BIOS_DATA_SEGMENT
        mov ds, dx
        cli
        add [BIOS_TICKS], ax
        adc word [BIOS_TICKS + 2], 0
        cmp word [BIOS_TICKS + 2], TICKS_PER_DAY_HIGH
        jb .inDay
        ja .nextDay
        cmp word [BIOS_TICKS], TICKS_PER_DAY_LOW
        jb .inDay
.nextDay:
        sub word [BIOS_TICKS], TICKS_PER_DAY_LOW
        sbb word [BIOS_TICKS + 2], TICKS_PER_DAY_HIGH
.inDay:
        sti
        pop dx
        pop ds
        ret
.notTicks:
        cmp ax, CTRL_BREAK_KEY
        je ctrlBreak
        cmp ax, MOUSE_KEY
        jne .done
        call nextScriptWord
        mov [cs:mouseX], ax
        call nextScriptWord
        mov [cs:mouseY], ax
        call nextScriptWord
        mov [cs:mouseButtons], ax
.done:
        ret

; ctrlBreak - what the keyboard interrupt of the BIOS does for Ctrl-Break.
; CHANGES: AX.
ctrlBreak:
        push bx
        push ds
        mov ax, BIOS_DATA_SEGMENT
        mov ds, ax
        cli
        mov bx, [BIOS_KBD_START]
        mov [BIOS_KBD_HEAD], bx
        mov [BIOS_KBD_TAIL], bx
        or byte [BIOS_BREAK_FLAG], BREAK_SEEN
        sti
        int 1Bh
        xor ax, ax
        call stuffKey
        pop ds
        pop bx
        ret

; stuffKey - key AX into the BIOS keyboard buffer, at its tail.
; CHANGES: nothing.
stuffKey:
        push bx
        push ds
        push ax
        mov ax, BIOS_DATA_SEGMENT
        mov ds, ax
        pop ax
        cli
        mov bx, [BIOS_KBD_TAIL]
        mov [bx], ax
        inc bx
        inc bx
        cmp bx, [BIOS_KBD_END]
        jb .inside
        mov bx, [BIOS_KBD_START]
.inside:
        mov [BIOS_KBD_TAIL], bx
        sti
        pop ds
        pop bx
        ret

; int10Handler - counts bells, leaves the rest to the BIOS.
int10Handler:
        cmp ax, BELL_TELETYPE
        jne .chain
        inc word [cs:bellCount]
.chain:
        jmp far [cs:oldInt10]

; int33Handler - a mouse driver that reports the scripted state.
; IN/OUT: as the mouse driver, functions 0 (reset) and 3 (state); the others
; do nothing.
int33Handler:
        cmp ax, 0
        jne .notReset
        mov ax, 0FFFFh
        mov bx, 2
        iret
.notReset:
        cmp ax, 3
        jne .done
        mov bx, [cs:mouseButtons]
        mov cx, [cs:mouseX]
        mov dx, [cs:mouseY]
.done:
        iret

; storeSnapshot - the next snapshot slot receives the screen.
; IN: nothing.  OUT: snapshotCount, feedFlags.  CHANGES: nothing.
storeSnapshot:
        push ax
        push cx
        push es
        mov ax, [cs:snapshotCount]
        cmp ax, MAX_SNAPSHOTS
        jb .room
        or word [cs:feedFlags], FLAG_OVERFLOW
        jmp .done
.room:
        mov cl, 9                       ; 512 paragraphs per snapshot
        shl ax, cl
        add ax, [cs:snapshotSegment]
        mov es, ax
        call takeSnapshot
        mov ax, [cs:bellCount]
        mov [es:SNAP_BELLS], ax
        inc word [cs:snapshotCount]
.done:
        pop es
        pop cx
        pop ax
        ret

keyScript:          times MAX_KEYS dw 0
residentEnd:
RESIDENT_PARAGRAPHS equ (residentEnd - start + 100h + 15) / 16   ; PSP included
%if SNAP_PARAGRAPHS != 512
  %error "storeSnapshot shifts by 9 for 512 paragraphs"
%endif

; --- Installation, given back to DOS ---------------------------------------

; install - reads the script, hooks the interrupts and stays resident.
install:
        cld
        call tailFileName
        jnc .named
        jmp usage
.named:
        call readOptions
        mov ax, 3D00h                   ; open for reading
        int 21h
        jc openFailed
        mov bx, ax
        mov ah, 3Fh
        mov cx, MAX_KEYS * 2
        mov dx, keyScript
        int 21h
        jc readFailed
        shr ax, 1
        mov [keyCount], ax
        mov ah, 3Eh
        int 21h
        jc readFailed
        mov ax, cs
        add ax, RESIDENT_PARAGRAPHS
        mov [snapshotSegment], ax
        mov ax, 3516h
        int 21h                         ; get vector: cannot fail
        mov [oldInt16], bx
        mov [oldInt16 + 2], es
        mov ax, 3510h
        int 21h
        mov [oldInt10], bx
        mov [oldInt10 + 2], es
        mov dx, int16Handler
        mov ax, 2516h
        int 21h                         ; set vector: cannot fail
        mov dx, int10Handler
        mov ax, 2510h
        int 21h
        cmp byte [mousePresent], 0
        jne .mouse
        push ds
        xor dx, dx
        mov ds, dx
        mov ax, 2533h                   ; no driver: nothing to call
        int 21h
        pop ds
        jmp .resident
.mouse:
        mov dx, int33Handler
        mov ax, 2533h
        int 21h
.resident:
        mov dx, RESIDENT_PARAGRAPHS + MAX_SNAPSHOTS * SNAP_PARAGRAPHS
        mov ax, 3100h
        int 21h

; readOptions - "/M" and "/X" anywhere in the command tail.
; OUT: mousePresent, noFunction05.  CHANGES: AX, CX, SI.
readOptions:
        push dx
        mov si, 81h
        mov cl, [80h]
        xor ch, ch
.next:
        jcxz .done
        dec cx
        lodsb
        cmp al, '/'
        jne .next
        jcxz .done
        dec cx
        lodsb
        and al, 0DFh
        cmp al, 'M'
        jne .notMouse
        mov byte [mousePresent], 1
.notMouse:
        cmp al, 'X'
        jne .next
        mov byte [noFunction05], 1
        jmp .next
.done:
        pop dx
        ret

%include "command_tail.inc"

usage:
        mov dx, usageText
        jmp failWith
openFailed:
        mov dx, openFailedText
        jmp failWith
readFailed:
        mov dx, readFailedText
failWith:
        mov ah, 09h
        int 21h
        mov ax, 4C01h
        int 21h

mousePresent:       db 0
usageText:          db 'Usage: KEYFEED scriptfile [/M] [/X]', 13, 10, '$'
openFailedText:     db 'KEYFEED: cannot open the script', 13, 10, '$'
readFailedText:     db 'KEYFEED: cannot read the script', 13, 10, '$'
