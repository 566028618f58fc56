// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcements.h"

namespace announcements {

QString Value(const QString& value) {
    return QStringLiteral("value %1").arg(value);
}

QString ValueAndFlags(const QString& value, const QStringList& flagsOn) {
    // An empty list gives "no flags" instead of "flags" with nothing after it.
    if (flagsOn.isEmpty()) {
        return QStringLiteral("value %1, no flags").arg(value);
    }
    // For value "7" and flags {"A", "B"} this gives "value 7, flags A, B".
    return QStringLiteral("value %1, flags %2").arg(value, flagsOn.join(QStringLiteral(", ")));
}

QString FlagName(const QString& name, const QString& weight) {
    // A name of only blanks counts as none: "  " with weight "8" gives "weight 8". A name that is
    // not blank is returned untrimmed.
    return name.trimmed().isEmpty() ? QStringLiteral("weight %1").arg(weight) : name;
}

QString Opening(const QString& title, const QString& value) {
    // A blank title drops the title and its separator, giving "value 0" rather than ", value 0".
    if (title.trimmed().isEmpty()) {
        return Value(value);
    }
    return QStringLiteral("%1, %2").arg(title, Value(value));
}

QString ToggleDescription(const QString& weight, const QString& description) {
    // Blanks alone count as no description, as with flag names.
    if (description.trimmed().isEmpty()) {
        return QStringLiteral("weight %1").arg(weight);
    }
    return QStringLiteral("weight %1, %2").arg(weight, description);
}

} // namespace announcements
