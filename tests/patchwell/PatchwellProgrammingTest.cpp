#include "PatchwellTestSupport.h"
#include "sim/SimHidBootloader.h"
#include "sim/SimQoyWriter.h"
#include "sim/SimUsbLister.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace patchwell;
using pwtest::ProgramPhases;

namespace
{
typedef std::vector<std::pair<EnumProgrammingPhase, int>> PHASES;

class PatchwellProgrammingTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }

    // A fresh bootloader and Updater, the bootloader's device current.
    void Reset(const vksim::CSimHidBootloader::FAULTS& faults = {}, int ack_every = 1)
    {
        ProgramPhases::Get().Clear();
        updater.reset();
        bootloader = std::make_shared<vksim::CSimHidBootloader>(pwtest::MAKER_VID, pwtest::BOOT_PID);
        bootloader->SetStatus("BOOT", "2.1", "APP-X", "01.00.02");
        bootloader->SetFaults(faults);
        bootloader->SetAckEvery(ack_every);
        UpdaterBackends backends;
        backends.hid = bootloader;
        backends.usb = usb;
        updater = std::make_unique<Updater>(backends);
        updater->SetCurrentDevice(new UsbDevice(pwtest::MAKER_VID, pwtest::BOOT_PID, 3));
    }

    std::vector<uint8_t> Image(size_t packets, const std::vector<uint8_t>& prefix = {})
    {
        std::vector<vksim::SIM_PBN_PAYLOAD> payloads;
        for (size_t i = 0; i < packets; ++i)
            payloads.push_back(vksim::SIM_PBN_PAYLOAD(10 + i, static_cast<uint8_t>(0x40 + i)));
        return vksim::SimMakePbnImage(0x08004000, payloads, prefix);
    }

    // A package whose one bootloader entry names main.pbn.
    std::string Package(const std::vector<uint8_t>& image, int per_ack, const std::string& bootloaders = "")
    {
        const std::string entries =
            bootloaders.empty() ? R"([{"BootloaderVersion": "ANY", "FwName": "main.pbn"}])" : bootloaders;
        const std::string descriptor =
            "{\"FwName\": \"main.pbn\", \"PacketsCountToSendBeforeWait\": " + std::to_string(per_ack) +
            ", \"UsbFwBootloaders\": " + entries + "}";
        const std::string path = dir.filePath(QString("pkg%1.qoy2").arg(++packages)).toStdString();
        EXPECT_TRUE(vksim::SimWriteFile(
            path,
            vksim::SimMakeZip({{"main.pbn", image}, {"alt.pbn", Image(1)}, {"d.json", vksim::SimBytes(descriptor)}})));
        return path;
    }

    PHASES Program(const std::string& path)
    {
        EXPECT_EQ(updater->ProgramCortexFw(path, &ProgramPhases::Callback), UPDATER_RET_OK);
        EXPECT_TRUE(ProgramPhases::Get().WaitFor(pwtest::ProgramEnded));
        EXPECT_TRUE(pwtest::WaitUntil([&] { return updater->BusyCount() == 0; }));
        updater->Close();
        return ProgramPhases::Get().Phases();
    }

    QTemporaryDir dir;
    int packages = 0;
    std::shared_ptr<vksim::CSimHidBootloader> bootloader =
        std::make_shared<vksim::CSimHidBootloader>(pwtest::MAKER_VID, pwtest::BOOT_PID);
    std::shared_ptr<vksim::CSimUsbLister> usb = std::make_shared<vksim::CSimUsbLister>();
    std::unique_ptr<Updater> updater;
};

PHASES Expected(std::initializer_list<std::pair<EnumProgrammingPhase, int>> phases)
{
    return PHASES(phases);
}
}

TEST_F(PatchwellProgrammingTest, PhasesComeInOrderAndTheBootloaderGetsEveryPacket)
{
    const std::vector<uint8_t> image = Image(3);
    const PHASES phases = Program(Package(image, 1));
    EXPECT_EQ(phases, Expected({{PROG_PHASE_ERASING, 0},
                                {PROG_PHASE_STARTED, 3},
                                {PROG_PHASE_PROGRESS, 0},
                                {PROG_PHASE_PROGRESS, 0},
                                {PROG_PHASE_PROGRESS, 1},
                                {PROG_PHASE_PROGRESS, 2},
                                {PROG_PHASE_DONE, 0}}));
    const vksim::CSimHidBootloader::RECORD record = bootloader->Record();
    EXPECT_EQ(record.status_requests, 0); // one bootloader entry: used whatever the bootloader
    EXPECT_TRUE(record.erased);
    EXPECT_EQ(record.erase_word1, 0x08004000u);
    EXPECT_EQ(record.erase_count, 3u);
    ASSERT_EQ(record.reports.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        std::vector<uint8_t> body = vksim::SimPbnBody(image, i);
        body[0] = 3;
        body[1] = 0x65;
        EXPECT_EQ(record.reports[i], body) << i;
    }
    EXPECT_TRUE(record.ended);
    EXPECT_EQ(record.open_devices, 0);
    EXPECT_EQ(record.reads_without_reply, 0);
    EXPECT_THAT(record.read_timeouts, ::testing::Each(30000));
}

