// The command helper against the simulated device through the frame layer: request bodies,
// contexts filed and matched, decoded payloads, and paged FIR reads reassembled and checked.
#include "synoptic_items/controller/KivonDeviceCommunicationHelper.h"

#include "kivon/KivonControlHost.h"
#include "sim/SimKivonControlUnit.h"
#include "sim/SimMemoryTransport.h"
#include "tests/kivon/KivonRelay.h"
#include "tests/kivon/KivonTestSupport.h"
#include "tests/support/AssertExpectation.h"
#include "utility/Crc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace kivontest;
using vktest::CExpectAssert;
using CONTEXT = CBaseCommandContext;

namespace
{
constexpr unsigned long UID = 11;
constexpr INTERACTION_TYPE USER = INTERACTION_TYPE::USER;

template <class T>
T& Payload(const QSharedPointer<CBaseCommandContext>& context)
{
    return static_cast<CCommandContext<T>*>(context.data())->_Payload;
}

std::vector<uint8_t> FloatBytes(float value)
{
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

class CommandHelper : public ::testing::Test
{
protected:
    CommandHelper() : _Transport([this](const uint8_t* d, size_t n) { return _Unit.Receive(d, n); })
    {
        _Unit.AddDevice(2, 5, _Device);
        _Host.Initialize(&_Transport, 1, 200);
        _Queue = _Routing.AddDevice(UID, 100);
    }

    // The last queued command through the unit to the device; its reply as the link gives it.
    CReply Exchange(size_t index)
    {
        CReply reply;
        std::memset(&reply.record, 0, sizeof(reply.record));
        reply.length =
            RelayDeviceCommand(_Host, 2, 5, _Queue->records.at(index), _Queue->lengths.at(index), &reply.record);
        return reply;
    }
    QSharedPointer<CBaseCommandContext> Answer(size_t index)
    {
        CReply reply = Exchange(index);
        return _Helper.ManageResponseCommand(&reply.record, reply.length);
    }
    QSharedPointer<CBaseCommandContext> AnswerLast() { return Answer(_Queue->records.size() - 1); }

    vksim::CSimKivonControlUnit _Unit;
    std::shared_ptr<vksim::CSimKivonDevice> _Device = std::make_shared<vksim::CSimKivonDevice>();
    vksim::CSimMemoryTransport _Transport;
    KivonControlHost _Host;
    CRecordingRouting _Routing;
    boost::shared_ptr<CRecordingTarget> _Queue;
    CKivonDeviceCommunicationHelper _Helper;
};
}

TEST_F(CommandHelper, SetRequestsSendWhatTheDeviceTakes)
{
    struct CASE
    {
        const char* name;
        std::function<void(CKivonDeviceCommunicationHelper&)> request;
        std::vector<uint8_t> body;
    };
    const CASE cases[] = {
        {"switch", [](auto& h) { h.SetKivonStatusCommand(UID, 0, SWITCH_OBJ_TYPE_ID, 3, USER, 2, -1); },
         Hex("02 A0 03 00 02")},
        {"verbose has no block", [](auto& h) { h.SetKivonStatusCommand(UID, 0, VERBOSE_OBJ_TYPE_ID, 3, USER, 1, -1); },
         Hex("07 00 01")},
        {"logic id has no block",
         [](auto& h) { h.SetKivonStatusCommand(UID, 0, LOGIC_ID_OBJ_TYPE_ID, 0, USER, 300, -1); }, Hex("0A 00 2C 01")},
        {"flash led at full brightness",
         [](auto& h) { h.SetKivonStatusCommand(UID, 0, FLASH_LED_OBJ_TYPE_ID, 1, USER, 5, -1); },
         Hex("17 A0 01 00 01 00 64")},
        {"gain above the lowest value",
         [](auto& h) { h.SetKivonGainCommand(UID, 0, GAIN_OBJ_TYPE_ID, 1, USER, 0.5, 0.001, -1); },
         Concat(Hex("03 A0 01 00"), FloatBytes(0.5f))},
        {"gain at the lowest value is silence",
         [](auto& h) { h.SetKivonGainCommand(UID, 0, GAIN_OBJ_TYPE_ID, 1, USER, 0.001, 0.001, -1); },
         Concat(Hex("03 A0 01 00"), FloatBytes(0.0f))},
        {"delay in whole samples",
         [](auto& h) { h.SetKivonDelayCommand(UID, 0, DELAY_OBJ_TYPE_ID, 0, USER, 9998.0, 479.9, -1); },
         Hex("04 A0 00 00 DF 01 00 00")},
        {"a name is cut at a character boundary",
         [](auto& h)
         { h.SetKivonStringCommand(UID, 0, NAME_OBJ_TYPE_ID, 0, USER, QString::fromUtf8("Scène gauche ré"), -1); },
         Concat(Hex("26 A0 00 00"), Concat(Text("Sc\xC3\xA8ne gauche r"), Hex("00")))},
        {"a short password is zero-filled",
         [](auto& h) { h.SetKivonSystemLockCommand(UID, 0, SYSTEM_LOCK_OBJ_TYPE_ID, 0, USER, 1, 0x01000005, "abc"); },
         Concat(Hex("29 A0 00 00"), Concat(Text("abc"), Hex("00 00 00 00 00 01 05 00 00 01")))},
        {"a long password is cut to eight bytes",
         [](auto& h) { h.SetKivonSystemLockCommand(UID, 0, SYSTEM_LOCK_OBJ_TYPE_ID, 0, USER, 0, 0, "0123456789"); },
         Concat(Hex("29 A0 00 00"), Concat(Text("01234567"), Hex("00 00 00 00 00")))},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t before = _Queue->records.size();
        c.request(_Helper);
        ASSERT_EQ(_Queue->records.size(), before + 1);
        EXPECT_EQ(_Queue->Body(before), c.body);
        EXPECT_TRUE(_Helper.HasPendingContext(_Queue->records.back().header.packet_unique_id));
    }
}

TEST_F(CommandHelper, RequestsThatDoNotFitSendNothingAndKeepNothing)
{
    CFilter filter;
    const QList<CFilter> five{filter, filter, filter, filter, filter};
    struct CASE
    {
        const char* expression;
        std::function<void(CKivonDeviceCommunicationHelper&)> request;
    };
    const CASE cases[] = {
        {"values.count() <= KIVON_MIXER_INPUT_PER_BANK",
         [](auto& h)
         {
             h.SetKivonMixerValueCommand(UID, 0, MIXER_OBJ_TYPE_ID, 0, USER,
                                         QList<double>() << 1 << 2 << 3 << 4 << 5 << 6 << 7 << 8 << 9 << 10 << 11, -1);
         }},
        {"rms_tab.count() == KIVON_DYNAMIC_RANGE_COMPRESSION_RMS_TAB_COUNT",
         [](auto& h)
         {
             h.SetKivonCompressorValueCommand(UID, 0, COMPRESSOR_OBJ_TYPE_ID, 0, USER, 1, 2, 3, 4, 5, 6, false,
                                              QList<double>() << 1.0, -1);
         }},
        {"filter_to_send.count() > 0 && filter_to_send.count() <= KIVON_FILTERS_PER_BANK",
         [five](auto& h) {
             h.SetKivon4EqEqualizerDescriptorCommand(UID, 0, EQUALIZER_OBJ_TYPE_ID, 0, USER, five, {{0, five}}, -1);
         }},
        {"false", [](auto& h) { h.SetKivonStatusCommand(UID, 0, GAIN_OBJ_TYPE_ID, 0, USER, 1, -1); }},
        {"block_id != INVALID_BLOCK_ID", [](auto& h) { h.GetKivonCommand(UID, 0, GAIN_OBJ_TYPE_ID, -1, USER, -1); }},
        {"uid != UNDEFINED_COMMUNICATION_UID",
         [](auto& h) { h.GetKivonCommand(UNDEFINED_COMMUNICATION_UID, 0, GAIN_OBJ_TYPE_ID, 0, USER, -1); }},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.expression);
        CExpectAssert expect(c.expression);
        c.request(_Helper);
    }
    EXPECT_TRUE(_Queue->records.empty());
    EXPECT_EQ(_Helper.PendingContextCount(), 0);
}

