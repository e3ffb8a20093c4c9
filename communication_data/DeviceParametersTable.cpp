#include "communication_data/DeviceParametersTable.h"

#include "global/SynopticItemsProduct.h"

#include <initializer_list>

namespace
{
// Products sharing one time-out and one list of status sizes, by their catalogue names. The
// legacy series (HALVORI_HV6 to HALVORI_HV2R) has no row.
struct GROUP
{
    long timeout;
    std::initializer_list<unsigned long> status_sizes;
    std::initializer_list<uint32_t> products;
};

const GROUP GROUPS[] = {
    {0, {0}, {CONTROL_3, CONTROL_5}},
    {200, {2, 3}, {ZKAVO_CONTROL_9}},
    {200, {5, 5}, {HALVORI_SUB_4}},
    {200, {5, 6}, {SUB_742, SUB_746, GORSA_327S, ZYO_S427, ATE_KIVON, HALVORI_SUB_7, STV1_75S}},
    {200, {5, 7}, {GUX_MINI_G2}},
    {200,
     {5, 8},
     {HALVORI_KIVON, DORZA_TRUMO_16, DORZA_TRUMO_19, ZYO_X37, ZYO_X63, ZYO_X89, ZYO_X718_100, ZYO_X718_60, W37,
      ZYO_X734, GORSA_263T, ZYO_X734_60_90, STV1_75T}},
    {200, {5, 10}, {STV1_35}},
    {200, {6, 15}, {ZYO_C58, ZYO_C93, ZYO_C476, ZYO_W89, ZYO_W63}},
    {200, {6, 17}, {ZYO_L3952, ZYO_X852, ZYO_X869}},
    {200, {6, 21}, {ZYO_S705, ZYO_S705F}},
    {200, {6, 25}, {ZYO_L573}},
    {200, {7, 18}, {ZYO_L3947_DANTE}},
    {200, {7, 19}, {ZYO_L3947}},
    {200, {7, 21}, {ZYO_S463, ZYO_S463R}},
    {200, {7, 27}, {ZYO_C58_Y4LOR, ZYO_C93_Y4LOR, ZYO_C476_Y4LOR, ZYO_W89_Y4LOR, ZYO_W63_Y4LOR}},
    {200, {7, 28}, {ZYO_S942, ZYO_L3947_Y4LOR}},
    {200, {7, 29}, {ZYO_X852_Y4LOR, ZYO_X869_Y4LOR, ZYO_L3952_Y4LOR}},
    {200, {7, 33}, {ZYO_S705_Y4LOR, ZYO_S705F_Y4LOR}},
    {200, {7, 37}, {ZYO_L573_Y4LOR}},
    {200, {8, 33}, {ZYO_S463_Y4LOR, ZYO_S463R_Y4LOR}},
    {200, {9, 19}, {ZYO_L546, ZYO_L539}},
    {200, {12, 23}, {CONTROL_57_C}},
    {200, {24, 61}, {VQ861R, VQ7391R}},
    {1000, {5, 13}, {HALVORI_HV9T}},
    {1000, {7, 17}, {ZYO_C58_DANTE, ZYO_C93_DANTE, ZYO_C476_DANTE, ZYO_W89_DANTE, ZYO_W63_DANTE}},
    {1000, {7, 19}, {ZYO_L3952_DANTE, ZYO_X852_DANTE, ZYO_X869_DANTE}},
    {1000, {7, 22}, {ZYO_S705_DANTE, ZYO_S705F_DANTE}},
    {1000, {7, 27}, {ZYO_L573_DANTE}},
    {1000, {8, 23}, {ZYO_S463_DANTE, ZYO_S463R_DANTE}},
    {1000, {34, 95}, {VQ861D, VQ7391D}},
    {2000, {7, 29}, {GUX_T47, GUX_S67, GUX_S2746N, GUX_S4163N, GUX_S2739N, GUX_T5, GUX_T47_FIR, GUX_T5_FIR}},
    {2000, {36, 36}, {EK48P}},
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
