#pragma once

#include "kivon/KivonDeviceRecords.h"
#include "main/src/KivonRawHiResBiquad.h"

// What a legacy processor channel's equaliser, crossover and compressor become on the wire:
// the descriptors the device stores for the application, and the compressor record it runs.
namespace KivonLegacyDescriptors
{
// One equaliser filter of kind 1 (peaking, Q given), 2 or 3 (shelves); a bypassed filter or
// kind 0 is all zeros. Another kind is a programming error, reported, and described by its gain
// and frequency only.
KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR EqFilter(unsigned long kind, double q_factor, double gain_db, double frequency,
                                             bool bypass);

// A crossover filter of kind 6 or 5 with order 1, 3 or 5; anything else, or a bypassed filter,
// is "no filter".
KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR XoverFilter(unsigned long kind, unsigned long order, double frequency,
                                                 bool bypass);

// Times in ms, gains and threshold in dB.
KIVON_DYNAMIC_RANGE_COMPRESSION_LEGACY_DESCRIPTOR Compressor(double attack_ms, double release_ms, double hold_ms,
                                                             double post_gain_db, double threshold_db, double ratio);

// The record the device runs, at `sample_rate` Hz. The gain curve starts at `curve_start_db`
// (the lower end of the threshold range) and rises 3 dB a point; `ratio_limit` is the ratio from
// which the compressor limits.
KIVON_RAW_DYNAMIC_RANGE_COMPRESSION RawCompressor(double attack_ms, double release_ms, double hold_ms,
                                                  double post_gain_db, double threshold_db, double ratio,
                                                  double ratio_limit, double sample_rate, double curve_start_db);

// A designed biquad section in the single precision the legacy devices take.
KIVON_RAW_BIQUAD RawBiquad(const KIVON_RAW_HI_RES_BIQUAD& biquad);
}
