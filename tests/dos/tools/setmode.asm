; setmode.asm - SETMODE.COM, a test tool: puts the screen into a text mode
; other than 80x25 before a program starts, as a user's own setting would.
;
; Usage: SETMODE 50 | 43 | 40
;   50  80x50: 400 scan lines and the ROM's 8x8 font (VGA)
;   43  80x43: 350 scan lines and the 8x8 font
;   40  40x25 colour text (mode 1)
; Then it writes "SETMODE LAST ROW" on the last row, so that text the next
; program leaves standing there shows, and puts the cursor home.

cpu 8086
org 100h

start:
        mov si, 82h                     ; the first character after the blank
        lodsw
        cmp ax, '50'
        je .rows50
        cmp ax, '43'
        je .rows43
        cmp ax, '40'
        je .columns40
        mov dx, usageText
        mov ah, 09h
        int 21h
        mov ax, 4C01h
        int 21h
.rows50:
        mov ax, 1202h
        jmp .eightByEight
.rows43:
        mov ax, 1201h
.eightByEight:
        mov bl, 30h                     ; select scan lines for the next mode set
        int 10h
        mov ax, 0003h
        int 10h
        mov ax, 1112h                   ; ROM font 8x8
        xor bl, bl
        int 10h
        jmp .marker
.columns40:
        mov ax, 0001h
        int 10h
.marker:
        push ds
        mov ax, 40h
        mov ds, ax
        mov dh, [84h]                   ; rows less one
        pop ds
        or dh, dh
        jnz .row
        mov dh, 24
.row:
        xor dl, dl
        xor bh, bh
        mov ah, 02h
        int 10h
        mov dx, markerText
        mov ah, 09h
        int 21h
        xor dx, dx
        mov ah, 02h
        int 10h
        mov ax, 4C00h
        int 21h

usageText:          db 'Usage: SETMODE 50 | 43 | 40', 13, 10, '$'
markerText:         db 'SETMODE LAST ROW$'
