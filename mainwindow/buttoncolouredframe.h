#pragma once

#include <QGroupBox>

// A frame in button colours: its face in the palette's button colour and its caption in
// the button text colour, both following the palette when the desktop's theme changes.
// (The style would draw the caption in the window text colour.)
class ButtonColouredFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit ButtonColouredFrame(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
