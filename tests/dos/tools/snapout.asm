; snapout.asm - SNAPOUT.COM, a test tool: writes what KEYFEED collected.
;
; Usage: SNAPOUT outputfile
; The file holds a 16-byte header and then snapshots (snapshot.inc):
;   header +0 'SNAPS1', +6 word count of stored snapshots, +8 word keys
;   handed over, +10 word keys in the script, +12 word KEYFEED flags
;   (1 script used up, 2 snapshots dropped), +14 word bells rung;
;   then every stored snapshot, oldest first, and last one snapshot taken
;   by SNAPOUT itself, which shows the screen and the keyboard buffer as a
;   program left them.
; Without KEYFEED resident the count is 0 and only the last snapshot is
; written.

cpu 8086
org 100h

KEYFEED_SIGNATURE   equ 103h
KEYFEED_SEGMENT_VAR equ 10Bh            ; offsets of KEYFEED's resident data
HEADER_BYTES        equ 16

start:
        jmp near main

%include "snapshot.inc"

main:
        cld
        call findKeyfeed
        call tailFileName
        jnc .named
        jmp usage
.named:
        mov ah, 3Ch                     ; create
        xor cx, cx
        int 21h
        jc failed
        mov [handle], ax
        mov dx, header
        mov cx, HEADER_BYTES
        call writeBytes
        mov cx, [header + 6]
        mov ax, [feedSegment]
.nextStored:
        or cx, cx
        jz .own
        push cx
        call writeSnapshot
        pop cx
        add ax, SNAP_PARAGRAPHS
        dec cx
        jmp .nextStored
.own:
        mov ax, ds
        add ax, (ownSnapshot - start + 100h + 15) / 16
        mov es, ax
        call takeSnapshot
        call writeSnapshot
        mov bx, [handle]
        mov ah, 3Eh
        int 21h
        jc failed
        mov ax, 4C00h
        int 21h

; writeSnapshot - writes the snapshot at AX:0000 to the output file.
; IN: AX segment of the snapshot.  OUT: nothing; ends the program on failure.
; CHANGES: BX, CX, DX.
writeSnapshot:
        push ax
        push ds
        mov ds, ax
        xor dx, dx
        mov cx, SNAP_BYTES
        call writeBytes
        pop ds
        pop ax
        ret

; writeBytes - writes CX bytes from DS:DX to the output file.
; IN: DS:DX, CX.  OUT: nothing; ends the program on failure.
; CHANGES: AX, BX.
writeBytes:
        mov bx, [cs:handle]
        mov ah, 40h
        int 21h
        jc failed
        cmp ax, cx
        jne failed
        ret

; findKeyfeed - fills the header from KEYFEED's resident data, if there.
; IN: nothing.  OUT: header, feedSegment.  CHANGES: AX, BX, CX, SI, DI, ES.
findKeyfeed:
        mov ax, 3516h
        int 21h                         ; get vector: cannot fail
        mov di, KEYFEED_SIGNATURE
        mov si, keyfeedSignature
        mov cx, 8
        repe cmpsb
        jne .absent
        mov si, KEYFEED_SEGMENT_VAR
        mov ax, [es:si]
        mov [feedSegment], ax
        mov ax, [es:si + 2]
        mov [header + 6], ax
        mov ax, [es:si + 6]
        mov [header + 8], ax
        mov ax, [es:si + 4]
        mov [header + 10], ax
        mov ax, [es:si + 8]
        mov [header + 12], ax
        mov ax, [es:si + 10]
        mov [header + 14], ax
.absent:
        ret

%include "command_tail.inc"

usage:
failed:
        push cs
        pop ds
        mov dx, failedText
        mov ah, 09h
        int 21h
        mov ax, 4C01h
        int 21h

keyfeedSignature:   db 'KEYFEED1'
failedText:         db 'SNAPOUT: usage SNAPOUT outputfile; writing failed', 13, 10, '$'
header:             db 'SNAPS1'
                    dw 0, 0, 0, 0, 0
handle:             dw 0
feedSegment:        dw 0
ownSnapshot:
