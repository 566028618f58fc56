// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontfamily.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstring>
#include <windows.h>

// Windows has no fontconfig, and where a family is missing the toolkit falls back on its
// first family in name order: under Wine, without Microsoft's fonts, a serif (C059). The
// stand-in is the first installed of the families Windows itself draws that kind of text
// in, oldest first; failing those, the family GDI's own font mapper gives that kind, as
// fontconfig's rules do on Linux (under Wine: Arial, Liberation Sans, then fontconfig's
// choice).

namespace {

struct Kind {
    const char* generic;
    BYTE pitchAndFamily;  // as GDI's font mapper is asked for the kind
    QStringList families; // best first
};

// Tahoma is in every Windows since 2000 and in Wine's own fonts, Segoe UI in every Windows
// since Vista, Arial in every one.
const Kind* KindNamed(const char* generic) {
    static const Kind kinds[] = {
        {"sans-serif",
         VARIABLE_PITCH | FF_SWISS,
         {QStringLiteral("Tahoma"), QStringLiteral("Segoe UI"), QStringLiteral("Arial")}},
        {"serif", VARIABLE_PITCH | FF_ROMAN, {QStringLiteral("Times New Roman")}},
        {"monospace",
         FIXED_PITCH | FF_MODERN,
         {QStringLiteral("Consolas"), QStringLiteral("Courier New")}},
    };
    for (const Kind& kind : kinds) {
        if (generic != nullptr && std::strcmp(generic, kind.generic) == 0) {
            return &kind;
        }
    }
    return nullptr;
}

// The family GDI's font mapper gives a request for the kind with no family named, among
// outline fonts.
std::optional<QString> MappedFamily(const Kind& kind) {
    LOGFONTW request{};
    request.lfCharSet = DEFAULT_CHARSET;
    request.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    request.lfPitchAndFamily = kind.pitchAndFamily;
    const HFONT font = ::CreateFontIndirectW(&request);
    if (font == nullptr) {
        return std::nullopt;
    }
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(screen, font);
    wchar_t face[LF_FACESIZE] = {};
    const int length = ::GetTextFaceW(screen, LF_FACESIZE, face);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(font);
    if (length <= 1) {
        return std::nullopt;
    }
    return QString::fromWCharArray(face);
}

int CALLBACK NoteFound(const LOGFONTW* face, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<int*>(found) = face->lfPitchAndFamily & 0xF0;
    return 0; // one face is enough
}

// The kind GDI files `family` under (FF_SWISS, FF_ROMAN...), or -1 where the system has no
// face of that family.
int SystemKindOf(const QString& family) {
    if (family.isEmpty() || family.size() >= LF_FACESIZE) {
        return -1;
    }
    LOGFONTW request{};
    request.lfCharSet = DEFAULT_CHARSET;
    family.toWCharArray(request.lfFaceName);
    int kind = -1;
    const HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &request, NoteFound, reinterpret_cast<LPARAM>(&kind), 0);
    ::ReleaseDC(nullptr, screen);
    return kind;
}

// Whether the system has a face of `family`, asked of GDI itself.
bool SystemHasFamily(const QString& family) {
    return SystemKindOf(family) != -1;
}

// The first of `kind`'s stand-ins that `installed` says is there, else the family GDI maps
// the kind to.
template <typename Installed>
std::optional<QString> KindStandIn(const Kind& kind, Installed installed) {
    for (const QString& standIn : kind.families) {
        if (installed(standIn)) {
            return standIn;
        }
    }
    if (const std::optional<QString> mapped = MappedFamily(kind); mapped && installed(*mapped)) {
        return mapped;
    }
    return std::nullopt;
}

// `family` where `installed` says it is there, else its kind's stand-in.
template <typename Installed>
std::optional<QString> FirstInstalled(const QString& family, const char* generic,
                                      Installed installed) {
    if (installed(family)) {
        return family;
    }
    const Kind* kind = KindNamed(generic);
    if (kind == nullptr) {
        return std::nullopt;
    }
    return KindStandIn(*kind, installed);
}

bool ToolkitHasFamily(const QString& family) {
    return QFontDatabase::hasFamily(family);
}

} // namespace

// Read off the toolkit's list of families, which it made from the system's as it started.
std::optional<QString> StandInFamilyFor(const QString& family, const char* generic) {
    return FirstInstalled(family, generic, ToolkitHasFamily);
}

// The same, each family asked of the system itself.
std::optional<QString> MatchedStandInFamily(const QString& family, const char* generic) {
    return FirstInstalled(family, generic, SystemHasFamily);
}

// The toolkit takes its default font from Windows' message font, which the toolkit's own
// boxes and tooltips are drawn in. Under Wine that is "MS Shell Dlg", a name the system
// resolves, there to the first family by name, a serif (C059), where Windows resolves it to
// Tahoma. Where the default font is drawn in a family other than the one it asks for and
// not in a sans serif, it takes the sans serif that stands in for Verdana's kind; size,
// weight and style stay. A family the user chose, drawn as asked, is kept.
void SettleApplicationFontFamily() {
    QFont font = QGuiApplication::font();
    const QString drawnIn = QFontInfo(font).family();
    if (drawnIn.compare(font.family(), Qt::CaseInsensitive) == 0 ||
        SystemKindOf(drawnIn) == FF_SWISS) {
        return;
    }
    const std::optional<QString> standIn = KindStandIn(*KindNamed("sans-serif"), ToolkitHasFamily);
    if (!standIn) {
        return;
    }
    font.setFamilies({*standIn});
    QApplication::setFont(font); // also in place of the boxes' own, made from the same family
}
