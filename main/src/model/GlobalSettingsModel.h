#pragma once

#include "items/model/ItemVisualizationTypes.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <atomic>

// Every application-wide setting and the application-wide run-time state, held by value by the
// settings controller, which is the only code that calls it. The global mute, the show mode and the three OSC
// data formatters are read and written by worker threads one field at a time: they are atomic.
// The cloud fields are guarded by the controller's lock.
class CGlobalSettingsModel
{
    Q_GADGET

public:
    enum ENVIRONMENT_MODE : int32_t
    {
        UNDEF = 0,
        ITEMS_ENVIRONMENT = 1,
        GROUPS_ENVIRONMENT = 2,
        ZONES_ENVIRONMENT = 3,
        MAP_ENVIRONMENT = 4
    };
    Q_ENUM(ENVIRONMENT_MODE)

    enum ITEM_VISUALIZATION_STATUS_MODALITY : int32_t
    {
        MODALITY_UNDEF = 0,
        MODALITY_AUTOMATIC = 1,
        MODALITY_COMPACT = 2,
        MODALITY_INTERMEDIATE = 3,
        MODALITY_EXTENDED = 4
    };
    Q_ENUM(ITEM_VISUALIZATION_STATUS_MODALITY)

    enum SYNOPTIC_ITEM_POSITIONING_MODE : int32_t
    {
        POSITIONING_UNDEF = 0,
        POSITIONING_ROUTING = 1,
        POSITIONING_NFC = 2,
        POSITIONING_IR = 3
    };
    Q_ENUM(SYNOPTIC_ITEM_POSITIONING_MODE)

    enum APPLICATION_SKIN : int32_t
    {
        LIGHT_APPLICATION_SKIN = 0,
        DARK_APPLICATION_SKIN = 1,
        UNDEF_APPLICATION_SKIN = 2
    };
    Q_ENUM(APPLICATION_SKIN)

    enum class APPLICATION_TEMPERATURE_MEASURE_UNIT : int32_t
    {
        UNDEF = 0,
        CELSIUS = 1,
        FAHRENHEIT = 2
    };
    Q_ENUM(APPLICATION_TEMPERATURE_MEASURE_UNIT)

    enum class APPLICATION_LENGHT_MEASURE_UNIT : int32_t
    {
        UNDEF = 0,
        METER = 1,
        FEET = 2
    };
    Q_ENUM(APPLICATION_LENGHT_MEASURE_UNIT)

    enum OSC_COMMUNICATION_PROTOCOL : int32_t
    {
        OSC_PROTOCOL_UNDEF = 0,
        OSC_UDP = 1,
        OSC_TCP = 2
    };
    Q_ENUM(OSC_COMMUNICATION_PROTOCOL)

    enum OSC_DATA_FORMATTER : int32_t
    {
        OSC_FORMATTER_UNDEF = 0,
        OSC_BOOLEAN = 1,
        OSC_INTEGER = 2,
        OSC_REAL = 3,
        OSC_TEXTUAL = 4
    };
    Q_ENUM(OSC_DATA_FORMATTER)

    static constexpr unsigned int NO_CLOUD_PROJECT = 0xFFFFFFFFu;
    static constexpr unsigned int MAX_PARAMETERS_PER_SENDING = 2048;

    CGlobalSettingsModel() = default;
    CGlobalSettingsModel(const CGlobalSettingsModel&) = delete;
    CGlobalSettingsModel& operator=(const CGlobalSettingsModel&) = delete;

