#include "common/res/src/CommonMainKnob.h"

#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/MathUtility.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <exception>

namespace
{
constexpr int BUTTON_IMAGE_HEIGHT = 32;

QColor SkinColor(const char* variable)
{
    return CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QString::fromLatin1(variable));
}
}

CCommonMainKnobModel::BUTTON_ENTRY CCommonMainKnobModel::GetButtonInfo(int index) const
{
    if (index < 0 || index >= GetButtonNumber())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "index < GetButtonNumber()");
        return BUTTON_ENTRY();
    }
    return _Main_Buttons.at(index);
}

CCommonMainKnobModel::BUTTON_ENTRY CCommonMainKnobModel::GetCentralButtonInfo(int index) const
{
    if (index < 0 || index >= GetCentralButtonNumber())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "index < GetCentralButtonNumber()");
        return BUTTON_ENTRY();
    }
    return _Central_Buttons.at(index);
}

void CCommonMainKnobModel::RotateButtons(int k)
{
    const int n = _Main_Buttons.count();
    if (k == 0 || std::abs(k) > n)
    {
        CASSERT_FALSE();
        return;
    }
    const int left = k > 0 ? k : n + k;
    QList<BUTTON_ENTRY> rotated;
    for (int index = 0; index < n; ++index)
        rotated.append(_Main_Buttons.at((index + left) % n));
    _Main_Buttons = rotated;
}

void CMainKnobButtonInfo::SetCmdInfo(const KNOB_BUTTON_INFO& info)
{
    _Highlight = info._Highlight;
    _Image = info._Image;
    _Button_Id = info._Button_Id;
    _Central_Angle = info._Central_Angle;
    _Painter_Path = info._Painter_Path;
    _Visible = info._Visible;
}

CCommonMainKnobController::CCommonMainKnobController() : QObject(nullptr) {}

void CCommonMainKnobController::Initialize()
{
    InitializeConfigurationColors();
    CloseToolbar(false);
    _Model.SetGeometry(QRect(0, 0, 170, 170));
    _Model.SetKnobRadius(80);
    _Model.SetCentralHoleRadius(40);
    _Model.SetRotationDuration(250);
    _Model.SetClosureInactivityTimeOut(30000);
    connect(&_Closure_Timer, &QTimer::timeout, this, &CCommonMainKnobController::ManageClosureTimeOut,
            Qt::UniqueConnection);
    connect(this, &CCommonMainKnobController::StartAnimatedRotation, this,
            &CCommonMainKnobController::ManageRotationStarting, Qt::QueuedConnection);
}

void CCommonMainKnobController::InitializeConfigurationColors()
{
    _Model.SetStartCentralBkColor(SkinColor("var(knob_start_central)"));
    _Model.SetEndCentralBkColor(SkinColor("var(knob_end_central)"));
    _Model.SetStartBkColor(SkinColor("var(knob_start_hl)"));
    _Model.SetEndBkColor(SkinColor("var(knob_end_bk)"));
    _Model.SetStartHlColor(SkinColor("var(knob_start_hl)"));
    _Model.SetEndHlColor(SkinColor("var(knob_end_hl)"));
    _Model.SetDivisionColor(SkinColor("var(knob_divisor)"));
}

QPainterPath CCommonMainKnobController::GetButtonPath(QRect rect, double start_angle, double sweep) const
{
    const int radius = _Model.GetKnobRadius();
    const int hole = _Model.GetCentralHoleRadius();
    const int cx = (rect.left() + rect.right()) / 2;
    const int cy = (rect.top() + rect.bottom()) / 2;
    const int left = cx - radius + 1;
    const int top = cy - radius + 1;
    const QRect outer(left, top, 2 * radius, 2 * radius);
    const int mx = (left + left + 2 * radius - 1) / 2;
    const int my = (top + top + 2 * radius - 1) / 2;
    QPainterPath sector;
    sector.moveTo(mx, my);
    sector.arcTo(outer, start_angle, sweep);
    sector.closeSubpath();
    QPainterPath hole_path;
    hole_path.addEllipse(QRect(mx - hole, my - hole, 2 * hole, 2 * hole));
    return sector.subtracted(hole_path);
}

