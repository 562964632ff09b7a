; Works for about 44 million instructions' worth (string reads of 64 KB),
; sleeps until the next tick, and again, without end: it never reads a key.
        cpu 8086
        org 100h

REPEATS         equ 670                 ; of 65,535 bytes each

start:
        mov dx, REPEATS
.work:
        xor si, si
        mov cx, 0FFFFh
        rep lodsb
        dec dx
        jnz .work
        sti
        hlt
        jmp start
