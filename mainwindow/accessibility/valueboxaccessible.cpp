// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "valueboxaccessible.h"

#include <QFontMetrics>
#include <QLineEdit>

// The label is kept as a function and called each time relations are asked for, so the label
// widget is looked up then rather than fixed when the interface is made.
ValueBoxAccessible::ValueBoxAccessible(QLineEdit* box, std::function<QWidget*()> label)
    : QAccessibleWidget(box, QAccessible::EditableText), label_(std::move(label)) {}

QLineEdit* ValueBoxAccessible::box() const {
    // The constructor hands a QLineEdit to the base class, so the widget here is that box.
    return static_cast<QLineEdit*>(widget());
}

// Casting this to each interface base gives the pointer adjusted to that base, which a caller
// turning the void pointer back into that interface needs; every other interface type is left to
// the base widget.
void* ValueBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString ValueBoxAccessible::text(QAccessible::Text t) const {
    // Only the value comes from the box's text; name, description and the rest keep the widget's
    // defaults.
    if (t == QAccessible::Value) {
        return box()->text();
    }
    return QAccessibleWidget::text(t);
}

void ValueBoxAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value) {
        box()->setText(text);
        return;
    }
    QAccessibleWidget::setText(t, text);
}

QAccessible::State ValueBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Editable and read-only both follow the box's read-only flag, so exactly one of them is set.
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    state.selectableText = true;
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
ValueBoxAccessible::relations(QAccessible::Relation match) const {
    auto related = QAccessibleWidget::relations(match);
    QWidget* labelWidget = label_ ? label_() : nullptr;
    // A label relation is added only when the caller's match includes Label and the function gives
    // a widget that has an accessible interface.
    if (labelWidget && match.testFlag(QAccessible::Label)) {
        if (QAccessibleInterface* label = QAccessible::queryAccessibleInterface(labelWidget)) {
            related.append({label, QAccessible::Label});
        }
    }
    return related;
}

void ValueBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit holds at most one selection, so only index 0 is answered; any other index, or no
    // selected text, reports 0 to 0.
    if (selectionIndex == 0 && box()->hasSelectedText()) {
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
}

int ValueBoxAccessible::selectionCount() const {
    return box()->hasSelectedText() ? 1 : 0;
}

// With a single selection possible, adding one replaces whatever is selected.
void ValueBoxAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void ValueBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        box()->deselect();
    }
}

void ValueBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        // The box takes a start and a length: offsets 2 to 5 select 3 characters from offset 2.
        box()->setSelection(startOffset, endOffset - startOffset);
    }
}

int ValueBoxAccessible::cursorPosition() const {
    return box()->cursorPosition();
}

void ValueBoxAccessible::setCursorPosition(int position) {
    box()->setCursorPosition(position);
}

QString ValueBoxAccessible::text(int startOffset, int endOffset) const {
    // A reversed range gives empty text; mid cuts a range that runs past the end, so offsets 3 to
    // 10 of "1556" give "6".
    if (startOffset > endOffset) {
        return {};
    }
    return box()->text().mid(startOffset, endOffset - startOffset);
}

int ValueBoxAccessible::characterCount() const {
    return static_cast<int>(box()->text().size());
}

QRect ValueBoxAccessible::characterRect(int offset) const {
    // An offset outside the text gives no character, and so an empty rectangle.
    const QString character = text(offset, offset + 1);
    if (character.isEmpty()) {
        return {};
    }
    // Measured from the text cursor, the one place whose position the box tells.
    const QFontMetrics metrics(box()->font());
    const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int cursorAt = box()->cursorPosition();
    const QString between =
        box()->text().mid(std::min(cursorAt, offset), std::abs(offset - cursorAt));
    // With "1556" and the cursor at 1, offset 3 measures "55" and lies that far right of the
    // cursor; offset 0 measures "1" and lies that far left.
    const int x = cursor.x() + (offset >= cursorAt ? 1 : -1) * metrics.horizontalAdvance(between);
    const QRect local(x, cursor.y(), metrics.horizontalAdvance(character), cursor.height());
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

int ValueBoxAccessible::offsetAtPoint(const QPoint& point) const {
    // The point arrives in screen coordinates and is mapped into the box before the box finds the
    // offset.
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void ValueBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // Moving the cursor to the end and then to the start makes the box scroll the end into view
    // first and then the start.
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString ValueBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The box draws its whole text alike: one run, with nothing to tell about it.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void ValueBoxAccessible::deleteText(int startOffset, int endOffset) {
    // Each edit rebuilds the whole text and sets it at once, the offsets turned into a start and a
    // length: deleting 1 to 3 from "1556" leaves "16".
    box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
}

void ValueBoxAccessible::insertText(int offset, const QString& text) {
    // The new text goes in before the character at the offset, so offset 0 puts it first.
    box()->setText(box()->text().insert(offset, text));
}

void ValueBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // The span from start to end is swapped for the new text, which may be longer or shorter.
    box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
}
