// The four-filter equaliser bank read back into filters of the equaliser model.
#include "kivon/KivonDeviceCommunication.h"

#include "kivon/KivonReplyCheck.h"

#include "common/utils/DbgAssert.h"
#include "device_data_object/model/Filter.h"

#include <cstddef>

namespace
{
constexpr unsigned LAST_FILTER_TYPE = 13;
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::Get4EQResponse(const ResponseInterface::RESPONSE* response,
                                                                          unsigned long length, QList<CFilter>* filters,
                                                                          int* id, int* block_id,
                                                                          unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(filters != NULL);
    CASSERT(id != NULL);
    CASSERT(block_id != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_4EQ_FILTER_DESCRIPTOR_CMD_ID);
    if (!reply.Header(KivonReplyCheck::MUST_BE_UNDEFINED, KivonReplyCheck::MUST_BE_DEFINED, nullptr, block_id,
                      packet_unique_id) ||
        !reply.Length(100))
        return reply.Result();
    for (unsigned long slot = 0; slot < KIVON_FILTERS_PER_BANK; ++slot)
    {
        if (reply.U8(4 + slot * sizeof(KIVON_SINGLE_FILTER)) > LAST_FILTER_TYPE)
        {
            reply.Fail(DEVICE_ERROR, "names a filter type the equaliser does not know");
            return DEVICE_ERROR;
        }
    }
    if (id != NULL)
        *id = reply.U16(2);
    if (filters == NULL)
        return SUCCESS;

    CFilter filter;
    for (unsigned long slot = 0; slot < KIVON_FILTERS_PER_BANK; ++slot)
    {
        const unsigned long offset = 4 + slot * sizeof(KIVON_SINGLE_FILTER);
        const uint8_t type = reply.U8(offset + offsetof(KIVON_SINGLE_FILTER, type));
        if (type == 0)
            continue; // an empty slot
        filter.ClearFilter();
        // The type first: the filter keeps gain and factor only for the types that use them.
        filter.SetFilterType(type);
        filter.SetFilterByPassStatus(reply.U8(offset + offsetof(KIVON_SINGLE_FILTER, bypass)) != 0);
        filter.SetFilterFrequency(reply.F32(offset + offsetof(KIVON_SINGLE_FILTER, frequency)));
        filter.SetFilterGain(reply.F32(offset + offsetof(KIVON_SINGLE_FILTER, gain)));
        filter.SetFilterOrder(reply.U8(offset + offsetof(KIVON_SINGLE_FILTER, order)));
        filter.SetFilterFactor(reply.F32(offset + offsetof(KIVON_SINGLE_FILTER, factor)));
        filters->append(filter);
    }
    return SUCCESS;
}