    void SetFullScreen(bool value) { _Full_Screen = value; }
    bool GetFullScreen() const { return _Full_Screen; }
    void SetMaximize(bool value) { _Maximize = value; }
    bool GetMaximize() const { return _Maximize; }
    void SetApplicationSize(const QSize& value) { _Application_Size = value; }
    const QSize& GetApplicationSize() const { return _Application_Size; }
    void SetApplicationPosition(const QPoint& value) { _Application_Position = value; }
    const QPoint& GetApplicationPosition() const { return _Application_Position; }
    void SetEnvironmentMode(ENVIRONMENT_MODE value) { _Environment_Mode = value; }
    ENVIRONMENT_MODE GetEnvironmentMode() const { return _Environment_Mode; }
    void SetGlobalMute(bool value) { _Global_Mute.store(value); }
    bool GetGlobalMute() const { return _Global_Mute.load(); }
    void SetMultiSelectionStatus(bool value) { _Multi_Selection_Status = value; }
    bool GetMultiSelectionStatus() const { return _Multi_Selection_Status; }
    void SetDiscoveryUdpPort(unsigned int value) { _Discovery_Udp_Port = value; }
    unsigned int GetDiscoveryUdpPort() const { return _Discovery_Udp_Port; }
    void SetDiscoveryTimeOut(long value) { _Discovery_Time_Out = value; }
    long GetDiscoveryTimeOut() const { return _Discovery_Time_Out; }
    void SetItemVisualizationStatus(ITEM_VISUALIZATION_STATUS value) { _Item_Visualization_Status = value; }
    ITEM_VISUALIZATION_STATUS GetItemVisualizationStatus() const { return _Item_Visualization_Status; }
    void SetItemVisualizationDetailStatus(SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS value)
    {
        _Item_Visualization_Detail_Status = value;
    }
    SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS GetItemVisualizationDetailStatus() const
    {
        return _Item_Visualization_Detail_Status;
    }
    void SetItemExtendedDetailVisualizationStatus(SYNOPTIC_ITEM_EXTENDED_DETAIL_VISUALIZATION_STATUS value)
    {
        _Item_Extended_Detail_Visualization_Status = value;
    }
    SYNOPTIC_ITEM_EXTENDED_DETAIL_VISUALIZATION_STATUS GetItemExtendedDetailVisualizationStatus() const
    {
        return _Item_Extended_Detail_Visualization_Status;
    }
    void SetItemVisualizationStatusModality(ITEM_VISUALIZATION_STATUS_MODALITY value)
    {
        _Item_Visualization_Status_Modality = value;
    }
    ITEM_VISUALIZATION_STATUS_MODALITY GetItemVisualizationStatusModality() const
    {
        return _Item_Visualization_Status_Modality;
    }
    void SetInspectorToolbarActiveStatus(bool value) { _Inspector_Toolbar_Active_Status = value; }
    bool GetInspectorToolbarActiveStatus() const { return _Inspector_Toolbar_Active_Status; }
    void SetLastFileProject(const QString& value) { _Last_File_Project = value; }
    const QString& GetLastFileProject() const { return _Last_File_Project; }
    void SetCurrentFileProject(const QString& value) { _Current_File_Project = value; }
    const QString& GetCurrentFileProject() const { return _Current_File_Project; }
    void SetLastProjectSavedPath(const QString& value) { _Last_Project_Saved_Path = value; }
    const QString& GetLastProjectSavedPath() const { return _Last_Project_Saved_Path; }
    void SetApplicationSkin(APPLICATION_SKIN value) { _Application_Skin = value; }
    APPLICATION_SKIN GetApplicationSkin() const { return _Application_Skin; }
    void SetApplicationTemperatureMeasureUnit(APPLICATION_TEMPERATURE_MEASURE_UNIT value)
    {
        _Application_Temperature_Measure_Unit = value;
    }
    APPLICATION_TEMPERATURE_MEASURE_UNIT GetApplicationTemperatureMeasureUnit() const
    {
        return _Application_Temperature_Measure_Unit;
    }
    void SetApplicationLenghtMeasureUnit(APPLICATION_LENGHT_MEASURE_UNIT value)
    {
        _Application_Lenght_Measure_Unit = value;
    }
    APPLICATION_LENGHT_MEASURE_UNIT GetApplicationLenghtMeasureUnit() const { return _Application_Lenght_Measure_Unit; }
    void SetDetailToolbarAutomaticClosureStatus(bool value) { _Detail_Toolbar_Automatic_Closure_Status = value; }
    bool GetDetailToolbarAutomaticClosureStatus() const { return _Detail_Toolbar_Automatic_Closure_Status; }
    void SetShowModeStatus(bool value) { _Show_Mode_Status.store(value); }
    bool GetShowModeStatus() const { return _Show_Mode_Status.load(); }
    void SetDebugToolsLevel(unsigned short value) { _Debug_Tools_Level = value; }
    unsigned short GetDebugToolsLevel() const { return _Debug_Tools_Level; }
    void SetNotOfficialProductsKey(const QString& value) { _Not_Official_Products_Key = value; }
    const QString& GetNotOfficialProductsKey() const { return _Not_Official_Products_Key; }
    void SetLoadLastProjectOnStartUp(bool value) { _Load_Last_Project_On_Start_Up = value; }
    bool GetLoadLastProjectOnStartUp() const { return _Load_Last_Project_On_Start_Up; }
    void SetSynopticItemsPositioningMode(SYNOPTIC_ITEM_POSITIONING_MODE value)
    {
        _Synoptic_Items_Positioning_Mode = value;
    }
    SYNOPTIC_ITEM_POSITIONING_MODE GetSynopticItemsPositioningMode() const { return _Synoptic_Items_Positioning_Mode; }
    void SetProjectFromCloud(const unsigned int& value) { _Project_From_Cloud = value; }
    unsigned int GetProjectFromCloud() const { return _Project_From_Cloud; }

