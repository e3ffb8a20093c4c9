// UDP transactions with a simulated Dante device over loopback: every fault the device can make,
// the transaction ids, and the pool that lends the hosts.
#include "kivon/KivonDanteUdpHost.h"
#include "kivon/KivonDanteUdpHostPool.h"
#include "sim/SimDanteDevice.h"
#include "sim/SimDantePage.h"
#include "tests/kivon/KivonDanteTestSupport.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace
{
using dantetest::Bytes;
typedef std::chrono::steady_clock CLOCK;

constexpr uint16_t CMD = 0xB011;
constexpr long TIMEOUT_MS = 150;

struct OUTCOME
{
    KivonDanteUdpHost::RESULT result = KivonDanteUdpHost::NO_RESULT;
    Bytes body;
    long long elapsed_ms = 0;
};

// Runs one transaction and waits for its callback, which takes the outcome.
OUTCOME Transact(KivonDanteUdpHost& host, const NetworkInterface::PEER& peer, const Bytes& body, long timeout)
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    OUTCOME outcome;
    KIVON_COMMANDS_BODY command{};
    std::memcpy(&command, body.data(), body.size());
    const CLOCK::time_point start = CLOCK::now();
    EXPECT_TRUE(host.SendCommand(
        &peer, &command, body.size(), timeout,
        [&]
        {
            KIVON_RESPONSES_BODY response{};
            unsigned long length = 0;
            NetworkInterface::PEER from;
            const KivonDanteUdpHost::RESULT result = host.GetResponse(&from, &response, &length);
            std::lock_guard<std::mutex> lock(mutex);
            outcome.result = result;
            outcome.body.assign(reinterpret_cast<const uint8_t*>(&response),
                                reinterpret_cast<const uint8_t*>(&response) + length);
            outcome.elapsed_ms = std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count();
            finished = true;
            done.notify_all();
        }));
    std::unique_lock<std::mutex> lock(mutex);
    EXPECT_TRUE(done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; }));
    return outcome;
}

struct FAULT_CASE
{
    const char* what;
    vksim::SimDanteFaults faults;
    size_t reply_size; // data bytes after the response id
    KivonDanteUdpHost::RESULT result;
    int failed_attempts; // before the outcome: each costs at least the time-out (or nothing) and the pause
    bool attempts_wait;  // whether a failed attempt waits its time-out
};

vksim::SimDanteFaults Faults(std::function<void(vksim::SimDanteFaults&)> set)
{
    vksim::SimDanteFaults faults;
    set(faults);
    return faults;
}

class KivonDanteTransaction : public ::testing::TestWithParam<FAULT_CASE>
{
};

