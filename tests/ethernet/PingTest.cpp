#include "ethernet/unix/Ping.h"
#include "ethernet/unix/PingService.h"

#include "tests/ethernet/LogCapture.h"
#include "tests/ethernet/PrivateNetwork.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

namespace
{
IP_v4 Ip(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    IP_v4 address;
    address.octet[0] = a;
    address.octet[1] = b;
    address.octet[2] = c;
    address.octet[3] = d;
    return address;
}

using Bytes = std::vector<uint8_t>;

// The answer a host gives to request, as the given kind of socket delivers it.
Bytes AnswerTo(const uint8_t* request, IcmpSocket::REPLY_LAYOUT layout, IP_v4 from, const uint8_t identifier[2])
{
    Bytes icmp(request, request + Ping::REQUEST_SIZE);
    icmp[0] = 0; // echo reply
    std::memcpy(icmp.data() + 4, identifier, 2);
    if (layout == IcmpSocket::ICMP_ONLY)
        return icmp;
    Bytes datagram(Ping::IP_HEADER_SIZE, 0);
    datagram[0] = 0x45;
    datagram[9] = 1; // ICMP
    std::memcpy(datagram.data() + 12, from.octet, 4);
    datagram.insert(datagram.end(), icmp.begin(), icmp.end());
    return datagram;
}

// An ICMP endpoint scripted by the test: for each request it sends, the script says what comes
// back, in order; the socket records what was sent.
class ScriptedSocket : public IcmpSocket
{
public:
    struct Incoming
    {
        Bytes datagram;
        IP_v4 sender;
    };
    using Script = std::function<std::vector<Incoming>(const uint8_t* request, unsigned long request_number)>;

    ScriptedSocket(REPLY_LAYOUT layout, Script script, std::vector<Bytes>* sent)
        : _Layout(layout), _Script(std::move(script)), _Sent(sent)
    {
    }

    REPLY_LAYOUT Layout() const override { return _Layout; }
    bool ReplyIdentifier(uint8_t identifier[2]) const override
    {
        identifier[0] = 0xAB; // what a kernel would put in place of ours
        identifier[1] = 0xCD;
        return true;
    }
    long SendTo(const void* data, std::size_t length, IP_v4) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        _Sent->emplace_back(bytes, bytes + length);
        for (Incoming& incoming : _Script(bytes, _Sent->size()))
            _Pending.push_back(std::move(incoming));
        return static_cast<long>(length);
    }
    bool WaitReadable(long long) override { return !_Pending.empty(); }
    long ReceiveFrom(void* buffer, std::size_t capacity, IP_v4* sender) override
    {
        Incoming incoming = std::move(_Pending.front());
        _Pending.pop_front();
        std::memcpy(buffer, incoming.datagram.data(), std::min(capacity, incoming.datagram.size()));
        *sender = incoming.sender;
        return static_cast<long>(incoming.datagram.size());
    }

private:
    REPLY_LAYOUT _Layout;
    Script _Script;
    std::vector<Bytes>* _Sent;
    std::deque<Incoming> _Pending;
};

const IP_v4 HOST = Ip(127, 0, 0, 1);
const uint8_t KERNEL_ID[2] = {0xAB, 0xCD};

IcmpSocketFactory Scripted(IcmpSocket::REPLY_LAYOUT layout, ScriptedSocket::Script script, std::vector<Bytes>* sent)
{
    return [=](std::string*) { return std::make_unique<ScriptedSocket>(layout, script, sent); };
}

// Answers exactly the requests whose number (1-based) is listed.
ScriptedSocket::Script AnswerRequests(std::vector<unsigned long> numbers, IcmpSocket::REPLY_LAYOUT layout)
{
    return [=](const uint8_t* request, unsigned long number)
    {
        std::vector<ScriptedSocket::Incoming> incoming;
        if (std::find(numbers.begin(), numbers.end(), number) != numbers.end())
        {
            const uint8_t* identifier = layout == IcmpSocket::ICMP_ONLY ? KERNEL_ID : request + 4;
            incoming.push_back({AnswerTo(request, layout, HOST, identifier), HOST});
        }
        return incoming;
    };
}
}

TEST(PingCodec, RequestLayoutAndChecksum)
{
    uint8_t request[Ping::REQUEST_SIZE];
    Ping::BuildRequest(request, 0x1234, 7);

    EXPECT_EQ(Ping::REQUEST_SIZE, 41u);
    EXPECT_EQ(request[0], 8);
    EXPECT_EQ(request[1], 0);
    uint16_t identifier, sequence;
    std::memcpy(&identifier, request + 4, 2);
    std::memcpy(&sequence, request + 6, 2);
    EXPECT_EQ(identifier, 0x1234); // machine order, not converted
    EXPECT_EQ(sequence, 7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(request + 8), 33), "\"Hello!\" from Varkel by Pellandro");
    // The checksum over the whole message, its own field included, verifies to 0.
    EXPECT_EQ(Ping::Checksum(request, sizeof(request)), 0);
}

