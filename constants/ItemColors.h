#pragma once

// Default pens and brushes of scene items by item style: style 0 and every style above 2 use
// the defaults, style 1 draws nothing, style 2 fills nothing (its edge colour is the view's own).

#include <QColor>

inline const QColor DEFAULT_EDGE_COLOR = QColor(Qt::black);
inline const QColor DEFAULT_FILLING_COLOR = QColor(Qt::gray);
inline const QColor STYLE_1_EDGE_COLOR = QColor(Qt::transparent);
inline const QColor STYLE_1_FILLING_COLOR = QColor(Qt::transparent);
inline const QColor STYLE_2_FILLING_COLOR = QColor(Qt::transparent);
