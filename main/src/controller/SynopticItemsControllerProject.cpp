// Project files: the project object written (version 3) and read (versions 0 to 3), new projects,
// change detection and the start-up reload of the last session.
#include "main/src/controller/SynopticItemsController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/MessageService.h"
#include "common/utils/WaitCursor.h"
#include "constants/FileNames.h"
#include "global/SynopticItemsInformations.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"
#include "utility/ApplicationPathDir.h"
#include "utility/JSonHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const QString APPLICATION_NAME = QStringLiteral("Varkel Net");
const char* const FILE_VERSION_KEY = "file_version";
const char* const SYNOPTIC_CFG_KEY = "synoptic_cfg";
const char* const ITEMS_KEY = "items";
const char* const SCENE_INFO_KEY = "scene_info";
const char* const VENUE_NAME_KEY = "venue_name";
const char* const UID_KEY = "uid";
const char* const PRODUCT_KEY = "product";
const char* const NAME_KEY = "name";
constexpr int ITEM_SCENE = 0;
// Uids a file may give: their successor must still be a uid.
constexpr double MAX_FILE_UID = std::numeric_limits<int>::max() - 1;
constexpr DeviceInfoBase::TYPE OLD_CONTROL_ENDPOINT = static_cast<DeviceInfoBase::TYPE>(7);
const unsigned long NO_ID = static_cast<unsigned long>(-1);

// An integer of the file, or false when the value is not one.
bool ReadInteger(const QJsonValue& value, double minimum, double maximum, qint64& out)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::floor(number) != number || number < minimum || number > maximum)
        return false;
    out = static_cast<qint64>(number);
    return true;
}

SCENE_VIEW_INFORMATION DefaultView()
{
    return SCENE_VIEW_INFORMATION();
}
}

// ---- writing

void CSynopticItemsController::SaveProjectToJSon(QJsonObject& project)
{
    project.insert(FILE_VERSION_KEY, FILE_VERSION);
    _Scene->StoreCurrentViewData();
    SaveSynopticItems(project);
    _Groupages_Controller.SaveData(project);
}

void CSynopticItemsController::SaveSynopticItems(QJsonObject& project)
{
    // Loaded items and the file's items this build could not load, together in ascending uid.
    QMap<qint64, QJsonArray> by_uid;
    for (const ITEM& controller : Snapshot())
    {
        CASSERT_OR(controller != NULL)
        {
            continue;
        }
        QJsonObject object;
        controller->SaveData(object, true);
        by_uid[controller->GetUID()].append(object);
    }
    for (const QJsonValue& unloaded : _Unloaded_Items)
        by_uid[static_cast<qint64>(unloaded.toObject().value(UID_KEY).toDouble(-1))].append(unloaded);
    QJsonArray items;
    for (const QJsonArray& objects : by_uid)
    {
        for (const QJsonValue& object : objects)
            items.append(object);
    }
    const SCENE_VIEW_INFORMATION view = _Scene->GetViewInformation(ITEM_SCENE);
    QJsonObject scene;
    scene.insert("x_pos", view.x);
    scene.insert("y_pos", view.y);
    scene.insert("zoom", view.transform.m11());
    QJsonObject synoptic;
    synoptic.insert(ITEMS_KEY, items);
    synoptic.insert(SCENE_INFO_KEY, scene);
    synoptic.insert(VENUE_NAME_KEY, GetVenueCloudName());
    project.insert(SYNOPTIC_CFG_KEY, synoptic);
}

bool CSynopticItemsController::SaveProject(const QString& file_name)
{
    CWaitCursor cursor;
    QJsonObject project;
    SaveProjectToJSon(project);
    CJSonHelper json;
    const CJSonHelper::JSON_OPERATION_RESULT result = json.SaveJsonToFile(file_name, project);
    if (result != CJSonHelper::JSON_OPERATION_OK)
    {
        QString reason;
        CJSonHelper::GetOperationMessage(result, reason);
        ShowError(QStringLiteral("%1\n%2").arg(reason, file_name));
        return false;
    }
    emit CurrentProjectChanged(PROJECT_SAVED, file_name);
    return true;
}

void CSynopticItemsController::NewProject(const QString& file_name)
{
    Clear();
    SaveProject(file_name);
    emit CurrentProjectChanged(PROJECT_CREATED, file_name);
}

// ---- reading

