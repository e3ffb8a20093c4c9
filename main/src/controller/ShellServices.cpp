#include "main/src/controller/ShellServices.h"

#include <atomic>

namespace
{
std::atomic<COscServerInterface*> g_osc_server{nullptr};
std::atomic<CCloudManagerInterface*> g_cloud_manager{nullptr};
std::atomic<CAutoUpdaterManagerInterface*> g_auto_updater_manager{nullptr};
std::atomic<CCommunicationDriverNotifierInterface*> g_driver_notifier{nullptr};
std::atomic<CMatchingControllerInterface*> g_matching{nullptr};
std::atomic<CProjectRegistryInterface*> g_project_registry{nullptr};
}

namespace ShellServices
{
void RegisterOscServer(COscServerInterface* service)
{
    g_osc_server = service;
}
COscServerInterface* GetOscServer()
{
    return g_osc_server;
}
void RegisterCloudManager(CCloudManagerInterface* service)
{
    g_cloud_manager = service;
}
CCloudManagerInterface* GetCloudManager()
{
    return g_cloud_manager;
}
void RegisterAutoUpdaterManager(CAutoUpdaterManagerInterface* service)
{
    g_auto_updater_manager = service;
}
CAutoUpdaterManagerInterface* GetAutoUpdaterManager()
{
    return g_auto_updater_manager;
}
void RegisterCommunicationDriverNotifier(CCommunicationDriverNotifierInterface* service)
{
    g_driver_notifier = service;
}
CCommunicationDriverNotifierInterface* GetCommunicationDriverNotifier()
{
    return g_driver_notifier;
}
void RegisterMatchingController(CMatchingControllerInterface* service)
{
    g_matching = service;
}
CMatchingControllerInterface* GetMatchingController()
{
    return g_matching;
}
void RegisterProjectRegistry(CProjectRegistryInterface* service)
{
    g_project_registry = service;
}
CProjectRegistryInterface* GetProjectRegistry()
{
    return g_project_registry;
}
}
