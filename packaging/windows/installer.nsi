; Corvelane's installer: the game in a folder under Program Files, a Start-menu entry and
; an uninstaller. The game then keeps the person's settings, replays and reports in
; %APPDATA%\Corvelane, which the uninstaller leaves as they are.
; makensis -DVERSION=... -DSTAGE=<the laid-out game> -DOUTFILE=<setup.exe> installer.nsi
Unicode true
; A 64-bit installer for the 64-bit game.
Target amd64-unicode
SetCompressor /SOLID lzma
Name "Corvelane ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Corvelane"
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvelane"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Corvelane"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  ; Tells the game it is installed, so that it writes where the person may.
  FileOpen $0 "$INSTDIR\installed.txt" w
  FileWrite $0 "Corvelane keeps its settings, replays and reports in %APPDATA%\Corvelane.$\r$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Corvelane"
  CreateShortcut "$SMPROGRAMS\Corvelane\Corvelane.lnk" "$INSTDIR\Corvelane.exe"
  CreateShortcut "$SMPROGRAMS\Corvelane\Uninstall Corvelane.lnk" "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Corvelane"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  RMDir /r "$INSTDIR\ResourceART"
  Delete "$INSTDIR\Corvelane.exe"
  Delete "$INSTDIR\corvelane-server.exe"
  Delete "$INSTDIR\ravik.dll"
  Delete "$INSTDIR\SDL2.dll"
  Delete "$INSTDIR\SDL2_mixer.dll"
  Delete "$INSTDIR\BORG9.ttf"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\installed.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  RMDir /r "$SMPROGRAMS\Corvelane"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
