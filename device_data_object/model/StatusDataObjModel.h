#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Prototype of an enumerated parameter: the status, its accepted range and the text of each value.
class CStatusDataObjModel
{
public:
    struct RECORD
    {
        int value = 0;
        QString alias;
    };

    CStatusDataObjModel() = default;
    CStatusDataObjModel(int status, int min, int max, const QStringList& aliases = QStringList(),
                        const QString& unit = QString());
    // The range spans the smallest to the largest record value (an empty list accepts nothing).
    CStatusDataObjModel(int status, const QList<RECORD>& records, const QString& unit = QString());
    virtual ~CStatusDataObjModel() = default;

    int GetStatus() const { return _Status; }
    void SetStatus(int status) { _Status = status; }
    int GetMin() const { return _Min; }
    int GetMax() const { return _Max; }
    void SetAcceptableValueRange(int min, int max)
    {
        _Min = min;
        _Max = max;
    }
    void GetAcceptableValueRange(int& min, int& max) const
    {
        min = _Min;
        max = _Max;
    }
    // One record per alias, valued from the current minimum upwards.
    void SetAliasList(const QStringList& aliases);
    QStringList GetAliasList() const;
    QString GetMeasureUnits() const { return _Unit; }
    void SetMeasureUnits(const QString& unit) { _Unit = unit; }
    const QList<RECORD>& GetData() const { return _Records; }

private:
    int _Status = -1;
    int _Min = -1;
    int _Max = -1;
    QList<RECORD> _Records;
    QString _Unit;
};
