// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up baseline: the least a Qt Widgets program of Quillox's size can do, a fixed
// dialog of the same client size showing one line of text.
#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    dialog.setFixedSize(560, 347);
    QLabel line(QStringLiteral("One line of text"), &dialog);
    line.move(24, 16);
    dialog.show();
    return application.exec();
}
