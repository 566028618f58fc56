#include "fontconfigfamily.h"

#include <QtGui/qtguiglobal.h>

#if defined(QUILLOX_WITH_FONTCONFIG) && QT_CONFIG(fontconfig)

#include <fontconfig/fontconfig.h>
#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The language fontconfig assumes for text with no language of its own: the locale's.
void AddDefaultLanguage(FcPattern* pattern) {
    const Pattern defaults(FcPatternCreate());
    FcDefaultSubstitute(defaults.get());
    FcChar8* language = nullptr;
    if (FcPatternGetString(defaults.get(), FC_LANG, 0, &language) == FcResultMatch) {
        FcPatternAddString(pattern, FC_LANG, language);
    }
}

} // namespace

std::optional<QString> FontconfigFamilyFor(const QString& family, const char* generic) {
    // The request as the toolkit words it when it looks for a stand-in: the family, an
    // upright face, the default language, and the kind as a weak second choice.
    const Pattern request(FcPatternCreate());
    const QByteArray name = family.toUtf8();
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.data()));
    FcPatternAddInteger(request.get(), FC_SLANT, FC_SLANT_ROMAN);
    AddDefaultLanguage(request.get());
    FcValue kind{};
    kind.type = FcTypeString;
    kind.u.s = reinterpret_cast<const FcChar8*>(generic);
    FcPatternAddWeak(request.get(), FC_FAMILY, kind, FcTrue);
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());

    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, request.get(), &result));
    FcChar8* matched = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch) {
        return std::nullopt;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(matched));
}

#else

std::optional<QString> FontconfigFamilyFor(const QString&, const char*) {
    return std::nullopt;
}

#endif
