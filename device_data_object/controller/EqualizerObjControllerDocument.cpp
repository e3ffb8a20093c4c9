// Banks, list comparison and the equaliser document of the equaliser model.
#include "device_data_object/controller/EqualizerObjController.h"

#include "QsLogging/QsLog.h"
#include "constants/ProjectFileKeys.h"

#include <QJsonArray>
#include <QJsonValue>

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
    const unsigned long needed = GetBQuadOccuped(ReadFilterArray(document.value(key).toObject()));
    return needed > static_cast<unsigned long>(INT32_MAX) ? INT32_MAX : static_cast<int>(needed);
}

bool CEqualizerObjController::IsDocumentWithinBudget(const QJsonObject& document, QString key) const
{
    const long budget = static_cast<int32_t>(_Max_BQuad);
    if (budget <= 0)
        return true;
    return GetBQuadOccuped(ReadFilterArray(document.value(key).toObject())) <= static_cast<unsigned long>(budget);
}

bool CEqualizerObjController::ReadData(const QJsonObject& document, QString key)
{
    const QJsonObject equalizer = document.value(key).toObject();
    const double gain = equalizer.value(GAIN_KEY).toDouble(0.0);
    const double delay = equalizer.value(DLY_KEY).toDouble(0.0);
    const QList<CFilter> filters = ReadFilterArray(equalizer);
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
