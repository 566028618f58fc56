// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window under the desktop's light, dark and high-contrast palettes, switched to while
// it runs as a theme change would be, measured on its rendered pixels: the background
// follows the palette, toggles that are on stand out from those that are off, every text
// stands out from what lies behind it, and the focus shows on both faces. Run once at the
// device scale of the environment and once more with QT_SCALE_FACTOR=2.
#include "buttoncolouredframe.h"
#include "contrast.h"
#include "elidinglabel.h"
#include "pixelmeasure.h"
#include "textink.h"
#include "themepalettes.h"
#include "valuebox.h"
#include "windowtestsupport.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegion>
#include <QSet>
#include <QTest>

namespace {

// The face of a toggle lies inside the style's outline and bevel line.
constexpr int ToggleBevel = 2;

// A focus mark is at least a one-pixel ring around the caption, 8 pixels on a side.
constexpr double MinimumFocusMark = 28;

// The device scale the test runs at: QT_SCALE_FACTOR, else 1.
qreal ExpectedScale() {
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

QString Describe(const QColor& a, const QColor& b) {
    return QStringLiteral("%1 against %2: %3:1")
        .arg(a.name(), b.name())
        .arg(ContrastRatio(a, b), 0, 'f', 2);
}

// 16 flags with 5 entered: toggles 0 and 2 on, the others off, the focus in the value box.
// The window is drawn once in the palette it started with, then the palette changes, as it
// does when the desktop's theme changes while the program runs.
struct ThemedWindow : StartedWindow {
    explicit ThemedWindow(const QPalette& palette) : StartedWindow(16) {
        if (!loaded || !showActive()) {
            return;
        }
        enterValue(QStringLiteral("5"));
        window.grab();
        QApplication::setPalette(palette);
        QCoreApplication::processEvents(); // the change reaches the shown window as events do
        ready = window.palette() == palette;
    }

    bool ready = false;
};

struct ToggleLook {
    QColor face;
    QColor caption;
};

ToggleLook LookOf(const QImage& picture, const QPushButton& toggle) {
    const QList<QColor> pixels = PixelsIn(
        picture, toggle.geometry().adjusted(ToggleBevel, ToggleBevel, -ToggleBevel, -ToggleBevel));
    const QColor face = MostCommon(pixels);
    return {face, StrongestAgainst(pixels, face)};
}

// A text on the screen: where it is drawn and the colour the window puts behind it.
struct ShownText {
    QString name;
    QRect area;
    QColor background;
};

// The texts of the window, each on the background the palette gives it.
QList<ShownText> TextsOf(const FrmMain& window, const QPalette& palette) {
    QList<ShownText> texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) {
            continue;
        }
        const QRect inLabel = label->fontMetrics()
                                  .boundingRect(label->contentsRect(),
                                                static_cast<int>(label->alignment()), label->text())
                                  .intersected(label->contentsRect());
        texts.push_back({label->objectName(),
                         inLabel.translated(label->mapTo(&window, QPoint(0, 0))),
                         palette.color(QPalette::Button)});
    }
    texts.push_back({QStringLiteral("Frame1's caption"),
                     window.Frame1->captionRect().translated(window.Frame1->pos()),
                     palette.color(QPalette::Button)});
    texts.push_back({window.PrvekDMflag->objectName(),
                     window.PrvekDMflag->geometry().adjusted(4, 4, -4, -4),
                     TextBoxBackground(palette)});
    return texts;
}

// Where a control shows what it has to show, in its parent's coordinates, apart from its
// text: a toggle's face, or else the whole control.
QRect ContentArea(const QWidget& control) {
    if (qobject_cast<const QPushButton*>(&control)) {
        return control.geometry().adjusted(ToggleBevel, ToggleBevel, -ToggleBevel, -ToggleBevel);
    }
    return control.geometry();
}

// Controls that are meant to lie over one another: the value box over the frame's left end,
// the rule over the headings' lower edge, and the "2" of the weight heading against its
// exponent "x". (Rows lie 16 pixels apart and are 17 high, so neighbours share a pixel row
// at their edges, where nothing is drawn.)
bool MeantToOverlap(const QWidget* a, const QWidget* b, const FrmMain& window) {
    const auto pair = [a, b](const QWidget* x, const QWidget* y) {
        return (a == x && b == y) || (a == y && b == x);
    };
    return pair(window.PrvekDMflag, window.Frame1) || pair(window.Line2, window.LblFLAGNAME) ||
           pair(window.Line2, window.LblINFO) || pair(window.Label1, window.Label2);
}

