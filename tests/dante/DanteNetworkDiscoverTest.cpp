// The Dante network discovery on the loopback network: browse, reconfirmation, resolution in
// batches, domains and the shipped Linux layer.
#include "dante/DanteNetworkDiscover.h"
#include "sim/SimDanteNetwork.h"
#include "tests/support/AssertExpectation.h"

#include <arpa/inet.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace
{
typedef std::chrono::steady_clock CLOCK;

constexpr int64_t BROWSE_MS = 300;
constexpr int64_t RESOLVE_WAIT_MS = 400;

uint32_t Address(const std::string& text)
{
    in_addr address{};
    inet_pton(AF_INET, text.c_str(), &address);
    return address.s_addr;
}

vksim::SimDanteNetworkDevice Device(const std::string& name, int index, const std::string& domain = "")
{
    vksim::SimDanteNetworkDevice device;
    device.name = name;
    device.default_name = "default-" + name;
    device.model_id = {0, 0, 0, 0, 0, 0, 0x12, static_cast<uint8_t>(index)};
    device.address = "127.0.9." + std::to_string(index);
    device.domain = domain;
    return device;
}

std::map<std::string, DanteNetworkDiscover::DEVICE_FIELD> Found(DanteNetworkDiscover& discover)
{
    std::list<DanteNetworkDiscover::DEVICE_FIELD> list;
    discover.GetDiscoverList(&list);
    std::map<std::string, DanteNetworkDiscover::DEVICE_FIELD> found;
    for (const auto& field : list)
        found[field.name] = field;
    return found;
}

class DanteNetworkDiscoverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _Discover.Initialize("Pellandro");
        _Network.Select();
    }

    vksim::CSimDanteNetwork _Network;
    DanteNetworkDiscover _Discover{RESOLVE_WAIT_MS};
};

TEST_F(DanteNetworkDiscoverTest, ResolvesTenDevicesInBatchesOfEight)
{
    for (int i = 1; i <= 10; ++i)
        _Network.AddDevice(Device("amp-" + std::to_string(i), i));
    ASSERT_TRUE(_Discover.Start(BROWSE_MS));
    const auto found = Found(_Discover);
    ASSERT_EQ(found.size(), 10u);
    EXPECT_EQ(_Network.MaxOpenByName(), 8u) << "at most eight handles at a time";
    const DanteNetworkDiscover::DEVICE_FIELD& amp = found.at("amp-7");
    EXPECT_EQ(amp.default_name, "default-amp-7");
    EXPECT_EQ(amp.model_id, 0x1207u);
    EXPECT_EQ(amp.ip, std::vector<uint32_t>{Address("127.0.9.7")});
    EXPECT_EQ(_Discover.Manufacturer(), "Pellandr");
}

TEST_F(DanteNetworkDiscoverTest, LeavesOutWhatDoesNotResolveLeftOrBelongsToAnotherMaker)
{
    _Network.AddDevice(Device("stays", 1));
    vksim::SimDanteNetworkDevice never = Device("never-resolves", 2);
    never.resolves = false;
    _Network.AddDevice(never);
    vksim::SimDanteNetworkDevice other = Device("other-maker", 3);
    other.manufacturer = "Elsewhere";
    _Network.AddDevice(other);
    vksim::SimDanteNetworkDevice no_model = Device("no-model", 4);
    no_model.model_id.clear();
    _Network.AddDevice(no_model);
    _Network.AddDevice(Device("leaves", 5));

    const CLOCK::time_point start = CLOCK::now();
    ASSERT_TRUE(_Discover.Start(BROWSE_MS));
    // Removed while the browse runs: announced gone.
    _Network.RemoveDevice("leaves");
    const auto found = Found(_Discover);
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(found.count("stays"), 1u);
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count(),
              BROWSE_MS + RESOLVE_WAIT_MS - 1)
        << "the unresolved device was waited for";
}

