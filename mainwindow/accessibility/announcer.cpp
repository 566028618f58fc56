// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcer.h"

#include <QEvent>

Announcer::Announcer(QWidget* window) : QWidget(window), notification_(new QWidget(this)) {
    setObjectName(QStringLiteral("Announcer"));
    notification_->setObjectName(QStringLiteral("Announcement"));
    setFocusPolicy(Qt::NoFocus);
    // A zero size for both widgets keeps them from taking room. The widget starts hidden, so the
    // show in announce is always an appearance.
    setGeometry(0, 0, 0, 0);
    notification_->setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString& text) {
    // The name is set before showing, so the notification appears already carrying the new text.
    notification_->setAccessibleName(text);
    // Appearing is what is spoken; hidden again at once, it is never found on screen.
    show();
    notification_->show();
    notification_->hide();
    hide();
}

void Announcer::announceOnOpening(std::function<QString()> opening) {
    opening_ = std::move(opening);
    // The filter watches the parent window, so the announcer needs one. A second call replaces the
    // stored opening.
    parentWidget()->installEventFilter(this);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::WindowActivate && opening_) {
        // The filter is removed and opening_ is emptied by std::exchange before the old function
        // is called, so only the first activation announces.
        parentWidget()->removeEventFilter(this);
        announce(std::exchange(opening_, nullptr)());
    }
    // The event is passed on unchanged, and the window still handles its activation.
    return QWidget::eventFilter(watched, event);
}
