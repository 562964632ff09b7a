; Writes 64 KB without the "$" that ends a DOS string, through INT 21h
; function 09h, again and again without end: each call is a great deal of
; work for whoever answers it, for one instruction of the program's.
        cpu 8086
        org 100h

DOS_WRITE_STRING equ 09h
FLOOD_SEGMENT   equ 2000h           ; 64 KB of "A", no "$" anywhere

start:
        mov ax, FLOOD_SEGMENT
        mov es, ax
        xor di, di
        mov ax, "AA"
        mov cx, 8000h
        rep stosw
        mov ds, [cs:floodSegment]
.write:
        xor dx, dx
        mov ah, DOS_WRITE_STRING
        int 21h
        jmp .write

floodSegment dw FLOOD_SEGMENT
