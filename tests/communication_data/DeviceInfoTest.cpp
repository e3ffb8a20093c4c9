#include "communication_data/DeviceInfoKivonDanteDevice.h"
#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "communication_data/DeviceInfoKivonUsbDevice.h"
#include "tests/ethernet/LogCapture.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstring>
#include <vector>

namespace
{
// A control endpoint of a given kind, as the registry would hand it to a device.
class TestControl : public DeviceInfoBase
{
public:
    TestControl(unsigned long uid, TYPE type) : DeviceInfoBase(uid, type) {}
    void Remove() override {}
};

DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR Descriptor(unsigned max_status_level, uint64_t subnet = 1, uint64_t slave = 7)
{
    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
    descriptor.address.subnet_id = subnet;
    descriptor.address.slave_id = slave;
    descriptor.identity.brand = 0;
    descriptor.identity.product = 0x22;
    descriptor.identity.max_status_level = static_cast<uint8_t>(max_status_level);
    std::strcpy(descriptor.identity.name, "Stage left");
    return descriptor;
}

DeviceInfoBase::DEVICE_PARAMETERS Parameters(std::vector<unsigned long> sizes, long timeout = 200)
{
    DeviceInfoBase::DEVICE_PARAMETERS parameters;
    parameters.timeout = timeout;
    parameters.status_sizes = std::move(sizes);
    return parameters;
}

struct DeviceFixture : ::testing::Test
{
    boost::shared_ptr<DeviceInfoBase> control = boost::make_shared<TestControl>(1, DeviceInfoBase::KIVON_ETH_CONTROL);
    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor = Descriptor(1);
    DeviceInfoBase::DEVICE_PARAMETERS parameters = Parameters({4, 6});
    DeviceInfoKivonSerialDevice device{2, &descriptor, &parameters, control, DeviceInfoBase::KIVON_SERIAL_DEVICE};

