#include "device_data_object/controller/EqualizerObjController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "constants/ProjectFileKeys.h"
#include "main/src/FilterCoefficientsCalculation.h"
#include "utility/MathConversionUtility.h"

#include <QJsonValue>

#include <cmath>

namespace
{
QMap<unsigned long, QString> InitNamedFilter()
{
    return {
        {0, QStringLiteral("Disabled")}, {1, QStringLiteral("QBell")},    {2, QStringLiteral("HI Shlv")},
        {3, QStringLiteral("LO Shlv")},  {4, QStringLiteral("All Pass")}, {5, QStringLiteral("LR Hi")},
        {6, QStringLiteral("LR Lo")},    {7, QStringLiteral("But Hi")},   {8, QStringLiteral("But Lo")},
        {11, QStringLiteral("PEQ")},     {12, QStringLiteral("HI Shlv")}, {13, QStringLiteral("LO Shlv")},
    };
}

QMap<unsigned long, QString> InitNamedOrder()
{
    return {
        {0, QStringLiteral("6 dB/oct")},  {1, QStringLiteral("12 dB/oct")}, {2, QStringLiteral("18 dB/oct")},
        {3, QStringLiteral("24 dB/oct")}, {5, QStringLiteral("48 dB/oct")}, {6, QStringLiteral("variable")},
    };
}

bool IsLowPass(unsigned long type)
{
    return type == 6 || type == 8;
}

bool IsHighPass(unsigned long type)
{
    return type == 5 || type == 7;
}

void AppendPassFamily(unsigned long type, QList<unsigned long>& types)
{
    if (IsLowPass(type))
        types << 8 << 6;
    else if (IsHighPass(type))
        types << 7 << 5;
}

// The automatic colour of the filter at an index. The colour table repeats beyond its end, so
// that equalisers read from files with many uncoloured filters still get colours; before any
// skin is loaded there is no table and the filter stays without a colour.
QColor AutomaticColor(int index)
{
    CApplicationAppearanceHelper* appearance = CApplicationAppearanceHelper::GetInstance();
    const int table_size = appearance->GetColorsList().count();
    if (table_size == 0)
        return QColor();
    return appearance->GetColor(index % table_size, 255);
}
}

const QMap<unsigned long, QString> CEqualizerObjController::_Named_Filter = InitNamedFilter();
const QMap<unsigned long, QString> CEqualizerObjController::_Named_Order = InitNamedOrder();

CEqualizerObjController::CEqualizerObjController(unsigned long max_bquad) : _Max_BQuad(max_bquad) {}

int CEqualizerObjController::AppendFilter(CFilter::FILTER_CONTEXT context, const int& groupage, unsigned char type,
                                          QColor color, bool /*flag*/)
{
    const int index = _Filters.count();
    CFilter filter;
    filter.SetFilterType(type);
    filter.SetFilterColor(color == QColor(Qt::transparent) ? AutomaticColor(index) : color);
    filter.SetFilterContext(context);
    filter.SetGroupageFilter(groupage);
    _Filters.append(filter);
    return index;
}

QList<int> CEqualizerObjController::AppendFilter(const QList<CFilter>& filters)
{
    QList<int> ret_value;
    for (const CFilter& source : filters)
    {
        CFilter filter(source);
        const int index = _Filters.count();
        if (!filter.GetFilterColor().isValid())
            filter.SetFilterColor(AutomaticColor(index));
        _Filters.append(filter);
        ret_value.append(index);
    }
    CASSERT(ret_value.count() == filters.count());
    return ret_value;
}

bool CEqualizerObjController::RemoveFilter(int filter_index)
{
    if (!CheckFilterIndex(filter_index))
    {
        CASSERT(CheckFilterIndex(filter_index));
        return false;
    }
    const int count = _Filters.count();
    _Filters.removeAt(filter_index);
    return _Filters.count() != count;
}

unsigned long CEqualizerObjController::GetBQuadOccuped(const QList<CFilter>& filters)
{
    CFilterCoefficientsCalculation& calculation = CFilterCoefficientsCalculation::GetInstance();
    unsigned long occupied = 0;
    for (const CFilter& filter : filters)
        occupied += calculation.GetBiquadsCount(static_cast<uint8_t>(filter.GetFilterOrder() & 0xFF));
    return occupied;
}

