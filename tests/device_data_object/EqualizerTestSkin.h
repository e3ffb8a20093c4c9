#pragma once

#include <QColor>

namespace vktest
{
// Loads, once per process, a skin whose sixteen filter colours are known to the tests.
void LoadEqualizerTestSkin();
// The automatic colour of the filter at an index under that skin.
QColor EqualizerTestColor(int index);
}