TEST_P(KivonDanteTransaction, EndsWithAResponseOrATimeOutAndTheHostIsReady)
{
    const FAULT_CASE& row = GetParam();
    const KIVON_DANTE_LINK_TIMING timing = dantetest::FastTiming();
    const Bytes reply(row.reply_size, 0x5C);
    vksim::CSimDanteDevice sim(vksim::SimDanteAddress(11), dantetest::Answering(CMD, reply), Bytes(45, 0));
    ASSERT_TRUE(sim.Start());
    sim.SetFaults(row.faults);
    KivonDanteUdpHost host(timing.host);
    ASSERT_TRUE(host.Open());

    const OUTCOME outcome =
        Transact(host, dantetest::Peer(sim.Address(), sim.Port()), {0x11, 0xB0, 0x03, 0x00}, TIMEOUT_MS);
    EXPECT_EQ(outcome.result, row.result) << row.what;
    if (row.result == KivonDanteUdpHost::RESPONSE_RESULT)
    {
        Bytes expected{0x11, 0xB0};
        expected.insert(expected.end(), reply.begin(), reply.end());
        EXPECT_EQ(outcome.body, expected) << row.what;
    }
    else
    {
        EXPECT_EQ(outcome.body, (Bytes{0x11, 0xB0})) << row.what << ": the command id alone";
    }
    const long attempt_floor = (row.attempts_wait ? TIMEOUT_MS : 0) + timing.host.retry_pause_ms;
    EXPECT_GE(outcome.elapsed_ms, row.failed_attempts * attempt_floor - 5) << row.what;
    const long attempt_ceiling = TIMEOUT_MS + timing.host.attempt_cap_ms + timing.host.retry_pause_ms;
    EXPECT_LT(outcome.elapsed_ms, (row.failed_attempts + 1) * attempt_ceiling + 3000) << row.what;
    EXPECT_EQ(host.GetState(), KivonDanteUdpHost::IDLE_STATE) << row.what;
    const size_t sent = static_cast<size_t>(row.result == KivonDanteUdpHost::RESPONSE_RESULT ? row.failed_attempts + 1
                                                                                             : timing.host.attempts);
    EXPECT_TRUE(sim.WaitRequests(CMD, sent, 2000)) << row.what;
    EXPECT_EQ(sim.Requests(CMD), sent) << row.what << ": the same page resent";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, KivonDanteTransaction,
    ::testing::Values(FAULT_CASE{"answered", {}, 3, KivonDanteUdpHost::RESPONSE_RESULT, 0, true},
                      FAULT_CASE{"a full response body", {}, 257, KivonDanteUdpHost::RESPONSE_RESULT, 0, true},
                      FAULT_CASE{"first request lost", Faults([](vksim::SimDanteFaults& f) { f.drop = 1; }), 3,
                                 KivonDanteUdpHost::RESPONSE_RESULT, 1, true},
                      FAULT_CASE{"silent", Faults([](vksim::SimDanteFaults& f) { f.drop = 100; }), 3,
                                 KivonDanteUdpHost::TIMEOUT_RESULT, 3, true},
                      FAULT_CASE{"late: the answer is taken by the next attempt",
                                 Faults([](vksim::SimDanteFaults& f) { f.late_ms = TIMEOUT_MS + 30; }), 3,
                                 KivonDanteUdpHost::RESPONSE_RESULT, 1, true},
                      FAULT_CASE{"from another port", Faults([](vksim::SimDanteFaults& f) { f.other_port = true; }), 3,
                                 KivonDanteUdpHost::TIMEOUT_RESULT, 3, true},
                      FAULT_CASE{"another transaction",
                                 Faults([](vksim::SimDanteFaults& f) { f.other_transaction = true; }), 3,
                                 KivonDanteUdpHost::TIMEOUT_RESULT, 3, true},
                      FAULT_CASE{"damaged CRC", Faults([](vksim::SimDanteFaults& f) { f.bad_crc = true; }), 3,
                                 KivonDanteUdpHost::TIMEOUT_RESULT, 3, true},
                      FAULT_CASE{"260 data bytes", Faults([](vksim::SimDanteFaults& f) { f.oversize = true; }), 3,
                                 KivonDanteUdpHost::TIMEOUT_RESULT, 3, true},
                      FAULT_CASE{"acknowledged page", Faults([](vksim::SimDanteFaults& f) { f.pages_number = 1; }), 3,
                                 KivonDanteUdpHost::RESPONSE_RESULT, 0, true},
                      FAULT_CASE{"two pages announced", Faults([](vksim::SimDanteFaults& f) { f.pages_number = 2; }), 3,
                                 KivonDanteUdpHost::TIMEOUT_RESULT, 3, true},
                      FAULT_CASE{"error page", Faults([](vksim::SimDanteFaults& f) { f.error_page = true; }), 3,
                                 KivonDanteUdpHost::TIMEOUT_RESULT, 3, false},
                      FAULT_CASE{"endless pages that are no answer",
                                 Faults([](vksim::SimDanteFaults& f) { f.endless_other_pages = true; }), 3,
                                 KivonDanteUdpHost::TIMEOUT_RESULT, 3, true}));

