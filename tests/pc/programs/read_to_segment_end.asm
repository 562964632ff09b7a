; Opens its own file (65,000 bytes) and reads 0FFFFh bytes of it to
; FFFF:FFFF, where a buffer of one byte is left before the segment ends.
; Exit code 0 when the read gave all 65,000 bytes, 1 when the open failed,
; 2 when the read did, 3 when it gave another count.
        cpu 8086
        org 100h

DOS_OPEN        equ 3Dh
DOS_READ        equ 3Fh
DOS_EXIT        equ 4Ch
PROGRAM_SIZE    equ 65000

start:
        call ownPath
        mov ax, DOS_OPEN << 8           ; to read
        int 21h
        jc .openFailed
        mov bx, ax
        mov ax, 0FFFFh
        mov ds, ax
        mov dx, ax
        mov cx, ax
        mov ah, DOS_READ
        int 21h
        jc .readFailed
        cmp ax, PROGRAM_SIZE
        mov al, 0
        je exit
        mov al, 3
        jmp exit
.openFailed:
        mov al, 1
        jmp exit
.readFailed:
        mov al, 2
exit:
        mov ah, DOS_EXIT
        int 21h

%include "own_path.inc"

        times PROGRAM_SIZE - ($ - $$) db 0
