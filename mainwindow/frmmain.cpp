// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmmain.h"

#include "accessibility/accessiblefactory.h"
#include "accessibility/accessibletext.h"
#include "accessibility/announcements.h"
#include "accessibility/announcer.h"
#include "definitionfile.h"
#include "displaytext.h"
#include "messages.h"
#include "numbertext.h"
#include "quilloxiconpixels.h"
#include "valuebox.h"
#include "windowplacement.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

// The icon's pixels are built in, so that opening the window decodes no image.
QIcon WindowIcon() {
    const QImage drawing(QuilloxIconPixels, QuilloxIconSide, QuilloxIconSide, QuilloxIconSide * 3,
                         QImage::Format_RGB888);
    return QIcon(QPixmap::fromImage(drawing));
}

// The screen the user works on: the one under the mouse pointer. Where there is only one,
// the pointer is not asked for, which costs a round trip to the display server.
QScreen* ScreenToShowOn() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() > 1) {
        if (QScreen* underPointer = QGuiApplication::screenAt(QCursor::pos())) {
            return underPointer;
        }
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

FrmMain::FrmMain(quillox::Funkce& funkce, ApplicationInfo application, ErrorReporter report,
                 std::optional<std::string> definitionFile, QWidget* parent)
    : QDialog(parent), funkce_(funkce), application_(std::move(application)),
      report_(std::move(report)), namedDefinitionFile_(std::move(definitionFile)) {
    accessible::InstallInterfaces(this); // before anything asks for an interface
    setObjectName(QStringLiteral("FrmMain"));
    // A fixed window with a close button only, of the kind the platform needs.
    setWindowFlags(WindowManager::WindowKind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setClientArea();
    setWindowIcon(WindowIcon()); // where the desktop has no icon of the program's own
    // Asked before the controls are built, so the answer is in by the time it is needed.
    windowManager_ = std::make_unique<WindowManager>(*this);
    windowManager_->RequestFrameExtents();
    createControls();
    announcer_ = new Announcer(this);
    announcer_->announceOnOpening([this] { return openingAnnouncement(); });
    connectHandlers();
}

void FrmMain::connectHandlers() {
    PrvekDMflag->setKeyHandler([this](int keyAscii) {
        if (RunHandler(report_, [&] { PrvekDMflag_KeyPress(keyAscii); }) &&
            keyAscii == ValueBox::Enter) {
            announceValueAndFlags();
        }
    });
    for (int i = 0; i < ControlArray<QPushButton>::Count; ++i) {
        // toggled, not clicked: the accessible toggle action changes the state without a
        // click, and it must count like one.
        connect(Flag(i), &QPushButton::toggled, this, [this, i] { onFlagToggled(i); });
    }
}

void FrmMain::onFlagToggled(int index) {
    if (switchingByProgram_) {
        return;
    }
    if (RunHandler(report_, [&] { Flag_Click(index); })) {
        // Once the toggle has told of its new state, which Qt does after this signal.
        QMetaObject::invokeMethod(this, &FrmMain::announceValue, Qt::QueuedConnection);
    }
}

void FrmMain::announceValue() {
    announcer_->announce(announcements::Value(PrvekDMflag->text()));
}

void FrmMain::announceValueAndFlags() {
    QStringList on;
    for (int i = 0; i < ControlArray<QPushButton>::Count; ++i) {
        if (Flag(i)->isVisible() && Flag(i)->isChecked()) {
            const QString name = Flag(i)->accessibleName();
            on << announcements::FlagName(name, LblPC(i)->text());
        }
    }
    announcer_->announce(announcements::ValueAndFlags(PrvekDMflag->text(), on));
}

QString FrmMain::openingAnnouncement() const {
    return announcements::Opening(LblHra->accessibleName(), PrvekDMflag->text());
}

bool FrmMain::Load() {
    if (!RunHandler(report_, [this] { Form_Load(); })) {
        return false;
    }
    // Focus starts on the first toggle, or on the value box when no flag is defined.
    if (funkce_.FlagCount > 0) {
        Flag(0)->setFocus();
    } else {
        PrvekDMflag->setFocus();
    }
    return true;
}

FrmMain::~FrmMain() = default;

void FrmMain::ShowCentred() {
    WindowManager& windowManager = *windowManager_;
    windowManager.SkipTaskbar();
    // The user has just started the program and types into it next. Some window managers
    // give the keyboard to a window that stays out of the task bar only when it asks.
    const auto showActive = [this, &windowManager] {
        show();
        activateWindow();
        windowManager.SendNow();
    };
    QScreen* screen = ScreenToShowOn();
    if (!screen) {
        showActive(); // nowhere to place it; the toolkit says why it cannot show it
        return;
    }
    const QRect area = screen->availableGeometry();
    if (const std::optional<QMargins> frame = windowManager.FrameExtents()) {
        // With the frame known, the client area goes where the framed window is centred,
        // and the window manager keeps it there (static gravity, the toolkit's own). The
        // frame comes in device pixels: a title bar of 42 at a scale of 2 is 21 here.
        setGeometry(
            CentredClientGeometry(area, size(), LogicalFrame(*frame, screen->devicePixelRatio())));
        showActive();
        return;
    }
    // Otherwise the client area is centred, and the window manager is asked to centre its
    // frame on it.
    setGeometry(CentredClientGeometry(area, size()));
    windowManager.ShowKeepingCentre(showActive);
}

void FrmMain::Form_Load() {
    // The system's own folder separator: "\" on Windows, "/" elsewhere.
    funkce_.AppFolder = application_.folder + QDir::separator().toLatin1();
    funkce_.LoadDefinitions(definitionFile());
    ShowFlags();
    setWindowTitle(ToQString(BuildCaption(application_)));
    PrvekDMflag->setText(QStringLiteral("0"));
}

std::string FrmMain::definitionFile() const {
    return namedDefinitionFile_.value_or(funkce_.AppFolder +
                                         std::string(quillox::DefinitionFileName));
}

void FrmMain::PrvekDMflag_KeyPress(int KeyAscii) {
    if (KeyAscii != ValueBox::Enter) {
        return;
    }
    const std::int32_t a = quillox::TextToValue32(PrvekDMflag->text().toStdString());
    {
        const DeferredSwitchOff deferred(*this); // a failed split still leaves its toggles off
        funkce_.SplitValue(a, *this);
        ShowFlags();
    }
    PrvekDMflag->setText(ToQString(quillox::DecimalText(a)));
}

void FrmMain::Flag_Click(int Index) {
    const std::int32_t w = quillox::PowerOfTwo(Index);
    const std::int32_t b = quillox::TextToValue32(PrvekDMflag->text().toStdString());
    const bool on = Flag(Index)->isChecked();
    const auto n = on ? quillox::Sum32(b, w) : quillox::Difference32(b, w);
    if (!n) {
        throw quillox::messages::SwitchBeyondRange(b, w, funkce_.FlagNames[Index], on);
    }
    PrvekDMflag->setText(ToQString(quillox::DecimalText(*n)));
}

void FrmMain::ShowFlags() {
    for (std::int16_t i = 0; i < funkce_.FlagCount; ++i) {
        if (i == ControlArray<QLabel>::Count) {
            throw quillox::messages::MoreFlagsThanRows(definitionFile(), funkce_.FlagCount, i);
        }
        if (funkce_.FlagStates[i] == quillox::FlagSet) {
            SwitchFlagOn(i);
        }
        const QString weight = ToQString(quillox::DecimalText(quillox::PowerOfTwo(i)));
        LblPC(i)->setText(weight);
        LblPC(i)->show();
        Flag(i)->show();
        PrvekFLAGNAME(i)->show();
        PrvekFLAGNAME(i)->setWholeText(DisplayText(funkce_.FlagNames[i]));
        PrvekINFO(i)->show();
        PrvekINFO(i)->setWholeText(DisplayText(funkce_.FlagInfos[i]));
        // The toggle speaks for its row, with the texts as the labels give them whole. Only a
        // text that changed is set: screen readers work through every change they are told of.
        SetAccessibleName(Flag(i), PrvekFLAGNAME(i)->accessibleName());
        SetAccessibleDescription(
            Flag(i), announcements::ToggleDescription(weight, PrvekINFO(i)->accessibleName()));
    }
    LblHra->setWholeText(DisplayText(funkce_.GameTitle));
    applyDeferredSwitchOff();
    repaint();
}

void FrmMain::SwitchFlagOff(int index) {
    if (!deferSwitchOff_) {
        setFlag(index, false);
        return;
    }
    Flag(index); // a toggle that does not exist fails now, as switching it would
    deferredOff_.set(static_cast<std::size_t>(index));
}

void FrmMain::SwitchFlagOn(int index) {
    setFlag(index, true);
    deferredOff_.reset(static_cast<std::size_t>(index));
}

void FrmMain::applyDeferredSwitchOff() {
    const auto off = deferredOff_;
    deferredOff_.reset();
    for (int i = 0; i < ControlArray<QPushButton>::Count; ++i) {
        if (off.test(static_cast<std::size_t>(i))) {
            setFlag(i, false);
        }
    }
}

FrmMain::DeferredSwitchOff::DeferredSwitchOff(FrmMain& window) : window_(window) {
    window_.deferSwitchOff_ = true;
}

FrmMain::DeferredSwitchOff::~DeferredSwitchOff() {
    window_.deferSwitchOff_ = false;
    window_.applyDeferredSwitchOff();
}

void FrmMain::setFlag(int index, bool on) {
    QPushButton* toggle = Flag(index);
    switchingByProgram_ = true;
    toggle->setChecked(on);
    switchingByProgram_ = false;
}

void FrmMain::keyPressEvent(QKeyEvent* event) {
    // The window closes through its close button only, never on Escape.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmMain::paintEvent(QPaintEvent* event) {
    // The background is the desktop's colour of an inactive window border where it has one
    // (Windows), else the window colour of the palette's inactive group; read at every
    // paint so that it follows a theme change. It stays the same whether the window is
    // active or not.
    QPainter painter(this);
    painter.fillRect(rect(), windowManager_->InactiveBorderColour().value_or(
                                 palette().color(QPalette::Inactive, QPalette::Window)));
    QDialog::paintEvent(event);
}
