#include "device_data_object/model/Filter.h"

#include "common/utils/DbgAssert.h"
#include "constants/ProjectFileKeys.h"
#include "main/src/FilterCoefficientsCalculation.h"

#include <QJsonValue>

namespace
{
// Integers of a filter object; a value that is no whole number within int range reads as 0.
int ReadInt(const QJsonObject& object, const QString& key)
{
    return object.value(key).toInt(0);
}
}

void CFilter::ClearFilter()
{
    const QColor color = _Descriptor.color;
    _Descriptor = FILTER_DESCRIPTOR();
    _Descriptor.color = color;
    _Response_Changed = false;
    _Recalc = true;
}

bool CFilter::TypeSupportsQ(unsigned long type)
{
    return type == 1 || type == 4 || type == 11 || type == 12 || type == 13;
}

bool CFilter::TypeSupportsGain(unsigned long type)
{
    return type == 1 || type == 2 || type == 3 || type == 11 || type == 12 || type == 13;
}

void CFilter::SetFilterType(unsigned long type)
{
    _Descriptor.type = type;
    _Recalc = true;
}

void CFilter::SetFilterOrder(unsigned long order)
{
    _Descriptor.order = order;
    _Recalc = true;
}

void CFilter::SetFilterFrequency(double frequency)
{
    _Descriptor.frequency = frequency;
    _Recalc = true;
}

void CFilter::SetFilterFactor(double q_factor)
{
    if (!IsFilterSupportQ())
        return;
    _Descriptor.q_factor = q_factor;
    _Recalc = true;
}

double CFilter::GetFilterFactor() const
{
    return IsFilterSupportQ() ? _Descriptor.q_factor : DEFAULT_Q_FACTOR;
}

void CFilter::SetFilterGain(double gain)
{
    if (!IsFilterSupportGain())
        return;
    _Descriptor.gain = gain;
    _Recalc = true;
}

double CFilter::GetFilterGain() const
{
    return IsFilterSupportGain() ? _Descriptor.gain : 0.0;
}

void CFilter::SetFilterByPassStatus(bool by_pass)
{
    _Descriptor.by_pass = by_pass;
    _Recalc = true;
}

void CFilter::AddBiQuad(const KIVON_RAW_HI_RES_BIQUAD& biquad)
{
    _Biquads_Desc_Array.append(BIQUAD_DESC{biquad, {}});
}

void CFilter::CalculateFrequencyResponse(double sampling_frequency, const QVector<double>& frequencies)
{
    if (_Biquads_Desc_Array.isEmpty() || !_Response_Changed)
        return;
    QVector<CFilterCoefficientsCalculation::UNIT_CIRCLE_POINT> points(frequencies.count());
    for (int j = 0; j < frequencies.count(); ++j)
        points[j] = CFilterCoefficientsCalculation::GetUnitCirclePoint(sampling_frequency, frequencies.at(j));
    CalculateFrequencyResponse(points);
}

void CFilter::CalculateFrequencyResponse(const QVector<CFilterCoefficientsCalculation::UNIT_CIRCLE_POINT>& points)
{
    if (_Biquads_Desc_Array.isEmpty() || !_Response_Changed)
        return;
    CFilterCoefficientsCalculation& calculation = CFilterCoefficientsCalculation::GetInstance();
    const int n = points.count();
    const CFilterCoefficientsCalculation::UNIT_CIRCLE_POINT* grid = points.constData();
    for (BIQUAD_DESC& section : _Biquads_Desc_Array)
    {
        if (section.frequency_response_complex.count() != n)
            section.frequency_response_complex = QVector<std::complex<double>>(n);
        std::complex<double>* response = section.frequency_response_complex.data();
        const KIVON_RAW_HI_RES_BIQUAD biquad = section.biquad;
        for (int j = 0; j < n; ++j)
            response[j] = CFilterCoefficientsCalculation::GetComplexFrequencyResponse(grid[j], biquad);
    }
    if (_Frequency_Response.count() != n)
        _Frequency_Response = QVector<double>(n, 0.0);
    double* magnitude = _Frequency_Response.data();
    for (int i = 0; i < n; ++i)
    {
        std::complex<double> product(1.0, 0.0);
        for (const BIQUAD_DESC& section : qAsConst(_Biquads_Desc_Array))
            product =
                CFilterCoefficientsCalculation::MultiplyResponses(product, section.frequency_response_complex.at(i));
        magnitude[i] = calculation.ConvertComplexFrequencyToFrequencyResponse(product);
    }
    _Response_Changed = false;
}

