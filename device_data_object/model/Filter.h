#pragma once

#include "main/src/FilterCoefficientsCalculation.h"
#include "main/src/KivonRawHiResBiquad.h"

#include <QColor>
#include <QJsonObject>
#include <QVector>

#include <complex>
#include <cstdint>

// One equaliser filter: its parameters, the biquad sections that realise it with each
// section's complex response on the last frequency grid, and its own magnitude curve.
// A value class: copies carry everything and share the vectors until written.
class CFilter
{
public:
    // The quality factor of a one-octave bandwidth.
    static constexpr double DEFAULT_Q_FACTOR = 1.4142135623730951;
    static constexpr double DEFAULT_FREQUENCY = 20.0;

    // Who a filter belongs to; values beyond these are kept as read.
    enum FILTER_CONTEXT : int32_t
    {
        FILTER_CONTEXT_OWN = 0,      // the equaliser's own filter
        FILTER_CONTEXT_GROUPAGE = 1, // placed by a logical group (see the groupage uid)
    };

    // Filter types: 0 flat, 1 Q-bell, 2/3 constant-slope high/low shelf, 4 all-pass,
    // 5/6 Linkwitz-Riley high/low pass, 7/8 Butterworth high/low pass, 11 peaking,
    // 12/13 variable-slope high/low shelf (q factor = shelf slope).
    struct FILTER_DESCRIPTOR
    {
        unsigned long type = 0;
        unsigned long order = 0; // slope index
        double q_factor = DEFAULT_Q_FACTOR;
        double frequency = DEFAULT_FREQUENCY;
        double gain = 0.0; // dB
        bool by_pass = false;
        QColor color;
        FILTER_CONTEXT context = FILTER_CONTEXT_OWN;
        int groupage = -1;
    };

    struct BIQUAD_DESC
    {
        KIVON_RAW_HI_RES_BIQUAD biquad;
        QVector<std::complex<double>> frequency_response_complex;
    };

    CFilter() = default;
    virtual ~CFilter() = default;
    CFilter(const CFilter&) = default;
    CFilter& operator=(const CFilter&) = default;

    void ClearFilter();

    static bool TypeSupportsQ(unsigned long type);
    static bool TypeSupportsGain(unsigned long type);

    void SetFilterType(unsigned long type);
    unsigned long GetFilterType() const { return _Descriptor.type; }
    void SetFilterOrder(unsigned long order);
    unsigned long GetFilterOrder() const { return _Descriptor.order; }
    void SetFilterFrequency(double frequency);
    double GetFilterFrequency() const { return _Descriptor.frequency; }
    void SetFilterFactor(double q_factor);
    double GetFilterFactor() const;
    bool IsFilterSupportQ() const { return TypeSupportsQ(_Descriptor.type); }
    void SetFilterGain(double gain);
    double GetFilterGain() const;
    bool IsFilterSupportGain() const { return TypeSupportsGain(_Descriptor.type); }
    void SetFilterByPassStatus(bool by_pass);
    bool GetFilterByPassStatus() const { return _Descriptor.by_pass; }
    void SetFilterColor(const QColor& color) { _Descriptor.color = color; }
    QColor GetFilterColor() const { return _Descriptor.color; }
    void SetFilterContext(const FILTER_CONTEXT& context) { _Descriptor.context = context; }
    FILTER_CONTEXT GetFilterContext() const { return _Descriptor.context; }
    void SetGroupageFilter(const int& groupage) { _Descriptor.groupage = groupage; }
    int GetGroupageFilter() const { return _Descriptor.groupage; }

    FILTER_DESCRIPTOR& GetDescriptor() { return _Descriptor; }
    const FILTER_DESCRIPTOR& GetDescriptor() const { return _Descriptor; }

    void SetFilterRecalcStatus(bool status) { _Recalc = status; }
    bool GetFilterRecalcStatus() const { return _Recalc; }
    void SetFrequencyResponseChangedStatus(bool status) { _Response_Changed = status; }
    bool GetFrequencyResponseChangedStatus() const { return _Response_Changed; }

    void ClearAllBiQuad() { _Biquads_Desc_Array.clear(); }
    void AddBiQuad(const KIVON_RAW_HI_RES_BIQUAD& biquad);
    int BiQuadCount() const { return _Biquads_Desc_Array.count(); }
    KIVON_RAW_HI_RES_BIQUAD GetBiQuad(int index) const { return _Biquads_Desc_Array.at(index).biquad; }

    // Recomputes the section responses and the magnitude on the grid, only when the sections
    // changed since the last time (response-changed flag).
    void CalculateFrequencyResponse(double sampling_frequency, const QVector<double>& frequencies);
    // The same on grid points already placed on the unit circle (one per frequency).
    void CalculateFrequencyResponse(const QVector<CFilterCoefficientsCalculation::UNIT_CIRCLE_POINT>& points);
    const QVector<double>& GetFrequencyResponse() const { return _Frequency_Response; }
    std::complex<double> GetComplexFrequencyResponseAt(int freq_index) const;
    // Multiplies each point of an equaliser's resultant by this filter's response there, as
    // GetComplexFrequencyResponseAt would give it, in one pass over the curves.
    void MultiplyComplexFrequencyResponse(QVector<std::complex<double>>& resultant) const;

    void SaveData(QJsonObject& object) const;
    void ReadData(const QJsonObject& object);

    // Whether the two filters program the same sound and colour (context and group aside).
    // Compares this filter's stored gain and q factor with the other's effective ones.
    bool CompareFilter(CFilter other) const;

private:
    FILTER_DESCRIPTOR _Descriptor;
    QVector<BIQUAD_DESC> _Biquads_Desc_Array;
    QVector<double> _Frequency_Response;
    bool _Response_Changed = false;
    bool _Recalc = true;
};