bool CSynopticItemsController::CheckProjectShape(const QJsonObject& project, int& version, QString& err_message)
{
    version = 0;
    if (project.contains(FILE_VERSION_KEY))
    {
        qint64 value = 0;
        if (!ReadInteger(project.value(FILE_VERSION_KEY), std::numeric_limits<int>::min(),
                         std::numeric_limits<int>::max(), value))
        {
            err_message = QStringLiteral("The project version is not a number: the file is not read");
            return false;
        }
        version = static_cast<int>(value);
        if (version > FILE_VERSION)
        {
            err_message = QStringLiteral("The Project version is newer than %1 version\nPlease consider to upgrade "
                                         "%1\nto latest version to load this project")
                              .arg(APPLICATION_NAME);
            return false;
        }
        if (version < 0)
        {
            err_message = QStringLiteral("The Project version %1 is not valid: the file is not read").arg(version);
            return false;
        }
    }
    const bool has_old_items = project.value(ITEMS_KEY).isArray();
    const bool has_items = project.value(SYNOPTIC_CFG_KEY).toObject().value(ITEMS_KEY).isArray();
    if ((version == FILE_VERSION && !has_items) || (version < FILE_VERSION && !has_old_items))
    {
        err_message = QStringLiteral("The file does not hold a project: it is not read");
        return false;
    }
    return true;
}

bool CSynopticItemsController::ReadProject(const QString& file_name)
{
    CWaitCursor cursor;
    QString err_message;
    QJsonObject project;
    CJSonHelper json;
    const CJSonHelper::JSON_OPERATION_RESULT result = json.ReadJsonFromFile(file_name, project);
    if (result == CJSonHelper::JSON_OPERATION_OK)
    {
        if (ReloadProjectFromJSon(project, err_message))
        {
            emit CurrentProjectChanged(PROJECT_OPENED, file_name);
            ReportRead();
            return true;
        }
    }
    else
    {
        CJSonHelper::GetOperationMessage(result, err_message);
    }
    CASSERT(err_message.isEmpty() == false);
    ShowError(QStringLiteral("%1\n%2").arg(err_message, file_name));
    return false;
}

bool CSynopticItemsController::ReloadProjectFromJSon(const QJsonObject& project, QString& err_message)
{
    err_message.clear();
    int version = 0;
    // A document that is not a project of a known version never replaces the open one.
    if (!CheckProjectShape(project, version, err_message))
    {
        QLOG_WARN() << "Project refused:" << err_message;
        return false;
    }
    _Project_File_Version = version;
    ReadData(project);
    _Groupages_Controller.ReadData(project);
    return true;
}

void CSynopticItemsController::ReadData(const QJsonObject& project)
{
    Clear();
    _Read_Report = READ_REPORT();
    _Old_Endpoint_Controls.clear();
    switch (_Project_File_Version)
    {
    case 0:
    case 1: ReadDataFromProjectVersion1(project); break;
    case 2: ReadDataFromProjectVersion2(project); break;
    default:
    {
        const QJsonObject synoptic = project.value(SYNOPTIC_CFG_KEY).toObject();
        ReadItemsArray(synoptic.value(ITEMS_KEY).toArray());
        const QJsonObject scene = synoptic.value(SCENE_INFO_KEY).toObject();
        SCENE_VIEW_INFORMATION view = DefaultView();
        if (!scene.isEmpty())
        {
            view.x = scene.value("x_pos").toInt();
            view.y = scene.value("y_pos").toInt();
            // A missing, broken or non-positive zoom would leave the scene unusable.
            double zoom = scene.value("zoom").toDouble(0.0);
            if (!std::isfinite(zoom) || zoom <= 0.0)
                zoom = 1.0;
            zoom = std::min(8.0, std::max(0.75, zoom));
            view.transform = QTransform::fromScale(zoom, zoom);
        }
        _Scene->SetViewInformation(ITEM_SCENE, view);
        SetVenueCloudName(synoptic.value(VENUE_NAME_KEY).toString());
        break;
    }
    }
}

void CSynopticItemsController::ApplyDefaultSceneView()
{
    // Older files hold neither: the previous project's must not be written into this one.
    _Scene->SetViewInformation(ITEM_SCENE, DefaultView());
    SetVenueCloudName(QString());
}

void CSynopticItemsController::ReadDataFromProjectVersion0(const QJsonObject& project)
{
    ReadItemsArray(project.value(ITEMS_KEY).toArray());
}

void CSynopticItemsController::ReadDataFromProjectVersion1(const QJsonObject& project)
{
    ReadDataFromProjectVersion0(project);
    ApplyDefaultSceneView();
    FixUpEndpointsOfVersion1();
}

