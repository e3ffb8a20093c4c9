#pragma once

#include "main/src/RealTimeDataProvider.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"
#include "synoptic_items/controller/ItemServices.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QSharedPointer>
#include <QString>

// The project's communicating device items in registry order: what the 30 ms refresh task runs
// over, and how the items find each other (by uid and type, a control unit by its control uid).
// The item set changes on the event-loop thread; the refresh task takes its list when it starts,
// so a change is bracketed by stopping and restarting the communication tasks. The project
// registry holds one and registers it with the item services.
class CCommDeviceItemsDirectory : public CRealTimeDataProvider, public CSynopticItemsRegistryInterface
{
public:
    using ITEM = QSharedPointer<CCommDeviceSynopticItemController>;

    ~CCommDeviceItemsDirectory() override;

    // False, adding nothing, for a null item or a uid already held.
    bool AddItem(const ITEM& item);
    bool RemoveItem(int uid);
    void Clear();
    ITEM GetItem(int uid) const;
    QList<ITEM> GetItems() const;
    int GetItemCount() const;
    void SetRealTimeGroups(CRealTimeGroups* groups);
    void SetVenueCloudName(const QString& name);

    // ---- the refresh task's provider
    ITEM_LIST GetRealTimeItems() override;
    CRealTimeGroups* GetRealTimeGroups() override;

    // ---- lookups of the device items
    QSharedPointer<CSynopticItemController> GetSynopticItemControllerByType(int uid, SYNOPTIC_ITEM_TYPE type) override;
    QSharedPointer<CCommDeviceSynopticItemController>
    GetSynopticItemControlControllerByControlUID(unsigned long control_uid) override;
    QList<ITEM> GetCommItemsByControlUID(unsigned long control_uid, SYNOPTIC_ITEM_TYPE type) override;
    QString GetVenueCloudName() override;
    // The venue is named after the current project file; asking the user is the main view's.
    void InitializeVenueCloudName(bool ask_for_monitoring, bool ask_for_telemetry) override;

private:
    mutable QMutex _Mutex;
    QList<ITEM> _Items;
    // The uids of _Items, so adding a project's items is not quadratic.
    QSet<int> _Uids;
    CRealTimeGroups* _Groups = nullptr;
    QString _Venue_Cloud_Name;
};
