#include <patchwell/Updater.h>

#include <cstdio>
#include <cstring>

int main()
{
    patchwell::FwInfo info;
    patchwell::Updater updater;
    const bool refused = updater.GetFirmwareInfo("package.QOY2", info) == patchwell::UPDATER_RET_BAD_FILE_NAME;
    const bool described =
        std::strcmp(patchwell::Updater::GetUpdaterRetDescription(patchwell::UPDATER_RET_OK), "Ok") == 0;
    std::printf("refused %d described %d\n", refused, described);
    return refused && described ? 0 : 1;
}
