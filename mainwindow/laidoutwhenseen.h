// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QEvent>
#include <QMetaObject>
#include <QVariant>
#include <QWidget>

// A control of class Base (a line edit, a group box) that, while hidden, lays its text out
// in a new font only once it is seen. Such a control measures its text as soon as its font
// changes, which loads the font: among the thousands of faces of a desktop such as KDE
// Plasma, a few milliseconds for each size, before the window could be mapped. Once it
// shows (queued, for right after its window has been mapped), or when it is painted or
// asked where its text cursor stands before that, the control takes the change as it
// would have at once. What it shows is the same; only a hidden control's measures of its
// text wait for the font.
template <typename Base> class LaidOutWhenSeen : public Base {
public:
    using Base::Base;

    // Where the text cursor stands, asked by input methods and screen readers, is measured
    // in the font the control has.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        const_cast<LaidOutWhenSeen*>(this)->layOutInNewFont();
        return Base::inputMethodQuery(query);
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange && !this->isVisible()) {
            fontChanged_ = true;
            this->QWidget::changeEvent(event); // the repaint and geometry update of any widget
            return;
        }
        if (event->type() == QEvent::FontChange) {
            fontChanged_ = false; // taken now, with any change that waited
        }
        Base::changeEvent(event);
    }

    void showEvent(QShowEvent* event) override {
        Base::showEvent(event);
        if (fontChanged_) {
            QMetaObject::invokeMethod(
                this, [this] { layOutInNewFont(); }, Qt::QueuedConnection);
        }
    }

    void paintEvent(QPaintEvent* event) override {
        layOutInNewFont();
        Base::paintEvent(event);
    }

    // Takes a font change that waited; for a subclass that paints without Base::paintEvent.
    void layOutInNewFont() {
        if (!fontChanged_) {
            return;
        }
        fontChanged_ = false;
        QEvent change(QEvent::FontChange);
        Base::changeEvent(&change);
    }

private:
    bool fontChanged_ = false;
};
