; SPDX-FileCopyrightText: 2026 Zorilka developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The per-user installer of the Windows build (made by scripts/windows/build.sh):
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.6 -DSTAGE=<program folder> -DOUTFILE=<setup.exe> installer.nsi
; Installs without administrator rights into the user's own programs folder,
; makes the program folder "Документы\Зорилка" (the program fills it with the
; demo folders at its first start) and a Start-menu entry and a desktop
; shortcut that start there. The uninstaller removes the program and the
; shortcuts and keeps the program folder: the parent's folders and records.
; It refuses a Windows older than the program can start on.
Unicode true
; The program is 64-bit only; a 64-bit installer also runs under a 64-bit-only Wine.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define APP "Зорилка ЮН"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zorilka"
!define PROGRAM_FOLDER "$DOCUMENTS\Зорилка"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Zorilka"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!include MUI2.nsh
!include LogicLib.nsh
!include WinVer.nsh
!define MUI_ICON "${STAGE}\zorilka.ico"
!define MUI_UNICON "${STAGE}\zorilka.ico"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Запустить «${APP}»"
!define MUI_FINISHPAGE_RUN_FUNCTION StartInProgramFolder
!insertmacro MUI_PAGE_WELCOME
; The GPL asks for no acceptance: the page shows it and goes on with "Далее".
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Это свободная программа: её можно копировать, изменять и распространять на этих условиях. Текст лицензии останется в папке программы (LICENSE.txt)."
!define MUI_LICENSEPAGE_BUTTON "Далее >"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; The program's Qt calls at its start what Windows 10 version 1703 (build
; 15063) brought (per-monitor DPI awareness); an older Windows would not
; start it at all. (The spaces ending the lines keep Wine, which measures
; the message in one font and draws it in a wider one, from cutting their
; last letters.)
Function .onInit
  ${IfNot} ${AtLeastBuild} 15063
    MessageBox MB_OK|MB_ICONSTOP "«${APP}» работает в Windows 10  $\n(версии 1703 или новее) и Windows 11.  $\n$\nНа этой версии Windows программа  $\nне запустится: установка отменена.  " /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

Section "Программа"
  SetOutPath "$INSTDIR"
  File "${STAGE}\zorilka.exe"
  File "${STAGE}\zorilka.ico"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\Прочтите.txt"
  ; espeak-ng's data: the synthesizer's phonemes and the Russian dictionary.
  RMDir /r "$INSTDIR\espeak-ng-data"
  SetOutPath "$INSTDIR\espeak-ng-data"
  File /r "${STAGE}\espeak-ng-data\*"
  SetOutPath "$INSTDIR\fonts"
  File "${STAGE}\fonts\*.ttf"
  ; The demo folders stay beside the program: each new program folder is
  ; filled from them.
  RMDir /r "$INSTDIR\demo"
  SetOutPath "$INSTDIR\demo"
  File /r "${STAGE}\demo\*"

  ; Never touched if it is there: it holds the family's folders and records.
  CreateDirectory "${PROGRAM_FOLDER}"
  ; A shortcut starts in the folder that is current when it is made.
  SetOutPath "${PROGRAM_FOLDER}"
  CreateDirectory "$SMPROGRAMS\Зорилка"
  CreateShortcut "$SMPROGRAMS\Зорилка\${APP}.lnk" "$INSTDIR\zorilka.exe" "" "$INSTDIR\zorilka.ico" 0
  CreateShortcut "$SMPROGRAMS\Зорилка\Папка игры.lnk" "${PROGRAM_FOLDER}"
  CreateShortcut "$SMPROGRAMS\Зорилка\Прочтите.lnk" "$INSTDIR\Прочтите.txt"
  CreateShortcut "$DESKTOP\${APP}.lnk" "$INSTDIR\zorilka.exe" "" "$INSTDIR\zorilka.ico" 0
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP} ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Zorilka developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zorilka.ico"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function StartInProgramFolder
  SetOutPath "${PROGRAM_FOLDER}"
  Exec '"$INSTDIR\zorilka.exe"'
  SetOutPath "$INSTDIR"
FunctionEnd

Section "Uninstall"
  Delete "$DESKTOP\${APP}.lnk"
  Delete "$SMPROGRAMS\Зорилка\${APP}.lnk"
  Delete "$SMPROGRAMS\Зорилка\Папка игры.lnk"
  Delete "$SMPROGRAMS\Зорилка\Прочтите.lnk"
  RMDir "$SMPROGRAMS\Зорилка"
  Delete "$INSTDIR\zorilka.exe"
  Delete "$INSTDIR\zorilka.ico"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Прочтите.txt"
  RMDir /r "$INSTDIR\espeak-ng-data"
  RMDir /r "$INSTDIR\fonts"
  RMDir /r "$INSTDIR\demo"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; "Документы\Зорилка" stays: the parent's folders and the records.
SectionEnd
