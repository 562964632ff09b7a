; Ends with the exit code its command tail names in decimal ("EXIT_CODE 3"
; ends with 3, the ERRORLEVEL a batch file then tests), 0 without one;
; a number above 255 keeps its low byte, as DOS does.
        cpu 8086
        org 100h

TAIL_LENGTH     equ 80h                 ; in the PSP: the tail's length, then its bytes
TAIL            equ 81h

; IN: the command tail in the PSP  OUT: exits through AH=4Ch  CHANGES: all
start:
        mov si, TAIL
        mov cl, [TAIL_LENGTH]
        xor ch, ch
        xor bx, bx                      ; the number so far
.next:
        jcxz .done
        lodsb
        dec cx
        cmp al, ' '
        je .next                        ; blanks before and between digits
        sub al, '0'
        cmp al, 9
        ja .done                        ; the first byte that is no digit ends it
        xor ah, ah
        push ax
        mov ax, 10
        mul bx
        mov bx, ax
        pop ax
        add bx, ax
        jmp .next
.done:
        mov al, bl
        mov ah, 4Ch
        int 21h
