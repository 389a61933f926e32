/*
 * Turns a bar's absolute position into its change since the stored one, as whole positions, a
 * quotient or a scaling factor.
 */
#include "model/common/track_steps.h"

namespace common {

double StepDelta(int position, int previous, int unitsPerValue)
{
    return static_cast<double>(position) / unitsPerValue - static_cast<double>(previous) / unitsPerValue;
}

double ScaleStepFactor(double d)
{
    if (d == 0.0)
        return 1.0;
    // At 50 positions a unit, 25 up gives d = 0.5 and 1.5; 25 back gives 1 / 1.5.
    return d > 0.0 ? 1.0 + d : 1.0 / (1.0 - d);
}

int TakeStep(int position, int& previous)
{
    const int delta = position - previous;
    previous = position;
    return delta;
}

double TakeStep(int position, int& previous, int unitsPerValue)
{
    const double delta = StepDelta(position, previous, unitsPerValue);
    previous = position;
    return delta;
}

double TakeScaleStep(int position, int& previous)
{
    return ScaleStepFactor(TakeStep(position, previous, ScalePositions));
}

} // namespace common
