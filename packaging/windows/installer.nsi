; Corvelane's installer: the game in a folder under Program Files, a Start-menu entry and
; an uninstaller. The game then keeps the person's settings, replays and reports in
; %APPDATA%\Corvelane, which the uninstaller leaves as they are.
;   makensis -DVERSION=... -DSTAGE=<the laid-out game> -DOUTFILE=<setup.exe> -DICON=<.ico>
;     -DPUBLISHER=... -DSIZE_KB=<the game's size> -DREMOVE=<uninstall.nsh> installer.nsi
; REMOVE lists every file and folder the installer lays down (tools/windows/package.sh
; writes it): the uninstaller removes those and nothing else, so that a file the person
; put beside the game stays, and so does its folder.
Unicode true
; A 64-bit installer for the 64-bit game.
Target amd64-unicode
SetCompressor /SOLID lzma
Name "Corvelane ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Corvelane"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Corvelane ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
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
  ; The entry in "Apps" and "Programs and Features".
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Corvelane"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\Corvelane.exe",0'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !include "${REMOVE}"
  Delete "$INSTDIR\installed.txt"
  Delete "$INSTDIR\Uninstall.exe"
  ; Left in place when it holds anything else.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Corvelane\Corvelane.lnk"
  Delete "$SMPROGRAMS\Corvelane\Uninstall Corvelane.lnk"
  RMDir "$SMPROGRAMS\Corvelane"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