TEST_F(PatchwellProgrammingTest, AcknowledgementsPaceTheTransfer)
{
    struct ROW
    {
        int per_ack;
        size_t packets;
        std::vector<int> progress;
        int acks;
    };
    const ROW rows[] = {
        {0, 3, {0, 0, 1, 2}, 3}, {1, 2, {0, 0, 1}, 2}, {2, 5, {0, 1, 3}, 2}, {3, 3, {0, 2}, 1}, {7, 3, {0}, 0},
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(row.per_ack);
        Reset({}, row.per_ack);
        const PHASES phases = Program(Package(Image(row.packets), row.per_ack));
        std::vector<int> progress;
        for (const auto& phase : phases)
        {
            if (phase.first == PROG_PHASE_PROGRESS)
                progress.push_back(phase.second);
        }
        EXPECT_EQ(progress, row.progress);
        EXPECT_EQ(phases.back(), std::make_pair(PROG_PHASE_DONE, 0));
        EXPECT_EQ(bootloader->Record().acks_sent, row.acks);
        EXPECT_EQ(bootloader->Record().reads_without_reply, 0);
    }
}

TEST_F(PatchwellProgrammingTest, RefusalsTimeOutsAndBadPacketsEndTheRun)
{
    struct ROW
    {
        const char* what;
        vksim::CSimHidBootloader::FAULTS faults;
        std::vector<uint8_t> prefix;
        std::pair<EnumProgrammingPhase, int> final;
        size_t reports;
    };
    const auto faults = [](auto change)
    {
        vksim::CSimHidBootloader::FAULTS f;
        change(f);
        return f;
    };
    using F = vksim::CSimHidBootloader::FAULTS;
    const ROW rows[] = {
        {"erase refused", faults([](F& f) { f.refuse_erase = true; }), {}, {PROG_PHASE_ERROR, 7}, 0},
        {"erase unanswered", faults([](F& f) { f.silent_erase = true; }), {}, {PROG_PHASE_ERROR, 6}, 0},
        {"erase read fails", faults([](F& f) { f.erase_read_error = true; }), {}, {PROG_PHASE_TIMEOUT, 0}, 0},
        {"packet refused", faults([](F& f) { f.refuse_packet = 1; }), {}, {PROG_PHASE_ERROR, 8}, 2},
        {"acknowledgement late", faults([](F& f) { f.silent_packet = 1; }), {}, {PROG_PHASE_TIMEOUT, 0}, 2},
        {"end unanswered", faults([](F& f) { f.silent_end = true; }), {}, {PROG_PHASE_TIMEOUT, 0}, 3},
        {"end refused", faults([](F& f) { f.refuse_end = true; }), {}, {PROG_PHASE_ERROR, 8}, 3},
        {"replies of another form", faults([](F& f) { f.foreign_replies = true; }), {}, {PROG_PHASE_DONE, 0}, 3},
        {"prefix adds up to 60", {}, {59, 0, 0, 1}, {PROG_PHASE_ERROR, 5}, 0},
        {"prefix of signed bytes", {}, {0xFF, 60, 0, 0}, {PROG_PHASE_DONE, 0}, 3},
        {"prefix spread", {}, {20, 20, 19, 0}, {PROG_PHASE_DONE, 0}, 3},
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(row.what);
        Reset(row.faults);
        const PHASES phases = Program(Package(Image(3, row.prefix), 1));
        ASSERT_FALSE(phases.empty());
        EXPECT_EQ(phases.back(), row.final);
        EXPECT_EQ(std::count_if(phases.begin(), phases.end(),
                                [](const auto& p) { return pwtest::ProgramEnded(p.first, p.second); }),
                  1);
        EXPECT_EQ(bootloader->Record().reports.size(), row.reports);
        EXPECT_EQ(bootloader->Record().open_devices, 0);
    }
}

