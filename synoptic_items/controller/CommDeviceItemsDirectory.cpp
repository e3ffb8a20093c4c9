#include "synoptic_items/controller/CommDeviceItemsDirectory.h"

#include <algorithm>

#include "QsLogging/QsLog.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include <QFileInfo>
#include <QMutexLocker>

CCommDeviceItemsDirectory::~CCommDeviceItemsDirectory()
{
    if (ItemServices::GetItemsRegistry() == this)
        ItemServices::RegisterItemsRegistry(nullptr);
}

bool CCommDeviceItemsDirectory::AddItem(const ITEM& item)
{
    if (item.isNull())
        return false;
    QMutexLocker lock(&_Mutex);
    if (_Uids.contains(item->GetUID()))
        return false;
    _Uids.insert(item->GetUID());
    _Items.append(item);
    return true;
}

bool CCommDeviceItemsDirectory::RemoveItem(int uid)
{
    QMutexLocker lock(&_Mutex);
    for (int i = 0; i < _Items.size(); ++i)
    {
        if (_Items.at(i)->GetUID() == uid)
        {
            _Items.removeAt(i);
            _Uids.remove(uid);
            return true;
        }
    }
    return false;
}

void CCommDeviceItemsDirectory::Clear()
{
    QList<ITEM> released;
    {
        QMutexLocker lock(&_Mutex);
        released.swap(_Items);
        _Uids.clear();
    }
    // The items go outside the lock: their destructors detach and may call back.
}

CCommDeviceItemsDirectory::ITEM CCommDeviceItemsDirectory::GetItem(int uid) const
{
    QMutexLocker lock(&_Mutex);
    for (const ITEM& item : _Items)
    {
        if (item->GetUID() == uid)
            return item;
    }
    return ITEM();
}

QList<CCommDeviceItemsDirectory::ITEM> CCommDeviceItemsDirectory::GetItems() const
{
    QMutexLocker lock(&_Mutex);
    return _Items;
}

int CCommDeviceItemsDirectory::GetItemCount() const
{
    QMutexLocker lock(&_Mutex);
    return _Items.size();
}

void CCommDeviceItemsDirectory::SetRealTimeGroups(CRealTimeGroups* groups)
{
    QMutexLocker lock(&_Mutex);
    _Groups = groups;
}

void CCommDeviceItemsDirectory::SetVenueCloudName(const QString& name)
{
    QMutexLocker lock(&_Mutex);
    _Venue_Cloud_Name = name;
}

CRealTimeDataProvider::ITEM_LIST CCommDeviceItemsDirectory::GetRealTimeItems()
{
    ITEM_LIST list;
    QMutexLocker lock(&_Mutex);
    list.reserve(_Items.size());
    for (const ITEM& item : _Items)
        list.append(item);
    return list;
}

CRealTimeGroups* CCommDeviceItemsDirectory::GetRealTimeGroups()
{
    QMutexLocker lock(&_Mutex);
    return _Groups;
}

QSharedPointer<CSynopticItemController>
CCommDeviceItemsDirectory::GetSynopticItemControllerByType(int uid, SYNOPTIC_ITEM_TYPE type)
{
    const ITEM item = GetItem(uid);
    if (item.isNull())
        return QSharedPointer<CSynopticItemController>();
    const SYNOPTIC_ITEM_TYPE own = item->GetSynopticItemType();
    // Below the families a type names every item at that level or deeper; a family only itself.
    const bool matches = type < SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM ? own >= type : own == type;
    return matches ? item.staticCast<CSynopticItemController>() : QSharedPointer<CSynopticItemController>();
}

QSharedPointer<CCommDeviceSynopticItemController>
CCommDeviceItemsDirectory::GetSynopticItemControlControllerByControlUID(unsigned long control_uid)
{
    for (const ITEM& item : GetItems())
    {
        if (item->GetSynopticItemType() != SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM)
            continue;
        const auto identity = item->GetCommDeviceIdentityController();
        if (!identity.isNull() && identity->GetControlUID() == control_uid)
            return item;
    }
    return ITEM();
}

QList<CCommDeviceItemsDirectory::ITEM> CCommDeviceItemsDirectory::GetCommItemsByControlUID(unsigned long control_uid,
                                                                                           SYNOPTIC_ITEM_TYPE type)
{
    QList<ITEM> found;
    for (const ITEM& item : GetItems())
    {
        const auto identity = item->GetCommDeviceIdentityController();
        if (identity.isNull() || identity->GetControlUID() != control_uid)
            continue;
        if (!GetSynopticItemControllerByType(item->GetUID(), type).isNull())
            found.append(item);
    }
    std::sort(found.begin(), found.end(), [](const ITEM& a, const ITEM& b) { return a->GetUID() < b->GetUID(); });
    return found;
}

QString CCommDeviceItemsDirectory::GetVenueCloudName()
{
    QMutexLocker lock(&_Mutex);
    return _Venue_Cloud_Name;
}

void CCommDeviceItemsDirectory::InitializeVenueCloudName(bool ask_for_monitoring, bool ask_for_telemetry)
{
    if (ask_for_monitoring || ask_for_telemetry)
    {
        QLOG_INFO() << "No main view to ask for the venue name: the project file names it";
    }
    const QString project = CGlobalSettingsController::GetInstance()->GetCurrentFileProject();
    SetVenueCloudName(QFileInfo(project).completeBaseName());
}
