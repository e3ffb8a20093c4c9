#pragma once

#include "main/src/view/CustomControl/BaseControls.h"

#include <QSharedPointer>
#include <QTimer>
#include <QVariant>

enum COMPRESSION_LEVEL_STATUS : int32_t
{
    COMPRESSION_UNDEF = 0,
    COMPRESSION_ABSENT = 1,
    COMPRESSION_LOW = 2,
    COMPRESSION_MEDIUM = 3,
    COMPRESSION_HIGH = 4
};

// The compressor lamp: high at once, medium or high held at least 200 ms.
class CCompBaseLed : public CBaseLed
{
    Q_OBJECT

public:
    static constexpr const char* PROPERTY_NAME = "_Compression_Level_Status";
    static constexpr int HOLD_MS = 200;

    explicit CCompBaseLed(QWidget* parent = nullptr);
    ~CCompBaseLed() override;

    void Initialize(double minimum, double low, double medium);
    void Update(double value);
    COMPRESSION_LEVEL_STATUS EvaluateCompressionLevelStatus(double value) const;
    void ManageLedStatusUpdating(COMPRESSION_LEVEL_STATUS compression_level_status);
    bool IsHolding() const { return _Hold_Timer.isActive(); }

public slots:
    void ManageClipMeterLedTimeOut();

private:
    QTimer _Hold_Timer;
    double _Minimum = 0;
    double _Low = 0;
    double _Medium = 0;
};

// A lamp whose state is one named dynamic property; repolished only when the value changes.
class CDynamicBaseLed : public CBaseLed
{
    Q_OBJECT

public:
    static constexpr const char* GENERIC_PROPERTY_NAME = "_Generic_Led_Status";

    explicit CDynamicBaseLed(QWidget* parent = nullptr) : CBaseLed(parent) {}
    ~CDynamicBaseLed() override;

    void Initialize(const char* property_name, const QVariant& value);
    // True when the value changed (and the lamp was repolished).
    bool Update(const QVariant& value);
    bool Update(int value) { return Update(QVariant(value)); }

private:
    const char* _Dynamic_Property_Name = nullptr;
};

class CControlChannelLed : public CBaseLed
{
    Q_OBJECT

public:
    explicit CControlChannelLed(QWidget* parent = nullptr) : CBaseLed(parent) {}
    int GetChannelIndex() const { return _Channel_Index; }
    void SetChannelIndex(int index) { _Channel_Index = index; }

private:
    int _Channel_Index = -1;
};

class CInputClipLed : public CBaseLed
{
    Q_OBJECT

public:
    explicit CInputClipLed(QWidget* parent = nullptr) : CBaseLed(parent) {}
};

// A 16 x 16 green lamp with its own palette.
class CLedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CLedWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
