// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

// Contrast between two colours as WCAG 2.1 measures it, from 1 (the same luminance) to 21
// (black against white).
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast WCAG 2.1 asks of normal-sized text against its background (1.4.3) and
// of the parts of a control that tell its states apart (1.4.11).
inline constexpr double TextContrast = 4.5;
inline constexpr double NonTextContrast = 3.0;
