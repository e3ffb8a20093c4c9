#include "communication_data/DeviceParametersTable.h"

#include <initializer_list>

namespace
{
// Products sharing one time-out and one list of status sizes.
struct GROUP
{
    long timeout;
    std::initializer_list<unsigned long> status_sizes;
    std::initializer_list<uint32_t> products;
};

const GROUP GROUPS[] = {
    {0, {0}, {0x400006, 0x400007}},
    {200, {2, 3}, {0x58}},
    {200, {5, 5}, {0x3D}},
    {200, {5, 6}, {0x1C, 0x1D, 0x27, 0x28, 0x30, 0x3C, 0x510009}},
    {200, {5, 7}, {0x21}},
    {200, {5, 8}, {0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x1E, 0x1F, 0x20, 0x25, 0x26, 0x35, 0x510008}},
    {200, {5, 10}, {0x510007}},
    {200, {6, 15}, {0x19, 0x1A, 0x1B, 0x23, 0x4F}},
    {200, {6, 17}, {0x22, 0x2B, 0x2C}},
    {200, {6, 21}, {0x10, 0x3B}},
    {200, {6, 25}, {0xF}},
    {200, {7, 18}, {0x56}},
    {200, {7, 19}, {0x54}},
    {200, {7, 21}, {0xC, 0x18}},
    {200, {7, 27}, {0x4B, 0x4C, 0x4D, 0x4E, 0x51}},
    {200, {7, 28}, {0xB, 0x55}},
    {200, {7, 29}, {0x43, 0x44, 0x46}},
    {200, {7, 33}, {0x47, 0x48}},
    {200, {7, 37}, {0x45}},
    {200, {8, 33}, {0x49, 0x4A}},
    {200, {9, 19}, {0xA, 0x11}},
    {200, {12, 23}, {0x42}},
    {200, {24, 61}, {0x29, 0x39}},
    {1000, {5, 13}, {0x37}},
    {1000, {7, 17}, {0x32, 0x33, 0x34, 0x40, 0x50}},
    {1000, {7, 19}, {0x31, 0x3E, 0x3F}},
    {1000, {7, 22}, {0x2F, 0x36}},
    {1000, {7, 27}, {0x2D}},
    {1000, {8, 23}, {0x2E, 0x41}},
    {1000, {34, 95}, {0x2A, 0x3A}},
    {2000, {7, 29}, {0x1, 0x2, 0x3, 0x4, 0x5, 0x7, 0xD, 0xE}},
    {2000, {36, 36}, {0x8}},
};

DeviceParametersTable::TABLE Build()
{
    DeviceParametersTable::TABLE table;
    for (const GROUP& group : GROUPS)
        for (uint32_t product : group.products)
        {
            DeviceInfoBase::DEVICE_PARAMETERS& row = table[product];
            row.timeout = group.timeout;
            row.status_sizes.assign(group.status_sizes.begin(), group.status_sizes.end());
        }
    return table;
}
}

const DeviceParametersTable::TABLE& DeviceParametersTable::Rows()
{
    static const TABLE table = Build();
    return table;
}

DeviceInfoBase::DEVICE_PARAMETERS DeviceParametersTable::Find(uint32_t key)
{
    const TABLE& table = Rows();
    const auto row = table.find(key);
    return row != table.end() ? row->second : DeviceInfoBase::DEVICE_PARAMETERS();
}
