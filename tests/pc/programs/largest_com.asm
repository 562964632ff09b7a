; A .COM program of 65,280 bytes (0FF00h), the most DOS loads: it ends at
; once with exit code 7.
        cpu 8086
        org 100h

        mov ax, 4C07h
        int 21h

        times 0FF00h - ($ - $$) db 0
