#include "kivon/KivonEthStatusDatagram.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// A datagram of the given total length: header and one record filling the rest.
Bytes FilledDatagram(size_t total)
{
    Bytes datagram{1, 0, 1, 0xFF, 5, static_cast<uint8_t>(total - 6)};
    datagram.resize(total, 0x11);
    return datagram;
}

struct RecordCount
{
    KivonEthStatusDatagram::HEADER_CHECK header;
    int records;
    bool overrun;
};

RecordCount Read(const Bytes& datagram)
{
    KivonEthStatusDatagram reader(datagram.data(), static_cast<unsigned long>(datagram.size()));
    RecordCount count{reader.CheckHeader(), 0, false};
    KivonEthStatusDatagram::RECORD record;
    while (reader.Next(&record))
        ++count.records;
    count.overrun = reader.Overrun();
    return count;
}
}

TEST(KivonEthStatusDatagram, LengthsAndCountsAreBoundedByTheBytesReceived)
{
    struct Case
    {
        const char* name;
        Bytes datagram;
        KivonEthStatusDatagram::HEADER_CHECK header;
        int records;
        bool overrun;
    };
    const Case cases[] = {
        {"623 bytes are read", FilledDatagram(623), KivonEthStatusDatagram::HEADER_OK, 1, false},
        {"624 bytes are refused", FilledDatagram(624), KivonEthStatusDatagram::DATAGRAM_TOO_LONG, 0, false},
        {"empty", {}, KivonEthStatusDatagram::HEADER_MISSING, 0, false},
        {"two header bytes", {1, 0}, KivonEthStatusDatagram::HEADER_MISSING, 0, false},
        {"address not 1", {2, 0, 0}, KivonEthStatusDatagram::ADDRESS_ERROR, 0, false},
        {"count 0", {1, 3, 0}, KivonEthStatusDatagram::HEADER_OK, 0, false},
        {"record ends at the last byte", {1, 0, 1, 0xFF, 7, 2, 0, 0xAB}, KivonEthStatusDatagram::HEADER_OK, 1, false},
        {"record one byte short", {1, 0, 1, 0xFF, 7, 3, 0, 0xAB}, KivonEthStatusDatagram::HEADER_OK, 0, true},
        {"record header cut", {1, 0, 2, 0xEE, 7, 0, 0xFF, 8}, KivonEthStatusDatagram::HEADER_OK, 1, true},
        {"count larger than the records", {1, 0, 200, 0xEE, 7, 0}, KivonEthStatusDatagram::HEADER_OK, 1, true},
        {"L 255 announced, 2 sent", {1, 0, 1, 0xFF, 7, 255, 0, 1}, KivonEthStatusDatagram::HEADER_OK, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RecordCount count = Read(c.datagram);
        EXPECT_EQ(count.header, c.header);
        EXPECT_EQ(count.records, c.records);
        EXPECT_EQ(count.overrun, c.overrun);
    }
}

TEST(KivonEthStatusDatagram, RecordsCarryTheirStatusBlock)
{
    const Bytes datagram{1,    4,  3,                      // subnet 4, three records
                         0xFF, 9,  4, 1, 0xA1, 0xA2, 0xA3, // connected, level 1, three bytes
                         0xEE, 10, 0,                      // not connected
                         0xFF, 11, 1, 2};                  // connected but only a status id
    KivonEthStatusDatagram reader(datagram.data(), static_cast<unsigned long>(datagram.size()));
    ASSERT_EQ(reader.CheckHeader(), KivonEthStatusDatagram::HEADER_OK);
    EXPECT_EQ(reader.Subnet(), 4);

    KivonEthStatusDatagram::RECORD record;
    ASSERT_TRUE(reader.Next(&record));
    EXPECT_EQ(record.connection, 0xFF);
    EXPECT_EQ(record.slave, 9);
    ASSERT_TRUE(record.has_status);
    EXPECT_EQ(record.status_id, 1);
    EXPECT_EQ(Bytes(record.status, record.status + record.status_length), (Bytes{0xA1, 0xA2, 0xA3}));

    ASSERT_TRUE(reader.Next(&record));
    EXPECT_EQ(record.connection, 0xEE);
    EXPECT_EQ(record.slave, 10);
    EXPECT_FALSE(record.has_status);

    ASSERT_TRUE(reader.Next(&record));
    EXPECT_EQ(record.slave, 11);
    EXPECT_FALSE(record.has_status);
    EXPECT_EQ(record.status_id, 2);

    EXPECT_FALSE(reader.Next(&record));
    EXPECT_FALSE(reader.Overrun());
}
