#include "main/src/view/CustomControl/OnePurposeControls.h"

#include "common/res/src/GraphicsUtility.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "main/src/controller/GlobalSettingsController.h"

#include <QPainter>
#include <QStyleOption>

using Model = CGlobalSettingsModel;

CTabPageButton::CTabPageButton(QWidget* parent) : CBaseButton(parent)
{
    setCheckable(true);
}

void CTabPageButton::paintEvent(QPaintEvent* event)
{
    CBaseButton::paintEvent(event);
    if (!isChecked())
        return;
    CCommonTabPageButton mark;
    mark.setChecked(true);
    mark.Paint(this);
}

CToggleButton::CToggleButton(QWidget* parent) : CBaseButton(parent)
{
    setCheckable(true);
    connect(this, &QPushButton::toggled, this, &CToggleButton::ManageToggle);
}

void CToggleButton::ManageToggle(bool checked)
{
    if (_Enabled_Text.isEmpty() && _Disabled_Text.isEmpty())
        return;
    setText(checked ? _Enabled_Text : _Disabled_Text);
}

void CToggleButton::SetEnabledText(const QString& text)
{
    _Enabled_Text = text;
    ManageToggle(isChecked());
}

void CToggleButton::SetDisabledText(const QString& text)
{
    _Disabled_Text = text;
    ManageToggle(isChecked());
}

QSize CToggleButton::sizeHint() const
{
    const double padding =
        CApplicationAppearanceHelper::GetInstance()->GetStyleSheetValue(QStringLiteral("var(base_padding)"));
    const int width = CGraphicsUtility::GetInstance()->GetTextDimension(this, _Disabled_Text).width();
    return QSize(width + static_cast<int>(2 * padding), QPushButton::sizeHint().height());
}

void CStyledArea::paintEvent(QPaintEvent*)
{
    CCustomWidget::PaintStyleSheetLook(this);
}

CLenghtMeasureUnitLabel::CLenghtMeasureUnitLabel(QWidget* parent) : CStaticLabel(parent)
{
    ManageLenghtMeasureUnitSymbolSetting();
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::ApplicationLenghtMeasureUnitChanged,
            this, &CLenghtMeasureUnitLabel::ManageLenghtMeasureUnitSymbolSetting);
}

void CLenghtMeasureUnitLabel::ManageLenghtMeasureUnitSymbolSetting()
{
    switch (CGlobalSettingsController::GetInstance()->GetApplicationLenghtMeasureUnit())
    {
    case Model::APPLICATION_LENGHT_MEASURE_UNIT::METER: setText(QStringLiteral("m")); break;
    case Model::APPLICATION_LENGHT_MEASURE_UNIT::FEET: setText(QStringLiteral("ft")); break;
    default:
        CASSERT_FALSE();
        setText(QString());
        break;
    }
}

CTemperatureMeasureUnitLabel::CTemperatureMeasureUnitLabel(QWidget* parent) : CStaticLabel(parent)
{
    ManageTemperatureMeasureUnitSymbolSetting();
    connect(CGlobalSettingsController::GetInstance(),
            &CGlobalSettingsController::ApplicationTemperatureMeasureUnitChanged, this,
            &CTemperatureMeasureUnitLabel::ManageTemperatureMeasureUnitSymbolSetting);
}

void CTemperatureMeasureUnitLabel::ManageTemperatureMeasureUnitSymbolSetting()
{
    switch (CGlobalSettingsController::GetInstance()->GetApplicationTemperatureMeasureUnit())
    {
    case Model::APPLICATION_TEMPERATURE_MEASURE_UNIT::CELSIUS: setText(QString(QChar(0x00B0)) + "C"); break;
    case Model::APPLICATION_TEMPERATURE_MEASURE_UNIT::FAHRENHEIT: setText(QString(QChar(0x00B0)) + "F"); break;
    default:
        CASSERT_FALSE();
        setText(QString());
        break;
    }
}

CIndexSelector::CIndexSelector(QWidget* parent)
    : CBaseButton(parent), _Body_Brush(CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(
                                           QStringLiteral("var(eq_index_selector)")),
                                       Qt::SolidPattern)
{
}

void CIndexSelector::InitButtonText(const QString& text)
{
    _Label = text;
    setText(text);
}

QRect CIndexSelector::GetButtonRect() const
{
    const int w = width() - 1;
    const int h = height() - 1;
    const int d = _Arrow_Dimension;
    switch (_Orientation)
    {
    case ARROW_LEFT: return QRect(QPoint(d, 0), QPoint(w, h));
    case ARROW_RIGHT: return QRect(QPoint(0, 0), QPoint(w - d, h));
    case ARROW_BOTTOM: return QRect(QPoint(0, 0), QPoint(w, h - d));
    default: CASSERT_FALSE(); return QRect();
    }
}

