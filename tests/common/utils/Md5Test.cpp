#include "common/utils/Md5.h"

#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
struct KnownAnswer
{
    const char* message;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const KnownAnswer RFC1321_SUITE[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

QString Digest(const std::string& message, size_t piece)
{
    Md5 md5;
    for (size_t at = 0; at < message.size(); at += piece)
        md5.Update(message.data() + at, std::min(piece, message.size() - at));
    md5.Finalize();
    QString text = "previous content";
    md5.Get(&text);
    return text;
}
}

TEST(Md5, Rfc1321SuiteInOneOrManyPieces)
{
    for (const KnownAnswer& k : RFC1321_SUITE)
    {
        for (size_t piece : {size_t(1000), size_t(1), size_t(3), size_t(63), size_t(64), size_t(65)})
            EXPECT_EQ(Digest(k.message, piece), QString(k.digest)) << '"' << k.message << "\" in pieces of " << piece;
    }
}

TEST(Md5, BytesFormAndEmptyInputAndReset)
{
    Md5 md5;
    md5.Update("abc", 0); // zero bytes are a valid piece
    md5.Finalize();
    unsigned char bytes[16];
    md5.Get(&bytes);
    const unsigned char empty[16] = {0xD4, 0x1D, 0x8C, 0xD9, 0x8F, 0x00, 0xB2, 0x04,
                                     0xE9, 0x80, 0x09, 0x98, 0xEC, 0xF8, 0x42, 0x7E};
    EXPECT_EQ(std::memcmp(bytes, empty, 16), 0);

    md5.Reset();
    md5.Update("a", 1);
    md5.Update("bc", 2);
    md5.Finalize();
    QString text;
    md5.Get(&text);
    EXPECT_EQ(text, "900150983CD24FB0D6963F7D28E17F72");

    // Across the 56-byte padding boundary: 55, 56 and 57 bytes.
    EXPECT_EQ(Digest(std::string(55, 'x'), 7), Digest(std::string(55, 'x'), 55));
    EXPECT_NE(Digest(std::string(56, 'x'), 56), Digest(std::string(57, 'x'), 57));
    EXPECT_EQ(Digest(std::string(56, 'a'), 56), "3B0C8AC703F828B04C6C197006D17218");
}

TEST(Md5, MisuseIsReported)
{
    Md5 md5;
    QString text = "kept";
    {
        vktest::CExpectAssert expect("_Finalized");
        md5.Get(&text);
    }
    EXPECT_EQ(text, "kept");
    {
        vktest::CExpectAssert expect("data != NULL");
        md5.Update(nullptr, 4);
    }
    md5.Finalize();
    {
        vktest::CExpectAssert expect("!_Finalized", 2);
        md5.Update("a", 1);
        md5.Finalize();
    }
    md5.Get(&text);
    EXPECT_EQ(text, "D41D8CD98F00B204E9800998ECF8427E");
}
