// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The lines the window says to screen readers, worded to be heard: no colons, which
// speech read aloud as "colon".
namespace announcements {

// After a toggle is switched: "value 2".
QString Value(const QString& value);

// After Enter: "value 1556, flags Weapons stay, Instant respawn", or "value 64, no flags"
// when no shown flag is on.
QString ValueAndFlags(const QString& value, const QStringList& flagsOn);

// A flag as a list names it: by its name, or by its weight when it has none ("weight 8").
QString FlagName(const QString& name, const QString& weight);

// When the window opens: the game's title and the value, "Starfall Arena, value 0".
QString Opening(const QString& title, const QString& value);

// How a toggle describes its row: "weight 4, Picked-up weapons stay", or "weight 4" when
// the description is empty or only blanks.
QString ToggleDescription(const QString& weight, const QString& description);

} // namespace announcements