TEST_F(CommandHelper, EqualiserBanksGoInOrderAndShortBanksAreCompletedWithBypassedFilters)
{
    CFilter bell;
    bell.SetFilterType(1);
    bell.SetFilterFrequency(1000);
    bell.SetFilterGain(-3);
    const QList<CFilter> all{bell, bell, bell, bell, bell, bell};
    _Helper.SetKivon4EqEqualizerDescriptorCommand(UID, 0, EQUALIZER_OBJ_TYPE_ID, 0, USER, all,
                                                  {{3, {bell, bell}}, {1, {bell, bell, bell, bell}}}, -1);
    ASSERT_EQ(_Queue->records.size(), 2u);
    EXPECT_EQ(_Queue->records[1].header.packet_unique_id, _Queue->records[0].header.packet_unique_id + 1);
    const std::vector<uint8_t> first = _Queue->Body(0);
    const std::vector<uint8_t> second = _Queue->Body(1);
    ASSERT_EQ(first.size(), 4u + 60u);
    ASSERT_EQ(second.size(), 4u + 60u) << "the device takes four filters";
    EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.begin() + 4), Hex("22 A0 01 00"));
    EXPECT_EQ(std::vector<uint8_t>(second.begin(), second.begin() + 4), Hex("22 A0 03 00"));
    EXPECT_EQ(second[4 + 2 * 15 + 14], 1) << "the third filter of bank 3 is bypassed";
    EXPECT_EQ(second[4 + 14], 0) << "the given filters keep their bypass";

    for (size_t i = 0; i < 2; ++i)
    {
        const auto context = Answer(i);
        ASSERT_FALSE(context.isNull());
        EXPECT_EQ(context->GetCommandResult(), KivonDeviceCommunication::SUCCESS);
        EXPECT_EQ(Payload<USER_EQ_DESCRIPTION_COMMAND>(context).filters.size(), 6)
            << "every context has the whole list";
        EXPECT_EQ(Payload<USER_EQ_DESCRIPTION_COMMAND>(context).bank, i == 0 ? 1 : 3);
    }
}

