// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontfamily.h"

// Windows has no fontconfig: the toolkit's own font fallback chooses the stand-in.

std::optional<QString> StandInFamilyFor(const QString&, const char*) {
    return std::nullopt;
}

std::optional<QString> MatchedStandInFamily(const QString&, const char*) {
    return std::nullopt;
}

void SettleApplicationFontFamily() {}