// A control of the window with its text, if any: where it stands in device pixels, and the
// ink of its whole text.
struct ControlText {
    const QWidget* control = nullptr;
    QRect pixels;
    std::optional<TextDrawing> drawing;
    QRect room;
    TextColours colours;
    Ink whole;
};

ControlText TextOf(const QImage& picture, const QWidget& control) {
    const QWidget& window = *control.window();
    const auto devicePixels = [&](const QRect& inside) {
        return DevicePixels(picture, inside.translated(control.mapTo(&window, QPoint(0, 0))));
    };
    ControlText text{&control, devicePixels(control.rect()), TextDrawingOf(control), {}, {}, {}};
    if (text.drawing && !text.drawing->text.isEmpty()) {
        text.room = devicePixels(text.drawing->room);
        text.colours = TextColoursIn(picture, text.room);
        text.whole = WholeInk(picture, control, *text.drawing, text.colours);
    }
    return text;
}

// `ink` without the pixels that lie in `hidden` or outside `within`.
Ink InkShown(const Ink& ink, const QList<QRect>& hidden, const QRect& within) {
    const auto shown = [&](QPoint at) {
        return within.contains(at) && std::none_of(hidden.cbegin(), hidden.cend(),
                                                   [at](const QRect& r) { return r.contains(at); });
    };
    Ink kept;
    for (const QPoint at : ink.pixels) {
        if (shown(at)) {
            kept.pixels << at;
        }
    }
    for (auto it = ink.coverage.cbegin(); it != ink.coverage.cend(); ++it) {
        if (shown(it.key())) {
            kept.coverage.insert(it.key(), it.value());
        }
    }
    return kept;
}

// Why `text` does not show whole and clear of the controls around it, or nothing: the ink
// of the whole text lies within the control's room, the window drew that ink there, and
// it keeps a device pixel clear of the other controls: of another label's text, and of
// any other control's box.
QString TextFault(const QImage& picture, const ControlText& text,
                  const QList<ControlText>& others) {
    if (!text.drawing || text.drawing->text.isEmpty()) {
        return {};
    }
    const QString name = text.control->objectName();
    const Ink& whole = text.whole;
    if (whole.pixels.isEmpty()) {
        return name + " draws no ink for " + text.drawing->text;
    }
    const auto outside = std::count_if(whole.pixels.cbegin(), whole.pixels.cend(),
                                       [&text](QPoint at) { return !text.room.contains(at); });
    if (outside > 0) {
        return QStringLiteral("%1's text is cut: %2 of its %3 pixels of ink fall outside its room")
            .arg(name)
            .arg(outside)
            .arg(whole.pixels.size());
    }

    // The window drew what the whole text inks, but for faint edge pixels, where nothing
    // lies over it (the rule over the headings' lower edge).
    QList<QRect> hidden;
    const QRect controlArea = text.control->geometry();
    for (const ControlText& other : others) {
        const QRect otherArea = other.control->geometry();
        if (!otherArea.contains(controlArea) && otherArea.intersects(controlArea)) {
            hidden << other.pixels;
        }
    }
    const QRect aroundTheText = whole.bounds.adjusted(-1, -1, 1, 1).intersected(text.room);
    const Ink expected = InkShown(whole, hidden, aroundTheText);
    const Ink found =
        InkShown(DrawnInk(picture, aroundTheText, text.colours), hidden, aroundTheText);
    const qsizetype differing = InkDifference(expected, found);
    if (differing > std::max<qsizetype>(2, expected.pixels.size() / 20)) {
        return QStringLiteral("%1 draws %2 pixels of ink where its text inks %3; %4 differ")
            .arg(name)
            .arg(found.pixels.size())
            .arg(expected.pixels.size())
            .arg(differing);
    }

    const QRect reach = whole.bounds.adjusted(-1, -1, 1, 1);
    for (const ControlText& other : others) {
        if (other.control->geometry().contains(controlArea) || !reach.intersects(other.pixels)) {
            continue; // far off, or a control it lies on: the value box on the frame
        }
        // Labels stand on the same face and share a pixel row from row to row: a text keeps
        // clear of the other's text. Of other controls, of the box.
        QRegion keepClear(other.pixels);
        if (qobject_cast<const QLabel*>(other.control)) {
            keepClear = QRegion();
            for (const QPoint at : other.whole.pixels) {
                keepClear += QRect(at, QSize(1, 1));
            }
        }
        // Any pixel the text touches counts: a faint edge shows where it meets a line.
        for (auto at = whole.coverage.keyBegin(); at != whole.coverage.keyEnd(); ++at) {
            if (keepClear.intersects(QRect(*at, QSize(1, 1)).adjusted(-1, -1, 1, 1))) {
                return name + "'s text touches " + other.control->objectName();
            }
        }
    }
    return {};
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void renderedAtTheDeviceScale();
    void drawnInTheFontTheDesktopGives();
    void backgroundFollowsThePalette_data();
    void backgroundFollowsThePalette();
    void backgroundIsTheInactiveWindowColour();
    void toggleFacesTellOnFromOff_data();
    void toggleFacesTellOnFromOff();
    void textsStandOutFromWhatLiesBehind_data();
    void textsStandOutFromWhatLiesBehind();
    void toggleFacesLeaveTheBevel_data();
    void toggleFacesLeaveTheBevel();
    void toggleFacesFollowTheWindowsState_data();
    void toggleFacesFollowTheWindowsState();
    void focusShowsOnBothFaces_data();
    void focusShowsOnBothFaces();
    void controlsAreNeitherCutNorOverlapped();
    void titleLabelDoesNotShowOnTheFrame_data();
    void titleLabelDoesNotShowOnTheFrame();
    void ruleIsAsThickAsItIsHigh();

private:
    static void addPaletteRows();

    QPalette startPalette_;
};

