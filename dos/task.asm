; task.asm - the task program "#TASK.COM", installed as @TASK.COM.
;
; A question for item batch files: it shows a question with the keys that
; answer it, waits for one of them and hands its position back as the
; ERRORLEVEL, so a batch file can branch on the user's answer:
;
;     Call @TASK YN Copy the reports to drive A:?
;     If Errorlevel 2 Goto Skip
;
; (Call, because a batch line that starts with "@" has it taken for the
; echo-off sign, and the command processor would look for "TASK").
;
; shows "Copy the reports to drive A:? [Y,N] ", waits for Y or N (letters in
; either case) and ends with ERRORLEVEL 1 for Y and 2 for N.  Esc, Ctrl-Break
; and Ctrl-C end with one more than the number of keys (3 here): a batch
; file tests the highest level first, so the test for the last key, the
; "no" or "skip" key by convention, also catches the user who backs out.
; Other keys are refused with a beep.  Without answer keys it shows how to
; use it and ends with ERRORLEVEL 255; with more than nine it says so first;
; a question that cannot be written to standard output is not asked (255).
;
; While it waits it gives the time away (HLT, INT 28h, INT 2Fh AX=1680h),
; as the menu does, so a multitasker or an emulator is not kept busy.  It
; changes no state that outlives it: the Ctrl-Break handler it installs is
; put back by DOS from the program segment prefix when the program ends.
;
; Command line: answer keys (1 to 9 characters, no blanks), then the question.

cpu 8086
org 100h

%include "dos_constants.inc"

MAX_ANSWERS         equ 9
PROMPT_BYTES        equ 2 * MAX_ANSWERS + 3 ; " [", keys and commas, "] "
DOS_SET_VECTOR      equ 25h             ; AL vector, DS:DX handler
DOS_VERSION         equ 30h             ; AL major version, 0 before DOS 2
DOS_WRITE           equ 40h             ; BX handle, CX bytes at DS:DX; CF on failure
STANDARD_OUTPUT     equ 1
BREAK_VECTOR        equ 23h             ; DOS calls it for Ctrl-Break and Ctrl-C
KBD_CHECK           equ 01h             ; ZF clear when a key waits, left there
KEY_CTRL_BREAK      equ 0000h           ; the word the BIOS puts into the buffer
KEY_CTRL_C          equ 03h
RELEASE_TIME_SLICE  equ 1680h           ; INT 2Fh: Windows, OS/2, DOSBox
FIRST_MULTIPLEX_DOS equ 3               ; INT 2Fh has a handler from DOS 3.0 on
EXIT_NOT_ASKED      equ 255

start:
        jmp near main

; main - parses the command line, asks, answers.
main:
        cld
        call readArguments
        jnc .ask
        jz .usage
        mov dx, tooManyText
        mov cx, TOO_MANY_BYTES
        call writeBytes                 ; the usage follows either way
.usage:
        mov dx, usageText
        mov cx, USAGE_BYTES
        call writeBytes                 ; nothing else to tell: the level says it
        jmp .notAsked
.ask:
        call prepareWait
        call showQuestion
        jc .notAsked
        call waitForAnswer              ; AL exit code
        jmp .exit
.notAsked:
        mov al, EXIT_NOT_ASKED
.exit:
        mov ah, DOS_EXIT
        int 21h

; readArguments - finds the answer keys and the question in the tail.
; IN: PSP command tail.  OUT: answers, answerCount, escapeLevel,
; questionStart, questionBytes; CF set when there are no answer keys (ZF
; set) or more than MAX_ANSWERS (ZF clear).
; CHANGES: AX, CX, SI, DI.
readArguments:
        mov si, PSP_TAIL_TEXT
        mov cl, [PSP_TAIL_LENGTH]
        xor ch, ch
        call skipBlanks
        mov di, answers
.nextAnswer:
        jcxz .answersEnd
        mov al, [si]
        cmp al, ' '
        je .answersEnd
        inc si
        dec cx
        cmp di, answers + MAX_ANSWERS
        je .tooMany
        call upperCase
        stosb
        jmp .nextAnswer
.answersEnd:
        mov ax, di
        sub ax, answers
        mov [answerCount], al
        inc ax
        mov [escapeLevel], al
        dec ax
        jz .fail
        call skipBlanks
        mov [questionStart], si
        mov [questionBytes], cx
        clc
        ret
.fail:                                  ; ZF is set here
        stc
        ret
.tooMany:
        or al, 1                        ; ZF clear
        stc
        ret

; skipBlanks - moves SI past blanks.
; IN: SI, CX bytes left.  OUT: SI, CX at the first other byte.  CHANGES: AL.
skipBlanks:
        jcxz .done
        mov al, [si]
        cmp al, ' '
        jne .done
        inc si
        dec cx
        jmp skipBlanks
.done:
        ret

; upperCase - a to z become A to Z, everything else stays.
; IN: AL.  OUT: AL.  CHANGES: AL.
upperCase:
        cmp al, 'a'
        jb .done
        cmp al, 'z'
        ja .done
        sub al, 'a' - 'A'