TEST(PingCodec, ChecksumMatchesTheInternetChecksumOnTheWire)
{
    struct Case
    {
        Bytes data;
        uint8_t wire[2];
    };
    const Case cases[] = {
        {{0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7}, {0x22, 0x0D}}, // RFC 1071 example
        {{0x45, 0x00, 0x00, 0x1C, 0xAB}, {0x0F, 0xE3}},                   // odd length: last byte padded
        {{}, {0xFF, 0xFF}},
    };
    for (const Case& c : cases)
    {
        const uint16_t checksum = Ping::Checksum(c.data.data(), c.data.size());
        uint8_t wire[2];
        std::memcpy(wire, &checksum, 2);
        EXPECT_EQ(wire[0], c.wire[0]) << c.data.size();
        EXPECT_EQ(wire[1], c.wire[1]) << c.data.size();
    }
}

TEST(PingCodec, ReplyMatching)
{
    uint8_t request[Ping::REQUEST_SIZE];
    Ping::BuildRequest(request, Ping::GetIdentifier(), 3);
    uint8_t earlier[Ping::REQUEST_SIZE];
    Ping::BuildRequest(earlier, Ping::GetIdentifier(), 2);
    const IP_v4 other = Ip(127, 0, 0, 2);

    for (const auto layout : {IcmpSocket::ICMP_ONLY, IcmpSocket::WITH_IP_HEADER})
    {
        SCOPED_TRACE(layout);
        // Ping sockets carry the kernel's identifier, raw sockets ours.
        const uint8_t* identifier = layout == IcmpSocket::ICMP_ONLY ? KERNEL_ID : request + 4;
        const Bytes good = AnswerTo(request, layout, HOST, identifier);
        const unsigned long icmp = layout == IcmpSocket::ICMP_ONLY ? 0 : Ping::IP_HEADER_SIZE;
        auto matches = [&](const Bytes& reply, IP_v4 sender)
        { return Ping::MatchReply(reply.data(), reply.size(), layout, sender, HOST, request, identifier); };

        EXPECT_TRUE(matches(good, HOST));
        EXPECT_EQ(good.size(), layout == IcmpSocket::ICMP_ONLY ? 41u : 61u);

        Bytes bad = good;
        bad[icmp] = 8; // our own request, seen by a raw socket on loopback
        EXPECT_FALSE(matches(bad, HOST));
        EXPECT_FALSE(matches(AnswerTo(earlier, layout, HOST, identifier), HOST));
        bad = good;
        bad[icmp + 20] ^= 1; // payload
        EXPECT_FALSE(matches(bad, HOST));
        bad = good;
        bad[icmp + 4] ^= 1; // identifier
        EXPECT_FALSE(matches(bad, HOST));
        bad = good;
        bad.push_back(0);
        EXPECT_FALSE(matches(bad, HOST));
        bad = good;
        bad.pop_back();
        EXPECT_FALSE(matches(bad, HOST));
        EXPECT_FALSE(matches(AnswerTo(request, layout, other, identifier), other));
        EXPECT_FALSE(matches(Bytes(), HOST));
        EXPECT_FALSE(matches(Bytes(good.begin(), good.begin() + 10), HOST));
    }

    // A raw datagram whose IPv4 header carries options is still recognised.
    Bytes with_options = AnswerTo(request, IcmpSocket::WITH_IP_HEADER, HOST, request + 4);
    with_options[0] = 0x46;
    with_options.insert(with_options.begin() + 20, 4, 0);
    EXPECT_TRUE(Ping::MatchReply(with_options.data(), with_options.size(), IcmpSocket::WITH_IP_HEADER, HOST, HOST,
                                 request, request + 4));
}

TEST(PingRun, OkNeedsMoreThanHalfTheAnswers)
{
    struct Case
    {
        unsigned long count;
        std::vector<unsigned long> answered;
        bool ok;
    };
    const Case cases[] = {
        {8, {1, 2, 3, 4, 5}, true},
        {8, {2, 4, 6, 8}, false},
        {2, {1, 2}, true},
        {2, {2}, false},
        {1, {1}, true},
        {1, {}, false},
    };
    for (const Case& c : cases)
    {
        for (const auto layout : {IcmpSocket::ICMP_ONLY, IcmpSocket::WITH_IP_HEADER})
        {
            std::vector<Bytes> sent;
            Ping ping(1, "127.0.0.1", c.count, Scripted(layout, AnswerRequests(c.answered, layout), &sent));
            EXPECT_EQ(ping.Answered(), c.answered.size()) << c.count;
            EXPECT_EQ(ping.Ok(), c.ok) << c.count << " requests, " << c.answered.size() << " answers";
            ASSERT_EQ(sent.size(), c.count);
            for (unsigned long i = 0; i < sent.size(); ++i)
            {
                uint16_t sequence;
                std::memcpy(&sequence, sent[i].data() + 6, 2);
                EXPECT_EQ(sequence, i + 1); // every run starts at 1
            }
        }
    }
}