unsigned long CEqualizerObjController::GetBQuadOccuped() const
{
    return GetBQuadOccuped(_Filters);
}

void CEqualizerObjController::SetDelayMeters(double meters)
{
    _Delay = CMathConversionUtility::GetInstance().MeterToMilliseconds(
        meters, CMathConversionUtility::_Sound_Speed_Meter_Per_Seconds);
}

double CEqualizerObjController::GetDelayMeters() const
{
    return CMathConversionUtility::GetInstance().MillisecondsToMeter(
        _Delay, CMathConversionUtility::_Sound_Speed_Meter_Per_Seconds);
}

#define VK_CHECK_INDEX_OR_RETURN(value)                                                                                \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!CheckFilterIndex(filter_index))                                                                           \
        {                                                                                                              \
            CASSERT_REPORT(__FILE__, __LINE__, "CheckFilterIndex(filter_index)");                                      \
            return value;                                                                                              \
        }                                                                                                              \
    } while (0)

bool CEqualizerObjController::SetFilterType(unsigned long type, int filter_index)
{
    VK_CHECK_INDEX_OR_RETURN(false);
    CFilter& filter = _Filters[filter_index];
    if (filter.GetFilterType() == type)
        return false;
    filter.SetFilterType(type);
    // The slope follows the type: the first slope its list offers, by name.
    QList<unsigned long> orders;
    GetOrderList(orders, type);
    if (!orders.isEmpty())
    {
        const QString name = _Named_Order.value(orders.first());
        unsigned long order = 0;
        for (auto it = _Named_Order.cbegin(); it != _Named_Order.cend(); ++it)
        {
            if (it.value() == name)
            {
                order = it.key();
                break;
            }
        }
        SetFilterOrder(order, filter_index);
    }
    return true;
}

bool CEqualizerObjController::SetFilterOrder(unsigned long order, int filter_index)
{
    VK_CHECK_INDEX_OR_RETURN(false);
    if (_Filters.at(filter_index).GetFilterOrder() == order)
        return false;
    _Filters[filter_index].SetFilterOrder(order);
    return true;
}

bool CEqualizerObjController::SetFilterFrequency(double frequency, int filter_index)
{
    VK_CHECK_INDEX_OR_RETURN(false);
    if (_Filters.at(filter_index).GetFilterFrequency() == frequency)
        return false;
    _Filters[filter_index].SetFilterFrequency(frequency);
    return true;
}

bool CEqualizerObjController::SetFilterFactor(double q_factor, int filter_index)
{
    VK_CHECK_INDEX_OR_RETURN(false);
    const CFilter& filter = _Filters.at(filter_index);
    // A type without a q factor stores nothing: nothing changed.
    if (!filter.IsFilterSupportQ() || filter.GetFilterFactor() == q_factor)
        return false;
    _Filters[filter_index].SetFilterFactor(q_factor);
    return true;
}

bool CEqualizerObjController::SetFilterGain(double gain, int filter_index)
{
    VK_CHECK_INDEX_OR_RETURN(false);
    const CFilter& filter = _Filters.at(filter_index);
    // A type without a gain stores nothing: nothing changed.
    if (!filter.IsFilterSupportGain() || filter.GetFilterGain() == gain)
        return false;
    _Filters[filter_index].SetFilterGain(gain);
    return true;
}

bool CEqualizerObjController::SetFilterByPassStatus(bool by_pass, int filter_index)
{
    VK_CHECK_INDEX_OR_RETURN(false);
    if (_Filters.at(filter_index).GetFilterByPassStatus() == by_pass)
        return false;
    _Filters[filter_index].SetFilterByPassStatus(by_pass);
    return true;
}

void CEqualizerObjController::SetFilterColor(const QColor& color, int filter_index)
{
    VK_CHECK_INDEX_OR_RETURN();
    _Filters[filter_index].SetFilterColor(color);
}

