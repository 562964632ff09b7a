; keyfeed.asm - KEYFEED.COM, a test tool: types scripted keys into DOS
; programs and takes a snapshot of the screen each time a program waits.
;
; Usage: KEYFEED scriptfile [/M] [/O] [/X] [/V] [/E]
;   /M  a mouse driver is there: INT 33h answers with the scripted pointer
;       and buttons.  Without it INT 33h is emptied (vector 0000:0000), as
;       on a PC where no driver was loaded.
;   /O  the mouse driver is an old one that does not know function 21h.
;   /X  a PC/XT keyboard BIOS: INT 16h function 05h does nothing.
;   /V  DOS answers INT 21h function 30h with version 3.20.
;   /E  every DOS open (INT 21h function 3Dh) meets a drive that is not
;       ready: DOS calls INT 24h, and the handler in place before the program
;       ran is a stand-in for the command processor's, which writes
;       "Abort, Retry, Fail?" at the cursor and answers Fail.
;
; As DOS does, KEYFEED holds INT 1Bh and notes a Ctrl-Break there; the next
; INT 21h call then calls INT 23h first (and ends the program when the
; handler returns with RETF and carry set, as DOS does).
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
;   FFFBh lo hi     sets the BIOS tick count to hi:lo
;   FFFAh           after the next key is handed over, fills every cell of
;                   the active page with PAINT_CELL, so the next snapshot
;                   shows which rows the program wrote meanwhile
;   FFF9h x y b     a click too quick for any poll: the pointer at x, y,
;                   one press of button b (1 left, 2 right) counted for
;                   INT 33h function 5, and no button held
;   FFF8h           DOS has found a Ctrl-C: the next INT 21h call calls
;                   INT 23h first
; INT 10h calls that only an EGA or VGA knows (AX 1003h, AH 11h, AH 12h but
; for BL 10h, the question whether there is one) are counted.
; Moving the tick count past midnight wraps it at 1800B0h and sets the
; midnight flag at 40:70, as the BIOS timer does.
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
SET_TICKS_KEY       equ 0FFFBh
PAINT_KEY           equ 0FFFAh
CLICK_KEY           equ 0FFF9h
DOS_BREAK_KEY       equ 0FFF8h
NOTHING_TO_HAND_OVER equ 0FFF0h         ; no script word has it
PAINT_CELL          equ 07FEh           ; a small square, grey on black
BIOS_BREAK_FLAG     equ 71h             ; bit 7 set by Ctrl-Break
BREAK_SEEN          equ 80h
BIOS_MIDNIGHT       equ 70h
FAKE_DOS_VERSION    equ (20 << 8) | 3   ; AL 3, AH 20: 3.20
FAIL_ON_INT24       equ 53h             ; DOS error: fail on INT 24h
CRITICAL_RETRIES    equ 3
PSP_INT23           equ 0Eh
PSP_INT24           equ 12h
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
oldInt21:           dd 0
idlePolls:          dw 0
noFunction05:       db 0
oldMouseDriver:     db 0
fakeVersion:        db 0
criticalOnOpen:     db 0
breakPending:       db 0
paintAfterKey:      db 0
mouseX:             dw 0
mouseY:             dw 0
mouseButtons:       dw 0
mousePresses:       dw 0, 0             ; left, right
mouseResets:        dw 0                ; function 0 calls
mouseSoftResets:    dw 0                ; function 21h calls
egaOnlyCalls:       dw 0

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
        cmp ax, NOTHING_TO_HAND_OVER
        jne .handOver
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
        cmp ax, NOTHING_TO_HAND_OVER
        je .answered
        call stuffKey
.answered:
        pop ax
.answerPoll:
        pushf
        call far [cs:oldInt16]
        retf 2                          ; the BIOS's flags to the caller

; nextAction - carries out the next script word.
; OUT: CF set when the script is used up; else AX the key to hand over, or
; NOTHING_TO_HAND_OVER after a command.  A snapshot is taken for a key, for the end of the
; program and for a wait after the script.  CHANGES: AX.
nextAction:
        call nextScriptWord
        jc .usedUp
        cmp ax, END_PROGRAM_KEY
        je .key
        cmp ax, DOS_BREAK_KEY
        jae .command
.key:
        call storeSnapshot
        cmp ax, END_PROGRAM_KEY
        je .endProgram
        call paintIfAsked
        clc
        ret
.command:
        call runCommand
        mov ax, NOTHING_TO_HAND_OVER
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

; runCommand - carries out command word AX (ticks, Ctrl-Break, mouse, paint)
; with its arguments.  CHANGES: AX.
runCommand:
        cmp ax, DOS_BREAK_KEY
        jne .notDosBreak
        mov byte [cs:breakPending], 1
        ret
.notDosBreak:
        cmp ax, PAINT_KEY
        jne .notPaint
        mov byte [cs:paintAfterKey], 1
        ret
