// Scene layout: where a new item goes, and the layout of unplaced control-unit blocks (the unit on
// top, its devices in columns by the positioning mode) and USB devices.
#include "main/src/controller/SynopticItemsController.h"

#include "main/src/controller/GlobalSettingsController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include <algorithm>

namespace
{
constexpr double ITEM_GAP = 4.0;
constexpr double COLUMN_GAP = 3.0;
const QList<SYNOPTIC_ITEM_TYPE> BLOCK_TYPES = {SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM,
                                               SYNOPTIC_ITEM_TYPE::PROCESSOR_COMM_DEVICE_ITEM,
                                               SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM};

bool Unplaced(const QSharedPointer<CSynopticItemController>& item)
{
    return item->GetGeometryController().GetInvalidPosition();
}

int CountUnplaced(const QList<QSharedPointer<CSynopticItemController>>& items)
{
    return static_cast<int>(
        std::count_if(items.cbegin(), items.cend(), [](const auto& item) { return !item.isNull() && Unplaced(item); }));
}

// Where the unplaced part of a column goes and how large it is.
QRectF ItemsDimension(const QList<QSharedPointer<CSynopticItemController>>& items)
{
    QRectF result(0.0, 0.0, 0.0, 0.0);
    for (const auto& item_tmp : items)
    {
        CASSERT_OR(item_tmp != NULL)
        {
            continue;
        }
        const QRectF geometry = item_tmp->GetGeometryController().GetGeometry();
        if (!Unplaced(item_tmp))
        {
            result.moveTo(geometry.x(), geometry.y() + geometry.height() + ITEM_GAP);
        }
        else
        {
            result.setWidth(std::max(result.width(), geometry.width()));
            result.setHeight(result.height() + ITEM_GAP + geometry.height());
        }
    }
    return result;
}
}

int CSynopticItemsController::CountItemsHaveInvalidPosition(const ITEM_LIST& items)
{
    return CountUnplaced(items);
}

bool CSynopticItemsController::ItemsHaveAllInvalidPosition(const ITEM_LIST& items)
{
    return CountUnplaced(items) == items.size();
}

QRectF CSynopticItemsController::GetItemsDimension(const ITEM_LIST& items)
{
    return ItemsDimension(items);
}

bool CSynopticItemsController::KivonControlHaveChildWithInvalidPosition(
    QSharedPointer<CCommDeviceSynopticItemController> kivon_control,
    CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode)
{
    CASSERT_OR(kivon_control != NULL)
    {
        return false;
    }
    ITEM_GROUPING columns;
    LayOutBlockColumns(kivon_control, mode, columns);
    for (const ITEM_LIST& column : columns)
    {
        if (CountUnplaced(column) > 0)
            return true;
    }
    return false;
}

bool CSynopticItemsController::KivonControlHaveAllChildWithInvalidPosition(
    QSharedPointer<CCommDeviceSynopticItemController> kivon_control,
    CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode)
{
    CASSERT_OR(kivon_control != NULL)
    {
        return false;
    }
    ITEM_GROUPING columns;
    LayOutBlockColumns(kivon_control, mode, columns);
    for (const ITEM_LIST& column : columns)
    {
        if (!ItemsHaveAllInvalidPosition(column))
            return false;
    }
    return true;
}

QPointF CSynopticItemsController::GetSynopticItemAvailablePosition(ITEM record)
{
    if (GetSynopticItemsNumber() == 0)
        return QPointF(SCENE_CENTRE, SCENE_CENTRE);
    if (record.isNull())
    {
        const auto items = Snapshot();
        record = items.isEmpty() ? ITEM() : items.last();
    }
    CASSERT_OR(record != NULL)
    {
        return QPointF(SCENE_CENTRE, SCENE_CENTRE);
    }
    const QRectF geometry = record->GetGeometryController().GetGeometry();
    return QPointF(geometry.x(), geometry.y() + _Scene->ScaleValueWithCurrentZoom(geometry.height(), false) +
                                     _Scene->ScaleValueWithCurrentZoom(ITEM_GAP, false));
}

void CSynopticItemsController::ManageNewItemsPosition()
{
    const auto mode = CGlobalSettingsController::GetInstance()->GetSynopticItemsPositioningMode();
    if (static_cast<int>(mode) == 2 || static_cast<int>(mode) == 3)
        DisposeItemsGeometrically(mode);
    DisposeItemsGeometrically(static_cast<CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE>(1));
}

