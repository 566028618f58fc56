#include "flagtoggle.h"

#include "togglecolours.h"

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

void FlagToggle::paintEvent(QPaintEvent* /*event*/) {
    QStyleOptionButton option;
    initStyleOption(&option);
    const ToggleColours colours =
        ToggleColoursOf(option.palette, option.palette.currentColorGroup(), isChecked());
    option.palette.setColor(QPalette::Button, colours.face);
    option.palette.setColor(QPalette::ButtonText, colours.caption);
    option.state &= ~QStyle::State_HasFocus; // the ring below marks it on both faces

    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    painter.fillRect(rect().adjusted(FaceInset, FaceInset, -FaceInset, -FaceInset), colours.face);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
    if (hasFocus()) {
        painter.setPen(colours.caption);
        painter.setBrush(Qt::NoBrush);
        // drawRect's outline covers one pixel more to the right and below.
        painter.drawRect(rect().adjusted(FocusInset, FocusInset, -FocusInset - 1, -FocusInset - 1));
    }
}
