// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibletext.h"

#include <QWidget>

void SetAccessibleName(QWidget* widget, const QString& name) {
    // The comparison is exact, case and blanks included. A name that differs only in a trailing
    // space is still set.
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

void SetAccessibleDescription(QWidget* widget, const QString& description) {
    // Same rule as for the name: the setter is called only for a description that differs.
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}