void CSynopticItemsController::ReadDataFromProjectVersion2(const QJsonObject& project)
{
    ReadDataFromProjectVersion0(project);
    ApplyDefaultSceneView();
}

void CSynopticItemsController::ReadItemsArray(const QJsonArray& items)
{
    // Uids the file gives in range; fresh ones are taken above all of them.
    qint64 largest = -1;
    for (const QJsonValue& value : items)
    {
        qint64 uid = 0;
        if (ReadInteger(value.toObject().value(UID_KEY), 0, MAX_FILE_UID, uid))
            largest = std::max(largest, uid);
    }
    int fresh = static_cast<int>(largest + 1);
    QSet<SYNOPTIC_ITEM_UID> used;
    // The next user counter per product, as GetDeviceUserCounterAvailable would give it, kept as
    // the items are read instead of walking the project for every item.
    QHash<quint32, int> next_counter;
    const CSynopticItemsInformations* catalogue = CSynopticItemsInformations::GetInstance();
    for (const QJsonValue& value : items)
    {
        if (!value.isObject())
        {
            ++_Read_Report.malformed_entries;
            continue;
        }
        QJsonObject object = value.toObject();
        qint64 product = 0;
        const bool product_read = ReadInteger(object.value(PRODUCT_KEY), 0, 0xFFFFFFFF, product);
        const quint32 product_value = product_read ? static_cast<quint32>(product) : 0u;
        qint64 file_uid = 0;
        SYNOPTIC_ITEM_UID uid = UNDEFINED_SYNOPTIC_ITEM_UID;
        if (ReadInteger(object.value(UID_KEY), 0, MAX_FILE_UID, file_uid))
        {
            uid = static_cast<SYNOPTIC_ITEM_UID>(file_uid);
            if (used.contains(uid))
            {
                ++_Read_Report.duplicate_uids;
                uid = fresh++;
            }
        }
        else
        {
            if (object.contains(UID_KEY))
                ++_Read_Report.invalid_uids;
            uid = fresh++;
        }
        object.insert(UID_KEY, uid);
        used.insert(uid);
        // Older files name a control unit's endpoint kind 7, which the identity no longer reads.
        if (object.value("device_info_type").toInt(-1) == static_cast<int>(OLD_CONTROL_ENDPOINT))
            _Old_Endpoint_Controls.insert(uid);
        if (!product_read || !catalogue->ProductExist(product_value >> 16, product_value & 0xFFFF))
        {
            ++_Read_Report.unknown_products;
            _Unloaded_Items.append(object);
            continue;
        }
        if (!ProductItemCreators::BuilderOf(static_cast<SYNOPTIC_ITEM_PRODUCT>(product_value)))
        {
            ++_Read_Report.not_created;
            _Unloaded_Items.append(object);
            continue;
        }
        QPointF position(0.0, 0.0);
        const auto product_id = static_cast<SYNOPTIC_ITEM_PRODUCT>(product_value);
        const int counter = next_counter.value(product_value, 1);
        const ITEM_LIST controller_list = AddCreatedDevices(
            product_id, 1, QString(), &position,
            [this, product_id, uid] { return CreateSynopticItem(product_id, uid); }, counter);
        CASSERT_OR(controller_list.count() == 1)
        {
            _Unloaded_Items.append(object);
            ++_Read_Report.not_created;
            continue;
        }
        const ITEM controller = controller_list.first();
        CASSERT_OR(controller != NULL)
        {
            continue;
        }
        controller->ReadData(object);
        if (const auto device = controller.dynamicCast<CCommDeviceSynopticItemController>())
            _Read_Report.replaced_values += device->GetGeneralDataObjectListController().GetReplacedOnLastRead();
        if (!controller->GetIdentityController().isNull())
            next_counter.insert(product_value,
                                std::max(counter, controller->GetIdentityController()->GetDeviceUserCounter() + 1));
        if (object.contains(NAME_KEY) && controller->GetSynopticItemType() >= SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM &&
            controller.staticCast<CCommDeviceSynopticItemController>()->GetCustomName() !=
                object.value(NAME_KEY).toString())
            ++_Read_Report.replaced_values;
    }
}

