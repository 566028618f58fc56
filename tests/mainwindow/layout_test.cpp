// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as designed, before anything is loaded into it: every control's name, place,
// font, text and visibility, and the window's own size and buttons. Places are given at 96
// dots per inch; where the toolkit's scaling is turned off on a screen of more, the window
// is laid out larger by as much.
#include "valuebox.h"
#include "windowtestsupport.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

constexpr int NoAlignment = -1;

// What a control shows as its text or caption.
QString ShownText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        return frame->title();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        return box->text();
    }
    return {};
}

int HorizontalAlignment(const QWidget* control) {
    Qt::Alignment alignment;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        alignment = label->alignment();
    } else if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        alignment = box->alignment();
    } else {
        return NoAlignment;
    }
    return static_cast<int>(alignment & Qt::AlignHorizontal_Mask);
}

// A control's font as requested: family, size and weight.
struct FontRequest {
    QString family;
    double points = 0;
    bool bold = false;
};

// The font as the design names it, a sans serif where it is missing.
QFont Requested(const FontRequest& request) {
    QFont font(request.family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(request.points);
    font.setBold(request.bold);
    return font;
}

const FontRequest WindowDefault{QStringLiteral("Verdana"), 8.25, false};
const FontRequest Heading{QStringLiteral("Verdana"), 8.25, true};
const FontRequest NoFont{};

} // namespace

Q_DECLARE_METATYPE(FontRequest)

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void controlAsDesigned_data();
    void controlAsDesigned();
    void clientAreaIsFixed();
    void windowHasCloseButtonOnly();
    void noCaptionBeforeLoad();
    void windowIconIsTheDrawing();
    void togglesAreBulletPushButtons();
    void valueBoxLiesAboveFrame();
    void ruleLiesOverHeadings();
};

void LayoutTest::controlAsDesigned_data() {
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<FontRequest>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("shownAtStart");

    const QString window = QStringLiteral("FrmMain");
    const int left = Qt::AlignLeft;
    const int centred = Qt::AlignHCenter;
    const int right = Qt::AlignRight;

    QTest::newRow("Frame1") << window << QRect(24, 0, 529, 49) << WindowDefault
                            << "Summary of DMFLAGS" << NoAlignment << true;
    QTest::newRow("LblHra") << "Frame1" << QRect(152, 16, 369, 25)
                            << FontRequest{"Verdana", 11.25, true} << "Label3" << left << true;
    QTest::newRow("PrvekDMflag") << window << QRect(32, 16, 129, 24)
                                 << FontRequest{"Verdana", 9.75, true} << "0" << centred << true;
    QTest::newRow("Label1") << window << QRect(16, 64, 9, 17) << Heading << "2" << centred << true;
    QTest::newRow("Label2") << window << QRect(24, 56, 17, 17) << Heading << "x" << centred << true;
    QTest::newRow("LblFLAGNAME") << window << QRect(80, 56, 161, 17) << Heading << "FLAG NAME"
                                 << left << true;
    QTest::newRow("LblINFO") << window << QRect(248, 56, 305, 17) << Heading << "INFO" << left
                             << true;
    // From 1200 to 8280 twips with both end points drawn.
    QTest::newRow("Line2") << window << QRect(80, 72, 473, 1) << NoFont << "" << NoAlignment
                           << true;

    const QString bullet(QChar(0x2022));
    for (int i = 0; i < 16; ++i) {
        const int top = 80 + 16 * i;
        const auto row = [i](const char* array) {
            return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i).toLatin1();
        };
        QTest::newRow(row("LblPC")) << window << QRect(8, top, 40, 17) << WindowDefault
                                    << QString::number(i) << right << false;
        QTest::newRow(row("Flag"))
            << window << QRect(56, top, 17, 17) << Heading << bullet << NoAlignment << false;
        QTest::newRow(row("PrvekFLAGNAME"))
            << window << QRect(80, top, 153, 17) << WindowDefault << "3" << left << false;
        QTest::newRow(row("PrvekINFO"))
            << window << QRect(248, top, 300, 17) << FontRequest{"Verdana", 6.75, false} << "Label1"
            << left << false;
    }
}

void LayoutTest::controlAsDesigned() {
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(FontRequest, font);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(bool, shownAtStart);

    WindowUnderTest under({});
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const auto* control = under.window.findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable("no control named " + name));

    QCOMPARE(control->parentWidget()->objectName(), parentName);
    QCOMPARE(control->geometry(), LaidOut(geometry, LayoutScale(under.window)));
    if (!font.family.isEmpty()) {
        // The window names the family a plain request draws: the designed one where it is
        // installed, else the one the desktop puts in its place (its fonts may even list
        // it under the designed name, as an alias).
        const QFontInfo designed(Requested(font));
        QCOMPARE(control->font().family(), designed.family());
        QCOMPARE(QFontInfo(control->font()).family(), designed.family());
        QCOMPARE(QFontInfo(control->font()).styleName(), designed.styleName());
        QCOMPARE(control->font().pointSizeF(), font.points);
        QCOMPARE(control->font().bold(), font.bold);
        QVERIFY(!control->font().italic());
        QVERIFY(!control->font().underline());
        QVERIFY(!control->font().strikeOut());
    }
    QCOMPARE(ShownText(control), text);
    QCOMPARE(HorizontalAlignment(control), alignment);
    QCOMPARE(!control->isHidden(), shownAtStart);
}

