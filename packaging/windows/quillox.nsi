; SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer: Quillox for the current user, with no administrator, in the user's
; own programs folder, with a Start-menu entry and an entry in "Apps & features". It never
; overwrites a quillox.ini that the user changed, nor removes it.
;
; packaging/windows/CMakeLists.txt builds it with makensis and these defines:
;   VERSION    the project's version, such as 0.9.0
;   PUBLISHER  who publishes it, COPYRIGHT the copyright line
;   STAGE      the folder holding the files to install, among them COPYING.txt, which
;              the licence page shows
;   ICON       the program's icon file
;   OUTFILE    the installer to write

Unicode true
; Windows on x64 runs 64-bit programs, and only a 64-bit installer runs under a 64-bit-only Wine.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillox"
; Quillox's own record: the fingerprint of the quillox.ini it installed.
!define PRODUCT_KEY "Software\Quillox"
!define SHORTCUT "$SMPROGRAMS\Quillox.lnk"
; The longest text the installer holds whole (one place is the terminating NUL).
!define /math LONGEST_TEXT ${NSIS_MAX_STRLEN} - 1

Name "Quillox"
OutFile "${OUTFILE}"
; An upgrade goes where the installed version lies.
InstallDir "$LOCALAPPDATA\Programs\Quillox"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Quillox ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The GPL asks nothing of those who only run the program: the page informs, with no "I agree".
!define MUI_PAGE_HEADER_TEXT "Licence"
!define MUI_PAGE_HEADER_SUBTEXT "The terms under which you may pass Quillox on and change it."
!define MUI_LICENSEPAGE_TEXT_TOP "Quillox is free software under the GNU GPL, version 3 or later."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "You need not accept this licence to use Quillox: it says what you may do when you pass it on or change it. Its notices of the code of others it holds are in THIRD-PARTY-NOTICES.txt."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}/COPYING.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\quillox.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Quillox"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Quillox ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${COPYRIGHT}"

; --- functions the installer and the uninstaller share ---------------------------------

!macro SHARED_FUNCTIONS prefix
; The fingerprint of a file: its length in bytes and its 32-bit FNV-1a hash, "LENGTH:HASH",
; or "none" when it cannot be read. Enough to tell whether a text was changed.
; Stack: PATH -> FINGERPRINT.
Function ${prefix}Fingerprint
    Exch $0
    Push $1
    Push $2
    Push $3
    Push $4
    ClearErrors
    FileOpen $1 $0 r
    ${If} ${Errors}
        StrCpy $0 "none"
    ${Else}
        StrCpy $3 0x811C9DC5
        StrCpy $4 0
        ${Do}
            FileReadByte $1 $2
            ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
            IntOp $3 $3 ^ $2
            IntOp $3 $3 * 16777619
            IntOp $4 $4 + 1
        ${Loop}
        FileClose $1
        IntFmt $3 "%08X" $3
        StrCpy $0 "$4:$3"
    ${EndIf}
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; Whether $INSTDIR\quillox.ini is the sample as Quillox installed it last: 1 or 0.
; Stack: -> 1|0.
Function ${prefix}IniIsInstalledSample
    Push $0
    Push $1
    ReadRegStr $1 HKCU "${PRODUCT_KEY}" "SampleFingerprint"
    Push "$INSTDIR\quillox.ini"
    Call ${prefix}Fingerprint
    Pop $0
    ${If} $1 != ""
    ${AndIf} $0 == $1
        StrCpy $0 1
    ${Else}
        StrCpy $0 0
    ${EndIf}
    Pop $1
    Exch $0
FunctionEnd

; Where NEEDLE first occurs in HAYSTACK, letter case aside, or -1.
; Stack: HAYSTACK NEEDLE -> POSITION.
Function ${prefix}Find
    Exch $R0
    Exch
    Exch $R1
    Push $R2
    Push $R3
    Push $R4
    StrLen $R3 $R0
    StrCpy $R2 0
    ${Do}
        StrCpy $R4 $R1 $R3 $R2
        ${IfThen} $R4 == $R0 ${|} ${ExitDo} ${|}
        ${If} $R4 == ""
            StrCpy $R2 -1
            ${ExitDo}
        ${EndIf}
        IntOp $R2 $R2 + 1
    ${Loop}
    StrCpy $R0 $R2
    Pop $R4
    Pop $R3
    Pop $R2
    Pop $R1
    Exch $R0
FunctionEnd

; Tells running programs, Explorer first, that the user's environment changed, so that a
; cmd or PowerShell started from now on has the new Path.
Function ${prefix}AnnounceEnvironment
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd
!macroend
!insertmacro SHARED_FUNCTIONS ""
!insertmacro SHARED_FUNCTIONS "un."

; --- installing ------------------------------------------------------------------------

Function .onInit
    SetShellVarContext current
FunctionEnd

