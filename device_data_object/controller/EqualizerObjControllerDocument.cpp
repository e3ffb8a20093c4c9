// Banks, list comparison and the equaliser document of the equaliser model.
#include "device_data_object/controller/EqualizerObjController.h"

#include "QsLogging/QsLog.h"
#include "constants/ProjectFileKeys.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <cstring>

namespace
{
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

bool SameDescriptor(const CFilter::FILTER_DESCRIPTOR& a, const CFilter::FILTER_DESCRIPTOR& b)
{
    return a.type == b.type && a.order == b.order && SameBits(a.q_factor, b.q_factor) &&
           SameBits(a.frequency, b.frequency) && SameBits(a.gain, b.gain) && a.by_pass == b.by_pass &&
           a.color == b.color && a.context == b.context && a.groupage == b.groupage;
}

CFilter FillerFilter()
{
    CFilter filler;
    filler.ClearFilter();
    filler.SetFilterType(0);
    return filler;
}
}

bool CEqualizerObjController::FiltersDifferent(QList<CFilter>& filters) const
{
    if (filters.count() != _Filters.count())
        return true;
    for (int i = 0; i < filters.count(); ++i)
    {
        if (!SameDescriptor(filters.at(i).GetDescriptor(), _Filters.at(i).GetDescriptor()))
            return true;
    }
    return false;
}

CEqualizerObjController::BANK_MAP CEqualizerObjController::GetFilterBanks(const QList<CFilter>& filters,
                                                                          int filters_per_bank) const
{
    BANK_MAP banks;
    if (filters_per_bank <= 0)
    {
        QLOG_WARN() << "equaliser: no banks of" << filters_per_bank << "filters";
        return banks;
    }
    for (int i = 0; i < filters.count(); ++i)
        banks[i / filters_per_bank].append(filters.at(i));
    return banks;
}

CEqualizerObjController::BANK_MAP CEqualizerObjController::FillMapFilter(const QList<CFilter>& filters, int bank_count,
                                                                         int filters_per_bank, int first_bank_key) const
{
    BANK_MAP banks;
    if (filters_per_bank <= 0)
    {
        QLOG_WARN() << "equaliser: no banks of" << filters_per_bank << "filters";
        return banks;
    }
    const CFilter filler = FillerFilter();
    int source = 0;
    for (int k = 0; k < bank_count; ++k)
    {
        QList<CFilter> bank;
        bank.reserve(filters_per_bank);
        for (int position = 0; position < filters_per_bank; ++position)
            bank.append(source < filters.count() ? filters.at(source++) : filler);
        banks.insert(first_bank_key + k, bank);
    }
    return banks;
}

CEqualizerObjController::BANK_MAP CEqualizerObjController::ComputeFiltersToSend(const QList<CFilter>& filters_to_send,
                                                                                const QList<CFilter>& device_filters,
                                                                                int bank_count, int filters_per_bank,
                                                                                int first_bank_key, bool send_all) const
{
    const BANK_MAP current = FillMapFilter(device_filters, bank_count, filters_per_bank, first_bank_key);
    const BANK_MAP wanted = FillMapFilter(filters_to_send, bank_count, filters_per_bank, first_bank_key);
    if (send_all)
        return wanted;
    BANK_MAP result;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
    {
        const QList<CFilter>& device_bank = current[it.key()];
        const QList<CFilter>& new_bank = it.value();
        for (int position = 0; position < filters_per_bank; ++position)
        {
            if (!device_bank.at(position).CompareFilter(new_bank.at(position)))
            {
                result.insert(it.key(), new_bank);
                break;
            }
        }
    }
    return result;
}

QJsonObject CEqualizerObjController::WriteEqualizerObject(const QJsonArray& filters, double gain, double delay)
{
    QJsonObject equalizer;
    equalizer.insert(FILTERS_KEY, filters);
    equalizer.insert(GAIN_KEY, gain);
    equalizer.insert(DLY_KEY, delay);
    return equalizer;
}

QList<CFilter> CEqualizerObjController::ReadFilterArray(const QJsonObject& equalizer)
{
    QList<CFilter> filters;
    const QJsonArray array = equalizer.value(FILTERS_KEY).toArray();
    filters.reserve(array.count());
    for (const QJsonValue& element : array)
    {
        CFilter filter;
        filter.ReadData(element.toObject());
        filters.append(filter);
    }
    return filters;
}

void CEqualizerObjController::SaveData(QJsonObject& document, QString key) const
{
    QJsonArray filters;
    for (const CFilter& filter : _Filters)
    {
        QJsonObject object;
        filter.SaveData(object);
        filters.append(object);
    }
    document.insert(key, WriteEqualizerObject(filters, _Gain, _Delay));
}

int CEqualizerObjController::CountFilterFromJson(const QJsonObject& document, QString key) const
{
    return document.value(key).toObject().value(FILTERS_KEY).toArray().count();
}

int CEqualizerObjController::CountBQuadFromJson(const QJsonObject& document, QString key) const
{
    const unsigned long needed = GetBQuadOccuped(ReadFilterArray(document.value(key).toObject()));
    return needed > static_cast<unsigned long>(INT32_MAX) ? INT32_MAX : static_cast<int>(needed);
}

