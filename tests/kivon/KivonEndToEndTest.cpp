// Encoders, the frame layer, the simulated unit and device, and decoders together.
#include "kivon/KivonControlHost.h"
#include "kivon/KivonDeviceCommunication.h"

#include "sim/SimKivonControlUnit.h"
#include "sim/SimMemoryTransport.h"
#include "tests/kivon/KivonRelay.h"
#include "tests/kivon/KivonTestSupport.h"

#include "QsLogging/QsLog.h"
#include "QsLogging/QsLogDestFunctor.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

using namespace kivontest;
using KDC = KivonDeviceCommunication;

namespace
{
std::mutex g_log_mutex;
QStringList g_log_lines;

void CaptureLogLine(const QString& message, QsLogging::Level)
{
    std::lock_guard<std::mutex> lock(g_log_mutex);
    g_log_lines << message;
}

class KivonEndToEnd : public ::testing::Test
{
protected:
    KivonEndToEnd() : _Transport([this](const uint8_t* d, size_t n) { return _Unit.Receive(d, n); })
    {
        _Unit.AddDevice(2, 5, _Device);
        _Host.Initialize(&_Transport, 1, 200);
        _Queue = _Routing.AddDevice(11, 100);
    }

    // Sends the last queued command to the device and returns its response record.
    CReply Exchange()
    {
        CReply reply;
        std::memset(&reply.record, 0, sizeof(reply.record));
        reply.length = RelayDeviceCommand(_Host, 2, 5, _Queue->records.back(), _Queue->lengths.back(), &reply.record);
        return reply;
    }

    vksim::CSimKivonControlUnit _Unit;
    std::shared_ptr<vksim::CSimKivonDevice> _Device = std::make_shared<vksim::CSimKivonDevice>();
    vksim::CSimMemoryTransport _Transport;
    KivonControlHost _Host;
    CRecordingRouting _Routing;
    boost::shared_ptr<CRecordingTarget> _Queue;
    KDC _Communication;
};
}

TEST_F(KivonEndToEnd, SetThenGetThroughTheUnit)
{
    int block = 0;
    unsigned long packet = 99;
    const KDC::UID_COMMAND_PACKET set = _Communication.SetGainCommand(11, 0, 3, 0.25);
    CReply ack = Exchange();
    EXPECT_EQ(_Communication.SetGainResponse(&ack.record, ack.length, &block, &packet), KDC::SUCCESS);
    EXPECT_EQ(packet, set);
    EXPECT_EQ(block, 3);

    const KDC::UID_COMMAND_PACKET get = _Communication.GetGainCommand(11, 0, 3);
    CReply value = Exchange();
    double gain = 0;
    EXPECT_EQ(_Communication.GetGainResponse(&value.record, value.length, &block, &gain, &packet), KDC::SUCCESS);
    EXPECT_EQ(packet, get);
    EXPECT_EQ(gain, 0.25);

    KIVON_MIXER_OUTPUT mix{};
    mix.used_input = 2;
    mix.levels[0] = 0.5f;
    mix.levels[1] = 1.0f;
    _Communication.SetMixerCommand(11, 0, 1, &mix);
    Exchange();
    _Communication.GetMixerCommand(11, 0, 1);
    CReply mixer = Exchange();
    QList<double> levels;
    EXPECT_EQ(_Communication.GetMixerResponse(&mixer.record, mixer.length, &levels, &block, &packet), KDC::SUCCESS);
    EXPECT_EQ(levels, (QList<double>{0.5, 1.0}));
}

