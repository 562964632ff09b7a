; Opens FLOOD.DAT 65,000 times without closing it. Exit code: the number of
; opens that succeeded when the first failure was error 4 (too many open
; files), 254 when it was another error, 255 when every open succeeded.
        cpu 8086
        org 100h

DOS_OPEN        equ 3Dh
DOS_EXIT        equ 4Ch
TOO_MANY_OPEN   equ 4
OPENS           equ 65000

start:
        xor bx, bx                      ; opens that succeeded
        mov cx, OPENS
.open:
        mov dx, fileName
        mov ax, DOS_OPEN << 8
        int 21h
        jc .failed
        inc bx
        loop .open
        mov al, 255
        jmp exit
.failed:
        cmp ax, TOO_MANY_OPEN
        mov al, 254
        jne exit
        mov al, bl
exit:
        mov ah, DOS_EXIT
        int 21h

fileName db "FLOOD.DAT", 0
