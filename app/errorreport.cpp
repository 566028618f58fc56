// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "errorreport.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>

void ReportUnhandledError(const UnhandledError& error) {
    // std::endl flushes, so the line is on standard error before the modal box blocks.
    std::cerr << "quillox: " << error.kind << ": " << error.message << std::endl;
    // The parent is the active window, which may be null; exec returns only after the box is
    // closed.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillox"),
                    QStringLiteral("Error: %1").arg(QString::fromStdString(error.kind)),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setInformativeText(QString::fromStdString(error.message));
    box.exec();
}
