#pragma once

#include "errorboundary.h"
#include "frmmain.h"
#include "funkce.h"

#include <QStringList>
#include <filesystem>
#include <vector>

// FrmMain over a fresh catalogue, started from `folder` as the program's own, with the
// report of unhandled errors recorded instead of shown.
class StartedWindow {
public:
    explicit StartedWindow(const std::filesystem::path& folder);

    // The kinds of the errors reported so far, e.g. "overflow".
    QStringList errorKinds() const;

    // Rows whose toggle is on, as bits: row i is bit i.
    unsigned togglesOn() const;
    // Rows whose toggle is shown.
    int rowsShown() const;

    quillox::Funkce funkce;
    std::vector<UnhandledError> errors;
    FrmMain window;
    bool loaded = false;
};
