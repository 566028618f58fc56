// The window's controls: where they stand, how they look and the order focus takes.
// Positions are laid out in twips, 15 to a pixel.
#include "buttoncolouredframe.h"
#include "flagtoggle.h"
#include "fontconfigfamily.h"
#include "frmmain.h"
#include "valuebox.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>

namespace {

constexpr int TwipsPerPixel = 15;

QRect Twips(int left, int top, int width, int height) {
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
            height / TwipsPerPixel};
}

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
        const std::optional<QString> standIn = FontconfigFamilyFor(designed, "sans-serif");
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

void FrmMain::createControls() {
    setFont(WindowFont());
    setAccessibleDescription(
        QStringLiteral("Type a DMFLAGS value, or switch its flags on and off one by one"));

    Frame1 = new ButtonColouredFrame(QStringLiteral("Summary of DMFLAGS"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Twips(360, 0, 7935, 735));

    LblHra = MakeLabel<ElidingLabel>(Frame1, "LblHra", QStringLiteral("Label3"),
                                     Twips(2280, 240, 5535, 375), Verdana(11.25, true));
    LblHra->setAccessibleDescription(QStringLiteral("The game these flags belong to"));

    // Lies over the left end of the frame, not inside it.
    PrvekDMflag = new ValueBox(this);
    PrvekDMflag->setObjectName(QStringLiteral("PrvekDMflag"));
    PrvekDMflag->setGeometry(Twips(480, 240, 1935, 360));
    PrvekDMflag->setFont(Verdana(9.75, true));
    PrvekDMflag->setAlignment(Qt::AlignCenter);
    PrvekDMflag->setText(QStringLiteral("0"));
    PrvekDMflag->setAccessibleName(QStringLiteral("DMFLAGS value"));
    PrvekDMflag->setAccessibleDescription(
        QStringLiteral("Type a value and press Enter to show its flags"));
    PrvekDMflag->raise();

    const QFont heading = Verdana(8.25, true);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    Label1 =
        MakeLabel(this, "Label1", QStringLiteral("2"), Twips(240, 960, 135, 255), heading, centred);
    Label2 =
        MakeLabel(this, "Label2", QStringLiteral("x"), Twips(360, 840, 255, 255), heading, centred);
    LblFLAGNAME = MakeLabel(this, "LblFLAGNAME", QStringLiteral("FLAG NAME"),
                            Twips(1200, 840, 2415, 255), heading);
    LblINFO =
        MakeLabel(this, "LblINFO", QStringLiteral("INFO"), Twips(3720, 840, 4575, 255), heading);

    for (int i = 0; i < ControlArray<QLabel>::Count; ++i) {
        createFlagRow(i);
    }

    // A one-pixel rule from 1200 to 8280 twips, both ends drawn, over the headings' lower edge.
    Line2 = new QFrame(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setFrameShape(QFrame::HLine);
    Line2->setFrameShadow(QFrame::Plain);
    Line2->setLineWidth(1);
    Line2->setGeometry(1200 / TwipsPerPixel, 1080 / TwipsPerPixel,
                       (8280 - 1200) / TwipsPerPixel + 1, 1);
    Line2->raise();

    setFocusOrder();
}

void FrmMain::createFlagRow(int i) {
    const int top = RowTop(i);
    auto* weight = MakeLabel(this, "LblPC", QString::number(i), Twips(120, top, 600, 255),
                             WindowFont(), Qt::AlignRight | Qt::AlignTop);
    auto* name = MakeLabel<ElidingLabel>(this, "PrvekFLAGNAME", QStringLiteral("3"),
                                         Twips(1200, top, 2295, 255), WindowFont());
    auto* info = MakeLabel<ElidingLabel>(this, "PrvekINFO", QStringLiteral("Label1"),
                                         Twips(3720, top, 4500, 255), Verdana(6.75, false));

    auto* toggle = new FlagToggle(QStringLiteral("\u2022"), this);
    toggle->setAutoDefault(false); // Enter belongs to the value box, never to a toggle
    toggle->setDefault(false);
    toggle->setGeometry(Twips(840, top, 255, 255));
    toggle->setFont(Verdana(8.25, true));

    const std::pair<QWidget*, const char*> members[] = {{weight, LblPC.name()},
                                                        {toggle, Flag.name()},
                                                        {name, PrvekFLAGNAME.name()},
                                                        {info, PrvekINFO.name()}};
    for (const auto& [widget, arrayName] : members) {
        widget->setObjectName(IndexedName(arrayName, i));
        widget->hide();
    }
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
