// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QString>

class QLabel;
class QWidget;

// What screen readers get from the window beyond Qt's own accessible widgets: the value
// box's text in whole attribute runs, labels tied to the controls they stand for, the
// heading and the rule read as they are seen, and a silent status line that speaks
// announcements. Marks set on widgets decide which interface a widget gets; a widget with
// none keeps Qt's own.
namespace accessible {

// Installs the factory of these interfaces for `window`, which is presented as the
// program's main window, its labels and the marked widgets. Call it once the application object
// exists, for Qt's widget factory, which the application installs, would otherwise take precedence;
// and before the window's labels are made, for a widget keeps the interface it first got. Marks may
// follow later.
void InstallInterfaces(QWidget* window);

// `label` is the visible label of `control`, whose accessible name repeats its text: the
// label itself has no name then, so that screen readers reviewing the screen say it once.
void ShowsNameOf(QLabel* label, QWidget* control);

// `label` tells something about `control` (a flag's weight or description): it keeps its
// text as its name and points at the control it belongs to, so it is never read as loose
// text. (Qt 6.4 offers no described-by relation; label-for is the closest it has.)
void Describes(QLabel* label, QWidget* control);

// `label` reads as `name`; an empty name leaves it out where another label speaks for it.
void ReadsAs(QLabel* label, const QString& name);

// `control` takes its label from `label`, as the value box from the frame it lies on.
void LabelledBy(QWidget* control, QWidget* label);

// `widget` plays `role` for screen readers, whatever Qt would make of its class: a plain
// frame drawn as a rule is a separator.
void PlaysRole(QWidget* widget, QAccessible::Role role);

} // namespace accessible
