#include "tests/iot/TelemetryBufferFixture.h"

#include "common/utils/HelperPathDir.h"
#include "main/src/controller/GlobalSettingsController.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QSettings>

#include <cstring>

namespace vktest
{
void CTelemetryBufferTest::SetUp()
{
    ClearBufferState();
}

void CTelemetryBufferTest::TearDown()
{
    ClearBufferState();
}

void CTelemetryBufferTest::ClearBufferState()
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    settings->SetIotSqlite3DatabasePath(QString());
    settings->SetIotSqlite3DatabaseStructNamesChecksum(QString());
    settings->SaveIotSqlite3DatabaseSettings();
    settings->SetIotUserId(QString::fromLatin1(USER));
    QSettings().remove(QLatin1String(CTelemetryDataBufferManager::TRAIL_SETTING));
    QDir(BufferFolder()).removeRecursively();
}

QString CTelemetryBufferTest::BufferFolder()
{
    return CHelperPathDir::GetInstance()->GetCloudBufferDirPath();
}

QString CTelemetryBufferTest::DatabasePath()
{
    return CGlobalSettingsController::GetInstance()->GetIotSqlite3DatabasePath();
}

std::unique_ptr<CSqlite3TelemetryDataBufferManager> CTelemetryBufferTest::OpenBuffer()
{
    auto buffer = std::make_unique<CSqlite3TelemetryDataBufferManager>();
    EXPECT_TRUE(buffer->Initialize());
    EXPECT_TRUE(buffer->IsInitialized());
    return buffer;
}

QString CTelemetryBufferTest::Sql(const QString& statement, const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"),
                  {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), path, statement});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    {
        ADD_FAILURE() << "sqlite3 failed on " << statement.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

int CTelemetryBufferTest::Count(const QString& table, const QString& where)
{
    return Sql(QStringLiteral("select count(*) from %1 %2").arg(table, where)).toInt();
}

int CTelemetryBufferTest::StoreSession(CSqlite3TelemetryDataBufferManager& buffer, QList<PRESENTATION_DEVICE> devices,
                                       bool introduce, const std::string& area, const std::string& site)
{
    int session = 0;
    std::string area_name = area;
    std::string site_name = site;
    std::string core_info = "1.2.3";
    EXPECT_TRUE(buffer.InsertPresentationDatas(&session, area_name, site_name, core_info, devices));
    EXPECT_GT(session, 0);
    if (introduce)
    {
        EXPECT_TRUE(buffer.SetSessionIntroduced(session));
    }
    return session;
}

PRESENTATION_DEVICE CTelemetryBufferTest::Device(const std::string& mcu, const std::string& name, int parameters)
{
    PRESENTATION_DEVICE device(mcu, name, 7, 4294967295u, "Brand", "Product", "v1.2.3", false);
    for (int i = 0; i < parameters; ++i)
    {
        PRESENTATION_PARAMETER parameter;
        parameter.parameter_type = 3 + i;
        parameter.parameter_block_type = 4;
        parameter.parameter_block_id = i;
        parameter.telemetry_param_id = i == 1 ? 12 : -1;
        parameter.is_parameter_info = i % 2 == 1;
        parameter.parameter_label = "Label " + std::to_string(i);
        parameter.parameter_udm = "dB";
        if (i == 0)
        {
            PRESENTATION_PARAMETER_STATUS::SetAndAddParameterStatusToList(parameter.param_status_list, 0, "OFF");
            PRESENTATION_PARAMETER_STATUS::SetAndAddParameterStatusToList(parameter.param_status_list, 1, 2.5, "ON");
        }
        device.parameter_list.push_back(parameter);
    }
    return device;
}

IOT_PARAMETER CTelemetryBufferTest::Sample(int session, const std::string& mcu, int uid, const std::string& value,
                                           long long timestamp, IOT_PARAM_PRIORITY priority, bool telemetry)
{
    IOT_PAYLOAD payload;
    payload.type = IOT_PAYLOAD_TEXT;
    std::strncpy(payload.text_value, value.c_str(), sizeof(payload.text_value) - 1);
    return IOT_PARAMETER(session, -1, mcu.c_str(), uid, payload, timestamp, priority, telemetry, -1);
}

std::string CTelemetryBufferTest::Digest(const std::string& text)
{
    const QByteArray bytes = QByteArray::fromStdString(text + CTelemetryDataBufferManager::DEFAULT_TRAIL);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}
}