TEST_F(CommandHelper, RepliesCompleteTheirContextOnce)
{
    _Helper.SetKivonGainCommand(UID, 0, GAIN_OBJ_TYPE_ID, 2, USER, 0.5, 0.001, -1);
    auto set = AnswerLast();
    ASSERT_FALSE(set.isNull());
    EXPECT_EQ(set->GetCommandResult(), KivonDeviceCommunication::SUCCESS);
    EXPECT_EQ(set->GetCommandId(), 0xA003u);
    EXPECT_EQ(Payload<double>(set), 0.5) << "the requested value, for the item to apply";

    _Helper.GetKivonCommand(UID, 0, GAIN_OBJ_TYPE_ID, 2, INTERACTION_TYPE::DEVICE, -1);
    const uint64_t packet = _Queue->records.back().header.packet_unique_id;
    CReply reply = Exchange(_Queue->records.size() - 1);
    auto get = _Helper.ManageResponseCommand(&reply.record, reply.length);
    ASSERT_FALSE(get.isNull());
    EXPECT_EQ(get->GetCommandContextType(), CONTEXT::REAL_COMMAND_CONTEXT);
    EXPECT_EQ(get->GetCommandId(), 0xB003u);
    EXPECT_EQ(Payload<double>(get), 0.5);
    EXPECT_FALSE(_Helper.HasPendingContext(packet));
    EXPECT_TRUE(_Helper.ManageResponseCommand(&reply.record, reply.length).isNull()) << "a second delivery";

    // A reply with a code the helper never sends still completes its context.
    _Helper.GetKivonCommand(UID, 0, MUTE_OBJ_TYPE_ID, 0, USER, -1);
    reply = Exchange(_Queue->records.size() - 1);
    reply.record.payload.rsp_id = 0x1234;
    {
        CExpectAssert unknown("false");
        auto odd = _Helper.ManageResponseCommand(&reply.record, reply.length);
        ASSERT_FALSE(odd.isNull());
        EXPECT_EQ(odd->GetCommandResult(), KivonDeviceCommunication::MAX_RESULT_NUMBER);
        EXPECT_EQ(odd->GetCommandId(), 0x1234u);
    }

    // No answer: result 1, the payload as the request built it.
    _Device->SetSilent(true);
    _Helper.GetKivonCommand(UID, 0, MUTE_OBJ_TYPE_ID, 0, USER, -1);
    auto silent = AnswerLast();
    ASSERT_FALSE(silent.isNull());
    EXPECT_EQ(silent->GetCommandResult(), KivonDeviceCommunication::TIMEOUT);
    EXPECT_EQ(Payload<int>(silent), 0);
    _Device->SetSilent(false);
    EXPECT_EQ(_Helper.PendingContextCount(), 0);
}