QPainterPath CIndexSelector::GetButtonArrowPath() const
{
    const int w = width() - 1;
    const int h = height() - 1;
    const int d = _Arrow_Dimension;
    const int r2 = 2 * _Radius;
    QPolygon polygon;
    switch (_Orientation)
    {
    case NO_ARROW: break;
    case ARROW_LEFT:
        polygon << QPoint(0, h / 2 + 1) << QPoint(d, 0) << QPoint(d + r2, 0) << QPoint(d + r2, h + 1)
                << QPoint(d, h + 1);
        break;
    case ARROW_RIGHT:
        polygon << QPoint(w, h / 2 + 1) << QPoint(w - d, 0) << QPoint(w - d - r2, 0) << QPoint(w - d - r2, h + 1)
                << QPoint(w - d, h + 1);
        break;
    case ARROW_BOTTOM:
        polygon << QPoint(w / 2, h) << QPoint(w / 2 - 8, h - d) << QPoint(w / 2 - 8, h - d - r2)
                << QPoint(w / 2 + 8, h - d - r2) << QPoint(w / 2 + 8, h - d);
        break;
    default: CASSERT_FALSE(); break;
    }
    QPainterPath path;
    if (!polygon.isEmpty())
        path.addPolygon(polygon);
    return path;
}

void CIndexSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QBrush window = palette().brush(QPalette::Window);
    if (isChecked())
        painter.fillPath(GetButtonArrowPath(), window);
    const QRect body = GetButtonRect();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? window : _Body_Brush);
    painter.drawRoundedRect(body, _Radius, _Radius);
    painter.restore();
    painter.setFont(font());
    painter.drawText(body, Qt::AlignCenter, text());
}

void CIndexSelector::checkStateSet()
{
    CBaseButton::checkStateSet();
    update();
}

namespace
{
void LoadGroupIcon(CBaseButton* button, const char* light, const char* dark)
{
    switch (CGlobalSettingsController::GetInstance()->GetApplicationSkin())
    {
    case Model::LIGHT_APPLICATION_SKIN: button->LoadPixmap(QLatin1String(light)); break;
    case Model::DARK_APPLICATION_SKIN: button->LoadPixmap(QLatin1String(dark)); break;
    default: CASSERT_FALSE(); break;
    }
}
}

CEqualizerGroupButton::CEqualizerGroupButton(QWidget* parent) : CBaseButton(parent)
{
    ExcludeFromShowModeManagement();
    SwitchIconOnSkinChanged();
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::NotifyApplicationSkinChanged, this,
            &CEqualizerGroupButton::SwitchIconOnSkinChanged);
}

void CEqualizerGroupButton::SwitchIconOnSkinChanged()
{
    setCheckable(true);
    LoadGroupIcon(this, ":/icons/group_equalizer_gear_on_dark.png", ":/icons/group_equalizer_gear_on.png");
}

CItemLitsGroupButton::CItemLitsGroupButton(QWidget* parent) : CBaseButton(parent)
{
    ExcludeFromShowModeManagement();
    setCheckable(true);
    SwitchIconOnSkinChanged();
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::NotifyApplicationSkinChanged, this,
            &CItemLitsGroupButton::SwitchIconOnSkinChanged);
}

void CItemLitsGroupButton::SwitchIconOnSkinChanged()
{
    setCheckable(true);
    LoadGroupIcon(this, ":/icons/group_items_eye_on_dark.png", ":/icons/group_items_eye_on.png");
}

void CGroupColorWidget::mousePressEvent(QMouseEvent*)
{
    if (CGlobalSettingsController::GetInstance()->GetShowModeStatus())
        return;
    _Dialog.hide();
    const QColor color = QColorDialog::getColor(GetBackground(), nullptr, QStringLiteral("Change Group Color"),
                                                QColorDialog::DontUseNativeDialog);
    if (!color.isValid())
        return;
    SetBackground(color);
    emit ColorChanged(color);
}

CTemperatureImage::CTemperatureImage(QWidget* parent)
    : QWidget(parent), _Picture(QStringLiteral(":/icons/temperature.png"))
{
}

void CTemperatureImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!_Picture.isNull())
        painter.drawPixmap(QRect(0, 0, width(), height()), _Picture);
    CCustomWidget::PaintStyleSheetLook(this, &painter);
}
