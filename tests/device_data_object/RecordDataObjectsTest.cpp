#include "common/utils/FileReadLimit.h"
#include "device_data_object/controller/BackupModeDataObjController.h"
#include "device_data_object/controller/FirDataObjectController.h"
#include "device_data_object/controller/FirmwareDetailObjController.h"
#include "device_data_object/controller/LogicIdDataObjectController.h"
#include "device_data_object/controller/MCUIdDataObjectController.h"
#include "device_data_object/controller/MixerDataObjController.h"
#include "device_data_object/controller/StorageMemoryBayObjController.h"
#include "device_data_object/controller/SystemLockDataObjController.h"
#include "tests/support/AssertExpectation.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using vktest::CExpectAssert;

TEST(SystemLockDataObjectTest, PackedConfigurationRoundTrip)
{
    CSystemLockDataObjController lock(SYSTEM_LOCK_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                      CSystemLockDataObjModel(0, 0, QString()));
    EXPECT_TRUE(lock.SetConfigurationVersion(1));
    EXPECT_TRUE(lock.SetLockConfiguration(0x000005));
    EXPECT_TRUE(lock.SetLockStatus(1));
    EXPECT_FALSE(lock.SetLockStatus(1));
    lock.SetLockPassword(QStringLiteral("secret"));
    EXPECT_TRUE(lock.SetLockPassword(QStringLiteral("secret")));

    QJsonObject saved;
    lock.SaveData(saved);
    const QJsonObject inner = saved.value("system_lock_main").toObject();
    EXPECT_EQ(inner.value("system_lock_conf").toInt(), 16777221);
    EXPECT_EQ(inner.value("system_lock_status").toInt(), 1);
    EXPECT_FALSE(inner.contains("system_lock_pwd")); // the password never reaches the file

    CSystemLockDataObjController back(SYSTEM_LOCK_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT);
    back.ReadData(saved);
    EXPECT_EQ(back.GetConfigurationVersion(), 1);
    EXPECT_EQ(back.GetLockConfiguration(), 5);
    EXPECT_EQ(back.GetLockStatus(), 1);

    // Version 0 keeps the flags unchanged as the packed value; a high version survives too.
    EXPECT_EQ(CSystemLockDataObjController::GetConfiguration(0, 0x00ABCD), 0x00ABCD);
    const int packed = CSystemLockDataObjController::GetConfiguration(200, 0xFFFFFF);
    EXPECT_EQ(CSystemLockDataObjController::GetConfigurationVersionByConfiguration(packed), 200);
    EXPECT_EQ(CSystemLockDataObjController::GetConfigurationLockByConfiguration(packed), 0xFFFFFF);
}

TEST(SystemLockDataObjectTest, ReadToleratesMissingKeysAndReadsAnOldClearPassword)
{
    CSystemLockDataObjController lock(SYSTEM_LOCK_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                      CSystemLockDataObjModel(1, 0x01000003, QStringLiteral("p")));
    EXPECT_EQ(lock.GetConfigurationVersion(), 1);
    EXPECT_EQ(lock.GetLockConfiguration(), 3);
    lock.ReadData(QJsonObject{});
    EXPECT_EQ(lock.GetLockStatus(), 0);
    EXPECT_EQ(lock.GetConfigurationVersion(), 0);
    EXPECT_EQ(lock.GetLockConfiguration(), 0);
    EXPECT_EQ(lock.GetLockPassword(), QString());

    lock.ReadData(
        QJsonObject{{"system_lock_main", QJsonObject{{"system_lock_status", "x"}, {"system_lock_pwd", "1234"}}}});
    EXPECT_EQ(lock.GetLockStatus(), 0);
    EXPECT_EQ(lock.GetLockPassword(), QStringLiteral("1234"));
    lock.ResetValueToDefault();
    EXPECT_EQ(lock.GetLockPassword(), QStringLiteral("1234"));
}