    void SetOscEnabled(bool value) { _Osc_Enabled = value; }
    bool GetOscEnabled() const { return _Osc_Enabled; }
    void SetOscIpAddress(const QString& value) { _Osc_Ip_Address = value; }
    const QString& GetOscIpAddress() const { return _Osc_Ip_Address; }
    void SetOscInPort(unsigned int value) { _Osc_In_Port = value; }
    unsigned int GetOscInPort() const { return _Osc_In_Port; }
    void SetOscOutPort(unsigned int value) { _Osc_Out_Port = value; }
    unsigned int GetOscOutPort() const { return _Osc_Out_Port; }
    void SetOscCommunicationProtocol(OSC_COMMUNICATION_PROTOCOL value) { _Osc_Communication_Protocol = value; }
    OSC_COMMUNICATION_PROTOCOL GetOscCommunicationProtocol() const { return _Osc_Communication_Protocol; }
    void SetOscBooleanFormatter(OSC_DATA_FORMATTER value) { _Osc_Boolean_Formatter.store(value); }
    OSC_DATA_FORMATTER GetOscBooleanFormatter() const { return _Osc_Boolean_Formatter.load(); }
    void SetOscIntegerFormatter(OSC_DATA_FORMATTER value) { _Osc_Integer_Formatter.store(value); }
    OSC_DATA_FORMATTER GetOscIntegerFormatter() const { return _Osc_Integer_Formatter.load(); }
    void SetOscRealFormatter(OSC_DATA_FORMATTER value) { _Osc_Real_Formatter.store(value); }
    OSC_DATA_FORMATTER GetOscRealFormatter() const { return _Osc_Real_Formatter.load(); }

