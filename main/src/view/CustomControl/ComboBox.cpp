#include "main/src/view/CustomControl/ComboBox.h"

#include "QsLogging/QsLog.h"
#include "common/res/src/ItemViewActivation.h"
#include "common/res/src/WidgetBases.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "constants/IconResources.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/PanelListController.h"
#include "main/src/view/CustomControl/MainFrameAccess.h"
#include "main/src/view/CustomControl/WidgetShowModeManager.h"
#include "main/src/view/PanelListView.h"
#include "utility/EventFilterApplication.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEvent>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include <cmath>
#include <exception>

CComboBox::CComboBox(QWidget* parent) : QComboBox(parent), _Notify_Delayed_Timer(this)
{
    try
    {
        _Drop_Down_Image = new CImage(this);
        _Custom_Parent_Widget = CMainFrameAccess::GetInstance()->GetMainFrameView();
        setFocusPolicy(Qt::StrongFocus);
        _List_Controller.reset(new CPanelListController());
        CASSERT(_List_Controller != NULL);
        setItemDelegate(new QStyledItemDelegate(this));
        connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CComboBox::ManageCurrentIndexChanged);
        connect(&_Notify_Delayed_Timer, &QTimer::timeout, this, &CComboBox::ManageCurrentIndexChangedDelayed);
        CEventFilterApplication* filter = CEventFilterApplication::GetInstance();
        connect(filter, &CEventFilterApplication::MouseButtonPressedOnApplicationChanged, this,
                &CComboBox::ManageMouseButtonPressedOnApplicationChanged);
        connect(filter, &CEventFilterApplication::KeyPressedOnApplicationChanged, this,
                &CComboBox::ManageKeyPressedOnApplicationChanged);
        connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::NotifyApplicationSkinChanged,
                this, &CComboBox::ChangeIcon);
        SetDropDownPreferredOrientation(true);
        _ShowMode_Manager.reset(new CWidgetShowModeManager(this));
        CASSERT(_ShowMode_Manager != NULL);
        _ShowMode_Manager->Initialize();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

CComboBox::~CComboBox()
{
    DisconnectDropDownSelection();
    delete _List_View.data();
    _ShowMode_Manager.reset();
    _List_Controller.reset();
}

QString CComboBox::ArrowIconName(int skin, bool below)
{
    if (skin == CGlobalSettingsModel::LIGHT_APPLICATION_SKIN)
        return below ? ICON_ARROW_DOWN_ON_DARK : ICON_ARROW_UP_ON_DARK;
    return below ? ICON_ARROW_DOWN_ON : ICON_ARROW_UP_ON;
}

void CComboBox::LoadArrowIcon(bool below)
{
    _Drop_Down_Icon_Name = ArrowIconName(CGlobalSettingsController::GetInstance()->GetApplicationSkin(), below);
    if (_Drop_Down_Image != nullptr)
        _Drop_Down_Image->LoadCustomImage(_Drop_Down_Icon_Name, CImage::IMAGE_STRETCHED);
    _Drop_Down_Preferred_Orientation = below;
    _Drop_Down_Orientation = below;
}

void CComboBox::SetDropDownPreferredOrientation(bool below)
{
    LoadArrowIcon(below);
}

void CComboBox::ChangeIcon()
{
    LoadArrowIcon(_Drop_Down_Orientation);
}

void CComboBox::SetCustomListFontDimension(double custom_font)
{
    CASSERT(custom_font > 0);
    _Custom_List_Font_Dimension = custom_font;
}

void CComboBox::ReplaceModel(QAbstractItemModel* model)
{
    QAbstractItemModel* old_model = this->model();
    setModel(model);
    if (old_model != nullptr && old_model->parent() == this)
        delete old_model;
}

void CComboBox::ReplaceItems(const QList<ITEM_COMBO_CONFIGURATION>& configuration)
{
    // Items with data need a model that keeps it; a text-only list of an earlier call does not.
    if (qobject_cast<QStandardItemModel*>(model()) == nullptr)
        ReplaceModel(new QStandardItemModel(0, 1, this));
    clear();
    setMaxVisibleItems(configuration.count());
}

