// Writes samples into the telemetry buffer the settings name until it is killed: a line
// "S <session>" once its session is stored, then "I <uid>" after each insert that returned true,
// each written before the next insert starts. Failed preconditions go to standard error.
// usage: telemetry_buffer_writer <first uid>
#include "common/utils/DbgAssert.h"
#include "iot/Sqlite3TelemetryDataBufferManager.h"
#include "main/src/controller/GlobalSettingsController.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
void Say(const std::string& line)
{
    const std::string text = line + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::_Exit(5);
}
}

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Pellandro"));
    QCoreApplication::setApplicationName(QStringLiteral("Varkel Net"));
    QCoreApplication app(argc, argv);
    CAssert::SetSink([](const char* file, int line, const char* text, bool)
                     { std::fprintf(stderr, "ASSERT %s at %s:%d\n", text, file, line); });
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    if (!settings->LoadIotSqlite3DatabaseSettings() || !settings->LoadIotSettings())
        return 3;
    CSqlite3TelemetryDataBufferManager buffer;
    if (!buffer.Initialize())
        return 4;
    int session = 0;
    std::string area = "Area";
    std::string site = "Site";
    std::string core = "core";
    PRESENTATION_DEVICE device("MCU", "Device", 1, 2, "Brand", "Product", "1.0.0", false);
    QList<PRESENTATION_DEVICE> devices{device};
    if (!buffer.InsertPresentationDatas(&session, area, site, core, devices) || !buffer.SetSessionIntroduced(session))
        return 6;
    Say("S " + std::to_string(session));
    const int first = std::atoi(argv[1]);
    for (int i = 0; i < 1000000; ++i)
    {
        IOT_PAYLOAD payload;
        payload.type = IOT_PAYLOAD_INTEGER;
        payload.integer_value = i;
        IOT_PARAMETER sample(session, -1, "MCU", first + i, payload, QDateTime::currentSecsSinceEpoch(),
                             IOT_PARAM_PRIORITY_VALUE, i % 2 == 0, -1);
        if (buffer.InsertParameterDatas(sample))
            Say("I " + std::to_string(first + i));
    }
    return 0;
}
