#include "database_interfaces/SQLiteInterface.h"

#include "tests/ethernet/LogCapture.h"
#include "tests/support/AssertExpectation.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace
{
class SQLiteInterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_Folder.isValid());
        _Path = _Folder.filePath(QStringLiteral("test.db")).toStdString();
        ASSERT_TRUE(_Database.Initialize(_Path));
        ASSERT_TRUE(_Database.CreateDatabase());
        ASSERT_TRUE(_Database.ExecuteCommandQuery(
            "create table T(pkid integer not null default 0 unique, name varchar(64) not null default '', "
            "amount int not null default 0, PRIMARY KEY( pkid AUTOINCREMENT)); "
            "create table U(t_rowid int, note varchar(64));"));
        ASSERT_TRUE(_Database.UseWriteAheadLog());
    }

    int64_t Insert(const std::string& name, int64_t amount)
    {
        return _Database.SingleRowInsertStatement("insert into T(name,amount) values(?,?)",
                                                  {CSQLField(name), CSQLField(amount)});
    }

    QTemporaryDir _Folder;
    std::string _Path;
    CSQLiteInterface _Database;
};

TEST(SQLiteQuotingTest, DoublesEveryApostropheAndNothingElse)
{
    const struct
    {
        std::string value;
        std::string quoted;
    } cases[] = {
        {"A'B", "'A''B'"},
        {"''", "''''''"},
        {"", "''"},
        {"plain \"text\" \\ ;", "'plain \"text\" \\ ;'"},
        {"'lead and trail'", "'''lead and trail'''"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSQLiteInterface::GetQuoteSourroundedAndEscapedString(c.value), c.quoted) << c.value;
}

TEST(SQLiteLifecycleTest, OpensOnlyWhatExistsAndCreatesOnRequest)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("new.db")).toStdString();
    CSQLiteInterface database;
    EXPECT_TRUE(database.IsLibraryThreadsafe());
    ASSERT_TRUE(database.Initialize(path));
    EXPECT_FALSE(database.IsDatabaseHandeled());
    {
        vktest::CLogCapture log;
        EXPECT_FALSE(database.OpenDatabase(false));
        EXPECT_TRUE(log.Contains(QStringLiteral("[SQLiteInterface] Error in open database: [")));
    }
    EXPECT_FALSE(database.IsDatabaseHandeled());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    ASSERT_TRUE(database.CreateDatabase());
    EXPECT_TRUE(database.IsDatabaseHandeled());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    EXPECT_TRUE(database.CloseDatabase());
    EXPECT_TRUE(database.OpenDatabase(true));
    EXPECT_FALSE(database.ExecuteCommandQuery("create table R(a int)")) << "read-only connection";
    database.Reset();
    EXPECT_TRUE(database.GetFilePath().empty());

    // Initialising twice is reported and takes the new path.
    ASSERT_TRUE(database.Initialize(path));
    vktest::CExpectAssert twice("_Init == false");
    EXPECT_TRUE(database.Initialize(path + "-other"));
    EXPECT_EQ(database.GetFilePath(), path + "-other");
}

TEST(SQLiteLifecycleTest, StatementsWithoutConnectionFailWithoutTouchingSqlite)
{
    CSQLiteInterface database;
    vktest::CExpectAssert init("_Init");
    vktest::CExpectAssert handled("IsDatabaseHandeled()");
    std::string sql = "insert into T(name) values('x')";
    EXPECT_EQ(database.SingleRowInsertStatement(sql), 0);
    CSQLTable table;
    EXPECT_FALSE(database.ExecuteExtractionQuery("select 1", table, false, false));
    EXPECT_FALSE(database.ExecuteCommandQuery("VACUUM"));
}

TEST_F(SQLiteInterfaceTest, InsertsUpdatesAndDeletesReportRowsAndFailures)
{
    EXPECT_EQ(Insert("a", 1), 1);
    EXPECT_EQ(Insert("b", 2), 2);
    std::string update = "update T set amount = 5 where rowid = 2";
    EXPECT_EQ(_Database.UpdateStatement(update), 1);
    {
        vktest::CLogCapture log;
        std::string nothing = "update T set amount = 5 where rowid = 99";
        EXPECT_EQ(_Database.UpdateStatement(nothing), 0);
        std::string missing = "insert into Missing(a) values(1)";
        EXPECT_EQ(_Database.SingleRowInsertStatement(missing), 0);
        const QStringList lines = log.Lines();
        EXPECT_EQ(lines.filter(QStringLiteral("Error in query database: [")).size(), 1)
            << lines.join('\n').toStdString();
        EXPECT_TRUE(log.Contains(QStringLiteral("Error in query database: [no such table: Missing]")));
    }
    EXPECT_EQ(_Database.DeleteStatement("delete from T where rowid in(?,?)", {CSQLField(1), CSQLField(2)}), 2);
}

