; Sets the vector of INT 60h to a handler of its own and calls it; hooks
; INT 21h with a handler that counts the calls and goes on to the handler
; it found, as a resident program does. Then writes, through the hooked
; INT 21h, "60h ran" when the own handler ran and the count of the calls
; that passed the hook as a digit; ends with exit code 0.
        cpu 8086
        org 100h

DOS_WRITE_STRING equ 09h
DOS_SET_VECTOR  equ 25h
DOS_GET_VECTOR  equ 35h
DOS_EXIT        equ 4Ch
OWN_VECTOR      equ 60h
DOS_VECTOR      equ 21h

start:
        mov dx, ownHandler
        mov ax, DOS_SET_VECTOR << 8 | OWN_VECTOR
        int 21h
        mov ax, DOS_GET_VECTOR << 8 | DOS_VECTOR
        int 21h
        mov [oldDos], bx
        mov [oldDos + 2], es
        mov dx, countingHandler
        mov ax, DOS_SET_VECTOR << 8 | DOS_VECTOR
        int 21h
        int OWN_VECTOR
        mov dx, notRan
        cmp byte [ran], 1
        jne .say
        mov dx, ranText
.say:
        mov ah, DOS_WRITE_STRING
        int 21h                         ; call 1 through the hook
        mov al, [calls]
        add al, "0"
        mov [count], al
        mov dx, countText
        mov ah, DOS_WRITE_STRING
        int 21h                         ; call 2
        mov ax, DOS_EXIT << 8
        int 21h

; ownHandler - what INT 60h runs. IN: nothing. OUT: [ran] 1. CHANGES: nothing else.
ownHandler:
        mov byte [cs:ran], 1
        iret

; countingHandler - INT 21h: counts the call, then the handler found before.
; IN/OUT: as DOS. CHANGES: [calls].
countingHandler:
        inc byte [cs:calls]
        jmp far [cs:oldDos]

oldDos  dw 0, 0
ran     db 0
calls   db 0
ranText db "60h ran", 13, 10, "$"
notRan  db "60h not run", 13, 10, "$"
countText db "calls "
count   db "?", 13, 10, "$"
