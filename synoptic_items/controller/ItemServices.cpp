#include "synoptic_items/controller/ItemServices.h"

#include <atomic>

namespace
{
std::atomic<CMainWindowFitToViewInterface*> g_Fit_To_View{nullptr};
std::atomic<CIotManagerInterface*> g_Iot_Manager{nullptr};
std::atomic<CSynopticItemsRegistryInterface*> g_Items_Registry{nullptr};
std::atomic<COscRealtimeExportInterface*> g_Osc_Realtime_Export{nullptr};
std::atomic<CDanteBroadcasterTimeInterface*> g_Dante_Broadcaster_Time{nullptr};
}

void ItemServices::RegisterFitToView(CMainWindowFitToViewInterface* service)
{
    g_Fit_To_View.store(service);
}

CMainWindowFitToViewInterface* ItemServices::GetFitToView()
{
    return g_Fit_To_View.load();
}

void ItemServices::RegisterIotManager(CIotManagerInterface* service)
{
    g_Iot_Manager.store(service);
    IotEventSink::Register(service);
}

CIotManagerInterface* ItemServices::GetIotManager()
{
    return g_Iot_Manager.load();
}

void ItemServices::RegisterItemsRegistry(CSynopticItemsRegistryInterface* service)
{
    g_Items_Registry.store(service);
}

CSynopticItemsRegistryInterface* ItemServices::GetItemsRegistry()
{
    return g_Items_Registry.load();
}

void ItemServices::RegisterOscRealtimeExport(COscRealtimeExportInterface* service)
{
    g_Osc_Realtime_Export.store(service);
}

COscRealtimeExportInterface* ItemServices::GetOscRealtimeExport()
{
    return g_Osc_Realtime_Export.load();
}

void ItemServices::RegisterDanteBroadcasterTime(CDanteBroadcasterTimeInterface* service)
{
    g_Dante_Broadcaster_Time.store(service);
}

CDanteBroadcasterTimeInterface* ItemServices::GetDanteBroadcasterTime()
{
    return g_Dante_Broadcaster_Time.load();
}