int CSynopticItemsController::NumItemsWithInvalidPosition() const
{
    ITEM_LIST items;
    GetSynopticItemsControllerByItemType(items, SYNOPTIC_ITEM_TYPE::SYNOPTIC_ITEM);
    return CountUnplaced(items);
}

void CSynopticItemsController::LayOutBlockColumns(const QSharedPointer<CCommDeviceSynopticItemController>& control,
                                                  CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode,
                                                  ITEM_GROUPING& columns)
{
    columns.clear();
    const auto identity = control->GetCommDeviceIdentityController();
    CASSERT_OR(identity != NULL)
    {
        return;
    }
    if (static_cast<int>(mode) >= 1 && static_cast<int>(mode) <= 3)
        GetSynopticItemsControllerByPositioningByKivonControlUID(mode, identity->GetControlUID(), BLOCK_TYPES, columns);
}

void CSynopticItemsController::GetItemsTeoricalGeometry(QList<ITEM_GEOMETRY>& list,
                                                        CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode)
{
    list.clear();
    ITEM_LIST devices;
    GetSynopticItemsControllerByItemType(devices, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM);
    for (const ITEM& synoptic_item : devices)
    {
        CASSERT_OR(synoptic_item != NULL)
        {
            continue;
        }
        const auto comm_synoptic_item = synoptic_item.staticCast<CCommDeviceSynopticItemController>();
        CASSERT_OR(comm_synoptic_item->GetCommDeviceIdentityController() != NULL)
        {
            continue;
        }
        const QRectF own = comm_synoptic_item->GetGeometryController().GetGeometry();
        if (comm_synoptic_item->GetSynopticItemType() == SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM)
        {
            ITEM_GROUPING columns;
            LayOutBlockColumns(comm_synoptic_item, mode, columns);
            double widths = 0.0;
            double tallest = 0.0;
            int rows = 0;
            for (const ITEM_LIST& column : columns)
            {
                double column_width = 0.0;
                double column_height = 0.0;
                for (const ITEM& kivon_item : column)
                {
                    CASSERT_OR(kivon_item != NULL)
                    {
                        continue;
                    }
                    column_width = std::max(column_width, kivon_item->GetGeometryController().GetWidth());
                    column_height += kivon_item->GetGeometryController().GetHeight();
                }
                widths += column_width;
                tallest = std::max(tallest, column_height);
                rows = std::max(rows, static_cast<int>(column.size()));
            }
            const double body = std::max(widths, own.width());
            const double gaps = columns.size() > 1 ? (columns.size() - 1) * COLUMN_GAP : 0.0;
            list.append(ITEM_GEOMETRY{comm_synoptic_item,
                                      QRectF(0.0, 0.0, body + gaps, own.height() + tallest + rows * ITEM_GAP)});
        }
        else if (comm_synoptic_item->IsKivonUsbDevice())
        {
            list.append(ITEM_GEOMETRY{comm_synoptic_item, QRectF(0.0, 0.0, own.width(), own.height())});
        }
    }
}

void CSynopticItemsController::DisposeEntireKivonControlItemsWithNewPostion(
    const ITEM_GEOMETRY& item, CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode)
{
    CASSERT_OR(item.item_comm != NULL)
    {
        return;
    }
    CASSERT(!item.item_geometry_th.isEmpty());
    const QRectF area = item.item_geometry_th;
    CGeometryController& unit = item.item_comm->GetGeometryController();
    unit.SetPosition(QPointF(area.x() + area.width() * 0.5 - unit.GetWidth() * 0.5, area.y()));
    ITEM_GROUPING columns;
    LayOutBlockColumns(item.item_comm, mode, columns);
    double column_x = area.x();
    for (const ITEM_LIST& column : columns)
    {
        double next_y = unit.GetY() + unit.GetHeight() + ITEM_GAP;
        double right = 0.0;
        for (const ITEM& device : column)
        {
            CASSERT_OR(device != NULL)
            {
                continue;
            }
            CGeometryController& geometry = device->GetGeometryController();
            geometry.SetPosition(QPointF(column_x, next_y));
            right = std::max(right, geometry.GetX() + geometry.GetWidth());
            next_y = geometry.GetY() + geometry.GetHeight() + ITEM_GAP;
        }
        column_x = right + COLUMN_GAP;
    }
}

