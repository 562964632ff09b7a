; Rings bells through the BIOS teletype as fast as it can, without end: a
; program that never gives the host a quiet moment, and that only an
; ending from outside stops.
        cpu 8086
        org 100h

start:
        mov ax, 0E07h                   ; teletype the bell character
        int 10h
        jmp start