    void SetIotShowLoginAtStartup(bool value) { _Iot_Show_Login_At_Startup = value; }
    bool GetIotShowLoginAtStartup() const { return _Iot_Show_Login_At_Startup; }
    void SetIotEnabled(bool value) { _Iot_Enabled = value; }
    bool GetIotEnabled() const { return _Iot_Enabled; }
    void SetIotUserId(const QString& value) { _Iot_User_Id = value; }
    const QString& GetIotUserId() const { return _Iot_User_Id; }
    void SetIotTokenData(const QString& value) { _Iot_Token_Data = value; }
    const QString& GetIotTokenData() const { return _Iot_Token_Data; }
    void SetIotTokenDateStart(const QString& value) { _Iot_Token_Date_Start = value; }
    const QString& GetIotTokenDateStart() const { return _Iot_Token_Date_Start; }
    void SetIotTokenDateStop(const QString& value) { _Iot_Token_Date_Stop = value; }
    const QString& GetIotTokenDateStop() const { return _Iot_Token_Date_Stop; }
    void SetIotSqlite3DatabasePath(const QString& value) { _Iot_Sqlite3_Database_Path = value; }
    const QString& GetIotSqlite3DatabasePath() const { return _Iot_Sqlite3_Database_Path; }
    void SetIotSqlite3DatabaseStructNamesChecksum(const QString& value)
    {
        _Iot_Sqlite3_Database_Struct_Names_Checksum = value;
    }
    const QString& GetIotSqlite3DatabaseStructNamesChecksum() const
    {
        return _Iot_Sqlite3_Database_Struct_Names_Checksum;
    }
    // Keeps 1 to 2048; any other count becomes 1.
    void SetIotMaxParametersPerSending(unsigned int value);
    unsigned int GetIotMaxParametersPerSending() const { return _Iot_Max_Parameters_Per_Sending; }
    void SetIotAutoupdateEnabled(bool value) { _Iot_Autoupdate_Enabled = value; }
    bool GetIotAutoupdateEnabled() const { return _Iot_Autoupdate_Enabled; }
    void SetBrandIdSelection(unsigned short value) { _Brand_Id_Selection = value; }
    unsigned short GetBrandIdSelection() const { return _Brand_Id_Selection; }
    void SetDevicesLogExportPath(const QString& value) { _Devices_Log_Export_Path = value; }
    const QString& GetDevicesLogExportPath() const { return _Devices_Log_Export_Path; }

private:
    bool _Full_Screen = false;
    bool _Maximize = true;
    QSize _Application_Size{-1, -1};
    QPoint _Application_Position{-1, -1};
    ENVIRONMENT_MODE _Environment_Mode = UNDEF;
    std::atomic<bool> _Global_Mute{false};
    bool _Multi_Selection_Status = false;
    unsigned int _Discovery_Udp_Port = 1027;
    long _Discovery_Time_Out = 500;
    ITEM_VISUALIZATION_STATUS _Item_Visualization_Status = ITEM_VISUALIZATION_STATUS_UNDEF;
    SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS _Item_Visualization_Detail_Status = DETAIL_VISUALIZATION_UNDEF;
    SYNOPTIC_ITEM_EXTENDED_DETAIL_VISUALIZATION_STATUS _Item_Extended_Detail_Visualization_Status =
        EXTENDED_DETAIL_VISUALIZATION_UNDEF;
    ITEM_VISUALIZATION_STATUS_MODALITY _Item_Visualization_Status_Modality = MODALITY_UNDEF;
    bool _Inspector_Toolbar_Active_Status = false;
    QString _Last_File_Project;
    QString _Current_File_Project;
    QString _Last_Project_Saved_Path;
    APPLICATION_SKIN _Application_Skin = UNDEF_APPLICATION_SKIN;
    APPLICATION_TEMPERATURE_MEASURE_UNIT _Application_Temperature_Measure_Unit =
        APPLICATION_TEMPERATURE_MEASURE_UNIT::UNDEF;
    APPLICATION_LENGHT_MEASURE_UNIT _Application_Lenght_Measure_Unit = APPLICATION_LENGHT_MEASURE_UNIT::UNDEF;
    bool _Detail_Toolbar_Automatic_Closure_Status = false;
    // Read by command senders on worker threads.
    std::atomic<bool> _Show_Mode_Status{false};
    unsigned short _Debug_Tools_Level = 0;
    QString _Not_Official_Products_Key;
    bool _Load_Last_Project_On_Start_Up = true;
    SYNOPTIC_ITEM_POSITIONING_MODE _Synoptic_Items_Positioning_Mode = POSITIONING_UNDEF;
    unsigned int _Project_From_Cloud = NO_CLOUD_PROJECT;
    // The fields below get their first-run values at construction.
    bool _Osc_Enabled = false;
    QString _Osc_Ip_Address;
    unsigned int _Osc_In_Port = 9000;
    unsigned int _Osc_Out_Port = 9001;
    OSC_COMMUNICATION_PROTOCOL _Osc_Communication_Protocol = OSC_UDP;
    std::atomic<OSC_DATA_FORMATTER> _Osc_Boolean_Formatter{OSC_BOOLEAN};
    std::atomic<OSC_DATA_FORMATTER> _Osc_Integer_Formatter{OSC_INTEGER};
    std::atomic<OSC_DATA_FORMATTER> _Osc_Real_Formatter{OSC_REAL};
    bool _Iot_Show_Login_At_Startup = true;
    bool _Iot_Enabled = false;
    QString _Iot_User_Id;
    QString _Iot_Token_Data;
    QString _Iot_Token_Date_Start;
    QString _Iot_Token_Date_Stop;
    QString _Iot_Sqlite3_Database_Path;
    QString _Iot_Sqlite3_Database_Struct_Names_Checksum;
    unsigned int _Iot_Max_Parameters_Per_Sending = 1024;
    bool _Iot_Autoupdate_Enabled = true;
    unsigned short _Brand_Id_Selection = 0;
    QString _Devices_Log_Export_Path;
};
