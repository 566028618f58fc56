// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's controls: where they stand, how they look and the order focus takes.
// Positions are laid out in twips, 15 to a pixel at 96 dots per inch.
#include "accessibility/accessiblefactory.h"
#include "buttoncolouredframe.h"
#include "flagtoggle.h"
#include "desktop/fontfamily.h"
#include "frmmain.h"
#include "headingrule.h"
#include "valuebox.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QWindow>

namespace {

constexpr qreal TwipsPerInch = 1440;

// Twips are a length, 1440 to an inch. Where the toolkit scales the window (a scale factor,
// or one it takes from the desktop's dots per inch) it counts 96 logical dots per inch:
// 15 twips to a pixel, as designed. Where that scaling is turned off, the desktop's own
// dots per inch count: the fonts, sized in points, grow there, and the window and every
// control grow with them, so that no text outgrows its place.
class TwipScale {
public:
    explicit TwipScale(const QWidget& window)
        : pixelsPerTwip_(window.logicalDpiY() / TwipsPerInch) {}

    int pixels(int twips) const { return qRound(twips * pixelsPerTwip_); }

    // Edges rounded, not sizes: controls that meet at one twip meet at one pixel.
    QRect rect(int left, int top, int width, int height) const {
        return {QPoint(pixels(left), pixels(top)),
                QPoint(pixels(left + width) - 1, pixels(top + height) - 1)};
    }

private:
    qreal pixelsPerTwip_;
};

// The window's client area, 8400 by 5205 twips.
constexpr int ClientWidth = 8400;
constexpr int ClientHeight = 5205;
// One pixel at 96 dots per inch.
constexpr int OnePixel = 15;

constexpr int RowTop(int i) {
    return 1200 + 240 * i;
}

// Every font of the window is Verdana. Where Verdana is missing, the fonts name the family
// the toolkit would draw in its place, looked up once: the toolkit's own search for it
// costs several milliseconds of the start-up among the thousands of faces of a desktop
// such as KDE Plasma. A family the toolkit would not take for Latin text is left to that
// search.
const QString& WindowFamily() {
    static const QString family = [] {
        const QString designed = QStringLiteral("Verdana");
        const std::optional<QString> standIn = StandInFamilyFor(designed, "sans-serif");
        const bool takesLatin =
            standIn && QFontDatabase::writingSystems(*standIn).contains(QFontDatabase::Latin);
        return takesLatin ? *standIn : designed;
    }();
    return family;
}

QFont Verdana(qreal points, bool bold) {
    QFont font(WindowFamily());
    font.setStyleHint(QFont::SansSerif); // where Verdana is missing, a sans serif serves
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

const QFont& WindowFont() {
    static const QFont font = Verdana(8.25, false);
    return font;
}

// Labels are opaque, in the toolkit's button colours. Roles, not copied colours, so that
// they follow the palette when the desktop's theme changes.
void PaintInButtonColours(QWidget* widget) {
    widget->setBackgroundRole(QPalette::Button);
    widget->setForegroundRole(QPalette::ButtonText);
    widget->setAutoFillBackground(true);
}

// Texts from the definition file go into eliding labels, which take any length; the
// window's own texts into plain ones.
template <typename Label = QLabel>
Label* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                 const QFont& font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = new Label(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText); // names and descriptions are shown as written
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    PaintInButtonColours(label);
    return label;
}

QString IndexedName(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

} // namespace

void FrmMain::setClientArea() {
    const TwipScale twips(*this);
    setFixedSize(twips.pixels(ClientWidth), twips.pixels(ClientHeight));
    // Sizes are counted from the window's own: at a scale such as 1.5 the toolkit asks the
    // window manager for size steps of two device pixels, from no base size unless given
    // one, and metacity makes a height of 521 one of 522. The widget does not pass its base
    // size on to its native window: it is set there, on the window this creates.
    create();
    windowHandle()->setBaseSize(size());
}

void FrmMain::createControls() {
    const TwipScale twips(*this);
    // A line edit lays its text out in the toolkit's default font as it is made, and a frame
    // measures its caption as it gets it. Both are made before the window takes its font,
    // so that they measure in that default font alone, and take their own fonts once they
    // show, after the window has been mapped (laidoutwhenseen.h).
    PrvekDMflag = new ValueBox(this);
    Frame1 = new ButtonColouredFrame(QStringLiteral("Summary of DMFLAGS"), this);
    setFont(WindowFont());

    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips.rect(360, 0, 7935, 735));

    LblHra = MakeLabel<ElidingLabel>(Frame1, "LblHra", QStringLiteral("Label3"),
                                     twips.rect(2280, 240, 5535, 375), Verdana(11.25, true));
    LblHra->setAccessibleDescription(QStringLiteral("The game these flags belong to"));

