#include "communication_data/DeviceParametersTable.h"
#include "communication_data/DeviceInfoKivonDanteDevice.h"
#include "communication_data/DeviceInfoKivonUsbDevice.h"
#include "global/ProductTable.h"
#include "global/SynopticItemsInformations.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <map>
#include <set>

namespace
{
using PARAMETERS = DeviceInfoBase::DEVICE_PARAMETERS;

TEST(DeviceParametersTable, HoldsEveryProductOnceWithItsTimeout)
{
    const auto& rows = DeviceParametersTable::Rows();
    EXPECT_EQ(rows.size(), 86u);

    // How many products carry each time-out: a check on the whole table, not one row.
    std::map<long, int> by_timeout;
    for (const auto& row : rows)
        ++by_timeout[row.second.timeout];
    EXPECT_EQ(by_timeout, (std::map<long, int>{{0, 2}, {200, 59}, {1000, 16}, {2000, 9}}));
}

TEST(DeviceParametersTable, RowsOfNote)
{
    struct CASE
    {
        uint32_t product;
        long timeout;
        std::vector<unsigned long> sizes;
    };
    const CASE cases[] = {
        {ZYO_L3947_DANTE, 200, {7, 18}}, // unlike the other Dante products
        {ZYO_L573_DANTE, 1000, {7, 27}},
        {CONTROL_3, 0, {0}},
        {CONTROL_5, 0, {0}},
        {VQ861D, 1000, {34, 95}},
        {EK48P, 2000, {36, 36}},
        {HALVORI_KIVON, 200, {5, 8}},
        {STV1_75S, 200, {5, 6}},
        {ZKAVO_CONTROL_9, 200, {2, 3}},
    };
    for (const CASE& c : cases)
    {
        const PARAMETERS row = DeviceParametersTable::Find(c.product);
        EXPECT_EQ(row.timeout, c.timeout) << std::hex << c.product;
        EXPECT_EQ(row.status_sizes, c.sizes) << std::hex << c.product;
    }
}

// The table and the product catalogue describe the same products: every row names a catalogued
// product, and the catalogued products without a row are the amplifiers of the legacy series
// and the two controls that are not devices behind a link.
TEST(DeviceParametersTable, AgreesWithTheProductCatalogue)
{
    std::set<uint32_t> catalogue;
    for (const auto& record : CSynopticItemsInformations::GetInstance()->GetAvailableDevices())
        catalogue.insert(static_cast<uint32_t>(record.Product));

    std::set<uint32_t> without_row = catalogue;
    for (const auto& row : DeviceParametersTable::Rows())
    {
        EXPECT_EQ(catalogue.count(row.first), 1u) << "no catalogue product 0x" << std::hex << row.first;
        without_row.erase(row.first);
    }
    const std::set<uint32_t> expected = {HALVORI_HV6,  HALVORI_HV3,  HALVORI_HV8,  HALVORI_HV2,   HALVORI_HV6R,
                                         HALVORI_HV3R, HALVORI_HV8R, HALVORI_HV2R, CONTROL_DANTE, CONTROL_USB};
    EXPECT_EQ(without_row, expected);
}

TEST(DeviceParametersTable, ProductWithoutRowGivesDefaultsAndADeviceWithoutBlocks)
{
    const PARAMETERS row = DeviceParametersTable::Find(HALVORI_HV6);
    EXPECT_EQ(row.timeout, 0);
    EXPECT_TRUE(row.status_sizes.empty());

    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor{};
    descriptor.identity.brand = 0x80;
    descriptor.identity.product = 0;
    descriptor.identity.max_status_level = 2;
    PARAMETERS parameters = DeviceParametersTable::Find(DeviceParametersTable::KeyOfKivonDevice(descriptor.identity));
    // No precondition: the device simply has no status block (the registry says so).
    const std::string serial = "0001";
    DeviceInfoKivonUsbDevice device(1, &descriptor, &parameters, &serial);
    EXPECT_EQ(device.GetStatusNumber(), 0u);
}

TEST(DeviceParametersTable, UsbControlsGetOneEmptyStatusBlock)
{
    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor{};
    descriptor.identity.brand = 0x40;
    descriptor.identity.product = 0x0006;
    descriptor.identity.max_status_level = 3;
    PARAMETERS parameters = DeviceParametersTable::Find(DeviceParametersTable::KeyOfKivonDevice(descriptor.identity));
    const std::string serial = "0002";
    DeviceInfoKivonUsbDevice device(1, &descriptor, &parameters, &serial);
    EXPECT_EQ(device.GetTimeout(), 0);
    EXPECT_EQ(device.GetStatusNumber(), 1u);
    EXPECT_EQ(device.GetStatusSize(0), 0u);
}

class DanteControl : public DeviceInfoBase
{
public:
    DanteControl() : DeviceInfoBase(1, KIVON_DANTE_CONTROL) {}
    void Remove() override {}
};

TEST(DeviceParametersTable, DanteDevicesAreFoundByTheirProductNumberAlone)
{
    DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR descriptor{};
    descriptor.identity.brand = 0x51;
    descriptor.identity.product = 0x2E; // S463 Dante
    descriptor.identity.max_status_level = 1;
    EXPECT_EQ(DeviceParametersTable::KeyOfDanteDevice(descriptor.identity), 0x2Eu);
    EXPECT_EQ(DeviceParametersTable::KeyOfKivonDevice(descriptor.identity), 0x51002Eu);

    PARAMETERS parameters = DeviceParametersTable::Find(DeviceParametersTable::KeyOfDanteDevice(descriptor.identity));
    DeviceInfoKivonDanteDevice device(2, &descriptor, &parameters, boost::make_shared<DanteControl>(),
                                      DeviceInfoBase::KIVON_DANTE_DEVICE);
    EXPECT_EQ(device.GetTimeout(), 1000);
    EXPECT_EQ(device.GetStatusSize(1), 23u);
}
}
