#include "flagtoggle.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// The face lies inside the style's outline and its inner bevel line; the focus ring one
// pixel further in, clear of the caption.
constexpr int FaceInset = 2;
constexpr int FocusInset = 3;

} // namespace

FlagToggle::FlagToggle(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setCheckable(true);
}

const ToggleColours& FlagToggle::coloursIn(const QPalette& palette) {
    const std::pair key(palette.cacheKey(), palette.currentColorGroup());
    if (key != coloursFor_) {
        coloursFor_ = key;
        off_ = ToggleColoursOf(palette, key.second, false);
        on_ = ToggleColoursOf(palette, key.second, true);
    }
    return isChecked() ? on_ : off_;
}

void FlagToggle::paintEvent(QPaintEvent* /*event*/) {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus; // the ring below marks it on both faces
    const ToggleColours& colours = coloursIn(option.palette);

    // The bevel in the palette as it is, so that the style draws it once for all toggles
    // and keeps it; the face and caption over it in the toggle's own colours.
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    painter.fillRect(rect().adjusted(FaceInset, FaceInset, -FaceInset, -FaceInset), colours.face);
    painter.setPen(colours.caption);
    painter.drawItemText(style()->subElementRect(QStyle::SE_PushButtonContents, &option, this),
                         Qt::AlignCenter | Qt::TextShowMnemonic, option.palette, isEnabled(),
                         text(), QPalette::NoRole);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        // A pen one pixel wide centred on the middle of the ring's pixels covers them exactly,
        // and as many device pixels on each side at any device scale.
        constexpr qreal middle = FocusInset + 0.5;
        painter.drawRect(QRectF(rect()).adjusted(middle, middle, -middle, -middle));
    }
}
