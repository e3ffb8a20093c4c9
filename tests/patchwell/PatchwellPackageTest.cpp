#include "QoyParser.h"

#include "PatchwellTestSupport.h"
#include "sim/SimQoyWriter.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace patchwell;
using vksim::SimBytes;

namespace
{
const char DESCRIPTOR[] = R"({
  // comments are allowed
  "FwVersion": "01.02.03", "FwName": "main.pbn", "AppName": "APP-X", "DeviceName": "Box",
  "Bootloader_Pid": 32513, "Bootloader_Vid": 6699, "PacketsCountToSendBeforeWait": 4,
  "GetStatusCapability": true, "RebootCapability": false,
  "BurnerSteps": [ { "Description": "power", "Tag": "{PowerOff}", "Image": [1, 2, 263, -1] }, { } ],
  "UsbFwBootloaders": [ { "BootloaderVersion": "BOOT2.1", "FwName": "main.pbn" }, { "FwName": "alt.pbn" } ]
})";

class PatchwellPackageTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::vector<vksim::SIM_ZIP_MEMBER>& members)
    {
        return WriteBytes(name, vksim::SimMakeZip(members));
    }
    std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        EXPECT_TRUE(vksim::SimWriteFile(path, bytes));
        return path;
    }
    std::vector<uint8_t> Image(size_t packets)
    {
        std::vector<vksim::SIM_PBN_PAYLOAD> payloads;
        for (size_t i = 0; i < packets; ++i)
            payloads.push_back(vksim::SIM_PBN_PAYLOAD(50, static_cast<uint8_t>(i + 1)));
        return vksim::SimMakePbnImage(0x08004000, payloads);
    }

    QTemporaryDir dir;
};
}

TEST_F(PatchwellPackageTest, DescriptorIsTheLastMemberAndFillsEveryField)
{
    const std::string path =
        Write("good.qoy2", {{"main.pbn", Image(3)}, {"alt.pbn", Image(1)}, {"d.json", SimBytes(DESCRIPTOR)}});
    FwInfo info;
    ASSERT_TRUE(QoyParser().GetInfo(path, info));
    EXPECT_EQ(info.fwVersion, "01.02.03");
    EXPECT_EQ(info.fwName, "main.pbn");
    EXPECT_EQ(info.appName, "APP-X");
    EXPECT_EQ(info.deviceName, "Box");
    EXPECT_EQ(info.bootloaderPid, 32513);
    EXPECT_EQ(info.bootloaderVid, 6699);
    EXPECT_EQ(info.packetsCountToSendBeforeWait, 4);
    EXPECT_TRUE(info.getStatusCapability);
    EXPECT_FALSE(info.rebootCapability);
    ASSERT_EQ(info.burnerSteps.size(), 2u);
    EXPECT_EQ(info.burnerSteps[0].description, "power");
    EXPECT_EQ(info.burnerSteps[0].tag, "{PowerOff}");
    EXPECT_EQ(info.burnerSteps[0].image, (std::vector<uint8_t>{1, 2, 7, 255}));
    EXPECT_EQ(info.burnerSteps[1].tag, "");
    ASSERT_EQ(info.usbFwBootloaders.size(), 2u);
    EXPECT_EQ(info.usbFwBootloaders[0].bootloaderVersion, "BOOT2.1");
    EXPECT_EQ(info.usbFwBootloaders[1].bootloaderVersion, "");
    EXPECT_EQ(info.usbFwBootloaders[1].fwName, "alt.pbn");
    EXPECT_TRUE(info.pbnName.empty());

    info.pbnName = "main.pbn";
    QoyParser parser;
    int32_t length = 0;
    const uint8_t* packets = parser.GetFwBuffer(path, &length, info);
    ASSERT_NE(packets, nullptr);
    EXPECT_EQ(length, 3 * 63);
    EXPECT_EQ(parser.packetCount, 3u);
    EXPECT_EQ(parser.headerWord0, 0u);
    EXPECT_EQ(parser.headerWord1, 0x08004000u);
    EXPECT_EQ(parser.packetsCountToSendBeforeWait, 4);
    const std::vector<uint8_t> image = Image(3);
    EXPECT_TRUE(std::equal(packets, packets + length, image.begin() + 12));
}

