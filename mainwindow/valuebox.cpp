#include "valuebox.h"

#include <QKeyEvent>
#include <optional>

namespace {

// The character code a key press types, if it types one.
std::optional<int> KeyAsciiOf(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        return ValueBox::Enter;
    }
    if (event.text().isEmpty()) {
        return std::nullopt;
    }
    return event.text().at(0).unicode();
}

} // namespace

ValueBox::ValueBox(QWidget* parent) : QLineEdit(parent) {}

void ValueBox::setKeyHandler(std::function<void(int)> handler) {
    keyHandler_ = std::move(handler);
}

void ValueBox::keyPressEvent(QKeyEvent* event) {
    const std::optional<int> keyAscii = KeyAsciiOf(*event);
    if (keyAscii && keyHandler_) {
        keyHandler_(*keyAscii);
    }
    QLineEdit::keyPressEvent(event);
    if (keyAscii == Enter) {
        event->accept(); // the line edit passes Enter on to the dialog's default button
    }
}