TEST_F(DanteNetworkDiscoverTest, AdhocReconfirmationDropsAVanishedDeviceBeforeResolving)
{
    _Network.AddDevice(Device("stays", 1));
    _Network.AddDevice(Device("vanished", 2));
    _Network.VanishDevice("vanished");
    ASSERT_TRUE(_Discover.Start(BROWSE_MS));
    const auto found = Found(_Discover);
    EXPECT_EQ(found.size(), 1u);
    EXPECT_GT(_Network.Reconfirmations(), 0u);
    EXPECT_GT(_Network.Rediscoveries(), 0u);
    EXPECT_EQ(_Network.MaxOpenByName(), 1u) << "the vanished device was never opened";
}

TEST_F(DanteNetworkDiscoverTest, ManagedDomainShowsItsDevicesWithoutReconfirmation)
{
    _Network.SetManager("ddm.test", 8000);
    _Network.AddDomain("Stage", "crew", "secret");
    _Network.AddDevice(Device("on-stage", 1, "Stage"));
    _Network.AddDevice(Device("adhoc", 2));
    _Network.AddDevice(Device("stage-vanished", 3, "Stage"));
    _Network.VanishDevice("stage-vanished");
    ASSERT_TRUE(_Discover.Start(BROWSE_MS, "ddm.test", 8000, "crew", "secret", "Stage"));
    const auto found = Found(_Discover);
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(found.count("on-stage"), 1u);
    EXPECT_EQ(_Network.Reconfirmations(), 0u);
    EXPECT_EQ(_Network.Rediscoveries(), 0u);
    EXPECT_EQ(_Network.MaxOpenByName(), 2u) << "without reconfirmation the vanished device is still opened";
}

TEST_F(DanteNetworkDiscoverTest, FailedLoginEndsTheDiscoveryEmpty)
{
    _Network.SetManager("ddm.test", 8000);
    _Network.AddDomain("Stage", "crew", "secret");
    _Network.AddDevice(Device("on-stage", 1, "Stage"));
    ASSERT_TRUE(_Discover.Start(BROWSE_MS, "ddm.test", 8000, "crew", "wrong", "Stage"));
    EXPECT_TRUE(Found(_Discover).empty());
}

TEST_F(DanteNetworkDiscoverTest, ASecondAnnouncementOfANameKeepsTheFirst)
{
    _Network.AddDevice(Device("twin", 1));
    _Network.AddDevice(Device("twin", 2));
    ASSERT_TRUE(_Discover.Start(BROWSE_MS));
    const auto found = Found(_Discover);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.at("twin").model_id, 0x1201u);
}

TEST_F(DanteNetworkDiscoverTest, AHalfGivenDomainManagerIsReportedAndLeftOut)
{
    _Network.AddDevice(Device("amp", 1));
    vktest::CExpectAssert mixed("(_Domain_Host.empty() && (_Domain_Port == 0) && _Domain_Name.empty()) || "
                                "(!_Domain_Host.empty() && (_Domain_Port > 0) && !_Domain_Name.empty())");
    ASSERT_TRUE(_Discover.Start(BROWSE_MS, "ddm.test", 0, "", "", "Stage"));
    EXPECT_EQ(Found(_Discover).size(), 1u);
}

TEST_F(DanteNetworkDiscoverTest, TheBoundedWaitInterruptsALongDiscovery)
{
    _Network.AddDevice(Device("amp", 1));
    const CLOCK::time_point start = CLOCK::now();
    ASSERT_TRUE(_Discover.Start(60000));
    EXPECT_FALSE(_Discover.WaitEnd(200));
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count(), 30000);
}

TEST(DanteNetworkDiscoverLinux, FindsNothingAtOnce)
{
    vksim::CSimDanteNetwork::Deselect();
    DanteNetworkDiscover discover;
    discover.Initialize("");
    const CLOCK::time_point start = CLOCK::now();
    ASSERT_TRUE(discover.Start(5000));
    std::list<DanteNetworkDiscover::DEVICE_FIELD> list;
    discover.GetDiscoverList(&list);
    EXPECT_TRUE(list.empty());
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count(), 4000)
        << "no instance: no browse time";
}
}
