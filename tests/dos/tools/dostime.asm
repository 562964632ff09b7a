; dostime.asm - DOSTIME.COM, a test tool: writes the time of day as DOS
; tells it (INT 21h function 2Ch) as "HH:MM", CR LF, to standard output.

cpu 8086
org 100h

start:
        mov ah, 2Ch
        int 21h                         ; CH hours, CL minutes
        mov al, ch
        call writeTwoDigits
        mov dl, ':'
        call writeChar
        mov al, cl
        call writeTwoDigits
        mov dl, 13
        call writeChar
        mov dl, 10
        call writeChar
        mov ax, 4C00h
        int 21h

; writeTwoDigits - AL below 100 as two digits.  CHANGES: AX, DL.
writeTwoDigits:
        aam
        add ax, '00'
        push ax
        mov dl, ah
        call writeChar
        pop ax
        mov dl, al
        ; fall through: the units

; writeChar - DL to standard output.  CHANGES: AH.
writeChar:
        mov ah, 02h
        int 21h
        ret
