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
; either case) and ends with ERRORLEVEL 1 for Y and 2 for N.  Esc ends with
; ERRORLEVEL 0.  Other keys are refused with a beep.  Without answer keys it
; shows how to use it and ends with ERRORLEVEL 255; with more than nine it
; says so first.
;
; Command line: answer keys (1 to 9 characters, no blanks), then the question.

cpu 8086
org 100h

%include "dos_constants.inc"

MAX_ANSWERS         equ 9
DOS_WRITE_CHAR      equ 02h             ; DL character
EXIT_ESCAPED        equ 0
EXIT_USAGE          equ 255

start:
        jmp near main

; main - parses the command line, asks, answers.
main:
        cld
        call readArguments
        jnc .ask
        jz .usage
        mov dx, tooManyText
        mov ah, DOS_PRINT               ; cannot fail, no carry to test
        int 21h
.usage:
        mov dx, usageText
        mov ah, DOS_PRINT               ; cannot fail, no carry to test
        int 21h
        mov al, EXIT_USAGE
        jmp .exit
.ask:
        call showQuestion
        call waitForAnswer              ; AL exit code
.exit:
        mov ah, DOS_EXIT
        int 21h

; readArguments - finds the answer keys and the question in the tail.
; IN: PSP command tail.  OUT: answers, answerCount, questionStart,
; questionBytes; CF set when there are no answer keys (ZF set) or more
; than MAX_ANSWERS (ZF clear).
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
        or al, al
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

; showQuestion - the question, then "[Y,N] ".
; IN: question and answers.  OUT: screen.  CHANGES: AX, CX, DX, SI.
showQuestion:
        mov si, [questionStart]
        mov cx, [questionBytes]
        jcxz .keys
.nextChar:
        lodsb
        call writeChar
        loop .nextChar
        mov al, ' '
        call writeChar
.keys:
        mov al, '['
        call writeChar
        mov si, answers
        mov cl, [answerCount]
        xor ch, ch
.nextKey:
        lodsb
        call writeChar
        cmp cx, 1
        je .close
        mov al, ','
        call writeChar
        loop .nextKey
.close:
        mov al, ']'
        call writeChar
        mov al, ' '
        call writeChar
        ret

; waitForAnswer - reads keys until one of the answers or Esc.
; IN: answers.  OUT: AL exit code.  CHANGES: AX, CX, DX, DI.
waitForAnswer:
        xor ah, ah                      ; KBD_READ
        int 16h
        cmp al, KEY_ESC
        je .escaped
        call upperCase
        mov di, answers
        mov cl, [answerCount]
        xor ch, ch
        repne scasb
        je .found
        mov al, BEL
        call writeChar
        jmp waitForAnswer
.found:
        call writeChar                  ; echo the answer
        call newLine
        mov ax, di
        sub ax, answers                 ; DI is one past the match: 1-based
        ret
.escaped:
        call newLine
        mov al, EXIT_ESCAPED
        ret

; writeChar - one character to standard output.
; IN: AL.  CHANGES: DL; AX kept.
writeChar:
        push ax
        mov dl, al
        mov ah, DOS_WRITE_CHAR          ; cannot fail, no carry to test
        int 21h
        pop ax
        ret

; newLine - CR LF.  CHANGES: DL.
newLine:
        push ax
        mov al, CR
        call writeChar
        mov al, LF
        call writeChar
        pop ax
        ret

tooManyText:
        db 'Too many answer keys: 9 is the most.', CR, LF, '$'
usageText:
        db 'Usage: @TASK keys question', CR, LF
        db 'Shows the question, waits for one of the keys and ends with', CR, LF
        db 'ERRORLEVEL 1 for the first key, 2 for the second, ... and 0 for Esc.', CR, LF, '$'

section .bss
answers:            resb MAX_ANSWERS
answerCount:        resb 1
questionStart:      resw 1
questionBytes:      resw 1
