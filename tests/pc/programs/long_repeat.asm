; One instruction that repeats about four thousand million times: REP LODSB
; with 32-bit addresses and ECX=FFFFFFFFh. DS is first given a limit of
; 4 GB (loaded from a flat descriptor in protected mode, then back to real
; mode, which keeps it), so that no address of the run is past its limit.
; It reads only, and would end the program if it ever ended.
        cpu 386
        org 100h

DOS_EXIT        equ 4Ch
FLAT_DATA       equ 8                   ; the selector of the GDT's flat descriptor
PROTECTION_BIT  equ 1                   ; in CR0

start:
        cli
        xor eax, eax
        mov ax, cs
        shl eax, 4
        add eax, gdt
        mov [gdtBase], eax
        lgdt [gdtPointer]
        mov eax, cr0
        or al, PROTECTION_BIT
        mov cr0, eax
        mov bx, FLAT_DATA
        mov ds, bx
        and al, ~PROTECTION_BIT
        mov cr0, eax
        xor bx, bx
        mov ds, bx                      ; base 0, the 4 GB limit kept
        sti
        mov ecx, 0FFFFFFFFh
        xor esi, esi
        a32 rep lodsb
        mov ax, cs
        mov ds, ax
        mov ax, DOS_EXIT << 8
        int 21h

gdt:
        dq 0
        dw 0FFFFh, 0                    ; limit 0..15, base 0..15
        db 0, 92h, 0CFh, 0              ; base 16..23, data read/write, 4 KB pages and limit 16..19, base 24..31
gdtPointer:
        dw $ - gdt - 1
gdtBase dd 0
