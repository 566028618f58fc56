// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessiblefactory.h"

#include "announcer.h"
#include "valuebox.h"
#include "valueboxaccessible.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

namespace {

// The marks, as dynamic properties of the widgets they are set on.
constexpr char LabelForMark[] = "quilloxAccessibleLabelFor";
constexpr char NameMark[] = "quilloxAccessibleName";
constexpr char LabelledByMark[] = "quilloxAccessibleLabelledBy";
constexpr char RoleMark[] = "quilloxAccessibleRole";
constexpr char WindowMark[] = "quilloxAccessibleWindow";

QWidget* MarkedWidget(const QObject* object, const char* mark) {
    return qobject_cast<QWidget*>(object->property(mark).value<QObject*>());
}

// A label as Qt presents one (a static text named by its text), with the name and the
// relation its marks give it, read when asked: a label is asked for its interface as soon
// as it has a text, before it is marked.
class MarkedLabelAccessible : public QAccessibleWidget {
public:
    explicit MarkedLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) {
            return QAccessibleWidget::text(t);
        }
        const QVariant name = object()->property(NameMark);
        if (name.isValid()) {
            return name.toString();
        }
        const auto* label = static_cast<const QLabel*>(widget());
        return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        QWidget* control = MarkedWidget(object(), LabelForMark);
        if (control && match.testFlag(QAccessible::Labelled)) {
            if (QAccessibleInterface* labelled = QAccessible::queryAccessibleInterface(control)) {
                related.append({labelled, QAccessible::Labelled});
            }
        }
        return related;
    }
};

QAccessibleInterface* MarkedInterface(const QString& className, QObject* object) {
    // Asked once for each class of the object, from its own up to QObject: the marks decide
    // at the first, and reading them again for the base classes would only cost time.
    if (className != QLatin1StringView(object->metaObject()->className())) {
        return nullptr;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (widget->isWindow() && widget->property(WindowMark).toBool()) {
        // The program's main window, whatever its class: screen readers present a dialog
        // with every loose text in it, and as the context of whatever it announces.
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (auto* box = qobject_cast<ValueBox*>(widget)) {
        return new ValueBoxAccessible(box, [box] { return MarkedWidget(box, LabelledByMark); });
    }
    if (qobject_cast<Announcer*>(widget)) {
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    }
    if (qobject_cast<Announcer*>(widget->parentWidget())) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    auto* label = qobject_cast<QLabel*>(widget);
    if (label && label->window()->property(WindowMark).toBool()) {
        return new MarkedLabelAccessible(label);
    }
    const QVariant role = widget->property(RoleMark);
    if (role.isValid()) {
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    }
    return nullptr;
}

void Mark(QObject* widget, const char* mark, QObject* other) {
    widget->setProperty(mark, QVariant::fromValue(other));
}

} // namespace

namespace accessible {

void InstallInterfaces(QWidget* window) {
    window->setProperty(WindowMark, true);
    QAccessible::installFactory(MarkedInterface);
}

void ShowsNameOf(QLabel* label, QWidget* control) {
    Mark(label, LabelForMark, control);
    label->setProperty(NameMark, QString());
}

void Describes(QLabel* label, QWidget* control) {
    Mark(label, LabelForMark, control);
}

void ReadsAs(QLabel* label, const QString& name) {
    label->setProperty(NameMark, name);
}

void LabelledBy(QWidget* control, QWidget* label) {
    Mark(control, LabelledByMark, label);
}

void PlaysRole(QWidget* widget, QAccessible::Role role) {
    widget->setProperty(RoleMark, static_cast<int>(role));
}

} // namespace accessible