    void Accept(unsigned long level, unsigned char fill)
    {
        std::vector<unsigned char> data(device.GetStatusSize(level), fill);
        device.SetStatus(level, data.data(), data.size(), true);
    }
};

TEST_F(DeviceFixture, CopiesItsDescriptorParametersAndControl)
{
    EXPECT_EQ(device.GetCommunicationUid(), 2u);
    EXPECT_EQ(device.GetType(), DeviceInfoBase::KIVON_SERIAL_DEVICE);
    EXPECT_EQ(device.GetSynopticItemUid(), UNDEFINED_SYNOPTIC_ITEM_UID);
    EXPECT_FALSE(device.GetConnected());
    EXPECT_EQ(device.GetTimeout(), 200);
    EXPECT_EQ(device.GetControlInfo(), control);
    EXPECT_EQ(device.GetDescriptor().address.slave_id, 7u);
    EXPECT_STREQ(device.GetDescriptor().identity.name, "Stage left");
    EXPECT_EQ(device.GetStatusNumber(), 2u);

    // Later changes to what the registry handed over do not reach the object.
    parameters.status_sizes[0] = 99;
    descriptor.identity.name[0] = 'X';
    EXPECT_EQ(device.GetStatusSize(0), 4u);
    EXPECT_EQ(device.GetDescriptor().identity.name[0], 'S');
}

TEST_F(DeviceFixture, AcceptedStatusIsReadBackWithItsLevel)
{
    const unsigned char status[6] = {1, 2, 3, 4, 5, 6};
    device.SetStatus(1, status, sizeof(status), true);

    unsigned char buffer[10];
    std::memset(buffer, 0xEE, sizeof(buffer));
    unsigned long level = 99;
    bool size_error = true;
    unsigned long long sequence = 0;
    EXPECT_TRUE(device.GetStatus(&level, buffer, sizeof(buffer), &size_error, &sequence));
    EXPECT_EQ(level, 1u);
    EXPECT_FALSE(size_error);
    EXPECT_EQ(sequence, 1u);
    EXPECT_EQ(std::memcmp(buffer, status, 6), 0);
    // A larger buffer gets the block's size only; the rest stays as it was.
    EXPECT_EQ(buffer[6], 0xEE);
    EXPECT_EQ(buffer[9], 0xEE);
}

TEST_F(DeviceFixture, SmallerBufferIsReportedAndFilledToItsSize)
{
    Accept(1, 0x5A);
    struct
    {
        unsigned char buffer[4];
        unsigned char after[4];
    } memory = {{0, 0, 0, 0}, {0x11, 0x11, 0x11, 0x11}};
    bool size_error = false;
    unsigned long level = 0;
    {
        vktest::CExpectAssert expect("size >= status->size");
        device.GetStatus(&level, memory.buffer, sizeof(memory.buffer), &size_error, nullptr);
    }
    EXPECT_EQ(memory.buffer[3], 0x5A);
    EXPECT_EQ(memory.after[0], 0x11);
}

TEST_F(DeviceFixture, MissedReportsDisconnectOnlyAfterTheHundredAndTwentyNinth)
{
    Accept(0, 1);
    ASSERT_TRUE(device.GetConnected());
    for (int i = 0; i < 128; ++i)
        device.SetStatus(0, nullptr, 0, false);
    EXPECT_TRUE(device.GetConnected());
    device.SetStatus(0, nullptr, 0, false);
    EXPECT_FALSE(device.GetConnected());
    device.SetStatus(0, nullptr, 0, false);
    EXPECT_FALSE(device.GetConnected());

    // An accepted status reconnects and starts the count again.
    Accept(0, 2);
    EXPECT_TRUE(device.GetConnected());
    for (int i = 0; i < 128; ++i)
        device.SetStatus(1, nullptr, 0, false);
    EXPECT_TRUE(device.GetConnected());
}

TEST_F(DeviceFixture, WrongSizesSetALastingSizeErrorAfterTheHundredAndTwentyNinth)
{
    const unsigned char wrong[5] = {};
    bool size_error = false;
    unsigned char buffer[6];
    for (int i = 0; i < 128; ++i)
        device.SetStatus(0, wrong, sizeof(wrong), true);
    device.GetStatus(nullptr, buffer, sizeof(buffer), &size_error, nullptr);
    EXPECT_FALSE(size_error);
    EXPECT_FALSE(device.GetConnected()); // a wrong size never connects

    device.SetStatus(0, wrong, sizeof(wrong), true);
    device.GetStatus(nullptr, buffer, sizeof(buffer), &size_error, nullptr);
    EXPECT_TRUE(size_error);

    Accept(0, 3);
    device.GetStatus(nullptr, buffer, sizeof(buffer), &size_error, nullptr);
    EXPECT_TRUE(size_error) << "the flag lasts for the life of the object";
    EXPECT_TRUE(device.GetConnected());
    EXPECT_EQ(buffer[0], 3);
}

TEST_F(DeviceFixture, UpdateTriggerMeasuresAndDisconnectsOnTheFifthEmptyCheck)
{
    for (int i = 0; i < 20; ++i)
        Accept(0, static_cast<unsigned char>(i));
    device.CheckUpdateTrigger(1000);
    EXPECT_FLOAT_EQ(device.GetSampligFrequency(), 20.0f);
    for (int i = 0; i < 20; ++i)
        Accept(0, static_cast<unsigned char>(i));
    device.CheckUpdateTrigger(500);
    EXPECT_FLOAT_EQ(device.GetSampligFrequency(), 40.0f);

    for (int i = 0; i < 4; ++i)
    {
        device.CheckUpdateTrigger(1000);
        EXPECT_FLOAT_EQ(device.GetSampligFrequency(), 0.0f);
        EXPECT_TRUE(device.GetConnected()) << "check " << i + 1;
    }
    device.CheckUpdateTrigger(1000);
    EXPECT_FALSE(device.GetConnected());

    Accept(0, 9);
    device.CheckUpdateTrigger(1000);
    EXPECT_TRUE(device.GetConnected());
    EXPECT_FLOAT_EQ(device.GetSampligFrequency(), 1.0f);
}

TEST(DeviceInfo, LevelBeyondTheIdentityIsLoggedWithItsHexDumpAndCountedAsMissed)
{
    auto control = boost::make_shared<TestControl>(1, DeviceInfoBase::KIVON_USB_CONTROL);
    auto descriptor = Descriptor(0);
    auto parameters = Parameters({10, 10, 10});
    DeviceInfoKivonSerialDevice device(5, &descriptor, &parameters, control, DeviceInfoBase::KIVON_SERIAL_DEVICE);
    ASSERT_EQ(device.GetStatusNumber(), 1u);

    vktest::CLogCapture log;
    const unsigned char status[10] = {0x00, 0x1F, 0xA0, 0xFF, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    device.SetStatus(0, status, sizeof(status), true);
    ASSERT_TRUE(device.GetConnected());
    device.SetStatus(1, status, sizeof(status), true);
    EXPECT_TRUE(log.Contains("Status error id (1) size (10)"));
    EXPECT_TRUE(log.Contains("001FA0FF12345678"));
    EXPECT_TRUE(log.Contains("9ABC"));
    EXPECT_FALSE(log.Contains("001FA0FF123456789ABC"));

    // That report was the first of 129 missed ones.
    for (int i = 0; i < 127; ++i)
        device.SetStatus(0, nullptr, 0, false);
    EXPECT_TRUE(device.GetConnected());
    device.SetStatus(1, status, sizeof(status), true);
    EXPECT_FALSE(device.GetConnected());
}

TEST(DeviceInfo, ProductWithoutStatusSizesHasNoBlock)
{
    auto descriptor = Descriptor(3);
    auto parameters = Parameters({});
    std::unique_ptr<DeviceInfoKivonUsbDevice> device;
    const std::string serial = "A1B2";
    device = std::make_unique<DeviceInfoKivonUsbDevice>(8, &descriptor, &parameters, &serial);
    EXPECT_EQ(device->GetStatusNumber(), 0u);
    EXPECT_EQ(device->GetType(), DeviceInfoBase::KIVON_USB_DEVICE);
    EXPECT_EQ(device->GetUsbSerialNumber(), "A1B2");
    EXPECT_FALSE(device->GetControlInfo());

    unsigned char buffer[4] = {7, 7, 7, 7};
    bool size_error = true;
    unsigned long level = 5;
    EXPECT_FALSE(device->GetStatus(&level, buffer, sizeof(buffer), &size_error, nullptr));
    EXPECT_EQ(buffer[0], 7);
    EXPECT_FALSE(size_error);
    device->SetStatus(0, buffer, sizeof(buffer), true); // logged, counted as missed
    EXPECT_FALSE(device->GetConnected());
}

TEST(DeviceInfo, ConnectedReportWithoutDataIsReportedAndCountsAsMissed)
{
    auto descriptor = Descriptor(0);
    auto parameters = Parameters({2});
    const std::string serial = "S";
    DeviceInfoKivonUsbDevice device(3, &descriptor, &parameters, &serial);
    vktest::CExpectAssert expect("(data != NULL) || !connected");
    device.SetStatus(0, nullptr, 2, true);
    EXPECT_FALSE(device.GetConnected());
}

TEST(DeviceInfo, ItemBindingReportsMisuseAndStillActs)
{
    auto descriptor = Descriptor(0);
    auto parameters = Parameters({2});
    const std::string serial = "S";
    DeviceInfoKivonUsbDevice device(3, &descriptor, &parameters, &serial);
    {
        vktest::CExpectAssert expect("_Synoptic_Item_Uid != UNDEFINED_SYNOPTIC_ITEM_UID");
        device.DetachSynopticItemUid();
    }
    EXPECT_EQ(device.GetSynopticItemUid(), -1);

    device.AttachSynopticItemUid(12);
    EXPECT_EQ(device.GetSynopticItemUid(), 12);
    {
        vktest::CExpectAssert expect("_Synoptic_Item_Uid == UNDEFINED_SYNOPTIC_ITEM_UID");
        device.AttachSynopticItemUid(13);
    }
    EXPECT_EQ(device.GetSynopticItemUid(), 13);
    device.Remove();
    EXPECT_EQ(device.GetSynopticItemUid(), -1);
}

TEST(DeviceInfo, ConstructionChecksIdsAndControlKinds)
{
    auto descriptor = Descriptor(0);
    auto parameters = Parameters({2});
    {
        vktest::CExpectAssert expect("uid != UNDEFINED_COMMUNICATION_UID");
        TestControl control(UNDEFINED_COMMUNICATION_UID, DeviceInfoBase::KIVON_ETH_CONTROL);
    }
    {
        vktest::CExpectAssert expect("type < TYPE::TYPE_NUMBER");
        TestControl control(4, DeviceInfoBase::TYPE_NUMBER);
    }
    {
        vktest::CExpectAssert expect("(control_type == KIVON_USB_CONTROL) || (control_type == KIVON_ETH_CONTROL)");
        auto dante = boost::make_shared<TestControl>(1, DeviceInfoBase::KIVON_DANTE_CONTROL);
        DeviceInfoKivonSerialDevice device(2, &descriptor, &parameters, dante, DeviceInfoBase::KIVON_SERIAL_DEVICE);
    }
    {
        vktest::CExpectAssert expect("control_info != NULL");
        DeviceInfoKivonSerialDevice device(2, &descriptor, &parameters, boost::shared_ptr<DeviceInfoBase>(),
                                           DeviceInfoBase::KIVON_SERIAL_DEVICE);
    }

    DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR dante_descriptor;
    dante_descriptor.address.ip = IP_v4::FromUInt32(0x0A00A8C0);
    dante_descriptor.address.port = 4471;
    dante_descriptor.identity.max_status_level = 0x81; // bit 7 is not part of the level
    auto dante_parameters = Parameters({3, 4, 5}, 1000);
    {
        vktest::CExpectAssert expect("control_type == KIVON_DANTE_CONTROL");
        auto usb = boost::make_shared<TestControl>(1, DeviceInfoBase::KIVON_USB_CONTROL);
        DeviceInfoKivonDanteDevice device(2, &dante_descriptor, &dante_parameters, usb,
                                          DeviceInfoBase::KIVON_DANTE_DEVICE);
    }
    auto dante = boost::make_shared<TestControl>(1, DeviceInfoBase::KIVON_DANTE_CONTROL);
    DeviceInfoKivonDanteDevice device(2, &dante_descriptor, &dante_parameters, dante,
                                      DeviceInfoBase::KIVON_DANTE_DEVICE);
    EXPECT_EQ(device.GetStatusNumber(), 2u);
    EXPECT_EQ(device.GetTimeout(), 1000);
    EXPECT_EQ(device.GetDescriptor().address.port, 4471);
}
}
