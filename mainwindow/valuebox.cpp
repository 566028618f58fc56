// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "valuebox.h"

#include <QFocusEvent>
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

ValueBox::ValueBox(QWidget* parent) : LaidOutWhenSeen(parent) {}

void ValueBox::setKeyHandler(std::function<void(int)> handler) {
    keyHandler_ = std::move(handler);
}

void ValueBox::focusInEvent(QFocusEvent* event) {
    // Tab selects the whole text, as a line edit does, but only once the focus has arrived:
    // a screen reader told of the selection first reads the value once for it and again
    // for the focus.
    const Qt::FocusReason reason = event->reason();
    const bool selectsAll = (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::ShortcutFocusReason) &&
                            !hasSelectedText();
    if (!selectsAll) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent arrived(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&arrived);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus()) {
                selectAll();
            }
        },
        Qt::QueuedConnection);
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
