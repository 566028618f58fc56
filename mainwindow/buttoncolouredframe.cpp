#include "buttoncolouredframe.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

ButtonColouredFrame::ButtonColouredFrame(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void ButtonColouredFrame::paintEvent(QPaintEvent* /*event*/) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QColor caption = option.palette.color(QPalette::ButtonText);
    option.palette.setColor(QPalette::WindowText, caption);
    option.textColor = caption;
    QStylePainter painter(this);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
