#pragma once

// Step lists of the value editors' step buttons. An entry applies to values below its upper
// limit; the first entry that applies wins, so entries go by ascending limit. Each shared list
// has one entry reaching the largest finite double: its step applies to every value.

#include <QList>

#include <limits>

namespace SpinButtonSteps
{
struct LIMITS
{
    double upper_limit; // exclusive
    double step;
};

// The step for a value: false when no entry applies (the value then stays as it is).
inline bool FindStep(const QList<LIMITS>& steps, double value, double* step)
{
    for (const LIMITS& entry : steps)
    {
        if (entry.upper_limit > value)
        {
            *step = entry.step;
            return true;
        }
    }
    return false;
}

// The value after one press of the step-up (up true) or step-down button, kept within
// [minimum, maximum]. A value that no entry covers is returned unchanged.
inline double StepValue(const QList<LIMITS>& steps, double value, double minimum, double maximum, bool up)
{
    double step = 0.0;
    if (!FindStep(steps, value, &step))
        return value;
    if (up)
    {
        const double next = value + step;
        return next > maximum ? maximum : next;
    }
    const double next = value - step;
    return minimum > next ? minimum : next;
}
}

inline const QList<SpinButtonSteps::LIMITS> GAIN_SPIN_STEPS = {{std::numeric_limits<double>::max(), 0.5}};
inline const QList<SpinButtonSteps::LIMITS> METERS_SPIN_STEPS = {{std::numeric_limits<double>::max(), 0.1}};
// 0.1 m expressed in feet.
inline const QList<SpinButtonSteps::LIMITS> FEET_SPIN_STEPS = {{std::numeric_limits<double>::max(), 0.3280839895}};
inline const QList<SpinButtonSteps::LIMITS> MILLISECONDS_SPIN_STEPS = {{std::numeric_limits<double>::max(), 0.1}};
inline const QList<SpinButtonSteps::LIMITS> THRESHOLD_SPIN_STEPS = {{std::numeric_limits<double>::max(), 0.1}};
inline const QList<SpinButtonSteps::LIMITS> RATIO_SPIN_STEPS = {{std::numeric_limits<double>::max(), 0.1}};
inline const QList<SpinButtonSteps::LIMITS> MAKE_UP_GAIN_SPIN_STEPS = {{std::numeric_limits<double>::max(), 0.1}};
inline const QList<SpinButtonSteps::LIMITS> UNIT_SPIN_STEPS = {{std::numeric_limits<double>::max(), 1.0}};
