#pragma once

#include "patchwell/Updater.h"

#include <string>

namespace patchwell
{
namespace DeviceInfoFn
{
// The device identity over the service terminal on the Updater's serial port.
EnumUpdaterRet GetDeviceInfo(const std::string& portName, DeviceInfo& info);
// A welcome result as a return code.
EnumUpdaterRet WelcomeCode(int welcome);
// An exception out of the terminal as a return code.
EnumUpdaterRet ExceptionCode(const std::exception& error);
}

struct LogJob
{
    std::string logFilename;
    std::string portName;
    int32_t maxRows = -1;
};
void DownloadLogJob(const LogJob& job, DownloadLogCallback callback);
}
