// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "themepalettes.h"

#include <QApplication>
#include <QStyle>
#include <utility>

namespace {

using RoleColours = std::initializer_list<std::pair<QPalette::ColorRole, QRgb>>;

void SetColours(QPalette& palette, QPalette::ColorGroup group, RoleColours colours) {
    for (const auto& [role, rgb] : colours) {
        palette.setColor(group, role, QColor(rgb));
    }
}

} // namespace

// Takes the palette the current application style calls its own, whatever the desktop sets. A
// QApplication must already exist because QApplication::style() is read.
QPalette StandardPalette() {
    return QApplication::style()->standardPalette();
}

// Builds the dark palette on a default-constructed QPalette, so any role that is not named keeps
// the default's colour. Each QRgb below becomes an opaque QColor because the QRgb constructor
// ignores alpha.
QPalette AdwaitaDarkPalette() {
    // As read from a program started with QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark.
    QPalette palette;
    // Active and Inactive get the same colours, so under this palette a toggle's face does not
    // change when the window loses focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        SetColours(palette, group,
                   {{QPalette::WindowText, 0xf0f0f0},    {QPalette::Button, 0x323232},
                    {QPalette::Light, 0x4b4b4b},         {QPalette::Midlight, 0x2a2a2a},
                    {QPalette::Dark, 0x212121},          {QPalette::Mid, 0x262626},
                    {QPalette::Text, 0xf0f0f0},          {QPalette::BrightText, 0x4b4b4b},
                    {QPalette::ButtonText, 0xf0f0f0},    {QPalette::Base, 0x242424},
                    {QPalette::Window, 0x323232},        {QPalette::Shadow, 0x191919},
                    {QPalette::Highlight, 0x308cc6},     {QPalette::HighlightedText, 0xf0f0f0},
                    {QPalette::Link, 0x308cc6},          {QPalette::LinkVisited, 0xff00ff},
                    {QPalette::AlternateBase, 0x2b2b2b}, {QPalette::ToolTipBase, 0xffffdc},
                    {QPalette::ToolTipText, 0x000000},   {QPalette::PlaceholderText, 0xf0f0f0}});
    }
    // The Disabled group keeps the same faces but dims the texts, Dark, Shadow and Highlight, and
    // makes Base match Button.
    SetColours(palette, QPalette::Disabled,
               {{QPalette::WindowText, 0x828282},    {QPalette::Button, 0x323232},
                {QPalette::Light, 0x4b4b4b},         {QPalette::Midlight, 0x2a2a2a},
                {QPalette::Dark, 0xbebebe},          {QPalette::Mid, 0x262626},
                {QPalette::Text, 0x828282},          {QPalette::BrightText, 0x4b4b4b},
                {QPalette::ButtonText, 0x828282},    {QPalette::Base, 0x323232},
                {QPalette::Window, 0x323232},        {QPalette::Shadow, 0x252525},
                {QPalette::Highlight, 0x919191},     {QPalette::HighlightedText, 0xf0f0f0},
                {QPalette::Link, 0x308cc6},          {QPalette::LinkVisited, 0xff00ff},
                {QPalette::AlternateBase, 0x2b2b2b}, {QPalette::ToolTipBase, 0xffffdc},
                {QPalette::ToolTipText, 0x000000},   {QPalette::PlaceholderText, 0xf0f0f0}});
    return palette;
}

// White on black, with every role set explicitly so that no default colour softens the contrast.
QPalette HighContrastPalette() {
    QPalette palette;
    // All three groups are set alike, so disabled and inactive controls look exactly like active
    // ones here.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        SetColours(palette, group,
                   {{QPalette::WindowText, 0xffffff},    {QPalette::Button, 0x000000},
                    {QPalette::Light, 0xffffff},         {QPalette::Midlight, 0x808080},
                    {QPalette::Dark, 0xffffff},          {QPalette::Mid, 0x808080},
                    {QPalette::Text, 0xffffff},          {QPalette::BrightText, 0xffffff},
                    {QPalette::ButtonText, 0xffffff},    {QPalette::Base, 0x000000},
                    {QPalette::Window, 0x000000},        {QPalette::Shadow, 0xffffff},
                    {QPalette::Highlight, 0x1aebff},     {QPalette::HighlightedText, 0x000000},
                    {QPalette::Link, 0xffff00},          {QPalette::LinkVisited, 0xffff00},
                    {QPalette::AlternateBase, 0x000000}, {QPalette::ToolTipBase, 0x000000},
                    {QPalette::ToolTipText, 0xffffff},   {QPalette::PlaceholderText, 0xffffff}});
    }
    return palette;
}

// Supplies the data rows of every palette-driven test, in this order; the names become QTest row
// tags, so each must stay distinct.
QList<ThemePalette> ThemePalettes() {
    return {{QStringLiteral("standard light"), StandardPalette()},
            {QStringLiteral("Adwaita dark"), AdwaitaDarkPalette()},
            {QStringLiteral("high contrast"), HighContrastPalette()}};
}