std::complex<double> CFilter::GetComplexFrequencyResponseAt(int freq_index) const
{
    std::complex<double> product(1.0, 0.0);
    for (int biquad_idx = 0; biquad_idx < _Biquads_Desc_Array.count(); ++biquad_idx)
    {
        const QVector<std::complex<double>>& response = _Biquads_Desc_Array.at(biquad_idx).frequency_response_complex;
        if (freq_index < 0 || freq_index >= response.count())
        {
            CASSERT_REPORT(__FILE__, __LINE__,
                           "freq_index < _Biquads_Desc_Array[biquad_idx].frequency_response_complex.count()");
            continue;
        }
        product = CFilterCoefficientsCalculation::MultiplyResponses(product, response.at(freq_index));
    }
    return product;
}

void CFilter::MultiplyComplexFrequencyResponse(QVector<std::complex<double>>& resultant) const
{
    const int n = resultant.count();
    QVector<const std::complex<double>*> sections;
    sections.reserve(_Biquads_Desc_Array.count());
    for (int biquad_idx = 0; biquad_idx < _Biquads_Desc_Array.count(); ++biquad_idx)
    {
        const QVector<std::complex<double>>& response = _Biquads_Desc_Array.at(biquad_idx).frequency_response_complex;
        if (n > response.count())
        {
            CASSERT_REPORT(__FILE__, __LINE__,
                           "freq_index < _Biquads_Desc_Array[biquad_idx].frequency_response_complex.count()");
            continue;
        }
        sections.append(response.constData());
    }
    if (sections.isEmpty())
        return;
    std::complex<double>* h = resultant.data();
    for (int k = 0; k < n; ++k)
    {
        std::complex<double> product(1.0, 0.0);
        for (const std::complex<double>* section : qAsConst(sections))
            product = CFilterCoefficientsCalculation::MultiplyResponses(product, section[k]);
        h[k] = CFilterCoefficientsCalculation::MultiplyResponses(h[k], product);
    }
}

void CFilter::SaveData(QJsonObject& object) const
{
    object.insert(FILTER_TYPE_KEY, static_cast<qint64>(_Descriptor.type));
    object.insert(FILTER_BY_PASS_KEY, _Descriptor.by_pass);
    // An invalid colour writes as black; the alpha channel is not kept.
    object.insert(COLOR_KEY, _Descriptor.color.name(QColor::HexRgb));
    object.insert(FREQ_KEY, _Descriptor.frequency);
    object.insert(GAIN_KEY, GetFilterGain());
    object.insert(ORDER_KEY, static_cast<qint64>(_Descriptor.order));
    object.insert(Q_FACTOR_KEY, GetFilterFactor());
    object.insert(FILTER_CONTEXT_KEY, static_cast<int>(_Descriptor.context));
    object.insert(FILTER_GROUPAGE_UID_KEY, _Descriptor.groupage);
}

void CFilter::ReadData(const QJsonObject& object)
{
    ClearFilter();
    // The type first: gain and q factor are taken only when it uses them.
    _Descriptor.type = static_cast<unsigned long>(static_cast<long>(ReadInt(object, FILTER_TYPE_KEY)));
    _Descriptor.by_pass = object.value(FILTER_BY_PASS_KEY).toBool(false);
    _Descriptor.color = QColor(object.value(COLOR_KEY).toString());
    _Descriptor.frequency = object.value(FREQ_KEY).toDouble(0.0);
    if (IsFilterSupportGain())
        _Descriptor.gain = object.value(GAIN_KEY).toDouble(0.0);
    _Descriptor.order = static_cast<unsigned long>(static_cast<long>(ReadInt(object, ORDER_KEY)));
    if (IsFilterSupportQ())
        _Descriptor.q_factor = object.value(Q_FACTOR_KEY).toDouble(0.0);
    _Descriptor.context = static_cast<FILTER_CONTEXT>(ReadInt(object, FILTER_CONTEXT_KEY));
    _Descriptor.groupage = ReadInt(object, FILTER_GROUPAGE_UID_KEY);
    _Recalc = true;
}

bool CFilter::CompareFilter(CFilter other) const
{
    return _Descriptor.by_pass == other.GetFilterByPassStatus() && _Descriptor.color == other.GetFilterColor() &&
           _Descriptor.frequency == other.GetFilterFrequency() && _Descriptor.gain == other.GetFilterGain() &&
           _Descriptor.order == other.GetFilterOrder() && _Descriptor.q_factor == other.GetFilterFactor() &&
           _Descriptor.type == other.GetFilterType();
}