void ThemeTest::initTestCase() {
    startPalette_ = QApplication::palette();
}

void ThemeTest::cleanup() {
    QApplication::setPalette(startPalette_);
}

void ThemeTest::addPaletteRows() {
    QTest::addColumn<QPalette>("palette");
    for (const ThemePalette& theme : ThemePalettes()) {
        QTest::newRow(qPrintable(theme.name)) << theme.palette;
    }
}

void ThemeTest::renderedAtTheDeviceScale() {
    StartedWindow started(16);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    QCOMPARE(started.window.devicePixelRatio(), ExpectedScale());
    const QImage picture = Rendered(started.window);
    QCOMPARE(picture.size(), started.window.size() * ExpectedScale());
}

void ThemeTest::drawnInTheFontTheDesktopGives() {
    // The table of desktop fonts names the family that stands in for Verdana.
    const QString family = qEnvironmentVariable("QUILLOX_TEST_FONT");
    if (family.isEmpty()) {
        QSKIP("no desktop font named: the machine's own stands in for Verdana");
    }
    WindowUnderTest under({});
    for (const QWidget* control : {static_cast<const QWidget*>(under.window.LblHra),
                                   static_cast<const QWidget*>(under.window.Flag(0)),
                                   static_cast<const QWidget*>(under.window.PrvekINFO(0))}) {
        QCOMPARE(QFontInfo(control->font()).family(), family);
    }
}

void ThemeTest::backgroundFollowsThePalette_data() {
    addPaletteRows();
}

void ThemeTest::backgroundFollowsThePalette() {
    QFETCH(QPalette, palette);
    ThemedWindow themed(palette);
    QVERIFY(themed.ready);
    const QImage picture = Rendered(themed.window);
    // Left of the frame, and below the last row.
    const qreal scale = LayoutScale(themed.window);
    const QRect gaps[] = {LaidOut(QRect(0, 0, 24, 49), scale),
                          LaidOut(QRect(0, 337, 560, 10), scale)};
    const QColor expected = WindowBackground(palette);
    for (const QRect& gap : gaps) {
        const QList<QColor> pixels = PixelsIn(picture, gap);
        QVERIFY(!pixels.isEmpty());
        for (const QColor& pixel : pixels) {
            QCOMPARE(pixel, expected);
        }
    }
}

void ThemeTest::backgroundIsTheInactiveWindowColour() {
    // The background stands for the border of an inactive window, also while the window
    // is active (on Windows the system's own colour of it, whatever the palette).
    QPalette palette = StandardPalette();
    palette.setColor(QPalette::Active, QPalette::Window, QColor(0xc0, 0xd0, 0xe0));
    palette.setColor(QPalette::Inactive, QPalette::Window, QColor(0xe0, 0xd0, 0xc0));
    ThemedWindow themed(palette);
    QVERIFY(themed.ready);
    QVERIFY(themed.window.isActiveWindow());
    const QImage picture = Rendered(themed.window);
    const QRect belowTheRows = LaidOut(QRect(0, 337, 560, 10), LayoutScale(themed.window));
    QCOMPARE(MostCommon(PixelsIn(picture, belowTheRows)), WindowBackground(palette));
}

void ThemeTest::toggleFacesTellOnFromOff_data() {
    addPaletteRows();
}