TEST_F(SQLiteInterfaceTest, BoundTextStaysData)
{
    const std::string hostile = "x'); drop table T; --";
    const int64_t rowid = Insert(hostile, 3);
    ASSERT_GT(rowid, 0);
    CSQLTable table;
    ASSERT_TRUE(_Database.ExecuteBoundExtractionQuery("select name from T where name = ?", {CSQLField(hostile)}, table,
                                                      false, false));
    ASSERT_EQ(table.GetNumRecords(), 1u);
    EXPECT_EQ(table.GetTextValue("name", 0), hostile);
    // Wrong number of values: refused before anything runs.
    EXPECT_EQ(_Database.SingleRowInsertStatement("insert into T(name) values(?)", {}), 0);
}

TEST_F(SQLiteInterfaceTest, ExtractionKeysAndTypes)
{
    Insert("dev", 4294967297LL);
    CSQLTable table;
    ASSERT_TRUE(_Database.ExecuteExtractionQuery("select pkid, name, amount from T", table, false, false));
    EXPECT_EQ(table.GetIntegerValue("rowid", 0), 1);
    EXPECT_EQ(table.GetTextValue("name", 0), "dev");
    EXPECT_EQ(table.GetIntegerValue("amount", 0), 4294967297LL);

    ASSERT_TRUE(_Database.ExecuteExtractionQuery("select T.rowid, name, amount from T", table, true, true));
    EXPECT_EQ(table.GetTextValue("T.rowid", 0), "1");
    EXPECT_EQ(table.GetTextValue("T.name", 0), "dev");
    EXPECT_EQ(table.GetTextValue("T.amount", 0), "4294967297");
    EXPECT_EQ(table.GetValueAsText("T.amount", 0), "4294967297");

    ASSERT_TRUE(_Database.ExecuteExtractionQuery("select name from T where 1 = 0", table, false, false));
    EXPECT_EQ(table.GetNumRecords(), 0u);
    EXPECT_TRUE(table.IsEmpty());
    {
        vktest::CLogCapture log;
        EXPECT_FALSE(_Database.ExecuteExtractionQuery("select absent_column from T", table, false, false));
        EXPECT_TRUE(table.IsEmpty());
        EXPECT_TRUE(log.Contains(QStringLiteral("Error in query database: [no such column: absent_column]")))
            << log.Lines().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(SQLiteInterfaceTest, ReadersReportWhatIsNotThere)
{
    Insert("dev", 7);
    CSQLTable table;
    ASSERT_TRUE(_Database.ExecuteExtractionQuery("select name, amount from T", table, false, false));
    {
        vktest::CExpectAssert key("it != _Table.end()");
        EXPECT_EQ(table.GetField("missing", 0), nullptr);
    }
    {
        vktest::CExpectAssert row("record_index < it->second.size()");
        EXPECT_EQ(table.GetIntegerValue("amount", 1), 0);
    }
    {
        vktest::CExpectAssert kind("_Int_Value != NULL");
        EXPECT_EQ(table.GetIntegerValue("name", 0), 0);
    }
    {
        vktest::CExpectAssert kind("_Text_Value != NULL");
        EXPECT_EQ(table.GetTextValue("amount", 0), "");
    }
}

// An outer join without a match gives NULLs: the plain extraction reports each and stores
// nothing (lists of unequal length); the bound one reads the column's default and notes it.
TEST_F(SQLiteInterfaceTest, NullsFromOuterJoins)
{
    Insert("with", 1);
    Insert("without", 2);
    ASSERT_TRUE(_Database.ExecuteCommandQuery("insert into U(t_rowid, note) values(1, 'n')"));
    const std::string sql =
        "select T.name, U.t_rowid, U.note from T left join U on U.t_rowid = T.rowid order by T.pkid";
    CSQLTable table;
    {
        vktest::CExpectAssert null("false", 2);
        ASSERT_TRUE(_Database.ExecuteExtractionQuery(sql, table, true, false));
    }
    EXPECT_EQ(table._Table["T.name"].size(), 2u);
    EXPECT_EQ(table._Table["U.note"].size(), 1u);

    ASSERT_TRUE(_Database.ExecuteBoundExtractionQuery(sql, {}, table, true, false));
    ASSERT_EQ(table.GetNumRecords(), 2u);
    EXPECT_FALSE(table.IsNull("U.note", 0));
    EXPECT_TRUE(table.IsNull("U.note", 1));
    EXPECT_TRUE(table.IsNull("U.t_rowid", 1));
    EXPECT_EQ(table.GetTextValue("U.note", 1), "");
    EXPECT_EQ(table.GetIntegerValue("U.t_rowid", 1), 0);
}

// A stored blob (the tables hold none: it can only come from outside) reads as text in the bound
// form; the plain form keeps its bytes.
TEST_F(SQLiteInterfaceTest, BlobsReadAsTextInTheBoundForm)
{
    ASSERT_TRUE(_Database.ExecuteCommandQuery("insert into T(name) values(x'41420043')"));
    CSQLTable table;
    ASSERT_TRUE(_Database.ExecuteBoundExtractionQuery("select name from T", {}, table, false, false));
    EXPECT_EQ(table.GetTextValue("name", 0), "AB");
    ASSERT_TRUE(_Database.ExecuteExtractionQuery("select name from T", table, false, false));
    ASSERT_EQ(table.GetField("name", 0)->GetType(), CSQLField::TYPE_BLOB_FIELD);
    EXPECT_EQ(table.GetField("name", 0)->_Blob_Value->size(), 4u);
    vktest::CExpectAssert blob("false");
    EXPECT_EQ(table.GetValueAsText("name", 0), "AB");
}

// A step that fails after some rows: the plain form keeps them and says true; the bound form
// never hands over part of a result.
TEST_F(SQLiteInterfaceTest, StepErrorsMidResult)
{
    Insert("small", 1);
    Insert("huge", INT64_MIN);
    const std::string sql = "select name, abs(amount) as a from T order by pkid";
    CSQLTable table;
    {
        vktest::CLogCapture log;
        EXPECT_TRUE(_Database.ExecuteExtractionQuery(sql, table, false, false));
        EXPECT_EQ(table.GetNumRecords(), 1u);
        EXPECT_TRUE(log.Contains(QStringLiteral("Error in query database: [integer overflow]")));
    }
    EXPECT_FALSE(_Database.ExecuteBoundExtractionQuery(sql, {}, table, false, false));
    EXPECT_TRUE(table.IsEmpty());
}

TEST_F(SQLiteInterfaceTest, SavepointsNestAndRollBackOnlyTheirOwnWork)
{
    ASSERT_TRUE(_Database.Savepoint("outer"));
    EXPECT_TRUE(_Database.IsInTransaction());
    Insert("kept", 1);
    ASSERT_TRUE(_Database.Savepoint("inner"));
    Insert("undone", 2);
    ASSERT_TRUE(_Database.RollbackToSavepoint("inner"));
    EXPECT_TRUE(_Database.IsInTransaction());
    ASSERT_TRUE(_Database.ReleaseSavepoint("outer"));
    EXPECT_FALSE(_Database.IsInTransaction());
    CSQLTable table;
    ASSERT_TRUE(_Database.ExecuteBoundExtractionQuery("select name from T", {}, table, false, false));
    ASSERT_EQ(table.GetNumRecords(), 1u);
    EXPECT_EQ(table.GetTextValue("name", 0), "kept");
}

// More statements than the cache keeps: evicted ones are prepared again and still run.
TEST_F(SQLiteInterfaceTest, PreparedStatementsOutliveTheirCacheSlot)
{
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < CSQLiteInterface::STATEMENT_CACHE_SIZE + 5; ++i)
            EXPECT_GT(
                _Database.SingleRowInsertStatement("insert into T(name, amount) values(?, " + std::to_string(i) + ")",
                                                   {CSQLField(std::string("n"))}),
                0);
    CSQLTable table;
    ASSERT_TRUE(_Database.ExecuteBoundExtractionQuery("select count(*) as c from T", {}, table, false, false));
    EXPECT_EQ(table.GetIntegerValue("c", 0), 2 * static_cast<int64_t>(CSQLiteInterface::STATEMENT_CACHE_SIZE + 5));
    EXPECT_TRUE(_Database.CloseDatabase());
}
}
