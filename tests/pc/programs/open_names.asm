; Opens each name of its list on drive C: and writes a line for it: the
; name, then "=" and the first bytes of the file when it opened, else "!"
; and the DOS error as one hex digit. Ends with exit code 0.
        cpu 8086
        org 100h

DOS_WRITE_CHAR  equ 02h
DOS_OPEN        equ 3Dh
DOS_CLOSE       equ 3Eh
DOS_READ        equ 3Fh
DOS_EXIT        equ 4Ch
SHOWN_BYTES     equ 12

start:
        mov si, names
.name:
        cmp byte [si], 0
        je .done
        push si
        call writeZ                     ; SI past the name's zero
        pop dx
        mov ax, DOS_OPEN << 8
        int 21h
        jc .failed
        mov bx, ax
        mov dx, buffer
        mov cx, SHOWN_BYTES
        mov ah, DOS_READ
        int 21h
        jc .readFailed
        mov cx, ax
        mov dl, "="
        call writeChar
        mov di, buffer
.byte:
        jcxz .closed
        mov dl, [di]
        call writeChar
        inc di
        dec cx
        jmp .byte
.closed:
        mov ah, DOS_CLOSE
        int 21h
        jmp .line
.readFailed:
        mov dl, "?"
        call writeChar
        jmp .line
.failed:
        mov dl, "!"
        call writeChar
        mov dl, al
        add dl, "0"
        call writeChar
.line:
        mov dl, 13
        call writeChar
        mov dl, 10
        call writeChar
        jmp .name
.done:
        mov ax, DOS_EXIT << 8
        int 21h

; writeZ - writes the zero-ended text at SI. IN: SI. OUT: SI past the zero. CHANGES: AX, DL.
writeZ:
        lodsb
        or al, al
        jz .end
        mov dl, al
        call writeChar
        jmp writeZ
.end:
        ret

; writeChar - IN: DL. OUT: nothing. CHANGES: AH.
writeChar:
        mov ah, DOS_WRITE_CHAR
        int 21h
        ret

names:
        db "OUT\PRESENT.TXT", 0
        db "OUT\ABSENT.TXT", 0
        db "PRESENT.LNK", 0
        db "ABSENT.LNK", 0
        db "INSIDE.LNK", 0
        db "SUB\UP.LNK", 0
        db 0
buffer  times SHOWN_BYTES db 0