void CSynopticItemsController::FixUpEndpointsOfVersion1()
{
    ITEM_LIST controls;
    ITEM_LIST devices;
    GetSynopticItemsControllerByItemType(controls, SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM);
    GetSynopticItemsControllerByItemTypes(devices, QList<SYNOPTIC_ITEM_TYPE>()
                                                       << SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM
                                                       << SYNOPTIC_ITEM_TYPE::PROCESSOR_COMM_DEVICE_ITEM);
    for (const ITEM& control : controls)
    {
        const auto identity =
            control.staticCast<CCommDeviceSynopticItemController>()->GetCommDeviceIdentityController();
        CASSERT_OR(identity != NULL)
        {
            continue;
        }
        if (_Old_Endpoint_Controls.contains(control->GetUID()))
            identity->SetDeviceInfoType(identity->GetIpAddress().isEmpty() ? DeviceInfoBase::KIVON_USB_CONTROL
                                                                           : DeviceInfoBase::KIVON_ETH_CONTROL);
    }
    for (const ITEM& device : devices)
    {
        const auto identity = device.staticCast<CCommDeviceSynopticItemController>()->GetCommDeviceIdentityController();
        CASSERT_OR(identity != NULL)
        {
            continue;
        }
        // A Dante device of an older file stays one: it is reached over Dante, not a serial line.
        if (identity->GetDeviceInfoType() == DeviceInfoBase::KIVON_DANTE_DEVICE)
            continue;
        if (!identity->GetIpAddress().isEmpty() && identity->GetControlUID() == NO_ID)
        {
            bool found = false;
            for (const ITEM& control : controls)
            {
                const auto control_identity =
                    control.staticCast<CCommDeviceSynopticItemController>()->GetCommDeviceIdentityController();
                if (!control_identity.isNull() && control_identity->GetIpAddress() == identity->GetIpAddress())
                {
                    identity->SetControlUID(control_identity->GetControlUID());
                    identity->SetDeviceInfoType(DeviceInfoBase::KIVON_SERIAL_DEVICE);
                    found = true;
                    break;
                }
            }
            if (found)
                continue;
        }
        const bool ids_missing = identity->GetSubNetId() == NO_ID || identity->GetSlaveId() == NO_ID;
        if (device->GetSynopticItemType() == SYNOPTIC_ITEM_TYPE::PROCESSOR_COMM_DEVICE_ITEM && ids_missing)
        {
            identity->SetDeviceInfoType(DeviceInfoBase::KIVON_USB_DEVICE);
            continue;
        }
        identity->SetDeviceInfoType(DeviceInfoBase::KIVON_SERIAL_DEVICE);
        if (ids_missing)
        {
            identity->SetSubNetId(NO_ID);
            identity->SetSlaveId(NO_ID);
        }
    }
}

void CSynopticItemsController::ReportRead()
{
    QStringList parts;
    const READ_REPORT& report = _Read_Report;
    if (report.unknown_products > 0)
        parts << QStringLiteral("%1 item(s) of products this version does not know").arg(report.unknown_products);
    if (report.not_created > 0)
        parts << QStringLiteral("%1 item(s) of products this version cannot open yet").arg(report.not_created);
    if (report.duplicate_uids > 0)
        parts << QStringLiteral("%1 item(s) with a uid already used, given a new one").arg(report.duplicate_uids);
    if (report.invalid_uids > 0)
        parts << QStringLiteral("%1 item(s) with an invalid uid, given a new one").arg(report.invalid_uids);
    if (report.replaced_values > 0)
        parts << QStringLiteral("%1 value(s) out of range, replaced by defaults").arg(report.replaced_values);
    if (report.malformed_entries > 0)
        parts << QStringLiteral("%1 item entr(ies) that are not items, skipped").arg(report.malformed_entries);
    if (parts.isEmpty())
        return;
    QString text = QStringLiteral("The project was opened with:\n") + parts.join(QStringLiteral("\n"));
    if (report.unknown_products + report.not_created > 0)
        text += QStringLiteral("\nItems that could not be opened are kept in the file when it is saved.");
    QLOG_WARN() << text;
    emit ProjectReadReported(text);
    if (CMessageServiceInterface* service = CMessageServiceInterface::Registered())
        service->ShowPredefinitedMessage(CMessageServiceInterface::MESSAGE_WARNING, text, true);
}

// ---- change detection

bool CSynopticItemsController::IsProjectChanged()
{
    const QString current = CGlobalSettingsController::GetInstance()->GetCurrentFileProject();
    const bool untitled =
        current.isEmpty() || current == CApplicationPathDir::GetInstance()->GetNewProjectDirPath(QString());
    if (untitled)
        return GetSynopticItemsNumber() > 0;
    QJsonObject project;
    SaveProjectToJSon(project);
    CJSonHelper json;
    return json.CheckDataIsDifferent(current, project);
}

