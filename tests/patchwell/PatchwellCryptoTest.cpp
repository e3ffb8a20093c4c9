#include "Aes128.h"
#include "Crc16.h"
#include "Settings.h"
#include "Speke.h"
#include "Unlock.h"

#include "PatchwellTestSupport.h"
#include "sim/SimXmodemSender.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

using namespace patchwell;

TEST(PatchwellCrc16, CheckValueTableAndTheSimulatedSendersBitwiseCrcAgree)
{
    const std::string check = "123456789";
    EXPECT_EQ(Crc16::Calculate(reinterpret_cast<const uint8_t*>(check.data()), 9, 0), 0x31C3);
    EXPECT_EQ(Crc16::Crc_Table[1], 0x1021);
    EXPECT_EQ(Crc16::Crc_Table[255], 0x1EF0);
    EXPECT_EQ(Crc16::Calculate(nullptr, 0, 0xABCD), 0xABCD);
    EXPECT_EQ(Crc16::Calculate(nullptr, -3, 0x1234), 0x1234);
    EXPECT_EQ(Crc16::Swap(0x1234), 0x3412);
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round)
    {
        std::vector<uint8_t> data(128);
        for (uint8_t& byte : data)
            byte = static_cast<uint8_t>(random());
        ASSERT_EQ(Crc16::Calculate(data.data(), 128, 0), vksim::SimCrc16Xmodem(data.data(), 128));
    }
}

TEST(PatchwellWordKey, TextFormsAndLengthRule)
{
    EXPECT_EQ(WordKey().ToString(), std::string(32, '0'));
    WordKey key;
    key.Set(1, 255);
    key.Set(3, 0xDEADBEEF);
    EXPECT_EQ(key.ToString(), "00000000000000FF00000000DEADBEEF");
    EXPECT_EQ(WordKey(key.ToString()).ToString(), key.ToString());
    EXPECT_EQ(key.ToArray(), (std::vector<uint8_t>{0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE}));
    // A group that is not hexadecimal reads as its valid leading digits.
    const WordKey loose("12G45678zzzzzzzzabcdef01ABCDEF01");
    EXPECT_EQ(loose.Get(0), 0x12u);
    EXPECT_EQ(loose.Get(1), 0u);
    EXPECT_EQ(loose.Get(2), 0xABCDEF01u);
    for (size_t length : {31u, 33u, 0u})
    {
        try
        {
            WordKey bad(std::string(length, '1'));
            ADD_FAILURE() << "accepted " << length << " characters";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), "Length error");
        }
    }
}

TEST(PatchwellSpeke, ModularExponentiationTable)
{
    struct ROW
    {
        uint32_t base, exponent, modulus, expected;
    };
    const ROW rows[] = {
        {5, 0, 23, 1},          {123456, 0, 1, 1},          {7, 5, 1, 0},
        {4, 13, 497, 445},      {2, 10, 1000, 24},          {0xFFFFFFFFu, 2, 0xFFFFFFFBu, 16},
        {3, 0xFFFFFFFFu, 7, 6}, {10, 3, 4294967291u, 1000},
    };
    for (const ROW& row : rows)
        EXPECT_EQ(Speke::ModularExponentiation(row.base, row.exponent, row.modulus), row.expected)
            << row.base << "^" << row.exponent << " mod " << row.modulus;
}

TEST(PatchwellSpeke, PublicWordsStayInsideTheRangeAndBothSidesShareTheKey)
{
    Speke small(5, 23);
    for (int round = 0; round < 50; ++round)
    {
        ASSERT_TRUE(small.GeneratePublicKey());
        for (int lane = 0; lane < 4; ++lane)
        {
            EXPECT_GT(small.PublicKey().Get(lane), 2u);
            EXPECT_LT(small.PublicKey().Get(lane), 21u);
        }
    }
    const vksim::SIM_UNLOCK_VALUES values = pwtest::UnlockValues();
    Speke client(values.base, values.modulus);
    Speke device(values.base, values.modulus);
    ASSERT_TRUE(client.GeneratePublicKey());
    ASSERT_TRUE(device.GeneratePublicKey());
    client.CalculatePrivateKey(device.PublicKey());
    device.CalculatePrivateKey(client.PublicKey());
    EXPECT_EQ(client.PrivateKey().ToString(), device.PrivateKey().ToString());
    EXPECT_FALSE(Speke(5, 5).GeneratePublicKey()); // no room between 2 and p - 2
}

