#include "BusyScope.h"

#include "PatchwellTestSupport.h"
#include "sim/SimHidBootloader.h"
#include "sim/SimUsbLister.h"

#include <gtest/gtest.h>

using namespace patchwell;

namespace
{
struct EVENT
{
    EnumEventType type;
    uint16_t vendor_id;
    uint16_t product_id;
    bool operator==(const EVENT& other) const
    {
        return type == other.type && vendor_id == other.vendor_id && product_id == other.product_id;
    }
};

std::ostream& operator<<(std::ostream& out, const EVENT& e)
{
    return out << (e.type == EVENT_DEVICE_ARRIVED ? "arrived " : "removed ") << std::hex << e.vendor_id << ':'
               << e.product_id;
}

class Events
{
public:
    static Events& Get()
    {
        static Events events;
        return events;
    }
    static EnumUpdaterRet Callback(EnumEventType type, UsbDevice* device)
    {
        std::lock_guard<std::mutex> lock(Get()._Mutex);
        Get()._Events.push_back(
            {type, device ? device->vendorId : uint16_t(0), device ? device->productId : uint16_t(0)});
        return UPDATER_RET_NO_DEVICE; // ignored
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Events.clear();
    }
    std::vector<EVENT> All() const
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Events;
    }

private:
    mutable std::mutex _Mutex;
    std::vector<EVENT> _Events;
};

constexpr uint16_t OTHER_VID = 0x046d;

class PatchwellWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Events::Get().Clear();
        Updater::ApplySettings(pwtest::Settings());
        UpdaterBackends backends;
        backends.hid = std::make_shared<vksim::CSimHidBootloader>(pwtest::MAKER_VID, pwtest::BOOT_PID);
        backends.usb = usb;
        backends.pollPeriod = std::chrono::milliseconds(5);
        updater = std::make_unique<Updater>(backends);
    }
    void TearDown() override { updater->Close(); }

    // Lets the watcher see the bus as it is now: two whole scans after this call.
    void Settle()
    {
        const int scans = usb->Scans();
        ASSERT_TRUE(usb->WaitForScans(scans + 2, pwtest::WAIT_MS));
    }

    bool CurrentIs(uint16_t product_id)
    {
        uint16_t vid = 0;
        uint16_t pid = 0;
        return updater->GetCurrentDeviceIds(vid, pid) && vid == pwtest::MAKER_VID && pid == product_id;
    }

    std::shared_ptr<vksim::CSimUsbLister> usb = std::make_shared<vksim::CSimUsbLister>();
    std::unique_ptr<Updater> updater;
};

const EVENT ARRIVED_BOOT{EVENT_DEVICE_ARRIVED, pwtest::MAKER_VID, pwtest::BOOT_PID};
const EVENT REMOVED{EVENT_DEVICE_REMOVED, 0, 0};
}

TEST_F(PatchwellWatcherTest, DeviceAttachedBeforeInitIsReportedFirstInListOrder)
{
    usb->Plug(1, 2, OTHER_VID, 0xc52b);
    usb->Plug(1, 3, pwtest::MAKER_VID, pwtest::BOOT_PID);
    usb->Plug(1, 4, pwtest::MAKER_VID, 0x1073);
    ASSERT_EQ(updater->Init(&Events::Callback), UPDATER_RET_OK);
    Settle();
    EXPECT_EQ(Events::Get().All(), std::vector<EVENT>{ARRIVED_BOOT});
    EXPECT_TRUE(CurrentIs(pwtest::BOOT_PID));
}

TEST_F(PatchwellWatcherTest, DevicesAreFollowedByTheirPlaceOnTheBus)
{
    ASSERT_EQ(updater->Init(&Events::Callback), UPDATER_RET_OK);
    usb->Plug(1, 2, OTHER_VID, 0xc52b);
    Settle();
    EXPECT_TRUE(Events::Get().All().empty()); // another maker's device

    usb->Plug(1, 5, pwtest::MAKER_VID, pwtest::BOOT_PID);
    Settle();
    usb->Pull(1, 2); // another device goes: the maker's stays current
    Settle();
    EXPECT_EQ(Events::Get().All(), std::vector<EVENT>{ARRIVED_BOOT});
    EXPECT_TRUE(CurrentIs(pwtest::BOOT_PID));

    // Pulled and another plugged in between two scans: the count is the same, the device is not.
    usb->Pull(1, 5);
    usb->Plug(1, 6, OTHER_VID, 0x0001);
    Settle();
    EXPECT_EQ(Events::Get().All(), (std::vector<EVENT>{ARRIVED_BOOT, REMOVED}));
    EXPECT_EQ(updater->GetCurrentDevice(), nullptr);

    // Back on a new address, now running its application.
    usb->Plug(1, 7, pwtest::MAKER_VID, 0x1073);
    Settle();
    EXPECT_EQ(Events::Get().All(),
              (std::vector<EVENT>{ARRIVED_BOOT, REMOVED, {EVENT_DEVICE_ARRIVED, pwtest::MAKER_VID, 0x1073}}));
    EXPECT_TRUE(CurrentIs(0x1073));
}

