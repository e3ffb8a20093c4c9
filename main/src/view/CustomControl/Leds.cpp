#include "main/src/view/CustomControl/Leds.h"

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"

#include <QPainter>
#include <QStyleOption>

#include <cmath>
#include <exception>

CCompBaseLed::CCompBaseLed(QWidget* parent) : CBaseLed(parent), _Hold_Timer(this)
{
    _Hold_Timer.setSingleShot(false);
}

CCompBaseLed::~CCompBaseLed()
{
    CWidgetUtility::GetInstance()->RemoveSpecificDynamicProperty(this, PROPERTY_NAME);
}

void CCompBaseLed::Initialize(double minimum, double low, double medium)
{
    _Minimum = minimum;
    _Low = low;
    _Medium = medium;
    connect(&_Hold_Timer, &QTimer::timeout, this, &CCompBaseLed::ManageClipMeterLedTimeOut, Qt::UniqueConnection);
    CWidgetUtility::GetInstance()->AddSpecificDynamicProperty(this, PROPERTY_NAME, COMPRESSION_UNDEF);
}

COMPRESSION_LEVEL_STATUS CCompBaseLed::EvaluateCompressionLevelStatus(double value) const
{
    const double v = std::fabs(value);
    if (v > std::fabs(_Medium))
        return COMPRESSION_HIGH;
    if (v > std::fabs(_Minimum))
        return COMPRESSION_MEDIUM;
    return COMPRESSION_ABSENT;
}

void CCompBaseLed::Update(double value)
{
    const COMPRESSION_LEVEL_STATUS level = EvaluateCompressionLevelStatus(value);
    if (level == COMPRESSION_HIGH)
    {
        CWidgetUtility::GetInstance()->UpdateSpecificDynamicProperty(this, PROPERTY_NAME, level, true);
        _Hold_Timer.start(HOLD_MS);
        return;
    }
    if (_Hold_Timer.isActive())
        return;
    ManageLedStatusUpdating(level);
}

void CCompBaseLed::ManageLedStatusUpdating(COMPRESSION_LEVEL_STATUS compression_level_status)
{
    CASSERT(compression_level_status != COMPRESSION_LEVEL_STATUS::COMPRESSION_UNDEF);
    if (compression_level_status == COMPRESSION_UNDEF)
        return;
    CWidgetUtility::GetInstance()->UpdateSpecificDynamicProperty(this, PROPERTY_NAME, compression_level_status, true);
    if (compression_level_status != COMPRESSION_ABSENT)
        _Hold_Timer.start(HOLD_MS);
}

void CCompBaseLed::ManageClipMeterLedTimeOut()
{
    _Hold_Timer.stop();
}

CDynamicBaseLed::~CDynamicBaseLed()
{
    if (_Dynamic_Property_Name != nullptr)
        CWidgetUtility::GetInstance()->RemoveSpecificDynamicProperty(this, _Dynamic_Property_Name);
}

void CDynamicBaseLed::Initialize(const char* property_name, const QVariant& value)
{
    _Dynamic_Property_Name = property_name;
    CASSERT(_Dynamic_Property_Name != NULL);
    if (_Dynamic_Property_Name != nullptr)
        CWidgetUtility::GetInstance()->AddSpecificDynamicProperty(this, _Dynamic_Property_Name, value);
}

bool CDynamicBaseLed::Update(const QVariant& value)
{
    CASSERT(_Dynamic_Property_Name != NULL);
    if (_Dynamic_Property_Name == nullptr)
        return false;
    return CWidgetUtility::GetInstance()->UpdateSpecificDynamicProperty(this, _Dynamic_Property_Name, value, true);
}

CLedWidget::CLedWidget(QWidget* parent) : QWidget(parent)
{
    try
    {
        if (objectName().isEmpty())
            setObjectName(QStringLiteral("CLedWidget"));
        resize(16, 16);
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
        setSizePolicy(policy);
        setMinimumSize(0, 0);
        setMaximumSize(16, 16);
        setWindowTitle(QStringLiteral("Form"));
        QPalette palette;
        const QColor green(0, 255, 0);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        {
            palette.setColor(group, QPalette::Window, green);
            palette.setColor(group, QPalette::Button, green);
            palette.setColor(group, QPalette::Light, QColor(127, 255, 127));
            palette.setColor(group, QPalette::Midlight, QColor(63, 255, 63));
            palette.setColor(group, QPalette::Dark, QColor(0, 127, 0));
            palette.setColor(group, QPalette::Mid, QColor(0, 170, 0));
            const bool disabled = group == QPalette::Disabled;
            palette.setColor(group, QPalette::AlternateBase, disabled ? green : QColor(127, 255, 127));
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(group, role, disabled ? QColor(0, 127, 0) : QColor(Qt::black));
            palette.setColor(group, QPalette::Shadow, Qt::black);
            palette.setColor(group, QPalette::ToolTipText, Qt::black);
            palette.setColor(group, QPalette::BrightText, Qt::white);
            palette.setColor(group, QPalette::Base, disabled ? green : QColor(Qt::white));
            palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 220));
        }
        setPalette(palette);
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

void CLedWidget::paintEvent(QPaintEvent*)
{
    CCustomWidget::PaintStyleSheetLook(this);
}
