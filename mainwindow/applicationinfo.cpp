// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "applicationinfo.h"

#include "numbertext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ApplicationInfo ApplicationInfo::OfRunningProgram() {
    // canonicalPath resolves links, so a link to the program still finds the files beside it.
    const QFileInfo executable(QCoreApplication::applicationFilePath());
    // In UTF-8, as every path the program hands on, with the system's own separators.
    return {QDir::toNativeSeparators(executable.canonicalPath()).toStdString(),
            QUILLOX_VERSION_MAJOR, QUILLOX_VERSION_MINOR, QUILLOX_VERSION_PATCH};
}

std::string BuildCaption(const ApplicationInfo& info) {
    using quillox::DecimalText;
    return "Quillox DMFLAGS calculator - build: " + DecimalText(info.major) + "." +
           DecimalText(info.minor) + DecimalText(info.revision);
}
