#include "common/utils/MessageService.h"

#include <atomic>

namespace
{
std::atomic<CMessageServiceInterface*> registered_service{nullptr};
}

void CMessageServiceInterface::Register(CMessageServiceInterface* service)
{
    registered_service.store(service);
}

CMessageServiceInterface* CMessageServiceInterface::Registered()
{
    return registered_service.load();
}