TEST_F(KivonEndToEnd, FaultsBecomeResultsNeverValues)
{
    _Device->SetValue(0x03, 3, {0x00, 0x00, 0x80, 0x3F});
    int block = 0;
    unsigned long packet = 0;
    double gain = -1;

    // The unit lies about the slave's reply length: the exchange fails, nothing is decoded.
    _Unit.QueueFault(vksim::CSimKivonControlUnit::SAFE_BRIDGE_LONG_L);
    _Communication.GetGainCommand(11, 0, 3);
    CReply lying = Exchange();
    EXPECT_EQ(_Communication.GetGainResponse(&lying.record, lying.length, &block, &gain, &packet), KDC::TIMEOUT);
    EXPECT_EQ(gain, -1);

    // A device that does not know a command answers with a status byte.
    _Communication.GetAdvancedCapabilityCommand(11, 0, 1);
    CReply unknown = Exchange();
    int page = 0;
    unsigned char data[4] = {};
    EXPECT_EQ(_Communication.GetAdvancedCapabilityResponse(&unknown.record, unknown.length, &page, data, 4, &packet),
              KDC::DEVICE_ERROR);

    // A device that answers the wrong size is caught by the decoder.
    _Device->SetHandler(0xB003,
                        [](uint16_t id, const std::vector<uint8_t>& in)
                        {
                            vksim::SimDeviceReply reply;
                            reply.rsp_id = id;
                            reply.data = {in[0], in[1], 0x00, 0x00, 0x80};
                            return reply;
                        });
    _Communication.GetGainCommand(11, 0, 3);
    CReply short_gain = Exchange();
    EXPECT_EQ(_Communication.GetGainResponse(&short_gain.record, short_gain.length, &block, &gain, &packet),
              KDC::WRONG_LENGTH);
    EXPECT_EQ(gain, -1);

    // Recovered after a busy spell.
    _Device->SetHandler(0xB003, nullptr);
    _Host.SetBusyPause(1);
    _Unit.QueueFault(vksim::CSimKivonControlUnit::BUSY, 3);
    _Communication.GetGainCommand(11, 0, 3);
    CReply later = Exchange();
    EXPECT_EQ(_Communication.GetGainResponse(&later.record, later.length, &block, &gain, &packet), KDC::SUCCESS);
    EXPECT_EQ(gain, 1.0);
}

TEST_F(KivonEndToEnd, LockPasswordsNeverReachTheLog)
{
    using namespace QsLogging;
    const DestinationPtr destination(new FunctorDestination(&CaptureLogLine));
    const Level level = Logger::instance().loggingLevel();
    Logger::instance().addDestination(destination);
    Logger::instance().setLoggingLevel(LevelTrace);

    const char password[8] = {'Z', 'q', '7', 'p', 'W', '9', 'x', 'K'};
    const KIVON_SYSTEM_LOCK lock{1, 0x01000003};
    const QString legacy_password("Zq7pW9xK");
    int block = 0;
    unsigned long packet = 0;
    // Ways an exchange can go wrong without a wait, each of which is logged.
    for (auto fault : {vksim::CSimKivonControlUnit::ERROR_STATUS, vksim::CSimKivonControlUnit::SAFE_BRIDGE_LONG_L,
                       vksim::CSimKivonControlUnit::WRONG_SLAVE, vksim::CSimKivonControlUnit::NO_FAULT})
    {
        _Unit.QueueFault(fault);
        _Communication.SetSystemLockCommand(11, 0, 0, &lock, &password);
        CReply reply = Exchange();
        _Communication.SetSystemLockResponse(&reply.record, reply.length, &block, &packet);
        _Unit.QueueFault(fault);
        _Communication.LockProcessorLegacyCommand(11, 0, &legacy_password);
        CReply legacy = Exchange();
        _Communication.LockProcessorLegacyResponse(&legacy.record, legacy.length, &packet);
    }
    // A reply of the wrong length is logged by the decoder.
    CReply wrong = MakeReply(0, UNDEFINED, 0, 1, Concat(Hex("29 A0 00 00"), Text("Zq7pW9xK")));
    _Communication.SetSystemLockResponse(&wrong.record, wrong.length, &block, &packet);

    Logger::instance().waitForWritten();
    Logger::instance().removeDestination(destination);
    Logger::instance().setLoggingLevel(level);
    std::lock_guard<std::mutex> guard(g_log_mutex);
    EXPECT_FALSE(g_log_lines.isEmpty());
    for (const QString& line : g_log_lines)
    {
        EXPECT_FALSE(line.contains("Zq7pW9xK")) << line.toStdString();
        EXPECT_FALSE(line.contains("5A 71", Qt::CaseInsensitive) || line.contains("5a71", Qt::CaseInsensitive))
            << line.toStdString();
    }
}