TEST(PatchwellAes128, FipsExampleBlockBothWaysAndLengthRule)
{
    Aes128::Key key;
    key.Set(0, 0x03020100);
    key.Set(1, 0x07060504);
    key.Set(2, 0x0b0a0908);
    key.Set(3, 0x0f0e0d0c);
    const Aes128 aes(key);
    const std::vector<uint8_t> plain = Unlock::StringToByteArray("00112233445566778899AABBCCDDEEFF");
    const std::vector<uint8_t> cipher = Unlock::StringToByteArray("69C4E0D86A7B0430D8CDB78070B4C55A");
    // The forward cipher is the one the devices call decryption.
    EXPECT_EQ(aes.Decrypt(plain), cipher);
    EXPECT_EQ(aes.Encrypt(cipher), plain);
    std::vector<uint8_t> two = plain;
    two.insert(two.end(), plain.begin(), plain.end());
    std::vector<uint8_t> twice = cipher;
    twice.insert(twice.end(), cipher.begin(), cipher.end());
    EXPECT_EQ(aes.Decrypt(two), twice);
    for (size_t length : {15u, 17u})
    {
        try
        {
            aes.Encrypt(std::vector<uint8_t>(length));
            ADD_FAILURE() << length;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), "Length must be multiple of AES_BLOCK_KEY_SIZE");
        }
    }
    EXPECT_EQ(Aes128::GaloisMul2(0x57), 0xAE);
    EXPECT_EQ(Aes128::GaloisMul2(0xAE), 0x47);
}

TEST(PatchwellUnlock, HexHelpersAndAuthRefusals)
{
    EXPECT_EQ(Unlock::StringToByteArray("ABC"), (std::vector<uint8_t>{0xAB, 0x0C}));
    EXPECT_EQ(Unlock::StringToByteArray("a1ff"), (std::vector<uint8_t>{0xA1, 0xFF}));
    EXPECT_EQ(Unlock::ByteArrayToString({0x00, 0x0A, 0xFF}), "000AFF");
    EXPECT_EQ(Unlock::ResultOf("unlock auth X -> OK!"), "OK!");
    EXPECT_EQ(Unlock::ResultOf("no arrow"), "");

    Updater::ApplySettings(pwtest::Settings());
    Unlock unlock;
    EXPECT_EQ(unlock.Auth(std::string(64, 'A')), "Error Speke null");
    const std::string key = unlock.Key();
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(unlock.Auth(std::string(63, 'A')), "Errore lunghezza response");
    EXPECT_EQ(unlock.Auth(std::string(65, 'A')), "Errore lunghezza response");
    EXPECT_EQ(unlock.Auth(std::string(64, 'A')).size(), 32u);

    // Without the deployment values there is nothing to exchange.
    Updater::ApplySettings(UpdaterSettings());
    Unlock unconfigured;
    EXPECT_EQ(unconfigured.Key(), "");
    EXPECT_EQ(unconfigured.Auth(std::string(64, 'A')), "Error Speke null");
}

TEST(PatchwellSettings, ValuesAreParsedAndProblemsNameKeysOnly)
{
    struct ROW
    {
        UpdaterSettings settings;
        bool ok;
        bool vendor;
        bool unlock;
        std::string problems;
    };
    const auto make = [](std::string vid, std::string base, std::string modulus, std::string mask)
    {
        UpdaterSettings s;
        s.usbVendorId = vid;
        s.unlockBase = base;
        s.unlockModulus = modulus;
        s.unlockMask = mask;
        return s;
    };
    const ROW rows[] = {
        {make("", "", "", ""), true, false, false, ""},
        {make("1A2B", "", "", ""), true, true, false, ""},
        {make("0x1a2b", "5", "23", "0"), true, true, true, ""},
        {make("12345", "", "", ""), false, false, false, "usbVendorId"},
        {make("0", "", "", ""), false, false, false, "usbVendorId"},
        {make("", "999", "", ""), false, false, false, "unlockModulus, unlockMask"},
        {make("", "5", "5", "1"), false, false, false, "unlockModulus"},   // no room for public words
        {make("", "24", "23", "1"), false, false, false, "unlockModulus"}, // generator 1
        {make("", "22", "23", "1"), false, false, false, "unlockModulus"}, // generator p - 1
        {make("", "-5", "23", "256"), false, false, false, "unlockBase, unlockMask"},
        {make("", "0x10", "0x17", "0xff"), true, false, true, ""},
    };
    for (const ROW& row : rows)
    {
        LibrarySettings parsed;
        std::string problems;
        EXPECT_EQ(ParseSettings(row.settings, parsed, &problems), row.ok) << problems;
        EXPECT_EQ(parsed.hasVendorId, row.vendor);
        EXPECT_EQ(parsed.hasUnlock, row.unlock);
        EXPECT_EQ(problems, row.problems);
    }
}