unsigned long CEqualizerObjController::GetFilterType(int filter_index) const
{
    VK_CHECK_INDEX_OR_RETURN(0);
    return _Filters.at(filter_index).GetFilterType();
}

unsigned long CEqualizerObjController::GetFilterOrder(int filter_index) const
{
    VK_CHECK_INDEX_OR_RETURN(0);
    return _Filters.at(filter_index).GetFilterOrder();
}

double CEqualizerObjController::GetFilterFrequency(int filter_index) const
{
    VK_CHECK_INDEX_OR_RETURN(0.0);
    return _Filters.at(filter_index).GetFilterFrequency();
}

double CEqualizerObjController::GetFilterFactor(int filter_index) const
{
    VK_CHECK_INDEX_OR_RETURN(CFilter::DEFAULT_Q_FACTOR);
    return _Filters.at(filter_index).GetFilterFactor();
}

double CEqualizerObjController::GetFilterGain(int filter_index) const
{
    VK_CHECK_INDEX_OR_RETURN(0.0);
    return _Filters.at(filter_index).GetFilterGain();
}

bool CEqualizerObjController::GetFilterByPassStatus(int filter_index) const
{
    VK_CHECK_INDEX_OR_RETURN(false);
    return _Filters.at(filter_index).GetFilterByPassStatus();
}

QColor CEqualizerObjController::GetFilterColor(int filter_index) const
{
    VK_CHECK_INDEX_OR_RETURN(QColor());
    return _Filters.at(filter_index).GetFilterColor();
}

CFilter::FILTER_CONTEXT CEqualizerObjController::GetFilterContext(int filter_index) const
{
    VK_CHECK_INDEX_OR_RETURN(CFilter::FILTER_CONTEXT_OWN);
    return _Filters.at(filter_index).GetFilterContext();
}

int CEqualizerObjController::GetFilterGroupage(int filter_index) const
{
    VK_CHECK_INDEX_OR_RETURN(-1);
    return _Filters.at(filter_index).GetGroupageFilter();
}

bool CEqualizerObjController::IsFilterSupportQ(int filter_index) const
{
    VK_CHECK_INDEX_OR_RETURN(false);
    return _Filters.at(filter_index).IsFilterSupportQ();
}

bool CEqualizerObjController::IsFilterSupportGain(int filter_index) const
{
    VK_CHECK_INDEX_OR_RETURN(false);
    return _Filters.at(filter_index).IsFilterSupportGain();
}

void CEqualizerObjController::SetFrequencyResponseChangedStatus(bool status, int filter_index)
{
    VK_CHECK_INDEX_OR_RETURN();
    _Filters[filter_index].SetFrequencyResponseChangedStatus(status);
}

void CEqualizerObjController::GetAllowedSlope(int filter_index, QList<QString>& slopes) const
{
    slopes.clear();
    VK_CHECK_INDEX_OR_RETURN();
    QList<unsigned long> orders;
    GetOrderList(orders, _Filters.at(filter_index).GetFilterType());
    for (unsigned long order : qAsConst(orders))
        slopes.append(_Named_Order.value(order));
}

void CEqualizerObjController::GetOrderList(QList<unsigned long>& orders, unsigned long type)
{
    orders.clear();
    switch (type)
    {
    case 2:
    case 3:
    case 12:
    case 13: orders << 0 << 1 << VARIABLE_SLOPE_ORDER; break;
    case 7:
    case 8: orders << 0 << 1 << 2 << 3; break;
    case 5:
    case 6: orders << 1 << 3 << 5; break;
    default: break;
    }
}

void CEqualizerObjController::GetNotAllowedFilter(int filter_index, QList<unsigned long>& types) const
{
    types.clear();
    for (int i = 0; i < _Filters.count(); ++i)
    {
        if (i != filter_index)
            AppendPassFamily(_Filters.at(i).GetFilterType(), types);
    }
}

void CEqualizerObjController::GetNotExternalsAllowedFilter(int filter_index, const QList<unsigned long>& external_types,
                                                           QList<unsigned long>& types) const
{
    types.clear();
    if (!CheckFilterIndex(filter_index))
        return;
    const unsigned long own_type = _Filters.at(filter_index).GetFilterType();
    for (unsigned long external : external_types)
    {
        if (external != own_type)
            AppendPassFamily(external, types);
    }
}