TEST(DeviceRecordDataObjectTest, LengthAndRangeRules)
{
    CFirmwareDetailObjController fw(0, false, false, NO_LOCK_CONTEXT, CStringDataObjModel(QStringLiteral("fw"), 16),
                                    CStringDataObjModel(QStringLiteral("1.0"), 10));
    EXPECT_EQ(fw.GetObjectTypeID(), FIRMWARE_DETAILS_OBJ_TYPE_ID);
    EXPECT_FALSE(fw.SetFirmwareVersion(QStringLiteral("12345678901")));
    EXPECT_EQ(fw.GetFirmwareVersion(), QStringLiteral("1.0"));
    EXPECT_TRUE(fw.SetFirmwareName(QStringLiteral("board")));
    fw.ResetValueToDefault();
    EXPECT_EQ(fw.GetFirmwareName(), QStringLiteral("fw"));

    CLogicIdDataObjectController logic(LOGIC_ID_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                       CLogicIdDataObjModel(0, 0, 65535));
    EXPECT_TRUE(logic.SetObjectStatus(65535));
    EXPECT_FALSE(logic.SetObjectStatus(65536));
    EXPECT_FALSE(logic.SetObjectStatus(-1));
    EXPECT_FALSE(logic.SetObjectStatus(65535));
    logic.ResetValueToDefault();
    EXPECT_EQ(logic.GetObjectStatus(), 0);

    CStorageMemoryBayObjController bay(3, false, true, NO_LOCK_CONTEXT, CStatusDataObjModel(0, 0, 4),
                                       CStringDataObjModel(QString(), 16));
    EXPECT_EQ(bay.GetObjectTypeID(), STORAGE_MEMORY_BAY_OBJ_TYPE_ID);
    EXPECT_EQ(bay.GetObjectBlockID(), 3);
    EXPECT_FALSE(bay.SetStorageMemoryBayFlag(5));
    EXPECT_TRUE(bay.SetStorageMemoryBayFlag(4));
    EXPECT_FALSE(bay.SetStorageMemoryBayName(QString(17, QLatin1Char('n'))));
    EXPECT_TRUE(bay.SetStorageMemoryBayName(QString(16, QLatin1Char('n'))));
    bay.ResetValueToDefault();
    EXPECT_EQ(bay.GetStorageMemoryBayFlag(), 0);
    EXPECT_EQ(bay.GetStorageMemoryBayName(), QString());

    CMCUIdDataObjectController mcu(MCU_UID_OBJ_TYPE_ID, 0, true, false, NO_LOCK_CONTEXT);
    EXPECT_TRUE(mcu.SetObjectString(QString(300, QLatin1Char('m'))));
    EXPECT_FALSE(mcu.SetObjectString(QString(300, QLatin1Char('m'))));
}

TEST(MixerDataObjectTest, CompareSetAndJson)
{
    CMixerDataObjController mixer(MIXER_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT, CMixerDataObjModel(0, 1, {0, 1}));
    EXPECT_TRUE(mixer.CompareValues({0, 1}));
    EXPECT_FALSE(mixer.SetMixerValues({0, 1}));
    EXPECT_FALSE(mixer.CompareValues({0, std::nan("")}));
    EXPECT_TRUE(mixer.SetMixerValues({0.5, 0.25, 1}));
    EXPECT_EQ(mixer.GetMixerValues().size(), 3);

    QJsonObject saved;
    mixer.SaveData(saved);
    CMixerDataObjController back(MIXER_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT, CMixerDataObjModel(0, 1, {}));
    back.ReadData(saved);
    EXPECT_EQ(back.GetMixerValues(), (QList<double>{0.5, 0.25, 1}));

    back.ReadData(QJsonObject{{"mixer", QJsonArray{}}});
    EXPECT_TRUE(back.GetMixerValues().isEmpty());
    back.ReadData(QJsonObject{{"mixer", QJsonArray{QJsonObject{{"value", "x"}}, QJsonObject{}}}});
    EXPECT_EQ(back.GetMixerValues(), (QList<double>{0, 0}));
}

TEST(BackupModeDataObjectTest, SettersCompareAndJsonWithoutRangeTest)
{
    CBackupModeDataObjModel model(CStatusDataObjModel(0, 0, 2, {"off", "auto", "linked"}),
                                  CRealDataObjModel(1000, 20, 20000, 1, 0), CRealDataObjModel(-40, -60, 0, 1, 0));
    CBackupModeDataObjController backup(BACKUP_MODE_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT, model);
    EXPECT_TRUE(backup.SetTypeStatus(2));
    EXPECT_FALSE(backup.SetTypeStatus(2));
    EXPECT_TRUE(backup.CompareValue(2, 1000, -40));
    EXPECT_FALSE(backup.CompareValue(2, 1000, -41));

    QJsonObject saved;
    backup.SaveData(saved);
    const QJsonObject inner = saved.value("backup_mode").toObject();
    EXPECT_EQ(inner.value("threashold").toDouble(), -40);
    EXPECT_FALSE(inner.contains("threshold"));

    backup.ReadData(QJsonObject{{"backup_mode", QJsonObject{{"type", 1}, {"frequency", 50000.0}}}});
    EXPECT_EQ(backup.GetTypeStatus(), 1);
    EXPECT_EQ(backup.GetFrequencyValue(), 50000.0); // outside the prototype's thresholds: kept
    EXPECT_EQ(backup.GetThresholdValue(), 0.0);
    double lo = 0, hi = 0;
    backup.GetFrequencyAcceptableValueRange(lo, hi);
    EXPECT_EQ(lo, 20);
    EXPECT_EQ(hi, 20000);
}

namespace
{
QJsonObject FirJson(int count, bool with_one_missing_value)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(QJsonObject{{"value", i * 0.5}});
    if (with_one_missing_value)
        array.append(QJsonObject{{"other", 1}});
    return QJsonObject{{"fir", array}};
}
}