TEST(KivonDanteTransactionAck, AnAcknowledgedResponsePageIsAcknowledgedOnce)
{
    vksim::CSimDanteDevice sim(vksim::SimDanteAddress(12), dantetest::Answering(CMD, {1}), Bytes(45, 0));
    ASSERT_TRUE(sim.Start());
    vksim::SimDanteFaults faults;
    faults.pages_number = 1;
    sim.SetFaults(faults);
    KivonDanteUdpHost host(dantetest::FastTiming().host);
    ASSERT_TRUE(host.Open());
    const OUTCOME outcome = Transact(host, dantetest::Peer(sim.Address(), sim.Port()), {0x11, 0xB0}, TIMEOUT_MS);
    ASSERT_EQ(outcome.result, KivonDanteUdpHost::RESPONSE_RESULT);
    ASSERT_TRUE(dantetest::WaitUntil([&] { return sim.Acknowledgements() == 1; }));
    const auto received = sim.Received();
    vksim::SimDantePage ack;
    ASSERT_TRUE(vksim::DecodeDantePage(received.back().data(), received.back().size(), &ack));
    EXPECT_EQ(received.back().size(), 8u);
    EXPECT_EQ(ack.Kind(), 7u);
    EXPECT_EQ(ack.pages_number, 1);
    vksim::SimDantePage request;
    ASSERT_TRUE(vksim::DecodeDantePage(received.front().data(), received.front().size(), &request));
    EXPECT_EQ(ack.TransactionId(), request.TransactionId());
}

TEST(KivonDanteTransactionIds, RunFrom1To4095AcrossHostsAndThreadsAndWrapTo1)
{
    // Wrap first: up to 4095 ids until 4095 comes, then 1.
    uint16_t id = 0;
    for (int i = 0; i < 4095 && id != 4095; ++i)
        id = KivonDanteUdpHost::GetTransactionId();
    ASSERT_EQ(id, 4095);
    EXPECT_EQ(KivonDanteUdpHost::GetTransactionId(), 1);

    // Four threads take 4095 ids each: every id comes four times, 0 never.
    std::vector<std::vector<uint16_t>> taken(4);
    std::vector<std::thread> threads;
    for (auto& ids : taken)
        threads.emplace_back(
            [&ids]
            {
                for (int i = 0; i < 4095; ++i)
                    ids.push_back(KivonDanteUdpHost::GetTransactionId());
            });
    for (auto& thread : threads)
        thread.join();
    std::map<uint16_t, int> counts;
    for (const auto& ids : taken)
        for (uint16_t value : ids)
            ++counts[value];
    EXPECT_EQ(counts.size(), 4095u);
    EXPECT_EQ(counts.count(0), 0u);
    for (const auto& count : counts)
        EXPECT_EQ(count.second, 4) << count.first;
}

TEST(KivonDanteTransactionIds, HostsInParallelUseDistinctIdsAndAllFinish)
{
    vksim::CSimDanteDevice sim(vksim::SimDanteAddress(13), dantetest::Answering(CMD, {7}), Bytes(45, 0));
    ASSERT_TRUE(sim.Start());
    std::vector<std::unique_ptr<KivonDanteUdpHost>> hosts;
    for (int i = 0; i < 4; ++i)
    {
        hosts.push_back(std::make_unique<KivonDanteUdpHost>(dantetest::FastTiming().host));
        ASSERT_TRUE(hosts.back()->Open());
    }
    std::vector<std::thread> borrowers;
    std::atomic<int> answered{0};
    for (auto& host : hosts)
        borrowers.emplace_back(
            [&, raw = host.get()]
            {
                for (int i = 0; i < 5; ++i)
                {
                    if (Transact(*raw, dantetest::Peer(sim.Address(), sim.Port()), {0x11, 0xB0}, 1000).result ==
                        KivonDanteUdpHost::RESPONSE_RESULT)
                        ++answered;
                }
            });
    for (auto& borrower : borrowers)
        borrower.join();
    EXPECT_EQ(answered.load(), 20);
    std::set<uint16_t> ids;
    for (const Bytes& datagram : sim.Received())
    {
        vksim::SimDantePage page;
        ASSERT_TRUE(vksim::DecodeDantePage(datagram.data(), datagram.size(), &page));
        ids.insert(page.TransactionId());
    }
    EXPECT_EQ(ids.size(), 20u);
}

