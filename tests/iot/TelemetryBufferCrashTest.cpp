// A writer process killed with SIGKILL in the middle of its inserts, a hundred times (every tenth
// time while it is still opening and cleaning the database): the database always opens as it was
// (no new one made), passes SQLite's integrity check, and holds every row whose insert had
// returned true, with a checksum that verifies. What was checked is then cleaned, as an upload
// would, so the database stays small.
#include "tests/ethernet/LogCapture.h"
#include "tests/iot/TelemetryBufferFixture.h"

#include "main/src/controller/GlobalSettingsController.h"

#include <QElapsedTimer>
#include <QProcess>

#include <random>
#include <set>

namespace vktest
{
namespace
{
class TelemetryBufferCrashTest : public CTelemetryBufferTest
{
};

TEST_F(TelemetryBufferCrashTest, KilledWritersNeverCostACommittedRow)
{
    constexpr int RUNS = 100;
    {
        auto buffer = OpenBuffer();
    }
    const QString path = DatabasePath();
    std::mt19937 random(18);
    std::uniform_int_distribution<int> inserts_before_kill(1, 40);
    std::set<int> committed;
    for (int run = 0; run < RUNS; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        const int wanted = run % 10 == 9 ? 0 : inserts_before_kill(random);
        QProcess writer;
        writer.start(QStringLiteral(TELEMETRY_BUFFER_WRITER), {QString::number(run * 100000)});
        ASSERT_TRUE(writer.waitForStarted(30000));
        QByteArray output;
        int seen = 0;
        QElapsedTimer clock;
        clock.start();
        while (seen < wanted && clock.elapsed() < 120000 && writer.state() == QProcess::Running)
        {
            writer.waitForReadyRead(1000);
            output += writer.readAllStandardOutput();
            seen = output.count("\nI ") + (output.startsWith("I ") ? 1 : 0);
        }
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(30000));
        if (wanted > 0)
        {
            ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit)
                << "the writer ended before it was killed: " << writer.readAllStandardError().toStdString();
        }
        output += writer.readAllStandardOutput();
        EXPECT_EQ(writer.readAllStandardError().toStdString(), "");
        for (const QByteArray& line : output.split('\n'))
            if (line.startsWith("I "))
                committed.insert(line.mid(2).toInt());
        ASSERT_GE(static_cast<int>(committed.size()), wanted);

        EXPECT_EQ(Sql(QStringLiteral("pragma integrity_check"), path), QStringLiteral("ok"));
        const int rows = Count(QStringLiteral("PARAM_VALUES"));
        CLogCapture log;
        CGlobalSettingsController::GetInstance()->LoadIotSqlite3DatabaseSettings();
        auto buffer = OpenBuffer();
        EXPECT_TRUE(log.Contains(QStringLiteral("reuse database")));
        ASSERT_EQ(DatabasePath(), path);
        QList<IOT_PARAMETER> samples;
        ASSERT_TRUE(buffer->GetParameterDatas(samples, 1000000));
        EXPECT_EQ(samples.size(), rows) << "every row verifies";
        std::set<int> found;
        for (const IOT_PARAMETER& sample : samples)
            found.insert(sample.parameter_uid);
        for (int uid : committed)
            ASSERT_TRUE(found.count(uid)) << "row " << uid << " was committed and is gone";
        ASSERT_TRUE(buffer->CleanParameterDatas(samples, false, false));
        committed.clear();
    }
}
}
}