void CCommonMainKnobController::InitializeRect(QRect rect)
{
    const int button_number = _Model.GetButtonNumber();
    const int central_hole_radius = _Model.GetCentralHoleRadius();
    CASSERT(button_number > 0);
    CASSERT(central_hole_radius > 0);
    if (button_number <= 0)
        return;
    const double step = 360.0 / button_number;
    try
    {
        _Buttons.clear();
        double start = 90.0 - step / 2.0;
        for (int index = 0; index < button_number; ++index)
        {
            const CCommonMainKnobModel::BUTTON_ENTRY entry = _Model.GetButtonInfo(index);
            QSharedPointer<CMainKnobButtonInfo> button(new CMainKnobButtonInfo());
            CASSERT(button != NULL);
            CMainKnobButtonInfo::KNOB_BUTTON_INFO info;
            const QImage image(entry._Image_File);
            // An image that cannot be read leaves the button without one; it still works.
            if (!image.isNull())
                info._Image = QPixmap::fromImage(image.scaledToHeight(BUTTON_IMAGE_HEIGHT, Qt::SmoothTransformation));
            info._Highlight = false;
            info._Button_Id = entry._Button_Id;
            info._Central_Angle = start + step / 2.0;
            info._Painter_Path = GetButtonPath(rect, start, step);
            info._Visible = false;
            button->SetCmdInfo(info);
            _Buttons.append(button);
            start += step;
        }
        for (int index = 0; index < _Model.GetCentralButtonNumber(); ++index)
        {
            // A central button keeps what the application made of it (image, visibility).
            if (index < _Central_Buttons.count())
                continue;
            const CCommonMainKnobModel::BUTTON_ENTRY entry = _Model.GetCentralButtonInfo(index);
            QSharedPointer<CMainKnobButtonInfo> button(new CMainKnobButtonInfo());
            CASSERT(button != NULL);
            CMainKnobButtonInfo::KNOB_BUTTON_INFO info;
            info._Image = QPixmap(entry._Image_File);
            info._Highlight = false;
            info._Visible = false;
            info._Button_Id = entry._Button_Id;
            const int cx = (rect.left() + rect.right()) / 2;
            const int cy = (rect.top() + rect.bottom()) / 2;
            const QSize size = info._Image.size();
            info._Painter_Path.addRect(
                QRect(cx - size.width() / 2, cy - size.height() / 2, size.width(), size.height()));
            button->SetCmdInfo(info);
            _Central_Buttons.append(button);
        }
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
    _Model.SetRect(rect);
    _Model.SetAngleStep(step);
}

void CCommonMainKnobController::SetGeometry(const QRect& geometry)
{
    CloseToolbar(false);
    _Model.SetGeometry(geometry);
}

int CCommonMainKnobController::GetButtonIndex(const QPoint& p) const
{
    for (int index = 0; index < _Buttons.count(); ++index)
    {
        if (_Buttons.at(index) && _Buttons.at(index)->GetPainterPath().contains(p))
            return index;
    }
    return -1;
}

int CCommonMainKnobController::GetCentralButtonIndex(const QPoint&) const
{
    for (const QSharedPointer<CMainKnobButtonInfo>& button : _Central_Buttons)
    {
        if (button && button->GetVisible())
            return 0;
    }
    return -1;
}

QSharedPointer<CMainKnobButtonInfo> CCommonMainKnobController::GetMainButton() const
{
    CASSERT(_Buttons.count() > 0);
    if (_Buttons.isEmpty())
        return QSharedPointer<CMainKnobButtonInfo>();
    return _Buttons.first();
}

void CCommonMainKnobController::HightLightButton(int index, bool on)
{
    for (int idx = 0; idx < _Buttons.count(); ++idx)
    {
        CASSERT(_Buttons[idx] != NULL);
        if (_Buttons[idx])
            _Buttons[idx]->SetHightLightStatus(idx == index && on);
    }
}

void CCommonMainKnobController::SetToolbarViewStatus(bool open)
{
    CASSERT(_Buttons.count() > 0);
    _Model.SetToolbarViewStatus(open);
    HightLightButton(0, open);
    if (open)
        StartClosureTimer();
}

void CCommonMainKnobController::StartClosureTimer()
{
    _Closure_Timer.stop();
    _Closure_Timer.start(_Model.GetClosureInactivityTimeOut());
}

void CCommonMainKnobController::ManageClosureTimeOut()
{
    CloseToolbar(true);
}

void CCommonMainKnobController::StartRotation(const QPoint& p, int index)
{
    const int button_count = _Model.GetButtonNumber();
    const int button_index = index;
    CASSERT(button_index < button_count);
    if (button_index >= button_count || button_index < 0)
        return;
    HightLightButton(index, true);
    const double step = _Model.GetAngleStep();
    const QRect rect = _Model.GetRect();
    double amount = 0.0;
    if (p.x() > (rect.left() + rect.right()) / 2)
        amount = -step * (button_count - index);
    else
        amount = step * index;
    _Rotation_Amount = amount;
    _Rotation_Running = true;
    emit StartAnimatedRotation(0.0, amount, index);
}

CCommonMainKnobView::CCommonMainKnobView(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), _Shadow(new QGraphicsDropShadowEffect(this)),
      _Rotation_Animation(this, QByteArrayLiteral("rotation"))
{
}

void CCommonMainKnobView::Initialize(CCommonMainKnobController* controller)
{
    CASSERT(controller != NULL);
    _Controller = controller;
    if (_Controller == nullptr)
        return;
    connect(_Controller, &CCommonMainKnobController::Refresh, this, &CCommonMainKnobView::ManageRefresh);
    connect(_Controller, &CCommonMainKnobController::StartAnimatedRotation, this,
            &CCommonMainKnobView::ManageStartAnimatedRotation);
    connect(&_Rotation_Animation, &QVariantAnimation::valueChanged, this,
            &CCommonMainKnobView::ManageRotationValueChanged);
    connect(&_Rotation_Animation, &QAbstractAnimation::finished, this, &CCommonMainKnobView::ManageRotationFinished);
    const QRect geometry = _Controller->GetGeometry();
    resize(geometry.width(), geometry.height());
    setMask(QRegion(1, 1, width() - 4, height() - 4, QRegion::Ellipse));
    _Shadow->setBlurRadius(90);
    _Shadow->setColor(SkinColor("var(global_color_1)"));
    _Shadow->setOffset(0, 0);
    setGraphicsEffect(_Shadow);
    _Rotation_Animation.setEasingCurve(QEasingCurve::Linear);
}

void CCommonMainKnobView::ManageStartAnimatedRotation(double start_angle, double end_angle)
{
    CASSERT(_Controller != NULL);
    if (_Controller == nullptr)
        return;
    const double angle_step = _Controller->GetAngleStep();
    CASSERT(angle_step != 0);
    if (angle_step == 0.0)
        return;
    _Rotation_Animation.stop();
    _Rotation_Animation.setStartValue(start_angle);
    _Rotation_Animation.setEndValue(end_angle);
    _Rotation_Animation.setDuration(
        static_cast<int>(_Controller->GetRotationLength() * std::fabs((end_angle - start_angle) / angle_step)));
    _Rotation_Animation.start();
}

void CCommonMainKnobView::ManageRotationFinished()
{
    CASSERT(_Controller != NULL);
    _Rotation = 0.0;
    if (_Controller != nullptr)
        _Controller->ManageRotationFinished();
}

void CCommonMainKnobView::mousePressEvent(QMouseEvent* event)
{
    CASSERT(_Controller != NULL);
    if (_Controller == nullptr || event == nullptr)
        return;
    _Controller->ManageButtonPressed(event->localPos().toPoint(), event->buttons());
}

void CCommonMainKnobView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (_Controller != nullptr)
        _Controller->SetGeometry(geometry());
}