bool CEqualizerObjController::IsDocumentWithinBudget(const QJsonObject& document, QString key) const
{
    const long budget = static_cast<int32_t>(_Max_BQuad);
    return budget <= 0 || CountBQuadFromJson(document, key) <= budget;
}

bool CEqualizerObjController::AreValuesPossible(const QList<CFilter>& filters, double gain, double delay)
{
    const auto within = [](double value, double low, double high)
    { return std::isfinite(value) && low <= value && value <= high; };
    if (!within(gain, -DOCUMENT_MAX_GAIN_DB, DOCUMENT_MAX_GAIN_DB) || !within(delay, 0.0, DOCUMENT_MAX_DELAY_MS))
        return false;
    for (const CFilter& filter : filters)
    {
        // Flat filters and types without a design keep whatever frequency they carry, but
        // never a negative or non-finite one; the others need one to be designed.
        const unsigned long type = filter.GetFilterType();
        const bool designed = (type >= 1 && type <= 8) || (type >= 11 && type <= 13);
        const double frequency = filter.GetFilterFrequency();
        if (!within(frequency, 0.0, DOCUMENT_MAX_FREQUENCY_HZ) || (designed && frequency <= 0.0))
            return false;
        // Unused q factors and gains are not read from a document.
        if (filter.IsFilterSupportQ() &&
            (!within(filter.GetFilterFactor(), 0.0, DOCUMENT_MAX_Q_FACTOR) || filter.GetFilterFactor() <= 0.0))
            return false;
        if (filter.IsFilterSupportGain() &&
            !within(filter.GetFilterGain(), -DOCUMENT_MAX_GAIN_DB, DOCUMENT_MAX_GAIN_DB))
            return false;
    }
    return true;
}

bool CEqualizerObjController::CheckDocumentValues(const QJsonObject& document, QString key) const
{
    const QJsonObject equalizer = document.value(key).toObject();
    return AreValuesPossible(ReadFilterArray(equalizer), equalizer.value(GAIN_KEY).toDouble(0.0),
                             equalizer.value(DLY_KEY).toDouble(0.0));
}

bool CEqualizerObjController::ReadData(const QJsonObject& document, QString key)
{
    const QJsonObject equalizer = document.value(key).toObject();
    const double gain = equalizer.value(GAIN_KEY).toDouble(0.0);
    const double delay = equalizer.value(DLY_KEY).toDouble(0.0);
    const QList<CFilter> filters = ReadFilterArray(equalizer);
    // Values no filter can be designed with would leave the whole equaliser without a design.
    if (!AreValuesPossible(filters, gain, delay))
    {
        QLOG_WARN() << "equaliser document refused: it holds values outside the equaliser's limits";
        return false;
    }
    // The budget counts biquads as the editors do, so an accepted document can be designed.
    const long budget = static_cast<int32_t>(_Max_BQuad);
    const unsigned long needed = GetBQuadOccuped(filters);
    if (budget > 0 && needed > static_cast<unsigned long>(budget))
    {
        QLOG_WARN() << "equaliser document refused: its filters need" << qulonglong(needed) << "biquads, the budget is"
                    << budget;
        return false;
    }
    _Filters.clear();
    _Gain = gain;
    _Delay = delay;
    AppendFilter(filters);
    return true;
}

void CEqualizerObjController::SaveXoverData(QJsonObject& document, QList<int>& linked_pairs, QString key) const
{
    QJsonArray array;
    QList<QJsonObject> pending;
    int pairs = 0;
    for (int j = 0; j < _Filters.count(); ++j)
    {
        QJsonObject object;
        _Filters.at(j).SaveData(object);
        if (pairs < linked_pairs.count())
        {
            if (linked_pairs.contains(j))
                pending.append(object);
            if ((j % 2) == 1 && pending.count() == 1)
                pending.append(object);
        }
        array.append(object);
        if (pending.count() == 2)
        {
            array.append(pending.at(0));
            array.append(pending.at(1));
            pending.clear();
            ++pairs;
        }
    }
    document.insert(key, WriteEqualizerObject(array, _Gain, _Delay));
}

void CEqualizerObjController::ReadXoverData(QJsonObject& document, QList<int>& linked_pairs, QString key)
{
    if (!CheckDocumentValues(document, key))
    {
        QLOG_WARN() << "crossover document refused: it holds values outside the equaliser's limits";
        return;
    }
    _Filters.clear();
    const QJsonObject equalizer = document.value(key).toObject();
    _Gain = equalizer.value(GAIN_KEY).toDouble(0.0);
    _Delay = equalizer.value(DLY_KEY).toDouble(0.0);
    const QJsonArray array = equalizer.value(FILTERS_KEY).toArray();
    QList<CFilter> kept;
    int i = 0;
    int j = 0;
    int skipped = 0;
    bool carry = false;
    while (i < array.count())
    {
        CFilter filter;
        filter.ReadData(array.at(i).toObject());
        kept.append(filter);
        if (skipped < linked_pairs.count())
        {
            carry = carry || linked_pairs.contains(j);
            if ((i % 2) == 1 && carry)
            {
                i += 2;
                ++skipped;
                carry = false;
            }
        }
        ++i;
        ++j;
    }
    AppendFilter(kept);
}