TEST(FirDataObjectTest, JsonSizeRules)
{
    CFirDataObjectController fir(FIR_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                 CFirDataObjModel(QVector<double>(512, 0.0), 512));
    EXPECT_FALSE(fir.ReadData(FirJson(511, false)));
    EXPECT_EQ(fir.GetFirValues(), QVector<double>(512, 0.0));
    EXPECT_TRUE(fir.ReadData(FirJson(512, true))); // the element without "value" is skipped
    EXPECT_EQ(fir.GetFirValues().at(3), 1.5);
    EXPECT_FALSE(fir.ReadData(QJsonObject{}));

    QJsonObject saved;
    fir.SaveData(saved);
    CFirDataObjectController back(FIR_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                  CFirDataObjModel(QVector<double>(512, 0.0), 512));
    EXPECT_TRUE(back.ReadData(saved));
    EXPECT_EQ(back.GetFirValues(), fir.GetFirValues());
    back.ResetValueToDefault();
    EXPECT_EQ(back.GetFirValues(), QVector<double>(512, 0.0));

    {
        CExpectAssert expect("fir_values.size() == _Array_Size");
        back.SetFirValues(QVector<double>(3, 1.0));
    }
    EXPECT_EQ(back.GetFirValues().size(), 512);
}

TEST(FirDataObjectTest, TextFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("coefficients.TXT");
    ASSERT_TRUE(CFirDataObjectController::SaveFirToTextFile(name, {1, 0.5, 0.000001234567}, 0));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1\n0.5\n1.23457e-06\n"));
    f.close();

    ASSERT_TRUE(CFirDataObjectController::SaveFirToTextFile(name, {1, 2, 3}, 1));
    QVector<double> read;
    EXPECT_TRUE(CFirDataObjectController::ImportFirFromTextFile(name, read, 1));
    EXPECT_EQ(read, (QVector<double>{1, 2, 3}));

    QFile broken(dir.filePath("broken.txt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("1\n2\n\n4\n");
    broken.close();
    EXPECT_FALSE(CFirDataObjectController::ImportFirFromTextFile(broken.fileName(), read, 0));
    EXPECT_EQ(read, (QVector<double>{1, 2}));

    EXPECT_FALSE(CFirDataObjectController::ImportFirFromTextFile(dir.filePath("missing.txt"), read, 0));
    EXPECT_TRUE(read.isEmpty());

    QFile empty(dir.filePath("empty.txt"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_TRUE(CFirDataObjectController::ImportFirFromTextFile(empty.fileName(), read, 0));
    EXPECT_TRUE(read.isEmpty());

    // Files are read within the size limit, never whole whatever their size.
    struct CLimit : IFileReadLimitProvider
    {
        qint64 GetMaxFileReadBytes() const override { return 5; }
    } limit;
    CFileReadLimit::SetProvider(&limit);
    const bool over_the_limit = CFirDataObjectController::ImportFirFromTextFile(name, read, 0); // 6 bytes
    CFileReadLimit::SetProvider(nullptr);
    EXPECT_FALSE(over_the_limit);
    EXPECT_TRUE(CFirDataObjectController::ImportFirFromTextFile(name, read, 0));
    EXPECT_EQ(read, (QVector<double>{3, 2, 1}));
}

TEST(FirDataObjectTest, JsonAndTextFilesThroughTheObject)
{
    QTemporaryDir dir;
    CFirDataObjectController fir(FIR_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                 CFirDataObjModel(QVector<double>(4, 0.0), 4));
    ASSERT_TRUE(fir.ReadData(FirJson(4, false)));
    const QString json = dir.filePath("fir.json");
    ASSERT_TRUE(fir.SaveDataToFile(json, 0, false, false));
    CFirDataObjectController back(FIR_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                  CFirDataObjModel(QVector<double>(4, 0.0), 4));
    ASSERT_TRUE(back.ReadDataFromFile(json, 0, false, false));
    EXPECT_EQ(back.GetFirValues(), fir.GetFirValues());

    const QString text = dir.filePath("fir.txt");
    ASSERT_TRUE(fir.SaveDataToFile(text, 1, false, true));
    CFirDataObjectController reversed(FIR_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                      CFirDataObjModel(QVector<double>(4, 0.0), 4));
    ASSERT_TRUE(reversed.ReadDataFromFile(text, 0, false, true));
    EXPECT_EQ(reversed.GetFirValues(), (QVector<double>{1.5, 1, 0.5, 0}));

    // A text file of another length is refused; the coefficients stay.
    ASSERT_TRUE(CFirDataObjectController::SaveFirToTextFile(text, {1, 2, 3}, 0));
    EXPECT_FALSE(reversed.ReadDataFromFile(text, 0, false, true));
    EXPECT_EQ(reversed.GetFirValues().size(), 4);
    EXPECT_EQ(reversed.GetFirValues().first(), 1.5);
}
