#pragma once

#include "kivon/KivonUpdaterInterface.h"

#include "patchwell/Updater.h"

#include <mutex>
#include <string>

// The USB device service's upgrade library: libPatchwell's Updater behind the service's
// interface. The library's callbacks carry no user data, so they reach the one started adapter
// through a pointer of this class; one adapter is started at a time.
class KivonPatchwellUpdater : public KivonUpdaterInterface
{
public:
    // The settings that hold the unlock exchange's values; empty: not configured.
    static inline const char* const UNLOCK_BASE_SETTING = "Usb/service_unlock_base";
    static inline const char* const UNLOCK_MODULUS_SETTING = "Usb/service_unlock_modulus";
    static inline const char* const UNLOCK_MASK_SETTING = "Usb/service_unlock_mask";

    struct SETTINGS
    {
        patchwell::UpdaterSettings library;
        std::string debug_folder; // where the library's debug file goes; empty: nowhere
    };

    // The library's settings from the application's (vendor id, unlock values) and its debug folder.
    static SETTINGS ReadSettings();

    explicit KivonPatchwellUpdater(const SETTINGS& settings,
                                   patchwell::UpdaterBackends backends = patchwell::UpdaterBackends());
    ~KivonPatchwellUpdater() override;

    int Init(EVENT_CALLBACK callback) override;
    int GetDeviceStatus(DEVICE_STATUS* status) override;
    int GetDeviceInfo(const std::string& port, DEVICE_INFO* info) override;
    int ProgramCortexFw(const std::string& file, PHASE_CALLBACK callback) override;
    int DownloadLog(const std::string& file, const std::string& port, PHASE_CALLBACK callback, int max_rows) override;
    void Close() override;
    std::string GetUpdaterRetDescription(int result) override;

private:
    static patchwell::EnumUpdaterRet OnEvent(patchwell::EnumEventType event, patchwell::UsbDevice* device);
    static void OnProgramPhase(patchwell::EnumProgrammingPhase phase, int value);
    static void OnLogPhase(patchwell::EnumDownloadLogPhase phase, int value);
    static KivonPatchwellUpdater* Started();
    static void CallPhase(PHASE_CALLBACK KivonPatchwellUpdater::*which, int phase, int value);
    // This adapter receives the library's callbacks from now on.
    void MakeStarted();

    SETTINGS _Settings;
    patchwell::Updater _Updater;
    std::mutex _Callback_Mutex;
    EVENT_CALLBACK _Event_Callback;
    PHASE_CALLBACK _Program_Callback;
    PHASE_CALLBACK _Log_Callback;
};
