; keyfeed.asm - KEYFEED.COM, a test tool: types scripted keys into DOS
; programs and takes a snapshot of the screen each time a program waits.
;
; Usage: KEYFEED scriptfile
; The script is a file of key words, low byte first, as INT 16h function 00h
; returns them (high byte scan code, low byte character).  The word FFFFh
; does not type a key: it ends the program that asked for one (exit code
; 255), for menus that must be stopped from outside.
;
; KEYFEED stays resident and hooks INT 16h.  When a program asks for a key
; (functions 00h and 10h) and the BIOS buffer is empty, KEYFEED stores a
; snapshot (snapshot.inc) and hands over the next scripted key; keys really
; in the buffer, such as keys a program stuffed there, go first.  This way a
; key arrives only when the program is idle at a key wait, as a user who
; watches the screen would type it.  Functions 01h and 11h are left to the
; BIOS, so a program that empties the buffer does not eat the script.  Once
; the script is used up, requests go to the BIOS and wait there.
;
; SNAPOUT.COM finds the resident copy through the INT 16h vector and the
; signature at offset 103h and writes the snapshots to a file.

cpu 8086
org 100h

MAX_KEYS            equ 256
MAX_SNAPSHOTS       equ 48
END_PROGRAM_KEY     equ 0FFFFh
FLAG_EXHAUSTED      equ 1
FLAG_OVERFLOW       equ 2

start:
        jmp near install
; --- Resident data, at fixed offsets that SNAPOUT reads ---------------------
signature:          db 'KEYFEED1'       ; offset 103h
snapshotSegment:    dw 0                ; 10Bh
snapshotCount:      dw 0                ; 10Dh
keyCount:           dw 0                ; 10Fh
keyIndex:           dw 0                ; 111h
feedFlags:          dw 0                ; 113h
oldInt16:           dd 0

%include "snapshot.inc"

; int16Handler - the hook.
; IN/OUT: as the BIOS keyboard service.  CHANGES: as the BIOS does.
int16Handler:
        cmp ah, 00h
        je .blockingRead
        cmp ah, 10h
        je .blockingRead
.chain:
        jmp far [cs:oldInt16]
.blockingRead:
        push ax
        inc ah                          ; 01h or 11h: is a key waiting?
        pushf
        call far [cs:oldInt16]
        pop ax                          ; keeps the flags of the check
        jnz .chain
        sti
        call storeSnapshot
        push bx
        mov bx, [cs:keyIndex]
        cmp bx, [cs:keyCount]
        jae .exhausted
        inc word [cs:keyIndex]
        shl bx, 1
        mov ax, [cs:keyScript + bx]
        pop bx
        cmp ax, END_PROGRAM_KEY
        je .endProgram
        iret
.exhausted:
        pop bx
        or word [cs:feedFlags], FLAG_EXHAUSTED
        jmp .chain
.endProgram:
        mov ax, 4CFFh                   ; ends the asking program, not DOS
        int 21h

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
        mov cl, 8                       ; 256 paragraphs per snapshot
        shl ax, cl
        add ax, [cs:snapshotSegment]
        mov es, ax
        call takeSnapshot
        inc word [cs:snapshotCount]
.done:
        pop es
        pop cx
        pop ax
        ret

keyScript:          times MAX_KEYS dw 0
residentEnd:
RESIDENT_PARAGRAPHS equ (residentEnd - start + 100h + 15) / 16   ; PSP included

; --- Installation, given back to DOS ---------------------------------------

; install - reads the script, hooks INT 16h and stays resident.
install:
        cld
        call tailFileName
        jnc .named
        jmp usage
.named:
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
        mov dx, int16Handler
        mov ax, 2516h
        int 21h                         ; set vector: cannot fail
        mov dx, RESIDENT_PARAGRAPHS + MAX_SNAPSHOTS * SNAP_PARAGRAPHS
        mov ax, 3100h
        int 21h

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

usageText:          db 'Usage: KEYFEED scriptfile', 13, 10, '$'
openFailedText:     db 'KEYFEED: cannot open the script', 13, 10, '$'
readFailedText:     db 'KEYFEED: cannot read the script', 13, 10, '$'