bool CEqualizerObjController::IsFrequencyAlreadyPresent(double frequency) const
{
    for (const CFilter& filter : _Filters)
    {
        if (filter.GetFilterFrequency() == frequency)
            return true;
    }
    return false;
}

double CEqualizerObjController::GetMaxFrequency() const
{
    double maximum = 0.0;
    for (const CFilter& filter : _Filters)
        maximum = std::max(maximum, filter.GetFilterFrequency());
    return maximum;
}

void CEqualizerObjController::GetFilterDescriptorList(QList<CFilter::FILTER_DESCRIPTOR>& descriptors) const
{
    descriptors.clear();
    for (const CFilter& filter : _Filters)
    {
        if (!filter.GetFilterByPassStatus())
            descriptors.append(filter.GetDescriptor());
    }
}

bool CEqualizerObjController::CalculateBiquads(double sampling_frequency, bool force, bool include_bypassed)
{
    CFilterCoefficientsCalculation& calculation = CFilterCoefficientsCalculation::GetInstance();
    for (int i = 0; i < _Filters.count(); ++i)
    {
        if (!force && !_Filters.at(i).GetFilterRecalcStatus())
            continue;
        CFilter& filter = _Filters[i];
        filter.ClearAllBiQuad();
        if (include_bypassed || !filter.GetFilterByPassStatus())
        {
            const CFilter::FILTER_DESCRIPTOR& d = filter.GetDescriptor();
            const uint8_t type = static_cast<uint8_t>(d.type & 0xFF);
            const uint8_t order = static_cast<uint8_t>(d.order & 0xFF);
            CFilterCoefficientsCalculation::BIQUADS_DESC desc;
            desc.number = 0;
            bool designed = true;
            bool has_design = true;
            switch (d.type)
            {
            case 0: designed = calculation.CalculateFlatFilterCoefficients(&desc); break;
            case 1:
                designed = calculation.CalculateQBellFilterCoefficients(d.q_factor, d.gain, d.frequency,
                                                                        sampling_frequency, &desc);
                break;
            case 2:
            case 3:
            case 12:
            case 13:
                designed = calculation.CalculateShelvingFilterCoefficients(type, order, d.q_factor, d.gain, d.frequency,
                                                                           sampling_frequency, &desc);
                break;
            case 4:
                designed =
                    calculation.CalculateAllPassFilterCoefficients(d.q_factor, d.frequency, sampling_frequency, &desc);
                break;
            case 5:
            case 6:
                designed = calculation.CalculateLinkwitzrileyFilterCoefficients(type, order, d.frequency,
                                                                                sampling_frequency, &desc);
                break;
            case 7:
            case 8:
                designed = calculation.CalculateButterworthFilterCoefficients(type, order, d.frequency,
                                                                              sampling_frequency, &desc);
                break;
            case 11:
                designed = calculation.CalculatePeakingFilterCoefficients(d.q_factor, d.gain, d.frequency,
                                                                          sampling_frequency, &desc);
                break;
            default:
                // Types 9, 10 and unknown ones (files may carry them) behave as flat filters.
                has_design = false;
                break;
            }
            if (!designed)
            {
                QLOG_WARN() << "equaliser: filter" << i << "of type" << qulonglong(d.type) << "cannot be designed at"
                            << sampling_frequency << "Hz";
                return false;
            }
            if (has_design)
            {
                for (uint32_t b = 0; b < desc.number && b < FILTER_LIB_MAX_BIQUADS; ++b)
                    filter.AddBiQuad(desc.biquads[b]);
            }
        }
        filter.SetFilterRecalcStatus(false);
        filter.SetFrequencyResponseChangedStatus(true);
    }
    return true;
}