TEST(PingRun, CountZeroSendsNothingAndIsNotOk)
{
    std::vector<Bytes> sent;
    const auto start = std::chrono::steady_clock::now();
    Ping ping(1000, "127.0.0.1", 0,
              Scripted(IcmpSocket::WITH_IP_HEADER, AnswerRequests({}, IcmpSocket::WITH_IP_HEADER), &sent));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(ping.Ok());
}

TEST(PingRun, ForeignDatagramsAreSkippedUntilTheAnswer)
{
    // Before each answer: the answer to the previous request, an echo from another host and our
    // own request as a raw socket sees it on loopback. Only the real answers count.
    const auto layout = IcmpSocket::WITH_IP_HEADER;
    Bytes previous_request;
    auto script = [&](const uint8_t* request, unsigned long)
    {
        std::vector<ScriptedSocket::Incoming> incoming;
        if (!previous_request.empty())
            incoming.push_back({AnswerTo(previous_request.data(), layout, HOST, previous_request.data() + 4), HOST});
        incoming.push_back({AnswerTo(request, layout, Ip(127, 0, 0, 9), request + 4), Ip(127, 0, 0, 9)});
        Bytes own = AnswerTo(request, layout, HOST, request + 4);
        own[Ping::IP_HEADER_SIZE] = 8;
        incoming.push_back({own, HOST});
        incoming.push_back({AnswerTo(request, layout, HOST, request + 4), HOST});
        previous_request.assign(request, request + Ping::REQUEST_SIZE);
        return incoming;
    };
    std::vector<Bytes> sent;
    Ping ping(1, "127.0.0.1", 3, Scripted(layout, script, &sent));
    EXPECT_EQ(ping.Answered(), 3u);
    EXPECT_TRUE(ping.Ok());

    // A new run starts over: its first request is number 1 again, and so are the answers.
    previous_request.clear();
    ping.Start();
    EXPECT_EQ(ping.Answered(), 3u);
    ASSERT_EQ(sent.size(), 6u);
    uint16_t sequence;
    std::memcpy(&sequence, sent[3].data() + 6, 2);
    EXPECT_EQ(sequence, 1);
}

TEST(PingRun, NoIcmpEndpointIsAClearResult)
{
    vktest::CLogCapture log;
    Ping ping(1, "127.0.0.1", 2,
              [](std::string* reason) -> std::unique_ptr<IcmpSocket>
              {
                  *reason = "ping unavailable: not permitted";
                  return nullptr;
              });

    EXPECT_FALSE(ping.Available());
    EXPECT_FALSE(ping.Ok());
    const QStringList lines = log.Lines();
    const int first = lines.indexOf(QRegularExpression(".*\\[Ping\\] Start socket invalid handle value.*"));
    ASSERT_GE(first, 0) << lines.join("\n").toStdString();
    ASSERT_GT(lines.size(), first + 1);
    EXPECT_TRUE(lines[first + 1].contains("ping unavailable: not permitted"));
}

TEST(PingRun, HostThatCannotBeLookedUpThrowsBeforeSending)
{
    std::vector<Bytes> sent;
    EXPECT_ANY_THROW(
        Ping(1, "", 2, Scripted(IcmpSocket::ICMP_ONLY, AnswerRequests({1, 2}, IcmpSocket::ICMP_ONLY), &sent)));
    EXPECT_TRUE(sent.empty());
}

// The real thing: ping loopback with whatever ICMP endpoint the process may open.
TEST(PingSystem, LoopbackAnswers)
{
    std::string reason;
    if (!OpenSystemIcmpSocket(&reason))
        GTEST_SKIP() << reason;
    Ping ping(50, HOST, 2);
    EXPECT_TRUE(ping.Available());
    EXPECT_EQ(ping.Answered(), 2u);
    EXPECT_TRUE(ping.Ok());
    SystemPingService service;
    EXPECT_TRUE(service.Reachable(HOST, 20, 1));
}