TEST_F(CommandHelper, ReadPayloads)
{
    // A delay read gives samples; a queue read with no record is rejected, with one it gives
    // the record's bytes; a lock read has no password; a log record keeps its 32-bit id and a
    // text cut at a character boundary.
    _Device->SetValue(0x04, 0, {0xC0, 0x12, 0, 0});
    _Helper.GetKivonCommand(UID, 0, DELAY_OBJ_TYPE_ID, 0, USER, -1);
    EXPECT_EQ(Payload<double>(AnswerLast()), 4800.0);

    _Helper.GetKivonCommand(UID, 0, QUEUE_OBJ_TYPE_ID, 1, USER, -1);
    EXPECT_TRUE(AnswerLast()->GetRejectResponse());
    _Device->SetValue(0x19, 1, {8, 3, 7, 1, 2, 3, 4, 5, 6});
    _Helper.GetKivonCommand(UID, 0, QUEUE_OBJ_TYPE_ID, 1, USER, -1);
    auto event = AnswerLast();
    EXPECT_FALSE(event->GetRejectResponse());
    const LOG_EVENT_RECORD_COMMAND& record = Payload<LOG_EVENT_RECORD_COMMAND>(event);
    EXPECT_EQ(std::vector<uint8_t>(record.data, record.data + 8), (std::vector<uint8_t>{3, 7, 1, 2, 3, 4, 5, 6}));
    _Helper.GetKivonExtCmdQueueCommand(UID, 0, QUEUE_OBJ_TYPE_ID, 1, USER, -1);
    const EXT_CMD_EVENT_RECORD_COMMAND& ext = Payload<EXT_CMD_EVENT_RECORD_COMMAND>(AnswerLast());
    EXPECT_EQ(ext.object_type, 0x0703);
    EXPECT_EQ(ext.block_id, 0x0201);

    _Device->SetValue(0x29, 0, {1, 5, 0, 0, 1});
    _Helper.GetKivonCommand(UID, 0, SYSTEM_LOCK_OBJ_TYPE_ID, 0, USER, -1);
    const SYSTEM_LOCK_COMMAND& lock = Payload<SYSTEM_LOCK_COMMAND>(AnswerLast());
    EXPECT_EQ(lock.state.lock_status, 1);
    EXPECT_EQ(lock.state.lock_configuration, 0x01000005u);
    EXPECT_TRUE(lock.password.isEmpty());

    std::vector<uint8_t> log(77, 0);
    const uint32_t id = 70000;
    std::memcpy(log.data(), &id, 4);
    log[4] = 1;
    const std::string text = std::string(62, 'a') + "\xC3\xA9"; // 64 bytes, the last character two of them
    std::memcpy(log.data() + 13, text.data(), 64);
    _Device->SetValue(0x1C, 0, log);
    _Helper.GetDeviceLogRecordCommand(UID, 0, 5);
    auto log_context = AnswerLast();
    EXPECT_EQ(log_context->GetCommandObjType(), MAX_OBJ_TYPE_ID);
    EXPECT_EQ(log_context->GetInteractionType(), INTERACTION_TYPE::UNDEF);
    EXPECT_EQ(log_context->GetChannelBlockId(), -1);
    const TELEMETRY_RECORD_COMMAND& telemetry = Payload<TELEMETRY_RECORD_COMMAND>(log_context);
    EXPECT_EQ(telemetry.record_id, 70000u);
    EXPECT_EQ(telemetry.end_of_file, 1);
    EXPECT_EQ(std::string(telemetry.record_text), std::string(62, 'a')) << "no half character at the cut";
}