TEST_F(PatchwellWatcherTest, SecondDeviceOfTheMakerTakesOverWhenTheFirstGoes)
{
    usb->Plug(2, 1, pwtest::MAKER_VID, pwtest::BOOT_PID);
    usb->Plug(2, 2, pwtest::MAKER_VID, 0x1080);
    ASSERT_EQ(updater->Init(&Events::Callback), UPDATER_RET_OK);
    Settle();
    usb->Pull(2, 1);
    Settle();
    EXPECT_EQ(Events::Get().All(),
              (std::vector<EVENT>{ARRIVED_BOOT, REMOVED, {EVENT_DEVICE_ARRIVED, pwtest::MAKER_VID, 0x1080}}));
    EXPECT_TRUE(CurrentIs(0x1080));
}

TEST_F(PatchwellWatcherTest, FailedListingsAndBusyOperationsReportNothing)
{
    usb->Plug(1, 3, pwtest::MAKER_VID, pwtest::BOOT_PID);
    ASSERT_EQ(updater->Init(&Events::Callback), UPDATER_RET_OK);
    Settle();
    usb->SetListingFails(true);
    Settle();
    usb->SetListingFails(false);
    Settle();
    EXPECT_EQ(Events::Get().All(), std::vector<EVENT>{ARRIVED_BOOT});

    {
        // While an operation talks to the device the bus is not scanned. Two of them overlap:
        // the end of one does not let the scans resume.
        BusyScope programming(updater.get());
        {
            BusyScope identity(updater.get());
            EXPECT_EQ(updater->BusyCount(), 2);
        }
        EXPECT_EQ(updater->BusyCount(), 1);
        // A scan that began before the count went up may still finish.
        usb->WaitForScans(usb->Scans() + 1, 200);
        const int scans = usb->Scans();
        usb->Pull(1, 3);
        EXPECT_FALSE(usb->WaitForScans(scans + 1, 200));
        EXPECT_EQ(Events::Get().All(), std::vector<EVENT>{ARRIVED_BOOT});
    }
    Settle();
    EXPECT_EQ(Events::Get().All(), (std::vector<EVENT>{ARRIVED_BOOT, REMOVED}));
}

TEST_F(PatchwellWatcherTest, NothingIsRecognisedWithoutTheVendorId)
{
    Updater::ApplySettings(UpdaterSettings());
    usb->Plug(1, 3, pwtest::MAKER_VID, pwtest::BOOT_PID);
    ASSERT_EQ(updater->Init(&Events::Callback), UPDATER_RET_OK);
    Settle();
    EXPECT_TRUE(Events::Get().All().empty());
    EXPECT_EQ(updater->GetCurrentDevice(), nullptr);
}

TEST_F(PatchwellWatcherTest, LifecycleOfTheWatcher)
{
    updater->Close(); // without Init
    usb->SetOpenFails(true);
    EXPECT_EQ(updater->Init(&Events::Callback), UPDATER_RET_USB_LIB_ERROR);
    EXPECT_EQ(usb->Scans(), 0);
    usb->SetOpenFails(false);
    usb->Plug(1, 3, pwtest::MAKER_VID, pwtest::BOOT_PID);
    ASSERT_EQ(updater->Init(&Events::Callback), UPDATER_RET_OK);
    EXPECT_EQ(updater->Init(&Events::Callback), UPDATER_RET_USB_LIB_ERROR); // already running
    Settle();
    updater->Close();
    updater->Close();
    EXPECT_FALSE(usb->IsOpen());
    EXPECT_EQ(updater->GetCurrentDevice(), nullptr);
    const int scans = usb->Scans();
    ASSERT_EQ(updater->Init(&Events::Callback), UPDATER_RET_OK); // again after Close
    ASSERT_TRUE(usb->WaitForScans(scans + 1, pwtest::WAIT_MS));
    Settle();
    EXPECT_EQ(Events::Get().All(), (std::vector<EVENT>{ARRIVED_BOOT, ARRIVED_BOOT}));
}