// Ping sockets rewrite the identifier and deliver replies without the IP header: in a private
// namespace that admits every group, the datagram socket is the one chosen and still matches.
TEST(PingSystem, LoopbackAnswersOverAPingSocket)
{
    std::string reason;
    const bool ran = vktest::RunInPrivateNetwork(
        []
        {
            std::string why;
            auto socket = OpenSystemIcmpSocket(&why);
            ASSERT_TRUE(socket) << why;
            EXPECT_EQ(socket->Layout(), IcmpSocket::ICMP_ONLY);
            Ping ping(50, "127.0.0.1", 2);
            EXPECT_EQ(ping.Answered(), 2u);
            EXPECT_TRUE(ping.Ok());
        },
        &reason, vktest::PRIVATE_PING_SOCKETS);
    if (!ran)
        GTEST_SKIP() << reason;
}

TEST(PingSystem, SilentHostWaitsEveryTimeOut)
{
    std::string reason;
    const bool ran = vktest::RunInPrivateNetwork(
        []
        {
            std::string why;
            if (!OpenSystemIcmpSocket(&why))
                return;
            // 10.99.0.2 is on the namespace's own link, where nobody answers.
            const auto start = std::chrono::steady_clock::now();
            Ping ping(40, "10.99.0.2", 2);
            const auto elapsed = std::chrono::steady_clock::now() - start;
            EXPECT_EQ(ping.Answered(), 0u);
            EXPECT_FALSE(ping.Ok());
            EXPECT_GE(elapsed, std::chrono::milliseconds(4 * 40 - 10));
            EXPECT_LT(elapsed, std::chrono::milliseconds(4 * 40 + 400));
        },
        &reason, vktest::PRIVATE_BROADCAST_ROUTE + " && " + vktest::PRIVATE_PING_SOCKETS);
    if (!ran)
        GTEST_SKIP() << reason;
}

// Without any ICMP endpoint: the echo fails at once, a host with a known service port is asked
// there instead within count x timeout, and the log says so once until an endpoint opens again.
TEST(PingService, WithoutIcmpTheServicePortIsAskedAndTheReasonToldOnce)
{
    struct PROBE
    {
        IP_v4 address;
        uint16_t port = 0;
        long long timeout_ms = 0;
    };
    std::vector<PROBE> probes;
    bool probe_answers = true;
    const SystemPingService::TCP_PROBE probe = [&](IP_v4 address, uint16_t port, long long timeout_ms)
    {
        probes.push_back({address, port, timeout_ms});
        return probe_answers;
    };
    const IcmpSocketFactory no_icmp = [](std::string* reason) -> std::unique_ptr<IcmpSocket>
    {
        *reason = "ping unavailable: not permitted";
        return nullptr;
    };
    std::vector<Bytes> sent;
    const IcmpSocketFactory icmp =
        Scripted(IcmpSocket::ICMP_ONLY, AnswerRequests({1, 2}, IcmpSocket::ICMP_ONLY), &sent);

    vktest::CLogCapture log;
    const auto told = [&log]
    {
        int count = 0;
        for (const QString& line : log.Lines())
            count += line.contains("[PingService] Control units cannot be pinged") ? 1 : 0;
        return count;
    };
    SystemPingService first(no_icmp, probe);
    SystemPingService second(no_icmp, probe);
    EXPECT_FALSE(first.Reachable(HOST, 100, 8));
    EXPECT_TRUE(probes.empty()) << "no service port given: no connection";
    EXPECT_TRUE(first.ReachableAt(Ip(10, 1, 2, 3), 5000, 100, 8));
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].address, Ip(10, 1, 2, 3));
    EXPECT_EQ(probes[0].port, 5000);
    EXPECT_EQ(probes[0].timeout_ms, 800);
    probe_answers = false;
    EXPECT_FALSE(second.ReachableAt(HOST, 5000, 100, 2));
    EXPECT_EQ(told(), 1) << "one process, one notice";

    // ICMP works again: the echo decides, the port is not asked; a later loss is told again.
    SystemPingService with_icmp(icmp, probe);
    EXPECT_TRUE(with_icmp.ReachableAt(HOST, 5000, 50, 2));
    EXPECT_EQ(probes.size(), 2u);
    EXPECT_FALSE(first.Reachable(HOST, 100, 1));
    EXPECT_EQ(told(), 2);
}

// The connection check itself: a listening port and a refusing one both answer; an address
// without a route does not.
TEST(PingService, TcpConnectionAnswers)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof(local)), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof(local);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length);
    const uint16_t open_port = ntohs(local.sin_port);
    EXPECT_TRUE(SystemPingService::TcpAnswers(HOST, open_port, 1000));
    ::close(listener);
    EXPECT_TRUE(SystemPingService::TcpAnswers(HOST, open_port, 1000)) << "a refusal is an answer";

    std::string reason;
    bool answered = true;
    const bool ran = vktest::RunInPrivateNetwork(
        [&] { answered = SystemPingService::TcpAnswers(Ip(10, 55, 0, 1), 5000, 1000); }, &reason);
    if (!ran)
        GTEST_SKIP() << reason;
    EXPECT_FALSE(answered);
}