void CCommonMainKnobView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (_Controller == nullptr)
        return;
    _Controller->InitializeRect(QRect(0, 0, width(), height()));
    _Controller->SetGeometry(geometry());
}

void CCommonMainKnobView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawButton(&painter);
}

void CCommonMainKnobView::DrawButton(QPainter* painter)
{
    CASSERT(_Controller != NULL);
    if (_Controller == nullptr || painter == nullptr)
        return;
    const int w = width();
    const int h = height();
    const QPoint c((w - 1) / 2 + 1, (h - 1) / 2 + 1);
    const int radius = _Controller->GetKnobRadius();
    const int hole = _Controller->GetCentralHoleRadius();
    const double step = _Controller->GetAngleStep();
    const QRect model_rect = _Controller->GetRect();

    QPen outline(Qt::darkGray);
    outline.setCosmetic(true);
    outline.setWidth(2);
    outline.setCapStyle(Qt::RoundCap);
    QPen division(_Controller->GetDivisionColor());
    division.setCosmetic(true);
    division.setWidth(1);
    division.setCapStyle(Qt::RoundCap);

    QLinearGradient body(QPointF(w - 1, 0), QPointF(c));
    body.setColorAt(0.0, _Controller->GetStartBkColor());
    body.setColorAt(1.0, _Controller->GetEndBkColor());
    painter->setBrush(body);
    painter->setPen(outline);
    painter->drawEllipse(QRect(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius));

    QLinearGradient highlight(QPointF(w - 1, 0), QPointF(c));
    highlight.setColorAt(0.0, _Controller->GetStartHlColor());
    highlight.setColorAt(1.0, _Controller->GetEndHlColor());
    painter->setBrush(highlight);
    painter->setPen(Qt::NoPen);
    const CCommonMainKnobController::BUTTONS& buttons = _Controller->GetButtonsStruct();
    for (const QSharedPointer<CMainKnobButtonInfo>& button : buttons)
    {
        CASSERT(button != NULL);
        if (button && button->GetHightLightStatus())
            painter->drawPath(
                _Controller->GetButtonPath(model_rect, button->GetCentralAngle() - step / 2.0 - _Rotation, step));
    }

    QRadialGradient centre(QPointF(c), hole);
    centre.setColorAt(0.0, _Controller->GetStartCentralBkColor());
    centre.setColorAt(1.0, _Controller->GetEndCentralBkColor());
    painter->setBrush(centre);
    painter->drawEllipse(QRect(c.x() - hole, c.y() - hole, 2 * hole, 2 * hole));

    for (const QSharedPointer<CMainKnobButtonInfo>& button : _Controller->GetCentralButtonsStruct())
    {
        if (!button || !button->GetVisible())
            continue;
        const QPixmap& image = button->GetImage();
        painter->drawPixmap(c.x() - image.width() / 2, c.y() - image.height() / 2, image);
        break;
    }

    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::NoBrush);
    const double image_radius = (hole + radius) / 2.0;
    for (const QSharedPointer<CMainKnobButtonInfo>& button : buttons)
    {
        if (!button || button->GetImage().isNull())
            continue;
        const QPixmap& image = button->GetImage();
        const QPointF at =
            CMathUtility::GetPointOnCircumference(QPointF(c), image_radius, button->GetCentralAngle() - _Rotation);
        painter->drawPixmap(QPointF(at.x() - image.width() / 2.0, at.y() - image.height() / 2.0), image);
    }

    painter->setPen(division);
    painter->setBrush(Qt::NoBrush);
    for (const QSharedPointer<CMainKnobButtonInfo>& button : buttons)
    {
        if (!button)
            continue;
        for (const double angle :
             {button->GetCentralAngle() - step / 2.0 - _Rotation, button->GetCentralAngle() + step / 2.0 - _Rotation})
        {
            painter->drawLine(CMathUtility::GetPointOnCircumference(QPointF(c), radius - 5, angle),
                              CMathUtility::GetPointOnCircumference(QPointF(c), hole + 5, angle));
        }
    }
}