void CSynopticItemsController::DisposeUSBDevice(const ITEM_GEOMETRY& item)
{
    CASSERT_OR(item.item_comm != NULL)
    {
        return;
    }
    CASSERT(!item.item_geometry_th.isEmpty());
    CGeometryController& geometry = item.item_comm->GetGeometryController();
    geometry.SetPosition(
        QPointF(item.item_geometry_th.x() + item.item_geometry_th.width() * 0.5 - geometry.GetWidth() * 0.5,
                item.item_geometry_th.y()));
}

QRectF CSynopticItemsController::GetItemsBoundingRect(const ITEM_LIST* excluded) const
{
    QRectF bounding;
    ITEM_LIST items;
    GetSynopticItemsControllerByItemType(items, SYNOPTIC_ITEM_TYPE::SYNOPTIC_ITEM);
    for (const ITEM& record : items)
    {
        CASSERT_OR(record != NULL)
        {
            continue;
        }
        if ((excluded != nullptr && excluded->contains(record)) || Unplaced(record))
            continue;
        bounding = bounding.united(record->GetGeometryController().GetGeometry());
    }
    return bounding;
}

void CSynopticItemsController::FindNewAvailablePosition(const QRectF& bounding, QRectF& rect) const
{
    CASSERT(!bounding.isEmpty());
    const double spacer_x = GetKivonControlSpacerX();
    const double spacer_y = GetKivonControlSpacerY();
    if (SCENE_LIMIT - (bounding.x() + bounding.width()) - spacer_x > rect.width())
        rect.moveTo(bounding.x() + bounding.width() + spacer_x, bounding.y());
    else if (bounding.x() > spacer_x + rect.width())
        rect.moveTo(bounding.x() - spacer_x - rect.width(), bounding.y());
    else if (bounding.y() > spacer_y + rect.height())
        rect.moveTo(bounding.x(), bounding.y() - spacer_y - rect.height());
    else if (SCENE_LIMIT - (bounding.y() + bounding.height()) - spacer_y > rect.height())
        rect.moveTo(bounding.x(), bounding.y() + bounding.height() + spacer_y);
    else
        rect.moveTo(0.0, 0.0);
}

bool CSynopticItemsController::RectCollide(const QRectF& rect) const
{
    for (const ITEM& item : Snapshot())
    {
        CASSERT_OR(item != NULL)
        {
            continue;
        }
        if (!Unplaced(item) && item->GetGeometryController().GetGeometry().intersects(rect))
            return true;
    }
    return false;
}

void CSynopticItemsController::DisposeItemsGeometrically(CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode)
{
    const int unplaced = NumItemsWithInvalidPosition();
    const int total = GetSynopticItemsNumber();
    if (unplaced == 0 && total > 0)
        return;
    _Scene->SetTotalZomFactor(1.0);
    QList<ITEM_GEOMETRY> entries;
    GetItemsTeoricalGeometry(entries, mode);
    if (unplaced == total)
    {
        double width = 0.0;
        double height = 0.0;
        for (const ITEM_GEOMETRY& entry : entries)
        {
            width += entry.item_geometry_th.width();
            height = std::max(height, entry.item_geometry_th.height());
        }
        const double x0 = SCENE_CENTRE - width * 0.5;
        const double y0 = SCENE_CENTRE - height * 0.5;
        int offset = 0;
        for (ITEM_GEOMETRY& entry : entries)
        {
            CASSERT_OR(entry.item_comm != NULL)
            {
                continue;
            }
            entry.item_geometry_th.moveTo(x0 + offset, y0);
            if (entry.item_comm->GetSynopticItemType() == SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM)
                DisposeEntireKivonControlItemsWithNewPostion(entry, mode);
            else if (entry.item_comm->IsKivonUsbDevice())
                DisposeUSBDevice(entry);
            else
                CASSERT_FALSE();
            offset = static_cast<int>(entry.item_geometry_th.width() + GetKivonControlSpacerX() + offset);
        }
    }
    else
    {
        for (ITEM_GEOMETRY& entry : entries)
        {
            CASSERT_OR(entry.item_comm != NULL)
            {
                continue;
            }
            const bool control = entry.item_comm->GetSynopticItemType() == SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM;
            if (control && Unplaced(entry.item_comm))
            {
                FindNewAvailablePosition(GetItemsBoundingRect(nullptr), entry.item_geometry_th);
                DisposeEntireKivonControlItemsWithNewPostion(entry, mode);
            }
            else if (control)
            {
                if (KivonControlHaveChildWithInvalidPosition(entry.item_comm, mode))
                    DisposeEntireKivonControlItemsWithCurrentPostion(entry, mode);
            }
            else if (entry.item_comm->IsKivonUsbDevice())
            {
                if (Unplaced(entry.item_comm))
                {
                    FindNewAvailablePosition(GetItemsBoundingRect(nullptr), entry.item_geometry_th);
                    DisposeUSBDevice(entry);
                }
            }
            else
            {
                CASSERT_FALSE();
            }
        }
    }
    _Scene->FullZoom();
}