TEST(KivonDanteTransactionRefusal, ABodyOutsideOneTo252BytesStartsNothing)
{
    KivonDanteUdpHost host(dantetest::FastTiming().host);
    ASSERT_TRUE(host.Open());
    const NetworkInterface::PEER peer = dantetest::Peer("127.0.0.1", 9);
    KIVON_COMMANDS_BODY body{};
    vktest::CExpectAssert refused("command_length <= KIVON_DANTE_COMMAND_BODY_SIZE", 2);
    EXPECT_FALSE(host.SendCommand(&peer, &body, 253, 100, [] {}));
    EXPECT_FALSE(host.SendCommand(&peer, &body, 0, 100, [] {}));
    EXPECT_EQ(host.GetState(), KivonDanteUdpHost::IDLE_STATE);
}

// ---- the pool

TEST(KivonDanteUdpHostPool, LendsTheHostFreeLongestAndTakesThemBackInOrder)
{
    KivonDanteUdpHostPool pool;
    pool.Initialize(64, dantetest::FastTiming().host);
    EXPECT_EQ(pool.Size(), 64u);
    std::vector<boost::shared_ptr<KivonDanteUdpHost>> lent;
    std::set<unsigned short> ports;
    while (pool.Available())
    {
        boost::shared_ptr<KivonDanteUdpHost> host;
        pool.Acquire(&host);
        ASSERT_TRUE(host);
        EXPECT_EQ(host->GetState(), KivonDanteUdpHost::IDLE_STATE);
        ports.insert(host->LocalPort());
        lent.push_back(host);
    }
    EXPECT_EQ(lent.size(), 64u);
    EXPECT_EQ(ports.size(), 64u) << "each host has its own socket";
    {
        vktest::CExpectAssert empty("_Host_Pool.size() > 0");
        boost::shared_ptr<KivonDanteUdpHost> none;
        pool.Acquire(&none);
        EXPECT_FALSE(none);
    }
    pool.Release(lent[3]);
    pool.Release(lent[1]);
    EXPECT_TRUE(pool.Available());
    boost::shared_ptr<KivonDanteUdpHost> first, second;
    pool.Acquire(&first);
    pool.Acquire(&second);
    EXPECT_EQ(first, lent[3]);
    EXPECT_EQ(second, lent[1]);

    KivonDanteUdpHostPool empty;
    empty.Initialize(0);
    EXPECT_FALSE(empty.Available());
}

TEST(KivonDanteUdpHostPool, AHostWhoseOutcomeWasNeverTakenIsIdleAgainWhenReturned)
{
    vksim::CSimDanteDevice sim(vksim::SimDanteAddress(14), dantetest::Answering(CMD, {7}), Bytes(45, 0));
    ASSERT_TRUE(sim.Start());
    KivonDanteUdpHostPool pool;
    pool.Initialize(1, dantetest::FastTiming().host);
    boost::shared_ptr<KivonDanteUdpHost> host;
    pool.Acquire(&host);
    const NetworkInterface::PEER peer = dantetest::Peer(sim.Address(), sim.Port());
    KIVON_COMMANDS_BODY body{};
    body.cmd_id = CMD;
    std::atomic<bool> called{false};
    ASSERT_TRUE(host->SendCommand(&peer, &body, 2, 500, [&] { called = true; }));
    ASSERT_TRUE(dantetest::WaitUntil([&] { return called.load(); }));
    EXPECT_EQ(host->GetState(), KivonDanteUdpHost::RESPONSE_READY_STATE);
    pool.Release(host);
    pool.Acquire(&host);
    EXPECT_EQ(host->GetState(), KivonDanteUdpHost::IDLE_STATE);
}
}
