#pragma once

// One normalised biquad section in double precision (a0 = 1 is implied and never stored):
// y[n] = b0*x[n] + b1*x[n-1] + b2*x[n-2] - a1*y[n-1] - a2*y[n-2].
// The filter maths designs into it; the device commands convert it to their own wire forms.
#pragma pack(push, 1)
struct KIVON_RAW_HI_RES_BIQUAD
{
    double b0;
    double b1;
    double b2;
    double a1;
    double a2;
};
#pragma pack(pop)

static_assert(sizeof(KIVON_RAW_HI_RES_BIQUAD) == 5 * sizeof(double), "a biquad is five doubles, back to back");