void CSynopticItemsController::DisposeEntireKivonControlItemsWithCurrentPostion(
    ITEM_GEOMETRY& item, CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode)
{
    CASSERT_OR(item.item_comm != NULL)
    {
        return;
    }
    CASSERT_OR(item.item_comm->GetCommDeviceIdentityController() != NULL)
    {
        return;
    }
    ITEM_GROUPING columns;
    LayOutBlockColumns(item.item_comm, mode, columns);
    CGeometryController& unit = item.item_comm->GetGeometryController();
    if (KivonControlHaveAllChildWithInvalidPosition(item.item_comm, mode))
    {
        // A new block under a placed unit: beside the rest when it would overlap it.
        QRectF area = item.item_geometry_th;
        area.moveTo(unit.GetX(), unit.GetY());
        ITEM_LIST own;
        GetSynopticItemsControllerByKivonControlUID(item.item_comm->GetCommDeviceIdentityController()->GetControlUID(),
                                                    QList<SYNOPTIC_ITEM_TYPE>() << SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM,
                                                    own);
        const QRectF others = GetItemsBoundingRect(&own);
        if (others.intersects(area))
            FindNewAvailablePosition(others, item.item_geometry_th);
        else
            item.item_geometry_th.moveTo(area.topLeft());
        DisposeEntireKivonControlItemsWithNewPostion(item, mode);
        return;
    }
    for (const ITEM_LIST& column : columns)
    {
        CASSERT_OR(column.count() > 0)
        {
            continue;
        }
        const int unplaced = CountUnplaced(column);
        QRectF target;
        if (unplaced == column.size())
        {
            const QRectF size = ItemsDimension(column);
            bool found = false;
            bool candidate = false;
            for (const ITEM_LIST& next : columns)
            {
                CASSERT_OR(next.count() > 0)
                {
                    continue;
                }
                if (CountUnplaced(next) == next.size())
                    continue;
                CASSERT_OR(next[0] != NULL)
                {
                    continue;
                }
                candidate = true;
                const QRectF first = next[0]->GetGeometryController().GetGeometry();
                const QRectF place(first.x() + first.width() + ITEM_GAP, first.y(), size.width(), size.height());
                if (!RectCollide(place))
                {
                    target = place;
                    found = true;
                    break;
                }
            }
            if (!found && candidate)
            {
                target = QRectF(0.0, 0.0, size.width(), size.height());
                FindNewAvailablePosition(GetItemsBoundingRect(nullptr), target);
            }
        }
        else if (unplaced > 0)
        {
            target = ItemsDimension(column);
            if (RectCollide(target))
                FindNewAvailablePosition(GetItemsBoundingRect(nullptr), target);
        }
        if (target.width() <= 0.0 || target.height() <= 0.0)
            continue;
        QPointF cursor = target.topLeft();
        for (const ITEM& item_tmp : column)
        {
            CASSERT_OR(item_tmp != NULL)
            {
                continue;
            }
            if (!Unplaced(item_tmp))
                continue;
            CGeometryController& geometry = item_tmp->GetGeometryController();
            geometry.SetPosition(cursor);
            cursor.setY(geometry.GetY() + geometry.GetHeight() + ITEM_GAP);
        }
    }
}