.done:
        ret

; prepareWait - Ctrl-Break and Ctrl-C through DOS become Esc, and notes
; whether INT 2Fh may be called while idle.
; IN: nothing.  OUT: multiplexThere.  CHANGES: AX, BX, CX, DX.
prepareWait:
        mov ah, DOS_VERSION
        int 21h                         ; cannot fail, no carry to test
        cmp al, FIRST_MULTIPLEX_DOS
        sbb al, al                      ; FFh below DOS 3
        inc al
        mov [multiplexThere], al
        mov dx, breakHandler
        mov ax, DOS_SET_VECTOR << 8 | BREAK_VECTOR
        int 21h                         ; cannot fail, no carry to test
        ret

; breakHandler - DOS found Ctrl-Break or Ctrl-C (and has shown "^C"): the
; user backs out as with Esc.  DOS allows ending the program from here.
breakHandler:
        push cs
        pop ds
        mov al, [escapeLevel]
        mov ah, DOS_EXIT
        int 21h

; showQuestion - the question, then "[Y,N] ".
; IN: question and answers.  OUT: screen; CF set when it cannot be written.
; CHANGES: AX, BX, CX, DX, SI, DI.
showQuestion:
        mov di, prompt
        mov cx, [questionBytes]
        jcxz .keys
        mov dx, [questionStart]
        call writeBytes
        jc .done
        mov al, ' '
        stosb
.keys:
        mov al, '['
        stosb
        mov si, answers
        mov cl, [answerCount]
        xor ch, ch
.nextKey:
        movsb
        cmp cx, 1
        je .close
        mov al, ','
        stosb
        loop .nextKey
.close:
        mov ax, '] '
        stosw
        mov dx, prompt
        mov cx, di
        sub cx, dx
        call writeBytes
.done:
        ret

; waitForAnswer - reads keys until one of the answers or Esc.
; IN: answers, escapeLevel.  OUT: AL exit code.  CHANGES: AX, BX, CX, DX, DI.
waitForAnswer:
        call waitForKey
        cmp ax, KEY_CTRL_BREAK
        je .escaped
        cmp al, KEY_CTRL_C
        je .escaped
        cmp al, KEY_ESC
        je .escaped
        call upperCase
        mov di, answers
        mov cl, [answerCount]
        xor ch, ch
        repne scasb
        je .found
        mov al, BEL
        call writeChar                  ; a beep that fails changes nothing
        jmp waitForAnswer
.found:
        call writeChar                  ; the echo and the line end are
        call newLine                    ; courtesy: the answer counts either way
        mov ax, di
        sub ax, answers                 ; DI is one past the match: 1-based
        ret
.escaped:
        call newLine                    ; courtesy, as after an answer
        mov al, [escapeLevel]
        ret

; waitForKey - the next key, with the time given away until it comes.
; IN: multiplexThere.  OUT: AX key word as INT 16h function 00h returns it.
; CHANGES: AX.
waitForKey:
        mov ah, KBD_CHECK
        int 16h
        jnz .read
        sti
        hlt                             ; until the next interrupt
        int 28h                         ; DOS idle: resident programs run
        cmp byte [multiplexThere], 0
        je waitForKey
        mov ax, RELEASE_TIME_SLICE
        int 2Fh
        jmp waitForKey
.read:
        xor ah, ah                      ; KBD_READ
        int 16h
        ret

; writeChar - one character to standard output.
; IN: AL.  OUT: CF set when it could not be written.  CHANGES: BX, CX, DX;
; AX kept.
writeChar:
        push ax
        mov [oneChar], al
        mov dx, oneChar
        mov cx, 1
        call writeBytes
        pop ax
        ret

; newLine - CR LF.  OUT: CF as writeBytes.  CHANGES: BX, CX, DX.
newLine:
        mov dx, lineEnd
        mov cx, 2
        ; falls through

; writeBytes - bytes to standard output.
; IN: DS:DX bytes, CX how many.  OUT: CF set when DOS refused them.
; CHANGES: BX.
writeBytes:
        push ax
        mov bx, STANDARD_OUTPUT
        mov ah, DOS_WRITE
        int 21h                         ; CF is the caller's to test
        pop ax
        ret

lineEnd:
        db CR, LF
tooManyText:
        db 'Too many answer keys: 9 is the most.', CR, LF
TOO_MANY_BYTES      equ $ - tooManyText
usageText:
        db 'Usage: @TASK keys question', CR, LF
        db 'Shows the question, waits for one of the keys and ends with', CR, LF
        db 'ERRORLEVEL 1 for the first key, 2 for the second, ... and one', CR, LF
        db 'more than the last for Esc.', CR, LF
USAGE_BYTES         equ $ - usageText

section .bss
answers:            resb MAX_ANSWERS
answerCount:        resb 1
escapeLevel:        resb 1
multiplexThere:     resb 1
oneChar:            resb 1
questionStart:      resw 1
questionBytes:      resw 1
prompt:             resb PROMPT_BYTES
