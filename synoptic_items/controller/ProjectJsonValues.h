#pragma once

#include <QJsonValue>

#include <cmath>
#include <cstdint>
#include <limits>

namespace ProjectJsonValues
{
// A 32-bit integer from a project file: an integral number within range gives its value;
// anything else (a fraction, a boolean, a text, null, out of range) gives 0.
inline int32_t ReadInt32(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number ||
        number < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        number > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return 0;
    return static_cast<int32_t>(number);
}
}
