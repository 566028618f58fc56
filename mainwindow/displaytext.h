// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <string>

// A text of the definition file as characters: UTF-8 when its bytes are valid UTF-8,
// else the Central European code page Windows-1250, which the files were written in.
QString DisplayText(const std::string& bytes);
