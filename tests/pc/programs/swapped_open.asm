; Opens D\S.TXT twenty thousand times and reads its first byte each time, while
; someone may swap the folder D for a link that leads out of drive C:.
; Writes "outside read" and ends at the first read of a byte "O" (the
; outside file's), else writes "held", the opens that succeeded being
; beside the point: some may fail while D is the link.
        cpu 8086
        org 100h

DOS_WRITE_STRING equ 09h
DOS_OPEN        equ 3Dh
DOS_CLOSE       equ 3Eh
DOS_READ        equ 3Fh
DOS_EXIT        equ 4Ch
TRIES           equ 20000

start:
        mov cx, TRIES
.try:
        push cx
        mov dx, fileName
        mov ax, DOS_OPEN << 8
        int 21h
        jc .next
        mov bx, ax
        mov byte [buffer], 0
        mov dx, buffer
        mov cx, 1
        mov ah, DOS_READ
        int 21h
        mov ah, DOS_CLOSE
        int 21h
        cmp byte [buffer], "O"
        je .outside
.next:
        pop cx
        loop .try
        mov dx, held
        jmp .say
.outside:
        pop cx
        mov dx, outside
.say:
        mov ah, DOS_WRITE_STRING
        int 21h
        mov ax, DOS_EXIT << 8
        int 21h

fileName db "D\S.TXT", 0
buffer  db 0
held    db "held$"
outside db "outside read$"
