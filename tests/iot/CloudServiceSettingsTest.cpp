#include "iot/CloudServiceSettings.h"
#include "quovane/Quovel.h"
#include "sim/SimCloudProcess.h"

#include <QSettings>

#include <gtest/gtest.h>

TEST(CloudServiceSettingsTest, EmptyByDefaultAndSoNotConfigured)
{
    QSettings().clear();
    const CLOUD_SERVICE_SETTINGS settings = CLOUD_SERVICE_SETTINGS::Read();
    EXPECT_FALSE(settings.IsConfigured());
    EXPECT_EQ(settings.http_timeout_ms, 30000u);
    EXPECT_EQ(settings.ConnectionSettings().serviceAddress, "");

    // Nothing is sent for an unconfigured installation.
    Quovel::SetSettings(settings.ConnectionSettings());
    Quovel client(QUOVEL_LOG_OFF);
    EXPECT_EQ(client.Init(settings.scenery_name, settings.scenery_password), ND_LIBRET_SCENERY_REFUSED);
    std::string error;
    client.GetLastError(error);
    EXPECT_EQ(error, "Error: scenery not configured\n");
}

// The settings as a person would write them reach the service: the installation logs in.
TEST(CloudServiceSettingsTest, ConfiguredInstallationLogsIn)
{
    vksim::CSimCloudProcess cloud;
    std::string failure;
    ASSERT_TRUE(cloud.Start(&failure)) << failure;
    {
        QSettings settings;
        settings.clear();
        settings.setValue(CLOUD_SERVICE_SETTINGS::SERVICE_ADDRESS_SETTING,
                          QString::fromStdString(cloud.ServiceAddress()));
        settings.setValue(CLOUD_SERVICE_SETTINGS::TRUSTED_CA_FILE_SETTING, QString::fromStdString(cloud.CaFile()));
        settings.setValue(CLOUD_SERVICE_SETTINGS::HTTP_TIMEOUT_SETTING, "abc");
        settings.setValue(CLOUD_SERVICE_SETTINGS::SCENERY_NAME_SETTING, vksim::CSimCloudProcess::SCENERY_NAME);
        settings.setValue(CLOUD_SERVICE_SETTINGS::SCENERY_PASSWORD_SETTING, vksim::CSimCloudProcess::SCENERY_PASSWORD);
    }
    const CLOUD_SERVICE_SETTINGS read = CLOUD_SERVICE_SETTINGS::Read();
    ASSERT_TRUE(read.IsConfigured());
    EXPECT_EQ(read.http_timeout_ms, 30000u);
    Quovel::SetSettings(read.ConnectionSettings());
    Quovel client(QUOVEL_LOG_OFF);
    EXPECT_EQ(client.Init(read.scenery_name, read.scenery_password), ND_LIBRET_OK);
    Quovel::SetSettings(QuovelSettings());
}