TEST_F(PatchwellPackageTest, AbsentKeysReadAsTheirDefaults)
{
    const std::string path = Write("bare.qoy2", {{"d.json", SimBytes(R"({"BurnerSteps": []})")}});
    FwInfo info;
    ASSERT_TRUE(QoyParser().GetInfo(path, info));
    EXPECT_EQ(info.appName, "-");
    EXPECT_EQ(info.fwName, "-");
    EXPECT_EQ(info.deviceName, "-");
    EXPECT_EQ(info.fwVersion, "-");
    EXPECT_EQ(info.bootloaderPid, 0);
    EXPECT_EQ(info.packetsCountToSendBeforeWait, 0);
    EXPECT_FALSE(info.getStatusCapability);
    EXPECT_TRUE(info.burnerSteps.empty());
    EXPECT_TRUE(info.usbFwBootloaders.empty());
}

TEST_F(PatchwellPackageTest, BadPackagesAreRefusedAndLeaveTheRecordAsItWas)
{
    const std::vector<uint8_t> good = vksim::SimMakeZip({{"main.pbn", Image(2)}, {"d.json", SimBytes(DESCRIPTOR)}});
    std::vector<uint8_t> damaged = good;
    damaged[40] ^= 0xFF; // inside the image's stored data: its CRC no longer matches
    std::vector<uint8_t> damaged_descriptor = good;
    damaged_descriptor[good.size() - 22 - 2 * 46 - 20] ^= 0x01; // inside the descriptor's data
    struct ROW
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool image_intact = false; // the image is still taken out by its name
    };
    const ROW rows[] = {
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 30)},
        {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"not an archive", SimBytes("just some text, not a ZIP file at all")},
        {"empty file", {}},
        {"descriptor damaged", damaged_descriptor, true},
        {"image last", vksim::SimMakeZip({{"d.json", SimBytes(DESCRIPTOR)}, {"main.pbn", Image(1)}}), true},
        {"no members", vksim::SimMakeZip({})},
        {"descriptor not JSON", vksim::SimMakeZip({{"d.json", SimBytes("{ nope")}})},
        {"integer as text", vksim::SimMakeZip({{"d.json", SimBytes(R"({"Bootloader_Pid": "7f01"})")}})},
        {"step not an object", vksim::SimMakeZip({{"d.json", SimBytes(R"({"BurnerSteps": ["x"]})")}})},
        {"image byte as text", vksim::SimMakeZip({{"d.json", SimBytes(R"({"BurnerSteps": [{"Image": ["x"]}]})")}})},
        {"top level array", vksim::SimMakeZip({{"d.json", SimBytes("[1, 2]")}})},
        {"parent folder", vksim::SimMakeZip({{"../main.pbn", Image(1)}, {"d.json", SimBytes(DESCRIPTOR)}})},
        {"deeper parent", vksim::SimMakeZip({{"fw/../../main.pbn", Image(1)}, {"d.json", SimBytes(DESCRIPTOR)}})},
        {"absolute", vksim::SimMakeZip({{"/tmp/main.pbn", Image(1)}, {"d.json", SimBytes(DESCRIPTOR)}})},
        {"drive", vksim::SimMakeZip({{"C:\\main.pbn", Image(1)}, {"d.json", SimBytes(DESCRIPTOR)}})},
        {"symlink", vksim::SimMakeZip({{"main.pbn", SimBytes("/etc/passwd"), true}, {"d.json", SimBytes(DESCRIPTOR)}})},
    };
    for (const ROW& row : rows)
    {
        const std::string path = WriteBytes("bad.qoy2", row.bytes);
        FwInfo info;
        info.appName = "untouched";
        EXPECT_FALSE(QoyParser().GetInfo(path, info)) << row.what;
        EXPECT_EQ(info.appName, "untouched") << row.what;
        info.pbnName = "main.pbn";
        EXPECT_EQ(QoyParser().GetFwBuffer(path, nullptr, info) != nullptr, row.image_intact) << row.what;
    }
    // A damaged image fails its CRC when it is taken out.
    const std::string path = WriteBytes("damaged.qoy2", damaged);
    FwInfo info;
    ASSERT_TRUE(QoyParser().GetInfo(path, info));
    info.pbnName = "main.pbn";
    EXPECT_EQ(QoyParser().GetFwBuffer(path, nullptr, info), nullptr);
}