namespace
{
// A device that answers FIR page reads from a coefficient list, with the check word after the
// last coefficient; `damage` spoils it.
void ServeFir(vksim::CSimKivonDevice& device, int count, bool damage)
{
    std::vector<uint8_t> image(static_cast<size_t>(count) * 4);
    for (int i = 0; i < count; ++i)
    {
        const float value = 0.01f * static_cast<float>(i + 1);
        std::memcpy(image.data() + 4 * i, &value, 4);
    }
    uint16_t crc = Crc::GetInstance().Crc16_C0C1(image.data(), static_cast<unsigned long>(image.size()), 0xFFFF);
    if (damage)
        crc ^= 0x0101;
    image.push_back(static_cast<uint8_t>(crc));
    image.push_back(static_cast<uint8_t>(crc >> 8));
    device.SetHandler(KIVON_GET_FIR_FILTER_CMD_ID,
                      [image](uint16_t cmd_id, const std::vector<uint8_t>& data)
                      {
                          uint32_t page = 0;
                          std::memcpy(&page, data.data() + 2, 4);
                          vksim::SimDeviceReply reply;
                          reply.rsp_id = cmd_id;
                          reply.data.assign(data.begin(), data.begin() + 6);
                          std::vector<uint8_t> bytes(128, 0);
                          const size_t start = static_cast<size_t>(page) * 128;
                          for (size_t i = 0; i < 128 && start + i < image.size(); ++i)
                              bytes[i] = image[start + i];
                          reply.data.insert(reply.data.end(), bytes.begin(), bytes.end());
                          return reply;
                      });
}
}

TEST_F(CommandHelper, FirPagesAreReassembledAndChecked)
{
    struct CASE
    {
        const char* name;
        int count;
        bool damage;
        std::vector<int> pages; // the pages asked for; the last carries the last-page flag
        bool applied;
    };
    const CASE cases[] = {
        {"40 coefficients", 40, false, {0, 1}, true},
        {"a damaged check word", 40, true, {0, 1}, false},
        {"64: the check word opens page 2", 64, false, {0, 1, 2}, true},
        {"a page missing", 64, false, {0, 2}, false},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        ServeFir(*_Device, c.count, c.damage);
        QSharedPointer<CBaseCommandContext> last;
        for (size_t i = 0; i < c.pages.size(); ++i)
        {
            const bool last_page = i + 1 == c.pages.size();
            _Helper.GetKivonFirValuesCommand(UID, 0, FIR_OBJ_TYPE_ID, 4, USER, c.pages[i], 128, last_page, c.count, -1);
            last = AnswerLast();
            ASSERT_FALSE(last.isNull());
            EXPECT_EQ(last->GetCommandResult(), KivonDeviceCommunication::SUCCESS) << "every page decoded";
        }
        const FIR_VALUES_COMMAND& fir = Payload<FIR_VALUES_COMMAND>(last);
        EXPECT_EQ(fir.last_page, c.applied);
        if (c.applied)
        {
            ASSERT_EQ(fir.values.size(), c.count);
            EXPECT_FLOAT_EQ(static_cast<float>(fir.values.last()), 0.01f * static_cast<float>(c.count));
        }
        else
        {
            EXPECT_TRUE(fir.values.isEmpty());
        }
    }
}