.notPaint:
        cmp ax, SET_TICKS_KEY
        je .setTicks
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
        mov byte [BIOS_MIDNIGHT], 1
.inDay:
        sti
        pop dx
        pop ds
        ret
.setTicks:
        push ds
        push dx
        call nextScriptWord
        mov dx, ax
        call nextScriptWord
        push ax
        mov ax, BIOS_DATA_SEGMENT
        mov ds, ax
        pop ax
        cli
        mov [BIOS_TICKS], dx
        mov [BIOS_TICKS + 2], ax
        sti
        pop dx
        pop ds
        ret
.notTicks:
        cmp ax, CTRL_BREAK_KEY
        je ctrlBreak
        push bx
        push ax
        call nextScriptWord
        mov [cs:mouseX], ax
        call nextScriptWord
        mov [cs:mouseY], ax
        call nextScriptWord
        pop bx                          ; the command word
        cmp bx, CLICK_KEY
        je .click
        mov bx, [cs:mouseButtons]       ; the buttons that go down now are pressed
        not bx
        and bx, ax
        mov [cs:mouseButtons], ax
        jmp .count
.click:
        mov bx, ax
        mov word [cs:mouseButtons], 0
.count:
        test bx, 1
        jz .notLeft
        inc word [cs:mousePresses]
.notLeft:
        test bx, 2
        jz .done
        inc word [cs:mousePresses + 2]
.done:
        pop bx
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

; int10Handler - counts bells and EGA-only calls, leaves the rest to the BIOS.
int10Handler:
        cmp ax, BELL_TELETYPE
        jne .notBell
        inc word [cs:bellCount]
.notBell:
        cmp ax, 1003h
        je .egaOnly
        cmp ah, 11h
        je .egaOnly
        cmp ah, 12h
        jne .chain
        cmp bl, 10h
        je .chain
.egaOnly:
        inc word [cs:egaOnlyCalls]
.chain:
        jmp far [cs:oldInt10]

; int33Handler - a mouse driver that reports the scripted state.
; IN/OUT: as the mouse driver, functions 0 and 21h (resets, counted), 3
; (state) and 5 (presses of button BX since the last call); the others do
; nothing.  An old driver (/O) leaves AX at 21h for function 21h.
int33Handler:
        cmp ax, 0
        jne .notReset
        inc word [cs:mouseResets]
.present:
        mov ax, 0FFFFh
        mov bx, 2
        iret
.notReset:
        cmp ax, 21h
        jne .notSoftReset
        inc word [cs:mouseSoftResets]
        cmp byte [cs:oldMouseDriver], 0
        je .present
        iret
.notSoftReset:
        cmp ax, 3
        jne .notState
        mov bx, [cs:mouseButtons]
        mov cx, [cs:mouseX]
        mov dx, [cs:mouseY]
        iret
.notState:
        cmp ax, 5
        jne .done
        and bx, 1
        shl bx, 1
        push si
        mov si, bx
        xor bx, bx
        xchg bx, [cs:mousePresses + si]
        pop si
        mov ax, [cs:mouseButtons]
        mov cx, [cs:mouseX]
        mov dx, [cs:mouseY]
.done:
        iret

; paintIfAsked - fills the active page with PAINT_CELL once a paint command
; asked for it.  CHANGES: nothing.
paintIfAsked:
        cmp byte [cs:paintAfterKey], 0
        je .done
        mov byte [cs:paintAfterKey], 0
        push ax
        push cx
        push di
        push es
        mov ax, BIOS_DATA_SEGMENT
        mov es, ax
        mov di, [es:BIOS_PAGE_OFFSET]
        mov ax, COLOUR_SCREEN
        cmp byte [es:BIOS_VIDEO_MODE], MONO_MODE
        jne .segment
        mov ax, MONO_SCREEN
.segment:
        mov es, ax
        mov ax, PAINT_CELL
        mov cx, SNAP_SCREEN_BYTES / 2
        cld
        rep stosw
        pop es
        pop di
        pop cx
        pop ax
.done:
        ret

; int1BHandler - DOS's part of Ctrl-Break: noted for the next INT 21h call.
int1BHandler:
        mov byte [cs:breakPending], 1
        iret

; int21Handler - DOS as far as the tests need more of it than DOSBox gives:
; a pending Ctrl-Break calls INT 23h first; /V fakes the version, /E makes
; an open meet a drive that is not ready.
int21Handler:
        sti
        cmp byte [cs:breakPending], 0
        je .noBreak
        mov byte [cs:breakPending], 0
        mov [cs:stackBeforeBreak], sp
        clc
        int 23h
        jc .breakEnds                   ; only RETF with carry gives it
        cmp sp, [cs:stackBeforeBreak]
        je .noBreak                     ; IRET: the call goes on
        add sp, 2                       ; RETF leaves the flags
        jmp .noBreak
