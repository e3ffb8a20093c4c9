#include "utility/Tea.h"

#include "tests/support/AssertExpectation.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <random>

namespace
{
class CFixedKey : public ITeaKeyProvider
{
public:
    explicit CFixedKey(Key key, bool configured = true) : _Key(key), _Configured(configured) {}
    bool ReadKey(Key* key) const override
    {
        if (_Configured)
            *key = _Key;
        return _Configured;
    }

private:
    Key _Key;
    bool _Configured;
};

const ITeaKeyProvider::Key TEST_KEY{0x01234567u, 0x12345678u, 0x23456789u, 0x3456789Au};

class TeaTest : public ::testing::Test
{
protected:
    void SetUp() override { Tea()->LoadKey(CFixedKey(TEST_KEY)); }
    void TearDown() override { Tea()->LoadKey(CFixedKey({}, false)); }
    static CTea* Tea() { return CTea::GetInstance(); }
};

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}
}

// Published TEA check values (words in, words out).
TEST_F(TeaTest, KnownAnswers)
{
    struct Case
    {
        ITeaKeyProvider::Key key;
        unsigned int plain[2];
        unsigned int cipher[2];
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0x00000000u, 0x00000000u}, {0x41EA3A0Au, 0x94BAA940u}},
        {{0, 0, 0, 0}, {0x01020304u, 0x05060708u}, {0x6A2F9CF3u, 0xFCCF3C55u}},
        {TEST_KEY, {0x00000000u, 0x00000000u}, {0x34E943B0u, 0x900F5DCBu}},
        {TEST_KEY, {0x01020304u, 0x05060708u}, {0x773DC179u, 0x878A81C0u}},
    };
    for (const Case& c : cases)
    {
        ITeaKeyProvider::Key key = c.key;
        unsigned int v[2] = {c.plain[0], c.plain[1]};
        Tea()->Encode(v, key.data());
        EXPECT_EQ(v[0], c.cipher[0]);
        EXPECT_EQ(v[1], c.cipher[1]);
        Tea()->Decode(v, key.data());
        EXPECT_EQ(v[0], c.plain[0]);
        EXPECT_EQ(v[1], c.plain[1]);
    }
}

TEST_F(TeaTest, BytesAreLittleEndianWords)
{
    const std::string block = Bytes({0x04, 0x03, 0x02, 0x01, 0x08, 0x07, 0x06, 0x05});
    unsigned int v[2];
    Tea()->Combine(reinterpret_cast<const unsigned char*>(block.data()), v);
    EXPECT_EQ(v[0], 0x01020304u);
    EXPECT_EQ(v[1], 0x05060708u);
    EXPECT_EQ(Tea()->Split(v), block);

    // TEA over bytes agrees with the word-level check value, and drops a short tail.
    ITeaKeyProvider::Key key = TEST_KEY;
    const std::string cipher = Tea()->TEA(block + "tail", key.data(), true, false);
    EXPECT_EQ(cipher, Bytes({0x79, 0xC1, 0x3D, 0x77, 0xC0, 0x81, 0x8A, 0x87}));
    EXPECT_EQ(Tea()->TEA(cipher, key.data(), false, false), block);
}

TEST_F(TeaTest, RoundTripsPadToWholeBlocks)
{
    const std::string texts[] = {
        "", "a", "password", "password1", std::string("with\0zero", 9), std::string(40, '\xFF')};
    for (const std::string& text : texts)
    {
        const std::string cipher = Tea()->Encrypt(text, false);
        EXPECT_EQ(cipher.size() % 8, 0u);
        EXPECT_EQ(cipher.size(), (text.size() + 7) / 8 * 8);
        std::string expected = text;
        expected.append(cipher.size() - text.size(), '\0');
        EXPECT_EQ(Tea()->Decrypt(cipher), expected);
        // The length-based form takes cipher text with zero bytes in it.
        EXPECT_EQ(Tea()->Decrypt(reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size()), expected);
    }
}

TEST_F(TeaTest, DecodeUndoesEncodeForRandomBlocksAndKeys)
{
    std::mt19937 random(20260413);
    for (int i = 0; i < 500; ++i)
    {
        unsigned int key[4] = {unsigned(random()), unsigned(random()), unsigned(random()), unsigned(random())};
        const unsigned int plain[2] = {unsigned(random()), unsigned(random())};
        unsigned int v[2] = {plain[0], plain[1]};
        Tea()->Encode(v, key);
        EXPECT_FALSE(v[0] == plain[0] && v[1] == plain[1]);
        Tea()->Decode(v, key);
        ASSERT_EQ(v[0], plain[0]);
        ASSERT_EQ(v[1], plain[1]);
    }
}

TEST_F(TeaTest, TerminatedCipherStopsAtItsFirstZero)
{
    // Nine non-zero bytes are two blocks; eight are one.
    const unsigned char nine[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0x55, 0x55};
    std::string padded(reinterpret_cast<const char*>(nine), 9);
    padded.append(7, '\0');
    EXPECT_EQ(Tea()->Decrypt(nine), Tea()->Decrypt(padded));
    EXPECT_EQ(Tea()->Decrypt(nine).size(), 16u);
    const unsigned char eight[] = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    EXPECT_EQ(Tea()->Decrypt(eight).size(), 8u);

    std::string long_cipher(1024, 'x');
    vktest::CExpectAssert expect("false");
    EXPECT_EQ(Tea()->Decrypt(reinterpret_cast<const unsigned char*>(long_cipher.c_str())).size(), 1024u);
}

TEST_F(TeaTest, WithoutAKeyNothingIsCiphered)
{
    Tea()->LoadKey(CFixedKey({}, false));
    EXPECT_FALSE(Tea()->IsKeyConfigured());
    EXPECT_EQ(Tea()->Encrypt("password", false), "");
    EXPECT_EQ(Tea()->Decrypt(std::string(8, 'x')), "");
    Tea()->LoadKey(CFixedKey(TEST_KEY));
    EXPECT_TRUE(Tea()->IsKeyConfigured());
}

TEST_F(TeaTest, KeyComesFromTheSettings)
{
    QSettings().remove(CSettingsTeaKeyProvider::TEA_KEY_SETTING);
    ITeaKeyProvider::Key key{9, 9, 9, 9};
    EXPECT_FALSE(CSettingsTeaKeyProvider().ReadKey(&key)); // empty by default
    EXPECT_EQ(key, (ITeaKeyProvider::Key{9, 9, 9, 9}));

    QSettings().setValue(CSettingsTeaKeyProvider::TEA_KEY_SETTING, " 0123456712345678234567893456789a ");
    ASSERT_TRUE(CSettingsTeaKeyProvider().ReadKey(&key));
    EXPECT_EQ(key, TEST_KEY);
    Tea()->LoadKey(CSettingsTeaKeyProvider());
    EXPECT_EQ(Tea()->Encrypt(Bytes({4, 3, 2, 1, 8, 7, 6, 5}), false),
              Bytes({0x79, 0xC1, 0x3D, 0x77, 0xC0, 0x81, 0x8A, 0x87}));

    const char* bad[] = {"0123456712345678234567893456789", "0123456712345678234567893456789A0",
                         "0123456712345678234567893456789G", "+123456712345678234567893456789A", ""};
    for (const char* text : bad)
        EXPECT_FALSE(CSettingsTeaKeyProvider::ParseKey(text, &key)) << text;
    QSettings().remove(CSettingsTeaKeyProvider::TEA_KEY_SETTING);
}