TEST_F(PatchwellProgrammingTest, ImageIsChosenByTheBootloadersVersionWhenThereAreSeveral)
{
    const std::string several =
        R"([{"BootloaderVersion": "BOOT1.0", "FwName": "alt.pbn"}, {"BootloaderVersion": "BOOT2.1", "FwName": "main.pbn"}])";
    PHASES phases = Program(Package(Image(2), 1, several));
    EXPECT_EQ(phases.back(), std::make_pair(PROG_PHASE_DONE, 0));
    EXPECT_EQ(bootloader->Record().status_requests, 1);
    EXPECT_EQ(bootloader->Record().erase_count, 2u); // main.pbn, not the one-packet alt.pbn
    EXPECT_EQ(bootloader->Record().read_timeouts.front(), 1000);

    ProgramPhases::Get().Clear();
    bootloader->SetStatus("BOOT", "3.0", "APP-X", "01.00.02");
    updater->SetCurrentDevice(new UsbDevice(pwtest::MAKER_VID, pwtest::BOOT_PID, 3));
    const vksim::CSimHidBootloader::RECORD before = bootloader->Record();
    phases = Program(Package(Image(2), 1, several));
    EXPECT_EQ(phases, Expected({{PROG_PHASE_FILE_ERROR, 3}}));
    EXPECT_EQ(bootloader->Record().commands.size(), before.commands.size() + 1); // the status request only
}

TEST_F(PatchwellProgrammingTest, PackageAndDeviceProblemsEndBeforeTheErase)
{
    struct ROW
    {
        const char* what;
        std::string path;
        bool bootloader_mode;
        std::pair<EnumProgrammingPhase, int> final;
    };
    const std::string no_entries = dir.filePath("none.qoy2").toStdString();
    ASSERT_TRUE(vksim::SimWriteFile(
        no_entries,
        vksim::SimMakeZip({{"main.pbn", Image(1)}, {"d.json", vksim::SimBytes(R"({"FwName": "main.pbn"})")}})));
    const ROW rows[] = {
        {"image missing", Package(Image(1), 1, R"([{"FwName": "gone.pbn"}])"), true, {PROG_PHASE_FILE_ERROR, 4}},
        {"no bootloader entry", no_entries, true, {PROG_PHASE_FILE_ERROR, 4}},
        {"no such package", dir.filePath("absent.qoy2").toStdString(), true, {PROG_PHASE_FILE_ERROR, 4}},
        {"not in bootloader mode", Package(Image(1), 1), false, {PROG_PHASE_ERROR, 2}},
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(row.what);
        ProgramPhases::Get().Clear();
        bootloader->SetBootloaderMode(row.bootloader_mode);
        updater->SetCurrentDevice(new UsbDevice(pwtest::MAKER_VID, pwtest::BOOT_PID, 3));
        EXPECT_EQ(Program(row.path), Expected({row.final}));
        EXPECT_FALSE(bootloader->Record().erased);
    }
    updater->RemoveCurrentDevice();
    EXPECT_EQ(updater->ProgramCortexFw(Package(Image(1), 1), &ProgramPhases::Callback), UPDATER_RET_NO_DEVICE);
}

TEST_F(PatchwellProgrammingTest, BootloaderStatusRead)
{
    DeviceStatus status;
    std::memset(&status, 0x7F, sizeof(status));
    ASSERT_EQ(updater->GetDeviceStatus(status), UPDATER_RET_OK);
    EXPECT_STREQ(status.bootName, "BOOT");
    EXPECT_STREQ(status.bootRevision, "2.1");
    EXPECT_STREQ(status.applicationName, "APP-X");
    EXPECT_STREQ(status.firmwareVersion, "01.00.02");
    EXPECT_EQ(status.bootName[19], 0);
    EXPECT_EQ(bootloader->Record().read_timeouts, std::vector<int>{1000});
    EXPECT_EQ(updater->BusyCount(), 0);

    // Sixteen characters fill the field; the record still ends them.
    bootloader->SetStatus("ABCDEFGHIJKLMNOPQ", "R", "S", "123456789012345");
    ASSERT_EQ(updater->GetDeviceStatus(status), UPDATER_RET_OK);
    EXPECT_STREQ(status.bootName, "ABCDEFGHIJKLMNOP");
    EXPECT_STREQ(status.firmwareVersion, "123456789012");

    bootloader->SetBootloaderMode(false);
    std::memset(&status, 0x7F, sizeof(status));
    EXPECT_EQ(updater->GetDeviceStatus(status), UPDATER_RET_NOT_HID_MODE);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&status), sizeof(status)), std::string(sizeof(status), '\0'));

    bootloader->SetBootloaderMode(true);
    vksim::CSimHidBootloader::FAULTS faults;
    faults.status_write_fails = true;
    bootloader->SetFaults(faults);
    EXPECT_EQ(updater->GetDeviceStatus(status), UPDATER_RET_WRITE_ERROR);

    updater->RemoveCurrentDevice();
    std::memset(&status, 0x7F, sizeof(status));
    EXPECT_EQ(updater->GetDeviceStatus(status), UPDATER_RET_NO_DEVICE);
    EXPECT_EQ(static_cast<uint8_t>(status.bootName[0]), 0x7F); // left as it was
}