void CComboBox::RunInitialization(const std::function<void()>& fill)
{
    try
    {
        blockSignals(true);
        fill();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
    blockSignals(false);
    emit ComboInitializeChanged();
}

void CComboBox::ComboBoxInitialization(const QStringList& alias, int index)
{
    CASSERT(alias.count() > 0);
    CASSERT(index >= 0);
    RunInitialization(
        [&]
        {
            clear();
            // Text only: a string-list model owned by the box, its items carry no data.
            ReplaceModel(new QStringListModel(alias, this));
            setMaxVisibleItems(alias.count());
            setCurrentIndex(index);
            blockSignals(false);
            emit ComboValueChanged();
        });
}

void CComboBox::ComboBoxInitialization(const QList<ITEM_COMBO_CONFIGURATION>& configuration, int value)
{
    CASSERT(configuration.count() > 0);
    RunInitialization(
        [&]
        {
            ReplaceItems(configuration);
            bool found = false;
            for (const ITEM_COMBO_CONFIGURATION& entry : configuration)
            {
                addItem(entry.Item_Text, entry.Item_Data);
                if (!found && entry.Item_Data.toInt() == value)
                {
                    // The later entries go in with the signals open, as they always did.
                    found = true;
                    blockSignals(true);
                    setCurrentIndex(count() - 1);
                    blockSignals(false);
                    emit ComboValueChanged();
                }
            }
            if (!found && value == _NOT_VALID_COMBO_INDEX)
                setCurrentIndex(_NOT_VALID_COMBO_INDEX);
        });
}

void CComboBox::ComboBoxStringDataInitialization(const QList<ITEM_COMBO_CONFIGURATION>& configuration, int index)
{
    CASSERT(configuration.count() > 0);
    RunInitialization(
        [&]
        {
            ReplaceItems(configuration);
            for (const ITEM_COMBO_CONFIGURATION& entry : configuration)
                addItem(entry.Item_Text, entry.Item_Data);
            setCurrentIndex(index);
            blockSignals(false);
            emit ComboValueChanged();
        });
}

void CComboBox::SetComboBoxValue(int index, bool block)
{
    if (block)
        blockSignals(true);
    setCurrentIndex(index);
    blockSignals(false);
    emit ComboValueChanged();
}

void CComboBox::SetComboBoxValueFromData(int value, bool block)
{
    int index_value = _NOT_VALID_COMBO_INDEX;
    for (int index = 0; index < count(); ++index)
    {
        if (itemData(index, Qt::UserRole).toInt() == value)
        {
            index_value = index;
            break;
        }
    }
    // The value comes from a device: one the list does not know shows no item, never a failure.
    if (index_value == _NOT_VALID_COMBO_INDEX)
    {
        QLOG_WARN() << "Combo box" << objectName() << "has no item for the value" << value << "of" << count()
                    << "items: no item selected";
    }
    SetComboBoxValue(index_value, block);
}

int CComboBox::GetComboBoxValueData(int index) const
{
    const int current_index = index == -1 ? currentIndex() : index;
    if (current_index == _NOT_VALID_COMBO_INDEX)
    {
        QLOG_WARN() << "Combo box" << objectName() << "has no current item: its data reads as 0";
    }
    return itemData(current_index, Qt::UserRole).toInt();
}

QString CComboBox::GetComboBoxValueStringData(int index) const
{
    const int current_index = index == -1 ? currentIndex() : index;
    if (current_index == _NOT_VALID_COMBO_INDEX)
    {
        QLOG_WARN() << "Combo box" << objectName() << "has no current item: its data reads as empty";
    }
    return itemData(current_index, Qt::UserRole).toString();
}

void CComboBox::ManageCurrentIndexChanged(int idx)
{
    if (_TimeOut_Send_Notify_Delayed <= 0)
    {
        emit ComboFinishedAndValidated(idx);
        return;
    }
    _Notify_Delayed_Timer.start(_TimeOut_Send_Notify_Delayed);
}

void CComboBox::ManageCurrentIndexChangedDelayed()
{
    _Notify_Delayed_Timer.stop();
    emit ComboFinishedAndValidated(currentIndex());
}

bool CComboBox::event(QEvent* event)
{
    CASSERT(event != NULL);
    if (event != nullptr && event->type() == QEvent::FocusIn)
        IActivatableItemView::ActivateHostOf(this);
    return QComboBox::event(event);
}

void CComboBox::wheelEvent(QWheelEvent* event)
{
    // The wheel never changes the value: scrolling a panel must not edit what it passes over.
    Q_UNUSED(event);
}

void CComboBox::paintEvent(QPaintEvent* event)
{
    CASSERT(event != NULL);
    QComboBox::paintEvent(event);
    if (_ShowMode_Manager)
        _ShowMode_Manager->ManageWidgetPaintEvent(event,
                                                  CApplicationAppearanceHelper::GetInstance()->GetStyleSheetValue(
                                                      QStringLiteral("var(input_widget_border)")));
}

void CComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    if (_Drop_Down_Image == nullptr)
        return;
    const QSize image = _Drop_Down_Image->GetImageSize();
    const int s = image.isValid() ? image.height() : 0;
    const int w = width();
    const int h = height();
    const int x = w > s ? w - s - 3 : -3;
    const int y = h > s ? (h - s) / 2 : 0;
    _Drop_Down_Image->setGeometry(x, y, s, s);
}

void CComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (_ShowMode_Manager)
        _ShowMode_Manager->ManageWidgetChangeEvent(event);
}

void CComboBox::FillDropDown()
{
    _List_Controller->ClearItems();
    _List_Controller->SetAutoResizeContentToAllRowsStatus(true);
    _List_Controller->SetResizeToContentCol({0});
    _List_Controller->SetStretchLastHColumn(true);
    _List_Controller->SetVerticalScroolbar(Qt::ScrollBarAlwaysOff);
    _List_Controller->SetHorizzontalScroolbar(Qt::ScrollBarAlwaysOff);
    for (int index = 0; index < count(); ++index)
    {
        CPanelListItemInfo info;
        info.Clear();
        info._Text = itemText(index);
        info._Item_Row = index;
        info._Item_Col = 0;
        info._Selected = index == currentIndex();
        info._Item_Id = index;
        _List_Controller->AddItem(info);
    }
    _List_View->Initialize(_List_Controller);
    _List_View->FillList(true);
    _List_Font = _List_View->font();
}

void CComboBox::showPopup()
{
    if (_List_View != nullptr)
    {
        if (_List_View->isVisible())
            return;
        DisconnectDropDownSelection();
        delete _List_View.data();
        _List_View = nullptr;
    }
    try
    {
        _List_View = new CPanelListView(_Custom_Parent_Widget.data());
        _List_View->setObjectName(_No_Case ? QStringLiteral("DropDownComboBoxNoCase")
                                           : QStringLiteral("DropDownComboBox"));
        if (_Custom_List_Font_Dimension != 0.0)
            _List_View->setStyleSheet(
                QStringLiteral("font-size: %1px;").arg(QString::number(_Custom_List_Font_Dimension, 'g', 6)));
        else
            _List_View->setFont(font());
        if (_Custom_Parent_Widget == nullptr)
            _List_View->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        auto* shadow = new QGraphicsDropShadowEffect(_List_View);
        shadow->setBlurRadius(90);
        shadow->setOffset(0, 0);
        shadow->setColor(
            CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(global_color_1)")));
        _List_View->setGraphicsEffect(shadow);
        FillDropDown();

        QRect target = GetDropDownGeometry(_List_View, _Drop_Down_Preferred_Orientation);
        if (!DropDownCheckCorrectDisplay(target))
            target = GetDropDownGeometry(_List_View, !_Drop_Down_Preferred_Orientation);
        QRect start = target;
        if (_Drop_Down_Orientation)
            start.setBottom(start.top() - 1);
        else
            start.setTop(start.bottom());
        _List_Controller->SetAnimation(start, target, DROP_DOWN_ANIMATION_MS);

        _Drop_Down_Connections.append(connect(_List_View.data(), &QTableWidget::itemSelectionChanged, this,
                                              &CComboBox::ManageCurrentDropDownSelectionChanged, Qt::QueuedConnection));
        connect(_List_View->GetAnimation(), &QAbstractAnimation::finished, this, &CComboBox::ManageAnimationFinished,
                Qt::UniqueConnection);
        connect(CMainFrameAccess::GetInstance(), &CMainFrameAccess::NotifySceneZoomChanged, this,
                &CComboBox::ManageSceneZoomChanged, Qt::UniqueConnection);
        _List_View->ShowPanelList();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

QRect CComboBox::GetDropDownGeometry(CPanelListView* drop_down, bool below)
{
    CASSERT(drop_down != NULL);
    if (drop_down == nullptr)
        return QRect();
    QRect ret_val;
    QGraphicsProxyWidget* proxy = nullptr;
    for (QWidget* widget = this; widget != nullptr && proxy == nullptr; widget = widget->parentWidget())
        proxy = widget->graphicsProxyWidget();
    QGraphicsView* view = nullptr;
    if (proxy != nullptr && proxy->scene() != nullptr && !proxy->scene()->views().isEmpty())
        view = proxy->scene()->views().first();
    if (view != nullptr)
    {
        // In a scene item: the list follows the item's zoom, in font and in place.
        QFont scaled = _List_Font;
        if (scaled.pixelSize() > 0)
        {
            const QRectF square(0, 0, scaled.pixelSize(), scaled.pixelSize());
            const int pixel_size = static_cast<int>(proxy->sceneTransform().mapRect(square).height());
            if (pixel_size > 0)
                scaled.setPixelSize(pixel_size);
        }
        drop_down->setFont(scaled);
        const int estimated_height = drop_down->GetEstimedHeight();
        const QPointF origin_scene = proxy->mapToScene(QPointF(0, 0));
        const QPoint origin_global = view->viewport()->mapToGlobal(view->mapFromScene(origin_scene));
        const QRectF r = proxy->mapRectToScene(proxy->subWidgetRect(this));
        const double x = r.x() - origin_scene.x() + origin_global.x();
        const double y = below ? r.y() + r.height() - origin_scene.y() + origin_global.y() + _PopUp_Y_Offset_Px
                               : r.y() - origin_scene.y() + origin_global.y() - estimated_height - _PopUp_Y_Offset_Px;
        const QPoint top_left = drop_down->mapFromGlobal(QPoint(qRound(x), qRound(y)));
        ret_val = QRect(top_left, QSize(static_cast<int>(r.width()), estimated_height));
    }
    if (ret_val.isEmpty())
    {
        const int estimated_height = drop_down->GetEstimedHeight();
        const QPoint local =
            below ? QPoint(0, height() + _PopUp_Y_Offset_Px) : QPoint(0, -(estimated_height + _PopUp_Y_Offset_Px));
        const QPoint top_left = drop_down->mapFromGlobal(mapToGlobal(local));
        ret_val = QRect(top_left, QSize(width(), estimated_height));
    }
    CASSERT(!ret_val.isEmpty());
    _Drop_Down_Orientation = below;
    return ret_val;
}

bool CComboBox::DropDownCheckCorrectDisplay(const QRect& rect) const
{
    QWidget* frame = _Custom_Parent_Widget.data();
    if (frame == nullptr)
        frame = CMainFrameAccess::GetInstance()->GetMainFrameView();
    if (frame == nullptr)
        return true;
    return QRect(QPoint(0, 0), frame->size()).contains(rect.adjusted(0, 0, 0, 20));
}

void CComboBox::DisconnectDropDownSelection()
{
    for (const QMetaObject::Connection& connection : _Drop_Down_Connections)
        disconnect(connection);
    _Drop_Down_Connections.clear();
}

void CComboBox::CloseDropDown(bool immediately)
{
    if (_List_View == nullptr)
        return;
    DisconnectDropDownSelection();
    _List_View->HidePanelList(immediately);
}

void CComboBox::ManageCurrentDropDownSelectionChanged()
{
    CASSERT(_List_View != NULL);
    if (_List_View == nullptr)
        return;
    const QList<QTableWidgetItem*> selected = _List_View->selectedItems();
    if (!selected.isEmpty())
    {
        int id = 0;
        if (auto* item = dynamic_cast<CCustomTableWidgetItem*>(selected.first()))
            id = item->property(CPanelListController::GetItemIdPropertyName().toLatin1().constData()).toInt();
        setCurrentIndex(id);
    }
    CloseDropDown(false);
}

void CComboBox::ManageMouseButtonPressedOnApplicationChanged(QPoint point, Qt::MouseButtons button)
{
    Q_UNUSED(button);
    if (_List_View == nullptr || !_List_View->isVisible())
        return;
    // A press inside the list is the list's own: it selects.
    if (_List_View->rect().contains(_List_View->mapFromGlobal(point)))
        return;
    CloseDropDown(false);
}

void CComboBox::ManageKeyPressedOnApplicationChanged(int key)
{
    Q_UNUSED(key);
    if (_List_View != nullptr && _List_View->isVisible())
        CloseDropDown(false);
}

void CComboBox::hidePopup()
{
    HidePopup(false);
}

void CComboBox::HidePopup(bool immediately)
{
    CloseDropDown(immediately);
}

void CComboBox::ManageAnimationFinished()
{
    if (_List_View != nullptr && _List_View->GetAnimation()->direction() == QAbstractAnimation::Backward)
        _List_View->hide();
}

void CComboBox::ManageSceneZoomChanged(double zoom_factor,
                                       CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY modality)
{
    Q_UNUSED(zoom_factor);
    Q_UNUSED(modality);
    if (_List_View != nullptr && _List_View->isVisible())
        CloseDropDown(true);
}