void LayoutTest::clientAreaIsFixed() {
    WindowUnderTest under({});
    const QSize designed = LaidOut(QRect(0, 0, 560, 347), LayoutScale(under.window)).size();
    QCOMPARE(under.window.size(), designed);
    QCOMPARE(under.window.minimumSize(), designed);
    QCOMPARE(under.window.maximumSize(), designed);
    // Size steps, where the toolkit asks for any, count from the window's own size.
    QVERIFY(under.window.windowHandle());
    QCOMPARE(under.window.windowHandle()->baseSize(), designed);

    QVERIFY(under.showActive());
    QCOMPARE(under.window.size(), designed);
}

void LayoutTest::windowHasCloseButtonOnly() {
    WindowUnderTest under({});
    const Qt::WindowFlags flags = under.window.windowFlags();
    // On X11 the program's main window, not a dialog of another: desktops keep a dialog
    // without a parent in the task bar. On Windows a dialog, which an owner keeps out of it.
    QCOMPARE(under.window.windowType(), WindowManager::WindowKind);
#if defined(_WIN32)
    QCOMPARE(WindowManager::WindowKind, Qt::Dialog);
#else
    QCOMPARE(WindowManager::WindowKind, Qt::Window);
#endif
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // Without the customize hint the toolkit would add the buttons it likes.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void LayoutTest::noCaptionBeforeLoad() {
    WindowUnderTest under({});
    QCOMPARE(under.window.windowTitle(), QString());
}

void LayoutTest::windowIconIsTheDrawing() {
    WindowUnderTest under({});
    const QIcon icon = under.window.windowIcon();
    QVERIFY(!icon.isNull());
    const QImage picture = icon.pixmap(QSize(18, 18)).toImage();
    QCOMPARE(picture.size(), QSize(18, 18));
    // The frame's dark corner and a pressed toggle's blue, as drawn.
    QCOMPARE(picture.pixelColor(0, 0), QColor(0x2B, 0x3A, 0x55));
    QCOMPARE(picture.pixelColor(2, 2), QColor(0x1F, 0x6F, 0xD1));
    // Every pixel as in the icon the desktop is given.
    const QImage installed(QStringLiteral(":/installed/quillox.png"));
    QCOMPARE(installed.size(), picture.size());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            QVERIFY2(picture.pixel(x, y) == installed.pixel(x, y),
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void LayoutTest::togglesAreBulletPushButtons() {
    WindowUnderTest under({});
    for (int i = 0; i < 16; ++i) {
        const QPushButton* toggle = under.window.Flag(i);
        QVERIFY2(toggle->isCheckable(), qPrintable(toggle->objectName()));
        QVERIFY2(!toggle->isChecked(), qPrintable(toggle->objectName()));
        // An auto-default button would be pressed by Enter in the value box.
        QVERIFY2(!toggle->autoDefault(), qPrintable(toggle->objectName()));
        QVERIFY2(!toggle->isDefault(), qPrintable(toggle->objectName()));
        QCOMPARE(toggle->text(), QString(QChar(0x2022)));
    }
}

void LayoutTest::valueBoxLiesAboveFrame() {
    WindowUnderTest under({});
    const QWidget* box = under.window.PrvekDMflag;
    QCOMPARE(box->parentWidget(), &under.window);
    QVERIFY(under.window.Frame1->geometry().contains(box->geometry()));
    QCOMPARE(under.window.childAt(box->geometry().center()), box);
}

void LayoutTest::ruleLiesOverHeadings() {
    WindowUnderTest under({});
    const QFrame* rule = under.window.Line2;
    QCOMPARE(rule->frameShape(), QFrame::HLine);
    QCOMPARE(rule->frameShadow(), QFrame::Plain);
    // The rule lies on the last pixel rows of both headings.
    const int bottom = rule->geometry().bottom();
    QCOMPARE(under.window.LblFLAGNAME->geometry().bottom(), bottom);
    QCOMPARE(under.window.LblINFO->geometry().bottom(), bottom);
    for (const QWidget* heading : {under.window.LblFLAGNAME, under.window.LblINFO}) {
        QCOMPARE(under.window.childAt(heading->geometry().center().x(), bottom), rule);
    }
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
