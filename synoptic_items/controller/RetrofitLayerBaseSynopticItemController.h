#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The mix-in of the retrofitted loudspeaker models: their table of firmware version ranges, and
// the retrofit version the device's reported firmware belongs to. Neighbouring entries (in key
// order) bound one range; the upper entry's key is the range's retrofit version.
class CRetrofitLayerBaseSynopticItemController
{
public:
    static constexpr int NO_RETROFIT = -1;

    explicit CRetrofitLayerBaseSynopticItemController(const QMap<int, QString>& table);
    virtual ~CRetrofitLayerBaseSynopticItemController() = default;

    // Selects, keeps and returns the retrofit version of the firmware (NO_RETROFIT: none).
    int SetFirmwarVersion(const QString& firmware);
    int GetRetrofitVersion() const { return _Retrofit_Version; }
    // Each number of the firmware within the bounds' number at the same position.
    static bool MatchVersion(const QString& firmware, const QString& lower, const QString& upper);
    static QList<int> ParseString(const QString& text);

private:
    const QMap<int, QString> _Retrofit_Table;
    int _Retrofit_Version = NO_RETROFIT;
};