void ThemeTest::toggleFacesTellOnFromOff() {
    QFETCH(QPalette, palette);
    ThemedWindow themed(palette);
    QVERIFY(themed.ready);
    QCOMPARE(themed.togglesOn(), (QList<int>{0, 2}));
    const QImage picture = Rendered(themed.window);

    QList<ToggleLook> on;
    QList<ToggleLook> off;
    for (int i = 0; i < 16; ++i) {
        const QPushButton* toggle = themed.window.Flag(i);
        const ToggleLook look = LookOf(picture, *toggle);
        QVERIFY2(ContrastRatio(look.caption, look.face) >= TextContrast,
                 qPrintable(toggle->objectName() + "'s dot, " + Describe(look.caption, look.face)));
        if (!toggle->isChecked()) {
            QCOMPARE(look.face, palette.color(QPalette::Button));
        }
        (toggle->isChecked() ? on : off) << look;
    }
    for (const ToggleLook& a : on) {
        for (const ToggleLook& b : off) {
            QVERIFY2(ContrastRatio(a.face, b.face) >= NonTextContrast,
                     qPrintable("on face " + Describe(a.face, b.face) + " off face"));
        }
    }
}

void ThemeTest::textsStandOutFromWhatLiesBehind_data() {
    addPaletteRows();
}

void ThemeTest::textsStandOutFromWhatLiesBehind() {
    QFETCH(QPalette, palette);
    ThemedWindow themed(palette);
    QVERIFY(themed.ready);
    const QImage picture = Rendered(themed.window);
    const QList<ShownText> texts = TextsOf(themed.window, palette);
    // The title, 2 and x, two headings, three labels in each of the 16 rows, the frame's
    // caption and the value box.
    QCOMPARE(texts.size(), 1 + 2 + 2 + 3 * 16 + 1 + 1);
    for (const ShownText& text : texts) {
        const QList<QColor> pixels = PixelsIn(picture, text.area);
        const QColor background = MostCommon(pixels);
        QVERIFY2(background == text.background,
                 qPrintable(text.name + " lies on " + background.name() + ", not on " +
                            text.background.name()));
        const QColor ink = StrongestAgainst(pixels, background);
        QVERIFY2(ContrastRatio(ink, background) >= TextContrast,
                 qPrintable(text.name + ": " + Describe(ink, background)));
    }
}

void ThemeTest::toggleFacesLeaveTheBevel_data() {
    addPaletteRows();
}

void ThemeTest::toggleFacesLeaveTheBevel() {
    QFETCH(QPalette, palette);
    ThemedWindow themed(palette);
    QVERIFY(themed.ready);
    const QImage picture = Rendered(themed.window);
    // The bevel and the face as the device pixels have them: at a scale such as 1.5 one
    // logical pixel is one device pixel on some sides and two on others.
    const qreal scale = picture.devicePixelRatio();
    const int bevelFrom = qRound(scale * (ToggleBevel - 1));
    const int faceFrom = qRound(scale * ToggleBevel);
    for (const QPushButton* toggle : {themed.window.Flag(0), themed.window.Flag(1)}) {
        const QRect area = toggle->geometry();
        const QColor face = LookOf(picture, *toggle).face;
        const QString name = toggle->objectName();
        // The style's inner bevel line shows around the face: most of that ring is not in
        // the face's colour (a gradient may pass through it)...
        QList<QColor> bevel;
        for (int inset = bevelFrom; inset < faceFrom; ++inset) {
            bevel << DeviceRing(picture, area, inset);
        }
        QVERIFY2(bevel.count(face) < bevel.size() / 2,
                 qPrintable(QStringLiteral("%1's face %2 covers %3 of the bevel line's %4 pixels")
                                .arg(name, face.name())
                                .arg(bevel.count(face))
                                .arg(bevel.size())));
        // ...and the face fills all that lies inside it.
        for (const QColor& pixel : DeviceRing(picture, area, faceFrom)) {
            QVERIFY2(pixel == face, qPrintable(name + "'s face edge shows " + pixel.name() +
                                               ", not " + face.name()));
        }
    }
}

void ThemeTest::toggleFacesFollowTheWindowsState_data() {
    QTest::addColumn<bool>("active");
    QTest::newRow("active window") << true;
    QTest::newRow("inactive window") << false;
}

void ThemeTest::toggleFacesFollowTheWindowsState() {
    QFETCH(bool, active);
    // Desktops grey the highlight of the windows that are not the active one.
    QPalette palette = StandardPalette();
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x1f, 0x4e, 0x9c));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x6b, 0x6b, 0x6b));
    ThemedWindow themed(palette);
    QVERIFY(themed.ready);
    QWidget other;
    if (!active) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    QCOMPARE(themed.window.isActiveWindow(), active);

    const QImage picture = Rendered(themed.window);
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    QCOMPARE(LookOf(picture, *themed.window.Flag(0)).face,
             palette.color(group, QPalette::Highlight));
    QCOMPARE(LookOf(picture, *themed.window.Flag(1)).face, palette.color(group, QPalette::Button));
}

