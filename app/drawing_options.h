#pragma once

#include "toolkit/colour_ref.h"

#include <QColor>

#include <optional>

// The four drawing options, as one value: the main window holds the current one, the redraw
// draws with it, and the Options dialog is given one and hands one back.
struct DrawingOptions {
    bool transparent = false;
    QColor background = colourFromRef(15965371);
    QColor lineColour = colourFromRef(255);
    // An index of lineStyles; any other value is no line style.
    int lineStyle = -1;

    bool operator==(const DrawingOptions&) const = default;
};

// The line styles by their index, with their names in the Options dialog's list.
struct LineStyle {
    const char* name;
    Qt::PenStyle pen;
};
inline constexpr LineStyle lineStyles[] = {{"Solid", Qt::SolidLine},
                                           {"Dash", Qt::DashLine},
                                           {"Dot", Qt::DotLine},
                                           {"DashDot", Qt::DashDotLine},
                                           {"DashDotDot", Qt::DashDotDotLine}};

// The pen of a line style index, or nothing for an index that names none.
std::optional<Qt::PenStyle> penStyleAt(int index);
// The index of a pen's style; a style of no index counts as solid.
int lineStyleIndexOf(Qt::PenStyle pen);