.breakEnds:
        add sp, 2
        mov ax, 4C00h
        jmp .chain
.noBreak:
        cmp ah, 30h
        jne .notVersion
        cmp byte [cs:fakeVersion], 0
        je .chain
        mov ax, FAKE_DOS_VERSION
        xor bx, bx
        xor cx, cx
        iret
.notVersion:
        cmp ah, 3Dh
        jne .chain
        cmp byte [cs:criticalOnOpen], 0
        je .chain
        push ax
        push cx
        mov cx, CRITICAL_RETRIES
.ask:
        call askCriticalError           ; AL the answer
        cmp al, 1                       ; retry
        jne .answered
        loop .ask
        mov al, 3
.answered:
        pop cx
        or al, al                       ; ignore: the open goes on
        jz .goOn
        cmp al, 2
        je .abort
        pop ax
        mov ax, FAIL_ON_INT24
        stc
        retf 2
.abort:
        pop ax
        mov ax, 4C00h
        jmp .chain
.goOn:
        pop ax
.chain:
        jmp far [cs:oldInt21]

; askCriticalError - INT 24h as DOS calls it for a drive not ready while
; reading the file named at DS:DX.  OUT: AL the handler's answer.
; CHANGES: AX.
askCriticalError:
        push bx
        push dx
        push si
        push di
        push bp
        push ds
        push es
        mov bx, dx
        mov al, 2                       ; C: unless the name says
        cmp byte [bx + 1], ':'
        jne .drive
        mov al, [bx]
        and al, 0DFh
        sub al, 'A'
.drive:
        mov ah, 38h                     ; disk, read: fail, retry and ignore allowed
        mov di, 2                       ; drive not ready
        int 24h
        pop es
        pop ds
        pop bp
        pop di
        pop si
        pop dx
        pop bx
        ret

; int23StandIn - the command processor's Ctrl-C handler, as far as a
; program sees it: "^C" and the end of the program.
int23StandIn:
        push ax
        push bx
        mov ax, 0E5Eh                   ; "^"
        xor bx, bx
        int 10h
        mov al, 'C'
        int 10h
        pop bx
        pop ax
        stc
        retf

; int24StandIn - the command processor's critical error handler, as far as
; the screen shows it: the question at the cursor, and the answer a key
; gives (A abort, R retry, I ignore, anything else fail).
int24StandIn:
        push bx
        push si
        mov si, abortRetryFail
        mov ah, 0Eh
        xor bx, bx
.next:
        mov al, [cs:si]
        inc si
        or al, al
        jz .done
        int 10h
        jmp .next
.done:
        xor ah, ah
        int 16h
        and al, 0DFh
        mov bl, 2
        cmp al, 'A'
        je .answer
        dec bx
        cmp al, 'R'
        je .answer
        dec bx
        cmp al, 'I'
        je .answer
        mov bl, 3
.answer:
        mov al, bl
        pop si
        pop bx
        iret

stackBeforeBreak:   dw 0
abortRetryFail:     db 13, 10, 'Not ready reading drive C', 13, 10, 'Abort, Retry, Fail?', 0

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
        mov ax, [cs:mouseResets]
        mov [es:SNAP_MOUSE_RESETS], ax
        mov ax, [cs:mouseSoftResets]
        mov [es:SNAP_MOUSE_RESETS + 2], ax
        mov ax, [cs:egaOnlyCalls]
        mov [es:SNAP_MOUSE_RESETS + 4], ax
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
        mov ax, 3521h
        int 21h
        mov [oldInt21], bx
        mov [oldInt21 + 2], es
        mov dx, int21Handler
        mov ax, 2521h
        int 21h
        mov dx, int1BHandler
        mov ax, 251Bh
        int 21h
        ; DOSBox's own INT 23h and 24h are no command processor's.  DOS
        ; sets INT 23h and 24h from this program's PSP when it stays
        ; resident, so the stand-ins go there.
        mov word [PSP_INT23], int23StandIn
        mov [PSP_INT23 + 2], cs
        cmp byte [criticalOnOpen], 0
        je .noStandIn
        mov word [PSP_INT24], int24StandIn
        mov [PSP_INT24 + 2], cs
.noStandIn:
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
        cmp al, 'O'
        jne .notOld
        mov byte [oldMouseDriver], 1
.notOld:
        cmp al, 'V'
        jne .notVersion
        mov byte [fakeVersion], 1
.notVersion:
        cmp al, 'E'
        jne .notCritical
        mov byte [criticalOnOpen], 1
.notCritical:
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
usageText:          db 'Usage: KEYFEED scriptfile [/M] [/O] [/X] [/V] [/E]', 13, 10, '$'
openFailedText:     db 'KEYFEED: cannot open the script', 13, 10, '$'
readFailedText:     db 'KEYFEED: cannot read the script', 13, 10, '$'
