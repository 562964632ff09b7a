; Rings 10,000,000 bells through the BIOS teletype as fast as it can, then
; waits for a key and ends: a program that never gives the host a quiet moment.
        cpu 8086
        org 100h

ROUNDS          equ 200                 ; of 50,000 bells each

start:
        mov dx, ROUNDS
.round:
        mov cx, 50000
.bell:
        mov ax, 0E07h                   ; teletype the bell character
        int 10h
        loop .bell
        dec dx
        jnz .round
        xor ah, ah                      ; wait for a key
        int 16h
        mov ax, 4C00h
        int 21h
