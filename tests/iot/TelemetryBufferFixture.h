#pragma once

#include "iot/Sqlite3TelemetryDataBufferManager.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vktest
{
// The buffer on a real SQLite file in the test's own data folder. Each test starts with no
// database, no database settings and the default trail; sqlite3 (the command-line program)
// reads and tampers with the file as another process would.
class CTelemetryBufferTest : public ::testing::Test
{
public:
    static constexpr const char* USER = "user-a@example.com";

    static void ClearBufferState();
    static QString BufferFolder();
    static QString DatabasePath();
    // The buffer, initialised (the test fails when that fails).
    static std::unique_ptr<CSqlite3TelemetryDataBufferManager> OpenBuffer();

    // Runs one statement (or dot command) on the database file; the output, trimmed.
    static QString Sql(const QString& statement, const QString& path = DatabasePath());
    static int Count(const QString& table, const QString& where = QString());

    // A stored and (when asked) introduced session with these devices; its id.
    static int StoreSession(CSqlite3TelemetryDataBufferManager& buffer, QList<PRESENTATION_DEVICE> devices,
                            bool introduce, const std::string& area = "Area", const std::string& site = "Site");
    // A device with `parameters` parameters, the first one with two states.
    static PRESENTATION_DEVICE Device(const std::string& mcu, const std::string& name, int parameters);
    static IOT_PARAMETER Sample(int session, const std::string& mcu, int uid, const std::string& value,
                                long long timestamp, IOT_PARAM_PRIORITY priority = IOT_PARAM_PRIORITY_VALUE,
                                bool telemetry = false);
    // MD5 of text followed by the default trail, computed here on its own.
    static std::string Digest(const std::string& text);

protected:
    void SetUp() override;
    void TearDown() override;
};
}
