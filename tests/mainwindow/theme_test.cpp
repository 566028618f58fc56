// The window under the desktop's light, dark and high-contrast palettes, switched to while
// it runs as a theme change would be, measured on its rendered pixels: the background
// follows the palette, toggles that are on stand out from those that are off, every text
// stands out from what lies behind it, and the focus shows on both faces. Run once at the
// device scale of the environment and once more with QT_SCALE_FACTOR=2.
#include "contrast.h"
#include "pixelmeasure.h"
#include "themepalettes.h"
#include "valuebox.h"
#include "windowtestsupport.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionGroupBox>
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

QRect FrameCaptionArea(const QGroupBox& frame) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.textAlignment = frame.alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return frame.style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame)
        .translated(frame.pos());
}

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
    texts.push_back({QStringLiteral("Frame1's caption"), FrameCaptionArea(*window.Frame1),
                     palette.color(QPalette::Button)});
    texts.push_back({window.PrvekDMflag->objectName(),
                     window.PrvekDMflag->geometry().adjusted(4, 4, -4, -4),
                     palette.color(QPalette::Base)});
    return texts;
}

// Where a control shows what it has to show, in its parent's coordinates: the rectangle a
// label's text takes, a toggle's face, or else the whole control.
QRect ContentArea(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->fontMetrics()
            .boundingRect(label->contentsRect(), static_cast<int>(label->alignment()),
                          label->text())
            .translated(label->pos());
    }
    if (qobject_cast<const QPushButton*>(&control)) {
        return control.geometry().adjusted(ToggleBevel, ToggleBevel, -ToggleBevel, -ToggleBevel);
    }
    return control.geometry();
}

// Whether the whole of a control's text fits inside it.
bool TextFits(const QWidget& control) {
    const QFontMetrics metrics = control.fontMetrics();
    QString text;
    QRect room = control.contentsRect();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        text = label->text();
    } else if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        text = button->text();
        room = room.adjusted(ToggleBevel, ToggleBevel, -ToggleBevel, -ToggleBevel);
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
        text = frame->title();
    } else if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        text = box->text();
        room = room.adjusted(2, 2, -2, -2); // the box's frame
    } else {
        return true;
    }
    return metrics.boundingRect(text).width() <= room.width() && metrics.height() <= room.height();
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

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void renderedAtTheDeviceScale();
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

void ThemeTest::backgroundFollowsThePalette_data() {
    addPaletteRows();
}

void ThemeTest::backgroundFollowsThePalette() {
    QFETCH(QPalette, palette);
    ThemedWindow themed(palette);
    QVERIFY(themed.ready);
    const QImage picture = Rendered(themed.window);
    // Left of the frame, and below the last row.
    const QRect gaps[] = {QRect(0, 0, 24, 49), QRect(0, 337, 560, 10)};
    const QColor expected = palette.color(QPalette::Inactive, QPalette::Window);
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
    // is active.
    QPalette palette = StandardPalette();
    palette.setColor(QPalette::Active, QPalette::Window, QColor(0xc0, 0xd0, 0xe0));
    palette.setColor(QPalette::Inactive, QPalette::Window, QColor(0xe0, 0xd0, 0xc0));
    ThemedWindow themed(palette);
    QVERIFY(themed.ready);
    QVERIFY(themed.window.isActiveWindow());
    const QImage picture = Rendered(themed.window);
    QCOMPARE(MostCommon(PixelsIn(picture, QRect(0, 337, 560, 10))), QColor(0xe0, 0xd0, 0xc0));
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
    for (const QWidget* parent :
         {static_cast<const QWidget*>(&window), static_cast<const QWidget*>(window.Frame1)}) {
        // In the order they are stacked, the topmost last.
        const QList<QWidget*> controls = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype below = 0; below < controls.size(); ++below) {
            const QWidget* control = controls[below];
            if (control->isHidden()) {
                continue;
            }
            const QString name = control->objectName();
            QVERIFY2(parent->rect().contains(control->geometry()),
                     qPrintable(name + " reaches out of " + parent->objectName()));
            QVERIFY2(TextFits(*control), qPrintable(name + "'s text does not fit it"));
            for (qsizetype above = below + 1; above < controls.size(); ++above) {
                const QWidget* other = controls[above];
                if (other->isHidden() || MeantToOverlap(control, other, window)) {
                    continue;
                }
                QVERIFY2(!ContentArea(*control).intersects(other->geometry()),
                         qPrintable(other->objectName() + " covers part of " + name));
            }
        }
    }
}

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
