@Echo Off
Rem @C10@C01.BAT: Set Options, choice 1 of the example's utility sub-menu.
Rem #OPT.BAT, which the options program writes, sets PFIX and EDTR, copies
Rem @TASK.COM and starts the menu again at the utility sub-menu (#CANCEL F10).
If Not Exist #OPT.BAT Goto NoOptions
#OPT
:NoOptions
Echo #OPT.BAT is missing: set the options with pickmate options first.
Pause
Call @CMENU F10
