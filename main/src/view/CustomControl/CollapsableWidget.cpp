#include "main/src/view/CustomControl/CollapsableWidget.h"

#include "common/res/src/DragSource.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"
#include "constants/FileNames.h"
#include "constants/IconResources.h"
#include "interface/CollapsableWidgetBoxInterface.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/view/CustomControl/CollapsableWidgetForm.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <exception>

namespace
{
QString BorderPart(const char* side, const QColor& color)
{
    if (color == QColor(Qt::transparent))
        return QString();
    return QStringLiteral("border-%1: %2px solid %3;").arg(QLatin1String(side)).arg(3).arg(color.name(QColor::HexRgb));
}

QColor SkinColor(const char* variable)
{
    return CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QString::fromLatin1(variable));
}
}

CCollapsableWidget::CCollapsableWidget(QWidget* parent)
    : QFrame(parent), _Collapsed_Animation(this, QByteArrayLiteral("Collapsed_Changed"))
{
    try
    {
        _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CCollapsableWidget>(this);
        CASSERT(_Ui != NULL);
        if (!_Ui)
            return;
        CASSERT(_Ui->_Collapse_Button != NULL);
        _Ui->_Collapse_Button->SetAlignment(CCommonBaseButton::ALIGNMENT_RIGHT);
        // The box opens and closes in show mode too.
        _Ui->_Collapse_Button->ExcludeFromShowModeManagement();
        connect(_Ui->_Collapse_Button, &QPushButton::clicked, this, &CCollapsableWidget::ManageCollapsedStatus);
        connect(&_Expanding_Timer, &QTimer::timeout, this, &CCollapsableWidget::ManageExpandingDragAndDropCheckedTO);
        connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::NotifyApplicationSkinChanged,
                this, &CCollapsableWidget::RefreshIcon);
        for (QWidget* part :
             {static_cast<QWidget*>(_Ui->_Collapse_Info_1), static_cast<QWidget*>(_Ui->_Collapse_Info_2),
              static_cast<QWidget*>(_Ui->_Collapse_Image)})
        {
            part->setAcceptDrops(true);
            part->installEventFilter(this);
        }
        _Collapsed_Animation.setEasingCurve(QEasingCurve::Linear);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

CCollapsableWidget::~CCollapsableWidget() = default;

QWidget* CCollapsableWidget::GetHeaderPart(int index) const
{
    if (!_Ui)
        return nullptr;
    switch (index)
    {
    case 0: return _Ui->_Collapse_Info_1;
    case 1: return _Ui->_Collapse_Info_2;
    case 2: return _Ui->_Collapse_Image;
    case 3: return _Ui->_Collapse_Button;
    case 4: return _Header_Custom_Widget;
    default: return nullptr;
    }
}

void CCollapsableWidget::SetChildWidget(CCollapsableWidgetBoxInterface* widget)
{
    CASSERT(widget != NULL);
    CASSERT(_Ui != NULL);
    if (widget == nullptr || !_Ui)
        return;
    CASSERT(_Ui->_Layout != NULL);
    _Child_Widget = widget;
    _Ui->_Layout->addWidget(widget);
}

void CCollapsableWidget::InsertWidget(QWidget* widget, int pos_index)
{
    CASSERT(widget != NULL);
    CASSERT(pos_index >= 0);
    if (widget == nullptr || !_Ui)
        return;
    try
    {
        CASSERT(_Ui->_H_Layout != NULL);
        _Header_Custom_Widget = widget;
        widget->installEventFilter(this);
        widget->setObjectName(QStringLiteral("_Header_Custom_Widget"));
        _Ui->_H_Layout->insertWidget(pos_index, widget);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CCollapsableWidget::SetHeaderName(const QString* info_1, const QString* info_2)
{
    CASSERT(_Ui != NULL);
    if (!_Ui)
        return;
    CASSERT(_Ui->_Collapse_Info_1 != NULL);
    CASSERT(_Ui->_Collapse_Info_2 != NULL);
    if (info_1 != nullptr)
        _Ui->_Collapse_Info_1->setText(*info_1);
    if (info_2 != nullptr)
        _Ui->_Collapse_Info_2->setText(*info_2);
}

void CCollapsableWidget::SetIcon(const QString& file)
{
    CASSERT(_Ui != NULL);
    if (!_Ui)
        return;
    CASSERT(_Ui->_Collapse_Image != NULL);
    _Ui->_Collapse_Image->LoadCustomImage(file, CImage::IMAGE_CENTERED);
    _Ui->_Collapse_Image->update();
}

void CCollapsableWidget::ClearCustomImage()
{
    CASSERT(_Ui != NULL);
    if (!_Ui)
        return;
    _Ui->_Collapse_Button->ClearCustomImage();
    _Ui->_Collapse_Button->update();
}

void CCollapsableWidget::SetCollapsedStatus(bool collapsed, bool immediately)
{
    _Collapsed_Status = collapsed;
    UpdateCollaspedStatus(immediately);
}

void CCollapsableWidget::UpdateCollaspedStatus(bool immediately)
{
    if (_Child_Widget != nullptr && _Ui)
    {
        const bool light = CGlobalSettingsController::GetInstance()->GetApplicationSkin() ==
                           CGlobalSettingsModel::LIGHT_APPLICATION_SKIN;
        const QString& icon = _Collapsed_Status ? (light ? ICON_PLUS_ON_DARK : ICON_PLUS_ON)
                                                : (light ? ICON_MINUS_ON_DARK : ICON_MINUS_ON);
        _Ui->_Collapse_Button->LoadPixmap(icon);
        _Ui->_Collapse_Button->update();
    }
    if (_Collapsed_Status)
        CloseBox(immediately);
    else
        OpenBox(immediately);
}

int CCollapsableWidget::GetClosedHeight() const
{
    return static_cast<int>(
        CApplicationAppearanceHelper::GetInstance()->GetStyleSheetValue(QStringLiteral("var(header_large_height)")) +
        6);
}

int CCollapsableWidget::GetOpenedHeight() const
{
    if (_Child_Widget == nullptr)
        return GetClosedHeight();
    return _Child_Widget->GetWidgetEstimedHeight() + GetClosedHeight();
}

void CCollapsableWidget::CloseBox(bool immediately)
{
    const int closed = GetClosedHeight();
    _Collapsed_Animation.stop();
    if (immediately)
    {
        if (_Child_Widget != nullptr)
            _Child_Widget->hide();
        setMinimumHeight(closed);
        setMaximumHeight(closed);
        emit NotifyGeometryChanged();
    }
    else
    {
        const int estimated = _Child_Widget != nullptr ? _Child_Widget->GetWidgetEstimedHeight() : 0;
        _Collapsed_Animation.setStartValue(estimated + closed);
        _Collapsed_Animation.setEndValue(closed);
        _Collapsed_Animation.setDirection(QAbstractAnimation::Forward);
        _Collapsed_Animation.setDuration(ANIMATION_MS);
        _Collapsed_Animation.start();
    }
    emit NotifyCollapsedWidgetStatusChanged();
}

void CCollapsableWidget::OpenBox(bool immediately)
{
    if (_Child_Widget != nullptr)
        _Child_Widget->show();
    const int opened = GetOpenedHeight();
    _Collapsed_Animation.stop();
    if (immediately)
    {
        setMinimumHeight(opened);
        setMaximumHeight(opened);
        emit NotifyGeometryChanged();
    }
    else
    {
        _Collapsed_Animation.setStartValue(GetClosedHeight());
        _Collapsed_Animation.setEndValue(opened);
        _Collapsed_Animation.setDirection(QAbstractAnimation::Forward);
        _Collapsed_Animation.setDuration(ANIMATION_MS);
        _Collapsed_Animation.start();
    }
    emit NotifyCollapsedWidgetStatusChanged();
}

void CCollapsableWidget::SetCollapsedChangedAnimation(int height)
{
    const int closed = GetClosedHeight();
    if (height < closed)
        height = closed;
    setMinimumHeight(height);
    setMaximumHeight(height);
    if (_Collapsed_Status && _Child_Widget != nullptr && closed + 5 >= height)
        _Child_Widget->hide();
    emit NotifyGeometryChanged();
}

void CCollapsableWidget::UpdateDimension()
{
    if (_Collapsed_Status || _Child_Widget == nullptr)
        return;
    const int opened = GetOpenedHeight();
    setMinimumHeight(opened);
    setMaximumHeight(opened);
    emit NotifyGeometryChanged();
}

void CCollapsableWidget::SetSelectedStatus(bool selected, bool notify)
{
    _Selected_Status = selected;
    UpdateBkColor();
    if (notify)
        emit NotifySelectionChanged();
}

void CCollapsableWidget::SetBackgroundColor(const QColor& color)
{
    _Background_Color = color;
    RefreshStyle(color, _Borders_Style);
}

void CCollapsableWidget::SetBorderColor(const BORDERS_STYLE& style)
{
    _Borders_Style = style;
    RefreshStyle(_Background_Color, style);
}

void CCollapsableWidget::UpdateBkColor()
{
    if (!_Selectable_Status)
        return;
    RefreshStyle(_Selected_Status ? SkinColor("var(selection)") : _Background_Color, _Borders_Style);
}

void CCollapsableWidget::RestoreHeaderStyle()
{
    // A header that cannot be selected would otherwise keep the drop highlight.
    if (_Selectable_Status)
        UpdateBkColor();
    else
        RefreshStyle(_Background_Color, _Borders_Style);
}

void CCollapsableWidget::RefreshStyle(const QColor& color, const BORDERS_STYLE& style)
{
    CASSERT(_Ui != NULL);
    if (!_Ui)
        return;
    const QString background = color == QColor(Qt::transparent)
                                   ? QString()
                                   : QStringLiteral("background: %1;").arg(color.name(QColor::HexArgb));
    const QString top = BorderPart("top", style.Top);
    const QString bottom = BorderPart("bottom", style.Bottom);
    const QString left = BorderPart("left", style.Left);
    const QString right = BorderPart("right", style.Right);

    _Ui->_Collapse_Info_1->setStyleSheet(
        background +
        QStringLiteral("border-top-left-radius: %1; border-bottom-left-radius: %2; text-transform: none;")
            .arg(4)
            .arg(4) +
        top + bottom + left);
    const QString middle = background + top + bottom;
    _Ui->_Collapse_Info_2->setStyleSheet(middle);
    _Ui->_Collapse_Image->setStyleSheet(middle);
    if (_Header_Custom_Widget != nullptr)
        _Header_Custom_Widget->setStyleSheet(middle);
    _Ui->_Collapse_Button->setStyleSheet(
        background + QStringLiteral("border-top-right-radius: %1; border-bottom-right-radius: %2;").arg(4).arg(4) +
        top + bottom + right);
}

void CCollapsableWidget::ToggleWhenBoxed()
{
    if (_Child_Widget != nullptr)
        SetCollapsedStatus(!_Collapsed_Status, false);
}

void CCollapsableWidget::ManageCollapsedStatus()
{
    ToggleWhenBoxed();
}

void CCollapsableWidget::ManageExpandingDragAndDropTO()
{
    _Expanding_Timer.stop();
    SetCollapsedStatus(false, false);
}

bool CCollapsableWidget::IsPointerOverHeader() const
{
    const QPoint pointer = QCursor::pos();
    for (int index = 0; index <= 4; ++index)
    {
        const QWidget* part = GetHeaderPart(index);
        if (part != nullptr && part->isVisible() && part->rect().contains(part->mapFromGlobal(pointer)))
            return true;
    }
    return false;
}

void CCollapsableWidget::ManageExpandingDragAndDropCheckedTO()
{
    if (!IsPointerOverHeader())
    {
        _Expanding_Timer.stop();
        return;
    }
    ManageExpandingDragAndDropTO();
}

bool CCollapsableWidget::eventFilter(QObject* watched, QEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr || !_Ui)
        return QFrame::eventFilter(watched, event);
    const bool header = watched == _Ui->_Collapse_Info_1 || watched == _Ui->_Collapse_Info_2 ||
                        watched == _Ui->_Collapse_Image ||
                        (_Header_Custom_Widget != nullptr && watched == _Header_Custom_Widget);
    if (!header)
        return QFrame::eventFilter(watched, event);
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
        if (_Expand_Mode == EXPAND_ON_CLICK)
        {
            ToggleWhenBoxed();
        }
        else if (_Selectable_Status)
        {
            _Selected_Status = _Toggle_Selection_Status ? !_Selected_Status : true;
            UpdateBkColor();
            emit NotifySelectionChanged();
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (_Expand_Mode == EXPAND_ON_DOUBLE_CLICK)
            ToggleWhenBoxed();
        break;
    case QEvent::DragEnter:
    {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        CASSERT(drag->mimeData() != NULL);
        if (drag->mimeData() != nullptr && drag->mimeData()->hasFormat(DRAG_DROP_LIST_MIME_TYPE) && _Collapsed_Status &&
            !_Expanding_Timer.isActive())
            _Expanding_Timer.start(EXPAND_ON_DRAG_MS);
        drag->ignore();
        break;
    }
    case QEvent::DragLeave: _Expanding_Timer.stop(); break;
    default: break;
    }
    return false;
}

void CCollapsableWidget::DrawOnImage(QPixmap& pixmap, double opacity)
{
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setOpacity(opacity);
    render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

void CCollapsableWidget::mouseMoveEvent(QMouseEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr || !_Drag_And_Drop_Management || event->buttons() != Qt::LeftButton)
    {
        QFrame::mouseMoveEvent(event);
        return;
    }
    try
    {
        QPixmap pixmap(size());
        DrawOnImage(pixmap, 0.5);
        auto* mime = new QMimeData();
        mime->setData(DRAG_DROP_COLLAPSABLE_MIME_TYPE, QByteArray());
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->setPixmap(pixmap);
        drag->setHotSpot(QPoint(event->pos().x() - pos().x(), event->pos().y()));
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        emit NotifyDragAndDropFinished();
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

bool CCollapsableWidget::CheckDropAction(QDropEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr)
        return false;
    CASSERT(event->mimeData() != NULL);
    if (event->mimeData() == nullptr || !event->mimeData()->hasFormat(DRAG_DROP_COLLAPSABLE_MIME_TYPE))
        return false;
    return CDragSource::Of(event) != this;
}

void CCollapsableWidget::DropEventFinished(QDropEvent*) {}

void CCollapsableWidget::dragEnterEvent(QDragEnterEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr || !CheckDropAction(event))
        return;
    event->acceptProposedAction();
    RefreshStyle(SkinColor("var(global_color_33)"), _Borders_Style);
}

void CCollapsableWidget::dragMoveEvent(QDragMoveEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr)
        return;
    if (CheckDropAction(event))
        event->acceptProposedAction();
    QGuiApplication::restoreOverrideCursor();
}

void CCollapsableWidget::dragLeaveEvent(QDragLeaveEvent*)
{
    RestoreHeaderStyle();
}

void CCollapsableWidget::dropEvent(QDropEvent* event)
{
    CASSERT(event != NULL);
    if (event != nullptr && CheckDropAction(event))
    {
        event->acceptProposedAction();
        DropEventFinished(event);
    }
    RestoreHeaderStyle();
}

void CCollapsableWidget::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    UpdateCollaspedStatus(true);
}
