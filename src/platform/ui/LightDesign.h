// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's own light colours. The windows are designed as light grey
// surfaces with dark text and fixed colours on the game's pieces (white
// tiles, a black or green board, navy and red read-outs). A desktop with a
// dark colour scheme would hand its light text to every control drawn on
// those surfaces, so the program brings a complete palette of its own.
// Header-only: the test programs of every library apply it too.
#include <QApplication>
#include <QPalette>

namespace zk {

// Every role of every colour group set, so nothing of the desktop's palette
// shows through.
inline QPalette LightPalette()
{
    const QColor face(240, 240, 240);
    // Light, dark, shadow and the disabled texts follow from the two colours.
    const QPalette derived(face, face);
    QPalette p;
    for (int g = 0; g < int(QPalette::NColorGroups); ++g) {
        const auto group = QPalette::ColorGroup(g);
        for (int r = 0; r < int(QPalette::NColorRoles); ++r) {
            const auto role = QPalette::ColorRole(r);
            p.setBrush(group, role, derived.brush(group, role));
        }
    }
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, Qt::black);
        p.setColor(group, QPalette::Text, Qt::black);
        p.setColor(group, QPalette::ButtonText, Qt::black);
        p.setColor(group, QPalette::Base, Qt::white);
        p.setColor(group, QPalette::AlternateBase, QColor(245, 245, 245));
        p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(group, QPalette::ToolTipText, Qt::black);
        p.setColor(group, QPalette::PlaceholderText, QColor(120, 120, 120));
        p.setColor(group, QPalette::Highlight, QColor(0, 120, 215));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::BrightText, Qt::white);
        p.setColor(group, QPalette::Link, QColor(0, 0, 255));
        p.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
    }
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    p.setColor(QPalette::Disabled, QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::Disabled, QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0, 120, 215));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, Qt::white);
    return p;
}

// Gives the application the light palette; every window and dialog built
// afterwards follows it. Call once, after the QApplication exists.
inline void UseLightDesign() { QApplication::setPalette(LightPalette()); }

}  // namespace zk
