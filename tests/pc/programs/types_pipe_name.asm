; Leaves "C:PIPE.BAT" and Enter in the BIOS keyboard buffer, the way a menu
; types its choice's batch file for the command processor, and ends.
        cpu 8086
        org 100h

BIOS_DATA       equ 40h
KBD_TAIL        equ 1Ch                 ; the ring starts empty at 1Eh: 15 keys fit

start:
        mov ax, BIOS_DATA
        mov es, ax
        mov di, [es:KBD_TAIL]
        mov si, typed
.key:
        lodsb
        or al, al
        jz .typed
        xor ah, ah                      ; no scan code
        stosw
        jmp .key
.typed:
        mov [es:KBD_TAIL], di
        mov ax, 4C00h
        int 21h

typed   db "C:PIPE.BAT", 13, 0
