// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Enter: the whole PrvekDMflag_KeyPress for 16 flags and the value 65535, repaint
// included, against one forced repaint of the same window, on the offscreen platform.
#include "frmmain.h"
#include "pairedbenchmark.h"
#include "valuebox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const UnhandledError& error) {
    std::fprintf(stderr, "enter_bench: %s: %s\n", error.kind.c_str(), error.message.c_str());
    std::exit(2);
}

// Both sides finish with the events they left behind, such as the value box's own
// update, so that deferred work counts where it was caused.
void Settle() {
    QCoreApplication::sendPostedEvents();
}

void BM_Enter(benchmark::State& state, FrmMain* window) {
    window->PrvekDMflag->setText(QStringLiteral("65535"));
    for (auto _ : state) {
        window->PrvekDMflag_KeyPress(ValueBox::Enter);
        Settle();
    }
}

// Not a target, shown for honesty: every Enter switches all 16 toggles, alternately
// to 0 and to 65535, so each toggle really changes and is repainted as changed.
void BM_EnterChanging(benchmark::State& state, FrmMain* window) {
    bool allOn = false;
    for (auto _ : state) {
        allOn = !allOn;
        window->PrvekDMflag->setText(allOn ? QStringLiteral("65535") : QStringLiteral("0"));
        window->PrvekDMflag_KeyPress(ValueBox::Enter);
        Settle();
    }
}

void BM_Repaint(benchmark::State& state, FrmMain* window) {
    for (auto _ : state) {
        window->repaint();
        Settle();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    // The sample definition file defines 16 flags.
    QTemporaryDir folder;
    if (!folder.isValid() ||
        !QFile::copy(QStringLiteral(QUILLOX_SAMPLE_DEFINITIONS), folder.filePath("quillox.ini"))) {
        std::fprintf(stderr, "enter_bench: cannot copy the sample definition file\n");
        return 2;
    }
    quillox::Funkce funkce;
    FrmMain window(funkce, {QFile::encodeName(folder.path()).toStdString(), 0, 9, 0}, Fail);
    if (!window.Load() || funkce.FlagCount != 16) {
        std::fprintf(stderr, "enter_bench: the sample must load with 16 flags\n");
        return 2;
    }
    window.show();
    QCoreApplication::processEvents();

    benchmark::RegisterBenchmark("Enter", BM_Enter, &window)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EnterChanging", BM_EnterChanging, &window)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Repaint", BM_Repaint, &window)->Unit(benchmark::kMicrosecond);
    return RunPairedBenchmarks(
        argc, argv,
        {{"Enter 65535 vs repaint", "Enter", "Repaint", 1.5},
         {"Enter, all 16 toggles change, vs repaint", "EnterChanging", "Repaint", std::nullopt}});
}
