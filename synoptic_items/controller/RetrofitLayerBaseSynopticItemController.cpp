#include "synoptic_items/controller/RetrofitLayerBaseSynopticItemController.h"

#include "common/utils/DbgAssert.h"

#include <QRegularExpression>

CRetrofitLayerBaseSynopticItemController::CRetrofitLayerBaseSynopticItemController(const QMap<int, QString>& table)
    : _Retrofit_Table(table)
{
    if (table.keys().indexOf(NO_RETROFIT) != -1)
        CASSERT_REPORT(__FILE__, __LINE__,
                       "table.keys().indexOf(CRetrofitLayerBaseSynopticItemController::NO_RETROFIT) == -1");
}

int CRetrofitLayerBaseSynopticItemController::SetFirmwarVersion(const QString& firmware)
{
    if (_Retrofit_Table.count() <= 0)
        CASSERT_REPORT(__FILE__, __LINE__, "_Retrofit_Table.count() > 0");
    _Retrofit_Version = NO_RETROFIT;
    for (auto it = _Retrofit_Table.constBegin(); it != _Retrofit_Table.constEnd(); ++it)
    {
        const auto next = std::next(it);
        if (next == _Retrofit_Table.constEnd())
            break;
        if (MatchVersion(firmware, it.value(), next.value()))
        {
            _Retrofit_Version = next.key();
            break;
        }
    }
    return _Retrofit_Version;
}

bool CRetrofitLayerBaseSynopticItemController::MatchVersion(const QString& firmware, const QString& lower,
                                                            const QString& upper)
{
    static const QRegularExpression not_version(QStringLiteral("[^0-9.]"));
    QString cleaned = firmware;
    cleaned.replace(not_version, QString());
    const QList<int> value = ParseString(cleaned);
    const QList<int> start = ParseString(lower);
    const QList<int> end = ParseString(upper);
    if (start.count() != end.count())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "start_val.count() == end_val.count()");
        return false;
    }
    if (value.isEmpty() || value.count() != start.count())
        return false;
    for (int i = 0; i < value.count(); ++i)
        if (value.at(i) < start.at(i) || value.at(i) > end.at(i))
            return false;
    return true;
}

QList<int> CRetrofitLayerBaseSynopticItemController::ParseString(const QString& text)
{
    QList<int> numbers;
    if (text.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!string.isEmpty()");
        return numbers;
    }
    static const QRegularExpression digits(QStringLiteral("(\\d+)"));
    auto it = digits.globalMatch(text);
    while (it.hasNext())
        numbers.append(it.next().captured(1).toInt(nullptr, 10));
    return numbers;
}
