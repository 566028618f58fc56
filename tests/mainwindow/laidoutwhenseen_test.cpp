// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Controls that, hidden, lay their text out in a new font only once they are seen: drawn,
// asked where their text cursor stands, or shown, each shows and measures what a control
// of their class that took the font at once shows and measures.
#include "laidoutwhenseen.h"

#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {

// A font far from the default one, so that a text laid out in either tells which.
QFont Larger(const QWidget& widget) {
    QFont font = widget.font();
    font.setPointSizeF(font.pointSizeF() * 2.5);
    font.setBold(true);
    return font;
}

QImage Drawn(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

// A line edit that waits, which tells where its cursor stands as laid out now.
class WaitingLineEdit : public LaidOutWhenSeen<QLineEdit> {
public:
    using LaidOutWhenSeen::LaidOutWhenSeen;
    QRect cursorAsLaidOut() const { return cursorRect(); }
};

// The same control twice, given a text and then a new font while hidden: one that waits,
// and one of the plain class.
template <typename Waiting, typename Plain> struct Twins {
    template <typename... Arguments>
    explicit Twins(const Arguments&... arguments) : waiting(arguments...), plain(arguments...) {
        for (QWidget* control : {static_cast<QWidget*>(&waiting), static_cast<QWidget*>(&plain)}) {
            control->resize(400, 120);
            control->setFont(Larger(*control));
        }
    }

    Waiting waiting;
    Plain plain;
};
using LineEdits = Twins<WaitingLineEdit, QLineEdit>;
using GroupBoxes = Twins<LaidOutWhenSeen<QGroupBox>, QGroupBox>;

} // namespace

class LaidOutWhenSeenTest : public QObject {
    Q_OBJECT

private slots:
    void hiddenControlsWaitForTheirNewFont();
    void hiddenLineEditDrawsInItsNewFont();
    void hiddenLineEditPlacesItsCursorInItsNewFont();
    void groupBoxMeasuresItsCaptionInItsNewFontOnceShown();
    void groupBoxMeasuresItsCaptionInItsNewFontOnceDrawn();
};

void LaidOutWhenSeenTest::hiddenControlsWaitForTheirNewFont() {
    // Laid out in the font they had: the new one has not been loaded for them.
    LineEdits boxes(QStringLiteral("16384"));
    QVERIFY(boxes.waiting.cursorAsLaidOut().height() <
            boxes.plain.inputMethodQuery(Qt::ImCursorRectangle).toRect().height());
    GroupBoxes frames(QStringLiteral("Summary of DMFLAGS"));
    QVERIFY(frames.waiting.contentsMargins().top() < frames.plain.contentsMargins().top());
}

void LaidOutWhenSeenTest::hiddenLineEditDrawsInItsNewFont() {
    LineEdits boxes(QStringLiteral("16384"));
    QCOMPARE(Drawn(boxes.waiting), Drawn(boxes.plain));
}

void LaidOutWhenSeenTest::hiddenLineEditPlacesItsCursorInItsNewFont() {
    LineEdits boxes(QStringLiteral("16384"));
    const QRect cursor = boxes.plain.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(cursor.height() > QFontMetrics(QFont()).height()); // the new font is the larger
    QCOMPARE(boxes.waiting.inputMethodQuery(Qt::ImCursorRectangle).toRect(), cursor);
    QCOMPARE(boxes.waiting.cursorAsLaidOut(), cursor);
}

void LaidOutWhenSeenTest::groupBoxMeasuresItsCaptionInItsNewFontOnceShown() {
    GroupBoxes frames(QStringLiteral("Summary of DMFLAGS"));
    frames.waiting.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frames.waiting));
    QTRY_COMPARE(frames.waiting.contentsMargins(), frames.plain.contentsMargins());
}

void LaidOutWhenSeenTest::groupBoxMeasuresItsCaptionInItsNewFontOnceDrawn() {
    GroupBoxes frames(QStringLiteral("Summary of DMFLAGS"));
    Drawn(frames.waiting);
    QCOMPARE(frames.waiting.contentsMargins(), frames.plain.contentsMargins());
}

QTEST_MAIN(LaidOutWhenSeenTest)
#include "laidoutwhenseen_test.moc"