bool CEqualizerObjController::GetBQuads(QVector<KIVON_RAW_HI_RES_BIQUAD>& biquads, bool packed,
                                        int filter_bquad_max_size) const
{
    CFilterCoefficientsCalculation& calculation = CFilterCoefficientsCalculation::GetInstance();
    const int biquad_counter_max = biquads.count();
    KIVON_RAW_HI_RES_BIQUAD* raw = biquads.data();
    for (int i = 0; i < biquad_counter_max; ++i)
        calculation.InitBQuad(&raw[i], 1);
    if (!packed && filter_bquad_max_size <= 0)
    {
        CASSERT(filter_bquad_max_size > 0);
        return false;
    }
    int raw_bq_index = 0;
    for (int i = 0; i < _Filters.count(); ++i)
    {
        const CFilter& filter = _Filters.at(i);
        const int biquad_counter = filter.BiQuadCount();
        // The filters come from files and devices: sections that do not fit the device's array
        // are refused here, never written past it.
        if (raw_bq_index + biquad_counter > biquad_counter_max)
        {
            QLOG_WARN() << "equaliser: the sections of filter" << i << "do not fit the" << biquad_counter_max
                        << "biquads of the device";
            return false;
        }
        for (int b = 0; b < biquad_counter; ++b)
            raw[raw_bq_index + b] = filter.GetBiQuad(b);
        raw_bq_index = packed ? raw_bq_index + biquad_counter : filter_bquad_max_size * (i + 1);
    }
    return true;
}

void CEqualizerObjController::GetFrequencyBuffer(QVector<double>& frequencies, int num_point, double f_low,
                                                 double f_high) const
{
    if (num_point <= 1)
    {
        CASSERT(num_point > 1);
        frequencies.clear();
        return;
    }
    frequencies = QVector<double>(num_point, 0.0);
    const double ratio = std::pow(10.0, (std::log10(f_high) - std::log10(f_low)) / (num_point - 1));
    double* grid = frequencies.data();
    grid[0] = f_low;
    grid[num_point - 1] = f_high;
    for (int i = 1; i < num_point - 1; ++i)
        grid[i] = grid[i - 1] * ratio;
}

bool CEqualizerObjController::CalculateFrequencyResponse(double sample_freq, QVector<double>& frequencies,
                                                         QVector<double>& magnitude, QVector<double>& phase,
                                                         int num_point, double f_low, double f_high)
{
    if (sample_freq == 0)
    {
        CASSERT(sample_freq != 0);
        return false;
    }
    GetFrequencyBuffer(frequencies, num_point, f_low, f_high);
    const int n = frequencies.count();
    magnitude = QVector<double>(n, 0.0);
    phase = QVector<double>(n, 0.0);
    if (n == 0)
        return false;
    if (!CalculateBiquads(sample_freq, false, true))
        return false;
    QVector<CFilterCoefficientsCalculation::UNIT_CIRCLE_POINT> points;
    for (int i = 0; i < _Filters.count(); ++i)
    {
        CFilter& filter = _Filters[i];
        // Curves cached on a grid of another size are recomputed rather than read past their end.
        if (filter.BiQuadCount() > 0 && filter.GetFrequencyResponse().count() != n)
            filter.SetFrequencyResponseChangedStatus(true);
        if (!filter.GetFrequencyResponseChangedStatus() || filter.BiQuadCount() == 0)
            continue;
        if (points.isEmpty())
        {
            points.resize(n);
            for (int k = 0; k < n; ++k)
                points[k] = CFilterCoefficientsCalculation::GetUnitCirclePoint(sample_freq, frequencies.at(k));
        }
        filter.CalculateFrequencyResponse(points);
    }

    CFilterCoefficientsCalculation& calculation = CFilterCoefficientsCalculation::GetInstance();
    QVector<std::complex<double>> resultant(n, std::complex<double>(1.0, 0.0));
    for (const CFilter& filter : qAsConst(_Filters))
    {
        if (!filter.GetFilterByPassStatus())
            filter.MultiplyComplexFrequencyResponse(resultant);
    }
    const std::complex<double>* h = resultant.constData();
    double* m = magnitude.data();
    double* p = phase.data();
    for (int k = 0; k < n; ++k)
        m[k] = calculation.ConvertComplexFrequencyToFrequencyResponse(h[k]);
    for (int k = 0; k < n; ++k)
        p[k] = calculation.ConvertComplexFrequencyToPhaseResponse(h[k]);
    return true;
}
