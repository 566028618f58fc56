// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "applicationinfo.h"
#include "buttoncolouredframe.h"
#include "controlarray.h"
#include "elidinglabel.h"
#include "errorboundary.h"
#include "funkce.h"
#include "desktop/windowmanager.h"

#include <QDialog>
#include <bitset>
#include <memory>
#include <optional>
#include <string>

class Announcer;
class QFrame;
class QLabel;
class QPushButton;
class ValueBox;

// The program's only window: the value box and title at the top, then one row per flag
// with its weight, toggle, name and description.
class FrmMain : public QDialog, public quillox::FlagToggles {
    Q_OBJECT
public:
    // `definitionFile` is the file named when the program was started; none: the
    // quillox.ini in the program's folder.
    FrmMain(quillox::Funkce& funkce, ApplicationInfo application, ErrorReporter report,
            std::optional<std::string> definitionFile = std::nullopt, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Runs Form_Load behind the error boundary and gives the first focus. False when the
    // start-up failed (already reported); the window must then not be shown.
    bool Load();

    // Shows the window for the first time: out of the task bar, and with its frame at the
    // centre of the free area of the screen (on X11; elsewhere where the desktop puts it).
    void ShowCentred();

    // The window's handlers, called by the toolkit through the error boundary.
    void Form_Load();
    void PrvekDMflag_KeyPress(int KeyAscii);
    void Flag_Click(int Index);

    // Fills the rows of the defined flags and the title from the catalogue, then repaints.
    void ShowFlags();

    // Switching a toggle by program; it does not run Flag_Click.
    void SwitchFlagOff(int index) override;
    void SwitchFlagOn(int index);

    // The controls, under their names.
    ButtonColouredFrame* Frame1 = nullptr;
    ElidingLabel* LblHra = nullptr;
    ValueBox* PrvekDMflag = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LblFLAGNAME = nullptr;
    QLabel* LblINFO = nullptr;
    QFrame* Line2 = nullptr;
    ControlArray<QLabel> LblPC{"LblPC"};
    ControlArray<QPushButton> Flag{"Flag"};
    ControlArray<ElidingLabel> PrvekFLAGNAME{"PrvekFLAGNAME"};
    ControlArray<ElidingLabel> PrvekINFO{"PrvekINFO"};

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The file the catalogue comes from: the named one, else quillox.ini in AppFolder.
    std::string definitionFile() const;
    // Fixes the window's size, which grows with the screen's dots per inch where the
    // toolkit does not scale.
    void setClientArea();
    void createControls();
    void createFlagRow(int i);
    void setFocusOrder();
    void connectHandlers();
    void setFlag(int index, bool on);
    void onFlagToggled(int index);
    void applyDeferredSwitchOff();
    // What screen readers hear after a handler has done its work.
    void announceValue();
    void announceValueAndFlags();
    QString openingAnnouncement() const;

    // For its lifetime, toggles switched off are only noted; at its end the noted ones
    // that nothing switched on again are switched off, also when an error ends the Enter.
    class DeferredSwitchOff {
    public:
        explicit DeferredSwitchOff(FrmMain& window);
        ~DeferredSwitchOff();

    private:
        FrmMain& window_;
    };

    quillox::Funkce& funkce_;
    std::unique_ptr<WindowManager> windowManager_; // the desktop's, where Qt has no API
    ApplicationInfo application_;
    ErrorReporter report_;
    Announcer* announcer_ = nullptr;
    std::optional<std::string> namedDefinitionFile_; // none: quillox.ini in AppFolder
    bool switchingByProgram_ = false;
    // While an Enter runs, the toggles its clearing pass switches off are only noted, and
    // ShowFlags switches off those it does not switch on again, right before its repaint.
    // A toggle that ends as it began is never touched: re-entering a value costs little
    // more than the repaint, and assistive tools hear of no change that nobody could see.
    bool deferSwitchOff_ = false;
    std::bitset<ControlArray<QPushButton>::Count> deferredOff_;
};