; The sample quillox.ini goes in unless the user's own is there: one that differs from the
; sample Quillox installed last, or one Quillox never installed.
Function InstallSample
    ${If} ${FileExists} "$INSTDIR\quillox.ini"
        Call IniIsInstalledSample
        Pop $0
        ${If} $0 != 1
            DetailPrint "Your quillox.ini is kept as it is."
            Return
        ${EndIf}
    ${EndIf}
    File "${STAGE}/quillox.ini"
    Push "$INSTDIR\quillox.ini"
    Call Fingerprint
    Pop $0
    WriteRegStr HKCU "${PRODUCT_KEY}" "SampleFingerprint" $0
FunctionEnd

; Whether the user's environment has a value named Path, whatever its length: 1 or 0.
; Stack: -> 1|0.
Function UserPathExists
    Push $0
    Push $1
    Push $2
    StrCpy $0 0
    StrCpy $1 0
    ${Do}
        EnumRegValue $2 HKCU "Environment" $1
        ${IfThen} $2 == "" ${|} ${ExitDo} ${|}
        ${If} $2 == "Path"
            StrCpy $0 1
            ${ExitDo}
        ${EndIf}
        IntOp $1 $1 + 1
    ${Loop}
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; Puts the program's folder on the user's Path, so that "quillox" works in every new cmd
; and PowerShell. A Path longer than the installer can hold whole is left as it is.
Function AddToUserPath
    ClearErrors
    ReadRegStr $0 HKCU "Environment" "Path"
    ${If} ${Errors}
        Call UserPathExists
        Pop $1
        ${If} $1 == 1
            DetailPrint "Your Path is too long to change here: add $INSTDIR to it yourself."
            Return
        ${EndIf}
        StrCpy $0 ""
    ${EndIf}
    Push ";$0;"
    Push ";$INSTDIR;"
    Call Find
    Pop $1
    ${IfThen} $1 >= 0 ${|} Return ${|}
    StrLen $1 $0
    StrLen $2 $INSTDIR
    IntOp $1 $1 + $2
    ${If} $1 >= ${LONGEST_TEXT}
        DetailPrint "Your Path is too long to change here: add $INSTDIR to it yourself."
        Return
    ${EndIf}
    StrCpy $1 $0 1 -1
    ${If} $0 == ""
    ${OrIf} $1 == ";"
        StrCpy $0 "$0$INSTDIR"
    ${Else}
        StrCpy $0 "$0;$INSTDIR"
    ${EndIf}
    WriteRegExpandStr HKCU "Environment" "Path" $0
    Call AnnounceEnvironment
FunctionEnd

Section "Quillox"
    SetOutPath "$INSTDIR"
    File "${STAGE}/quillox.exe"
    File "${STAGE}/quillox.com"
    File "${STAGE}/README.txt"
    File "${STAGE}/COPYING.txt"
    File "${STAGE}/THIRD-PARTY-NOTICES.txt"
    ; An older version's copyright.txt, which the two files above replace.
    Delete "$INSTDIR\copyright.txt"
    Call InstallSample
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "${SHORTCUT}" "$INSTDIR\quillox.exe" "" "$INSTDIR\quillox.exe" 0 \
        SW_SHOWNORMAL "" "Works out a game's DMFLAGS value"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quillox"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quillox.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

    Call AddToUserPath
SectionEnd

; --- uninstalling ----------------------------------------------------------------------

Function un.onInit
    SetShellVarContext current
FunctionEnd

; Takes the program's folder off the user's Path, and nothing else.
Function un.RemoveFromUserPath
    ClearErrors
    ReadRegStr $0 HKCU "Environment" "Path"
    ${IfThen} ${Errors} ${|} Return ${|}
    ; With the two separators added below it must still be whole.
    StrLen $1 $0
    IntOp $1 $1 + 2
    ${IfThen} $1 > ${LONGEST_TEXT} ${|} Return ${|}
    StrCpy $0 ";$0;"
    Push $0
    Push ";$INSTDIR;"
    Call un.Find
    Pop $1
    ${IfThen} $1 < 0 ${|} Return ${|}
    StrLen $2 ";$INSTDIR;"
    IntOp $2 $1 + $2
    StrCpy $3 $0 $1
    StrCpy $4 $0 "" $2
    ; The separators on either side become one; then the ones added above go.
    StrCpy $0 "$3;$4" "" 1
    StrCpy $0 $0 -1
    ${If} $0 == ""
        DeleteRegValue HKCU "Environment" "Path"
    ${Else}
        WriteRegExpandStr HKCU "Environment" "Path" $0
    ${EndIf}
    Call un.AnnounceEnvironment
FunctionEnd

Section "Uninstall"
    Delete "$INSTDIR\quillox.exe"
    Delete "$INSTDIR\quillox.com"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\COPYING.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    ; Left by a version before them, if the upgrade did not remove it.
    Delete "$INSTDIR\copyright.txt"
    ; The sample goes; a quillox.ini the user changed stays, and with it the folder.
    Call un.IniIsInstalledSample
    Pop $0
    ${If} $0 == 1
        Delete "$INSTDIR\quillox.ini"
    ${Else}
        DetailPrint "Your quillox.ini is kept in $INSTDIR."
    ${EndIf}
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    Delete "${SHORTCUT}"
    Call un.RemoveFromUserPath
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "${PRODUCT_KEY}"
SectionEnd
