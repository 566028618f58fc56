// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A one-line label for a text of any length. What does not fit ends in "…", and the
// whole text then shows in the label's tooltip; screen readers get the whole text as the
// label's name. Line breaks show as spaces. Texts are capped (longtext.h), and only a
// prefix that surely fills the label is ever laid out, so a text of a megabyte costs no
// more than one of a line.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(const QString& text, QWidget* parent = nullptr);

    // Takes the place of QLabel::setText, which would show the text uncut.
    void setWholeText(const QString& text);

    // What the label shows of the text, fitted to its room and font, and whether that is
    // less than the whole text.
    QString shownText() const;
    bool isCut() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitWhenSeen();
    void showWhatFits();

    QString whole_; // the text as given, to tell when a new one is the same
    QString kept_;  // the text as far as anything shows it: capped
    bool cut_ = false;
    // What the shown text was fitted to: the room and the font.
    static constexpr int NotFitted = -1;
    int fittedWidth_ = NotFitted;
    QFont fittedFont_;
};
