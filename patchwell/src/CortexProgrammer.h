#pragma once

#include "patchwell/Updater.h"

namespace patchwell
{
// The bootloader's status, for Updater::GetDeviceStatus.
EnumUpdaterRet CortexGetStatus(Updater* updater, HidTransport& hid, DeviceStatus& status);
// The programming run; the body of the programming thread.
void CortexProgram(Updater* updater, HidTransport& hid, ProgrammingCallback callback);
}
