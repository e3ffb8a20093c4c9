#pragma once

// Biquad designs: plain functions without state. Each writes into the caller's biquad array
// (normalised so that a0 = 1) and returns a count or a success flag; nothing is allocated.
// Slope index: 0 = 6, 1 = 12, 2 = 18, 3 = 24, 4 = 36, 5 = 48 dB per octave.

#include "main/src/KivonRawHiResBiquad.h"

#include <cstdint>

// The most sections any design writes.
inline constexpr uint32_t FILTER_LIB_MAX_BIQUADS = 4;

// The pass-through section {b0 1, b1 0, b2 0, a1 0, a2 0}.
extern const KIVON_RAW_HI_RES_BIQUAD Filter_Lib_Biquad_Coefficients_Init_Value;

// Sections a slope index needs: 1, 1, 2, 2, 3, 4; 0 above 5.
uint32_t filter_lib_filter_bquad_size(uint32_t slope_index);

// Writes that many flat sections; returns the count (0 above 5).
uint32_t filter_lib_flat_filter_init(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads);

// 1 when each of the count sections is stable (|a1| < a2 + 1 and |a2| < 1), else 0; 1 for count 0.
int filter_lib_biquad_filter_stable(const KIVON_RAW_HI_RES_BIQUAD* biquads, uint32_t count);

// Single-section designs: 1 when the written section is stable, 0 otherwise (also when capacity is 0).
int filter_lib_peaking_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, uint32_t capacity, double q, double gain_db,
                              double frequency, double sampling_rate);
int filter_lib_qbell_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, uint32_t capacity, double q, double gain_db,
                            double frequency, double sampling_rate);
int filter_lib_low_pass_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, double q, double frequency, double sampling_rate);
int filter_lib_high_pass_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, double q, double frequency, double sampling_rate);
int filter_lib_standard_form_low_pass_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, double q, double k, double frequency,
                                             double sampling_rate);
int filter_lib_standard_form_high_pass_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, double q, double k, double frequency,
                                              double sampling_rate);
int filter_lib_shelving_low_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, uint32_t capacity, double shelf_slope,
                                   double gain_db, double frequency, double sampling_rate);
int filter_lib_shelving_high_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, uint32_t capacity, double shelf_slope,
                                    double gain_db, double frequency, double sampling_rate);
// Constant-slope shelves know slope indices 0 and 1 only: any other index returns 0 (with a
// non-zero gain) and writes nothing.
int filter_lib_shelving_low_costant_slope_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquad,
                                                 uint32_t capacity, double gain_db, double frequency,
                                                 double sampling_rate);
int filter_lib_shelving_high_costant_slope_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquad,
                                                  uint32_t capacity, double gain_db, double frequency,
                                                  double sampling_rate);
int filter_lib_all_pass_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, uint32_t capacity, double q, double frequency,
                               double sampling_rate);

// Multi-section designs: the section count, or 0 when a section is unstable (sections before
// it stay written), when the slope index has no design or when the array is too small.
uint32_t filter_lib_linkwitz_rilay_low_pass_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads,
                                                   uint32_t capacity, double frequency, double sampling_rate);
uint32_t filter_lib_linkwitz_rilay_high_pass_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads,
                                                    uint32_t capacity, double frequency, double sampling_rate);
uint32_t filter_lib_butterworth_low_pass_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads,
                                                uint32_t capacity, double frequency, double sampling_rate);
uint32_t filter_lib_butterworth_high_pass_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads,
                                                 uint32_t capacity, double frequency, double sampling_rate);
// The array must hold FILTER_LIB_MAX_BIQUADS sections.
uint32_t filter_lib_chebychev_1dB_low_pass_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads,
                                                  double frequency, double sampling_rate);
uint32_t filter_lib_chebychev_1dB_high_pass_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads,
                                                   double frequency, double sampling_rate);
