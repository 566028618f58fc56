// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "errorboundary.h"

// The report of unhandled errors: a modal box titled "Quillox" naming the kind and the
// message, and the same line on standard error.
void ReportUnhandledError(const UnhandledError& error);
