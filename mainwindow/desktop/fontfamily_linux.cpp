// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontfamily.h"

#include <QtGui/qtguiglobal.h>

#if defined(QUILLOX_WITH_FONTCONFIG) && QT_CONFIG(fontconfig)

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <string_view>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

const FcChar8* Utf8(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

// The language fontconfig assumes for text with no language of its own: the locale's.
void AddDefaultLanguage(FcPattern* pattern) {
    const Pattern defaults(FcPatternCreate());
    FcDefaultSubstitute(defaults.get());
    FcChar8* language = nullptr;
    if (FcPatternGetString(defaults.get(), FC_LANG, 0, &language) == FcResultMatch) {
        FcPatternAddString(pattern, FC_LANG, language);
    }
}

// The request as the toolkit words it when it looks for a stand-in: the family, an upright
// face, the default language, and the kind (if any) as a weak second choice; then widened
// by the desktop's rules into the list of families that may serve, best first.
Pattern WidenedRequest(const QString& family, const char* generic) {
    Pattern request(FcPatternCreate());
    const QByteArray name = family.toUtf8();
    FcPatternAddString(request.get(), FC_FAMILY, Utf8(name.constData()));
    FcPatternAddInteger(request.get(), FC_SLANT, FC_SLANT_ROMAN);
    AddDefaultLanguage(request.get());
    if (generic != nullptr) {
        FcValue kind{};
        kind.type = FcTypeString;
        kind.u.s = Utf8(generic);
        FcPatternAddWeak(request.get(), FC_FAMILY, kind, FcTrue);
    }
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    return request;
}

// Whether some face of `family` is made for `language`, as fontconfig counts it. For
// English the toolkit has told already: it counts a family as having Latin letters when
// fontconfig says it is made for English.
bool FamilyCovers(const FcChar8* family, const FcChar8* language) {
    const std::string_view tag = reinterpret_cast<const char*>(language);
    if (tag == "en" || tag.starts_with("en-")) {
        return true;
    }
    const Pattern faces(FcPatternCreate());
    FcPatternAddString(faces.get(), FC_FAMILY, family);
    FcPatternAddString(faces.get(), FC_LANG, language);
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> nothingMore(FcObjectSetCreate());
    const std::unique_ptr<FcFontSet, FontSetDeleter> found(
        FcFontList(nullptr, faces.get(), nothingMore.get()));
    return found && found->nfont > 0;
}

// The toolkit lists the three kinds among its families, under its own names, as
// stand-ins for whatever fontconfig gives them; the widened list names them as kinds.
bool IsAKind(const QString& family) {
    for (const char* kind : {"serif", "sans serif", "monospace"}) {
        if (family.compare(QLatin1StringView(kind), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// fontconfig ranks a face by its family's place in the widened list, once the face serves
// the language: so the first listed family that is installed and serves the language is
// the one it matches. The toolkit's own list of installed families, made as it started,
// answers the first question without a search through every face; Latin letters are
// what the window's texts need, and a family without them is passed over as the toolkit
// would.
std::optional<QString> FirstInstalledFamily(FcPattern* request) {
    FcChar8* language = nullptr;
    const bool languageGiven = FcPatternGetString(request, FC_LANG, 0, &language) == FcResultMatch;
    FcChar8* listed = nullptr;
    for (int i = 0; FcPatternGetString(request, FC_FAMILY, i, &listed) == FcResultMatch; ++i) {
        const QString family = QString::fromUtf8(reinterpret_cast<const char*>(listed));
        if (IsAKind(family)) {
            continue;
        }
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin)) {
            if (languageGiven && !FamilyCovers(listed, language)) {
                return std::nullopt; // a family further down may serve the language better
            }
            return family;
        }
    }
    return std::nullopt;
}

// The kind of family fontconfig is asked for as a second choice, as the toolkit words it.
const char* GenericOf(const QFont& font) {
    switch (font.styleHint()) {
    case QFont::SansSerif:
        return "sans-serif";
    case QFont::Serif:
        return "serif";
    case QFont::TypeWriter:
    case QFont::Monospace:
        return "monospace";
    case QFont::Cursive:
        return "cursive";
    case QFont::Fantasy:
        return "fantasy";
    default:
        return font.fixedPitch() ? "monospace" : nullptr;
    }
}

// The family of the face fontconfig matches to the request, searched among every face.
std::optional<QString> MatchedFamily(FcPattern* request) {
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, request, &result));
    FcChar8* matched = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch) {
        return std::nullopt;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(matched));
}

} // namespace

std::optional<QString> StandInFamilyFor(const QString& family, const char* generic) {
    const Pattern request = WidenedRequest(family, generic);
    if (auto installed = FirstInstalledFamily(request.get())) {
        return installed;
    }
    return MatchedFamily(request.get());
}

std::optional<QString> MatchedStandInFamily(const QString& family, const char* generic) {
    return MatchedFamily(WidenedRequest(family, generic).get());
}

void SettleApplicationFontFamily() {
    QFont font = QGuiApplication::font();
    const QString family = font.family();
    if (!IsAKind(family) && !QFontDatabase::writingSystems(family).isEmpty()) {
        return; // installed: the toolkit finds it at once
    }
    const std::optional<QString> standIn = StandInFamilyFor(family, GenericOf(font));
    if (!standIn || standIn->compare(family, Qt::CaseInsensitive) == 0) {
        return;
    }
    font.setFamilies({*standIn});
    QGuiApplication::setFont(font);
}

#else

std::optional<QString> StandInFamilyFor(const QString&, const char*) {
    return std::nullopt;
}

std::optional<QString> MatchedStandInFamily(const QString&, const char*) {
    return std::nullopt;
}

void SettleApplicationFontFamily() {}

#endif