    // Lies over the left end of the frame, not inside it.
    PrvekDMflag->setObjectName(QStringLiteral("PrvekDMflag"));
    PrvekDMflag->setGeometry(twips.rect(480, 240, 1935, 360));
    PrvekDMflag->setFont(Verdana(9.75, true));
    PrvekDMflag->setAlignment(Qt::AlignCenter);
    PrvekDMflag->setText(QStringLiteral("0"));
    PrvekDMflag->setAccessibleName(QStringLiteral("DMFLAGS value"));
    PrvekDMflag->setAccessibleDescription(
        QStringLiteral("Type a value and press Enter to show its flags"));
    accessible::LabelledBy(PrvekDMflag, Frame1); // it lies on the frame, under its caption
    PrvekDMflag->raise();

    const QFont heading = Verdana(8.25, true);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    Label1 = MakeLabel(this, "Label1", QStringLiteral("2"), twips.rect(240, 960, 135, 255), heading,
                       centred);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("x"), twips.rect(360, 840, 255, 255), heading,
                       centred);
    LblFLAGNAME = MakeLabel(this, "LblFLAGNAME", QStringLiteral("FLAG NAME"),
                            twips.rect(1200, 840, 2415, 255), heading);
    LblINFO = MakeLabel(this, "LblINFO", QStringLiteral("INFO"), twips.rect(3720, 840, 4575, 255),
                        heading);
    // The weight heading is read as one, on the line of the other headings, where the raised
    // "x" stands.
    accessible::ReadsAs(Label2, QStringLiteral("2 to the power x"));
    accessible::ReadsAs(Label1, QString());
    accessible::Describes(Label2, Label1);

    for (int i = 0; i < ControlArray<QLabel>::Count; ++i) {
        createFlagRow(i);
    }

    // A one-pixel rule from 1200 to 8280 twips, both ends drawn, over the headings' lower edge.
    Line2 = new HeadingRule(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setGeometry(twips.rect(1200, 1080, 8280 - 1200 + OnePixel, OnePixel));
    Line2->raise();
    accessible::PlaysRole(Line2, QAccessible::Separator);

    setFocusOrder();
}

void FrmMain::createFlagRow(int i) {
    const TwipScale twips(*this);
    const int top = RowTop(i);
    auto* weight = MakeLabel(this, "LblPC", QString::number(i), twips.rect(120, top, 600, 255),
                             WindowFont(), Qt::AlignRight | Qt::AlignTop);
    auto* name = MakeLabel<ElidingLabel>(this, "PrvekFLAGNAME", QStringLiteral("3"),
                                         twips.rect(1200, top, 2295, 255), WindowFont());
    auto* info = MakeLabel<ElidingLabel>(this, "PrvekINFO", QStringLiteral("Label1"),
                                         twips.rect(3720, top, 4500, 255), Verdana(6.75, false));

    auto* toggle = new FlagToggle(QStringLiteral("\u2022"), this);
    toggle->setAutoDefault(false); // Enter belongs to the value box, never to a toggle
    toggle->setDefault(false);
    toggle->setGeometry(twips.rect(840, top, 255, 255));
    toggle->setFont(Verdana(8.25, true));

    const std::pair<QWidget*, const char*> members[] = {{weight, LblPC.name()},
                                                        {toggle, Flag.name()},
                                                        {name, PrvekFLAGNAME.name()},
                                                        {info, PrvekINFO.name()}};
    for (const auto& [widget, arrayName] : members) {
        widget->setObjectName(IndexedName(arrayName, i));
        widget->hide();
    }
    // The row's labels belong to its toggle, which is named after the flag.
    accessible::Describes(weight, toggle);
    accessible::ShowsNameOf(name, toggle);
    accessible::Describes(info, toggle);
    LblPC.set(i, weight);
    Flag.set(i, toggle);
    PrvekFLAGNAME.set(i, name);
    PrvekINFO.set(i, info);
}

void FrmMain::setFocusOrder() {
    // Only the toggles and the value box take focus; hidden toggles are skipped.
    const QList<QWidget*> passive = findChildren<QWidget*>();
    for (QWidget* widget : passive) {
        if (!qobject_cast<QPushButton*>(widget) && widget != PrvekDMflag) {
            widget->setFocusPolicy(Qt::NoFocus);
        }
    }
    for (int i = 1; i < ControlArray<QPushButton>::Count; ++i) {
        setTabOrder(Flag(i - 1), Flag(i));
    }
    setTabOrder(Flag(ControlArray<QPushButton>::Count - 1), PrvekDMflag);
}