void CSynopticItemsController::CheckProjectChanged()
{
    if (GetSynopticItemsNumber() <= 0)
        return;
    const QString question = QStringLiteral("The project has changed, do you want to save it?");
    const QString current = CGlobalSettingsController::GetInstance()->GetCurrentFileProject();
    const bool untitled =
        current.isEmpty() || current == CApplicationPathDir::GetInstance()->GetNewProjectDirPath(QString());
    if (untitled)
    {
        if (!AskQuestion(question) || _Shell == nullptr)
            return;
        const QString chosen = _Shell->AskSaveProjectFileName();
        if (!chosen.isEmpty())
            SaveProject(chosen);
        return;
    }
    if (IsProjectChanged() && AskQuestion(question))
        SaveProject(current);
}

// ---- start-up reload

void CSynopticItemsController::ReloadLastSession()
{
    if (LoadRecoveryFile())
        return;
    if (LoadLastProjectFile())
        return;
    GenerateEmptyDocument();
}

bool CSynopticItemsController::LoadRecoveryFile()
{
    bool loaded = false;
    const QString file = _Recovery_Worker.GetRecoveryFile();
    if (!file.isEmpty() &&
        AskQuestion(APPLICATION_NAME + QStringLiteral(" encountered a problem and was shut down.\nWe are sorry for the "
                                                      "inconvenience.\nDo you want to recover the last session?")))
    {
        QJsonObject project;
        CJSonHelper json;
        if (json.ReadJsonFromFile(file, project) == CJSonHelper::JSON_OPERATION_OK)
        {
            QString err_message;
            if (ReloadProjectFromJSon(project, err_message))
            {
                emit CurrentProjectChanged(PROJECT_RECOVERED, file);
                ReportRead();
                loaded = true;
            }
            else
            {
                ShowError(err_message);
            }
        }
    }
    _Recovery_Worker.StartTask();
    return loaded;
}

bool CSynopticItemsController::LoadLastProjectFile()
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    if (!settings->GetLoadLastProjectOnStartUp())
        return false;
    const QFileInfo last(settings->GetLastFileProject());
    if (!last.exists() || !last.isFile())
        return false;
    if (AskQuestion(QStringLiteral("Do you want to reload the last project ?\n\n") + QStringLiteral("Project Name : ") +
                    last.baseName()))
        return ReadProject(last.filePath());
    if (settings->GetProjectFromCloud() != static_cast<unsigned int>(-1))
        settings->SetProjectFromCloud(static_cast<unsigned int>(-1));
    return false;
}

void CSynopticItemsController::GenerateEmptyDocument()
{
    const QFileInfo last_dir(CGlobalSettingsController::GetInstance()->GetLastProjectSavedPath());
    QString folder;
    if (!last_dir.filePath().isEmpty() && last_dir.exists() && last_dir.isDir() && last_dir.isWritable())
        folder = last_dir.filePath();
    if (folder.isEmpty())
        CApplicationPathDir::GetInstance()->CreateProjectDirPath();
    const QString path = CApplicationPathDir::GetInstance()->GetNewProjectDirPath(folder);
    // Never over an existing file: a "New Project" the user kept is a project of theirs.
    QString free_path = path;
    const QFileInfo info(path);
    for (int n = 2; QFileInfo::exists(free_path) && n <= 100; ++n)
        free_path =
            info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(PROJECT_EXTENSION));
    if (QFileInfo::exists(free_path))
    {
        QLOG_WARN() << "No free name for a new project beside" << path << ": the project stays untitled";
        Clear();
        return;
    }
    NewProject(free_path);
}

// ---- messages

void CSynopticItemsController::ShowError(const QString& text) const
{
    QLOG_ERROR() << text;
    if (CMessageServiceInterface* service = CMessageServiceInterface::Registered())
        service->ShowPredefinitedMessage(CMessageServiceInterface::MESSAGE_ERROR, text, true);
}

bool CSynopticItemsController::AskQuestion(const QString& text) const
{
    CMessageServiceInterface* service = CMessageServiceInterface::Registered();
    if (service == nullptr)
    {
        QLOG_INFO() << "No message service to ask:" << text;
        return false;
    }
    return service->ShowPredefinitedMessage(CMessageServiceInterface::MESSAGE_QUESTION, text, true) == 1;
}