TEST_F(PatchwellPackageTest, ImagesAreTakenByTheirExactNameAndWhole)
{
    std::vector<uint8_t> short_image = Image(3);
    short_image.resize(12 + 2 * 63);
    const std::string path = Write("images.qoy2", {{"main.pbn", Image(2)},
                                                   {"tiny.pbn", SimBytes("0123456789")},
                                                   {"short.pbn", short_image},
                                                   {"none.pbn", vksim::SimMakePbnImage(1, {})},
                                                   {"d.json", SimBytes(DESCRIPTOR)}});
    for (const char* name : {"MAIN.pbn", "main.PBN", "main", "tiny.pbn", "short.pbn", "none.pbn", ""})
    {
        FwInfo info;
        info.pbnName = name;
        EXPECT_EQ(QoyParser().GetFwBuffer(path, nullptr, info), nullptr) << name;
    }
}

TEST_F(PatchwellPackageTest, DeflatedArchiveMadeByZipIsRead)
{
    const std::vector<uint8_t> image = Image(3);
    ASSERT_TRUE(vksim::SimWriteFile(dir.filePath("main.pbn").toStdString(), image));
    ASSERT_TRUE(vksim::SimWriteFile(dir.filePath("z.json").toStdString(), SimBytes(DESCRIPTOR)));
    QProcess zip;
    zip.setWorkingDirectory(dir.path());
    zip.start("zip", {"-q", "-9", "zipped.qoy2", "main.pbn", "z.json"});
    ASSERT_TRUE(zip.waitForFinished(30000));
    ASSERT_EQ(zip.exitCode(), 0);
    const std::string path = dir.filePath("zipped.qoy2").toStdString();
    FwInfo info;
    ASSERT_TRUE(QoyParser().GetInfo(path, info));
    info.pbnName = info.fwName;
    QoyParser parser;
    int32_t length = 0;
    const uint8_t* packets = parser.GetFwBuffer(path, &length, info);
    ASSERT_NE(packets, nullptr);
    EXPECT_TRUE(std::equal(packets, packets + length, image.begin() + 12, image.end()));
}

TEST_F(PatchwellPackageTest, FacadeChecksTheExtensionBeforeReading)
{
    const std::string path = Write("pkg.qoy2", {{"main.pbn", Image(1)}, {"d.json", SimBytes(DESCRIPTOR)}});
    Updater updater;
    struct ROW
    {
        std::string path;
        EnumUpdaterRet expected;
    };
    const ROW rows[] = {
        {path, UPDATER_RET_OK},
        {dir.filePath("missing.qoy2").toStdString(), UPDATER_RET_FILE_NOT_FOUND},
        {dir.filePath("pkg.QOY2").toStdString(), UPDATER_RET_BAD_FILE_NAME},
        {dir.filePath("pkg.qoy3").toStdString(), UPDATER_RET_BAD_FILE_NAME},
        {"qoy2", UPDATER_RET_BAD_FILE_NAME},
        {"", UPDATER_RET_BAD_FILE_NAME},
    };
    for (const ROW& row : rows)
    {
        FwInfo info;
        EXPECT_EQ(updater.GetFirmwareInfo(row.path, info), row.expected) << row.path;
    }
}
