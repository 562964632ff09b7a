; setmode.asm - SETMODE.COM, a test tool: puts the screen into a state other
; than page 0 of 80x25 before a program starts, as a user's own setting would.
;
; Usage: SETMODE 50 | 43 | 28 | 40 | 02 | 83 | 75 | P1 | B0 | B1
;   50  80x50: 400 scan lines and the ROM's 8x8 font (VGA)
;   43  80x43: 350 scan lines and the 8x8 font
;   28  80x28: 400 scan lines and the 8x14 font (VGA)
;   40  40x25 colour text (mode 1)
;   02  BW80, 80x25 black and white text (mode 2)
;   83  mode 3 set with the no-clear bit: the text on the screen stays
;   75  monochrome 80x50: mode 7, 400 scan lines and the 8x8 font (VGA)
;   P1  display page 1 made active
;   B0  attribute bit 7 as bright background (blink off), B1 as blink
; Then it writes "SETMODE LAST ROW" on the last row of the active page, so
; that text the next program leaves standing there shows, and puts the
; cursor home.

cpu 8086
org 100h

start:
        mov si, 82h                     ; the first character after the blank
        lodsw
        mov bx, arguments
.find:
        cmp word [bx], 0
        je usage
        cmp ax, [bx]
        je .found
        add bx, 4
        jmp .find
.found:
        call [bx + 2]
        jmp marker

usage:
        mov dx, usageText
        mov ah, 09h
        int 21h
        mov ax, 4C01h
        int 21h

rows50:
        mov ax, 1202h
        mov cx, 0312h
        jmp fontMode
rows43:
        mov ax, 1201h
        mov cx, 0312h
        jmp fontMode
rows28:
        mov ax, 1202h
        mov cx, 0311h
        jmp fontMode
mono50:
        mov ax, 1202h
        mov cx, 0712h
; fontMode - scan lines AL (with AH 12h), then mode CH and ROM font CL.
fontMode:
        mov bl, 30h                     ; select scan lines for the next mode set
        int 10h
        mov al, ch
        xor ah, ah
        int 10h
        mov al, cl
        mov ah, 11h
        xor bl, bl
        int 10h
        ret
columns40:
        mov ax, 0001h
        int 10h
        ret
bw80:
        mov ax, 0002h
        int 10h
        ret
noClear:
        mov ax, 0083h
        int 10h
        ret
page1:
        mov ax, 0501h
        int 10h
        ret
blinkOff:
        mov ax, 1003h
        xor bl, bl
        int 10h
        ret
blinkOn:
        mov ax, 1003h
        mov bl, 1
        int 10h
        ret

marker:
        push ds
        mov ax, 40h
        mov ds, ax
        mov dh, [84h]                   ; rows less one
        mov bh, [62h]                   ; active page
        pop ds
        or dh, dh
        jnz .row
        mov dh, 24
.row:
        xor dl, dl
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

arguments:
        db '50'
        dw rows50
        db '43'
        dw rows43
        db '28'
        dw rows28
        db '40'
        dw columns40
        db '02'
        dw bw80
        db '83'
        dw noClear
        db '75'
        dw mono50
        db 'P1'
        dw page1
        db 'B0'
        dw blinkOff
        db 'B1'
        dw blinkOn
        dw 0

usageText:          db 'Usage: SETMODE 50 | 43 | 28 | 40 | 02 | 83 | 75 | P1 | B0 | B1', 13, 10, '$'
markerText:         db 'SETMODE LAST ROW$'