void ThemeTest::focusShowsOnBothFaces_data() {
    addPaletteRows();
}

void ThemeTest::focusShowsOnBothFaces() {
    QFETCH(QPalette, palette);
    ThemedWindow themed(palette);
    QVERIFY(themed.ready);
    for (QPushButton* toggle : {themed.window.Flag(0), themed.window.Flag(1)}) {
        themed.window.PrvekDMflag->setFocus(Qt::TabFocusReason);
        const QImage unfocused = Rendered(themed.window);
        toggle->setFocus(Qt::TabFocusReason);
        QVERIFY(toggle->hasFocus());
        const QImage focused = Rendered(themed.window);
        const double mark = AreaChangedBy(unfocused, focused, toggle->geometry(), NonTextContrast);
        QVERIFY2(
            mark >= MinimumFocusMark,
            qPrintable(QStringLiteral("%1 (%2): the focus changes %3 pixels by 3:1")
                           .arg(toggle->objectName(),
                                toggle->isChecked() ? QStringLiteral("on") : QStringLiteral("off"))
                           .arg(mark)));
        // A ring as far in on the right and below as on the left and above.
        const std::optional<QMargins> clear =
            UnchangedMargins(unfocused, focused, toggle->geometry());
        QVERIFY(clear);
        QCOMPARE(clear->right(), clear->left());
        QCOMPARE(clear->bottom(), clear->top());
    }
}

void ThemeTest::controlsAreNeitherCutNorOverlapped() {
    StartedWindow started(16);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    const FrmMain& window = started.window;
    // No focus ring, no text cursor: the texts alone.
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    const QImage picture = Rendered(started.window);
    for (const QWidget* parent :
         {static_cast<const QWidget*>(&window), static_cast<const QWidget*>(window.Frame1)}) {
        // In the order they are stacked, the topmost last.
        QList<ControlText> controls;
        for (const QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isHidden()) {
                controls << TextOf(picture, *control);
            }
        }
        for (qsizetype below = 0; below < controls.size(); ++below) {
            const QWidget* control = controls[below].control;
            const QString name = control->objectName();
            QVERIFY2(parent->rect().contains(control->geometry()),
                     qPrintable(name + " reaches out of " + parent->objectName()));
            QList<ControlText> others = controls;
            others.removeAt(below);
            const QString fault = TextFault(picture, controls[below], others);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            if (controls[below].drawing) {
                continue; // a text is judged by its ink, above
            }
            for (qsizetype above = below + 1; above < controls.size(); ++above) {
                const QWidget* other = controls[above].control;
                QVERIFY2(MeantToOverlap(control, other, window) ||
                             !ContentArea(*control).intersects(other->geometry()),
                         qPrintable(other->objectName() + " covers part of " + name));
            }
        }
    }
}

void ThemeTest::titleLabelDoesNotShowOnTheFrame_data() {
    addPaletteRows();
}

void ThemeTest::titleLabelDoesNotShowOnTheFrame() {
    // The title lies on the frame's face, inside its border: without a text, its label
    // leaves the frame as it would be without it.
    QFETCH(QPalette, palette);
    ThemedWindow themed(palette);
    QVERIFY(themed.ready);
    ElidingLabel* title = themed.window.LblHra;
    title->setWholeText(QString());
    const QImage shown = Rendered(themed.window);
    title->hide();
    const QImage hidden = Rendered(themed.window);
    const std::optional<QMargins> changed =
        UnchangedMargins(hidden, shown, themed.window.Frame1->geometry());
    QVERIFY2(!changed, "the title's label shows as a box on the frame");
}

void ThemeTest::ruleIsAsThickAsItIsHigh() {
    // One pixel at 96 dots per inch: two device pixels at a scale of 2.
    StartedWindow started(16);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    const QImage picture = Rendered(started.window);
    const QFrame& rule = *started.window.Line2;
    const QColor line = rule.palette().color(QPalette::WindowText);
    const QRect device = DevicePixels(picture, rule.geometry());
    QCOMPARE(device.height(),
             std::max(1, qRound(picture.devicePixelRatio() * LayoutScale(started.window))));
    for (const QColor& pixel : PixelsIn(picture, rule.geometry())) {
        QVERIFY2(pixel == line, qPrintable(QStringLiteral("the rule shows %1, not %2 in its %3 "
                                                          "device pixel rows")
                                               .arg(pixel.name(), line.name())
                                               .arg(device.height())));
    }
}

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
