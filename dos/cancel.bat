@Echo Off
Rem #CANCEL.BAT: back into the menu system named by PFIX, at the sub-menu
Rem given as the first argument (F10: the utility sub-menu).
Rem The menu is started through Call: a line that begins with the "@" of
Rem the prefix would lose it to the command processor's echo-off sign.
If "%PFIX%"=="" Goto NoPrefix
If Not Exist %PFIX%MENU.COM Goto NotBuilt
Call %PFIX%MENU %1
Goto End
:NoPrefix
Echo PFIX is not set: run #OPT.BAT to choose the menu system.
Goto End
:NotBuilt
Echo %PFIX%MENU.COM is missing: run the builder to make it.
:End
