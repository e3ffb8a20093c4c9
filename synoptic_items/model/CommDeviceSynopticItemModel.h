#pragma once

#include "device_data_object/model/ChannelDataObjModel.h"
#include "kivon/ControlInterface.h"
#include "synoptic_items/model/SynopticItemDefinitions.h"
#include "synoptic_items/model/SynopticItemModel.h"

#include <QString>

#include <atomic>
#include <vector>

// The model of every communicating item. Its fields are also read by the real-time refresh
// task, the OSC worker and the cloud worker: each is one atomic value (relaxed; no order
// between different fields is promised).
class CCommDeviceSynopticItemModel : public CDeviceSynopticItemModel
{
public:
    SYNOPTIC_ITEM_STATUS GetSynopticItemStatus() const { return _Synoptic_Item_Status.load(std::memory_order_relaxed); }
    void SetSynopticItemStatus(SYNOPTIC_ITEM_STATUS value)
    {
        _Synoptic_Item_Status.store(value, std::memory_order_relaxed);
    }
    DIAGNOSTIC_STATUS GetDiagnosticItemStatus() const
    {
        return _Diagnostic_Item_Status.load(std::memory_order_relaxed);
    }
    void SetDiagnosticItemStatus(DIAGNOSTIC_STATUS value)
    {
        _Diagnostic_Item_Status.store(value, std::memory_order_relaxed);
    }
    ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS GetKivonControlStatus() const
    {
        return _Kivon_Control_Status.load(std::memory_order_relaxed);
    }
    void SetKivonControlStatus(ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS value)
    {
        _Kivon_Control_Status.store(value, std::memory_order_relaxed);
    }
    bool IsDeviceConnected() const { return _Device_Connected.load(std::memory_order_relaxed); }
    void SetDeviceConnected(bool value) { _Device_Connected.store(value, std::memory_order_relaxed); }
    bool IsDeviceStatusCompliance() const { return _Device_Status_Compliance.load(std::memory_order_relaxed); }
    void SetDeviceStatusCompliance(bool value) { _Device_Status_Compliance.store(value, std::memory_order_relaxed); }
    bool GetOscExportRealtimeValues() const { return _Osc_Export_Realtime_Values.load(std::memory_order_relaxed); }
    void SetOscExportRealtimeValues(bool value) { _Osc_Export_Realtime_Values.store(value, std::memory_order_relaxed); }
    int GetIotSessionId() const { return _Iot_Session_Id.load(std::memory_order_relaxed); }
    void SetIotSessionId(int value) { _Iot_Session_Id.store(value, std::memory_order_relaxed); }

private:
    std::atomic<SYNOPTIC_ITEM_STATUS> _Synoptic_Item_Status{SYNOPTIC_ITEM_UNDEF};
    std::atomic<DIAGNOSTIC_STATUS> _Diagnostic_Item_Status{DIAGNOSTIC_UNDEF};
    std::atomic<ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS> _Kivon_Control_Status{
        ControlInterface::CONTROL_ITEM_DISCONNECTED};
    std::atomic<bool> _Device_Connected{false};
    std::atomic<bool> _Device_Status_Compliance{false};
    std::atomic<bool> _Osc_Export_Realtime_Values{false};
    std::atomic<int> _Iot_Session_Id{-1};
};

// Loudspeakers and processors.
class CAudioCommDeviceSynopticItemModel : public CCommDeviceSynopticItemModel
{
};

// The pages the processor panels showed last.
class CProcessorCommDeviceSynopticItemModel : public CAudioCommDeviceSynopticItemModel
{
public:
    int GetCurrentEqPageIndex() const { return _Current_Eq_Page_Index; }
    void SetCurrentEqPageIndex(int index) { _Current_Eq_Page_Index = index; }
    int GetCurrentCompressorPageIndex() const { return _Current_Compressor_Page_Index; }
    void SetCurrentCompressorPageIndex(int index) { _Current_Compressor_Page_Index = index; }

private:
    int _Current_Eq_Page_Index = 0;
    int _Current_Compressor_Page_Index = 0;
};

// The pages the amplifier panels showed last; the panels give the page values their meaning.
class CAmplifierCommDeviceSynopticItemModel : public CCommDeviceSynopticItemModel
{
public:
    enum MONITORING_PAGES : int32_t
    {
        MONITORING_FIRST_PAGE = 0
    };
    enum ROUTING_PAGES : int32_t
    {
        ROUTING_FIRST_PAGE = 0
    };

    MONITORING_PAGES GetCurrentMonitoringPageType() const { return _Current_Monitoring_Page_Type; }
    void SetCurrentMonitoringPageType(MONITORING_PAGES value) { _Current_Monitoring_Page_Type = value; }
    ROUTING_PAGES GetCurrentRoutingPageType() const { return _Current_Routing_Page_Type; }
    void SetCurrentRoutingPageType(ROUTING_PAGES value) { _Current_Routing_Page_Type = value; }
    int GetCurrentEqPageIndex() const { return _Current_Eq_Page_Index; }
    void SetCurrentEqPageIndex(int value) { _Current_Eq_Page_Index = value; }
    CChannelDataObjModel::CHANNEL_TYPE GetCurrentEqPageType() const { return _Current_Eq_Page_Type; }
    void SetCurrentEqPageType(CChannelDataObjModel::CHANNEL_TYPE value) { _Current_Eq_Page_Type = value; }
    int GetCurrentLimiterPageIndex() const { return _Current_Limiter_Page_Index; }
    void SetCurrentLimiterPageIndex(int value) { _Current_Limiter_Page_Index = value; }
    CChannelDataObjModel::CHANNEL_TYPE GetCurrentLimiterPageType() const { return _Current_Limiter_Page_Type; }
    void SetCurrentLimiterPageType(CChannelDataObjModel::CHANNEL_TYPE value) { _Current_Limiter_Page_Type = value; }

private:
    MONITORING_PAGES _Current_Monitoring_Page_Type = MONITORING_FIRST_PAGE;
    ROUTING_PAGES _Current_Routing_Page_Type = ROUTING_FIRST_PAGE;
    int _Current_Eq_Page_Index = 0;
    CChannelDataObjModel::CHANNEL_TYPE _Current_Eq_Page_Type = CChannelDataObjModel::CHANNEL_ANALOG_INPUT;
    int _Current_Limiter_Page_Index = 0;
    CChannelDataObjModel::CHANNEL_TYPE _Current_Limiter_Page_Type = CChannelDataObjModel::CHANNEL_AMPLIFIER;
};

class CAmplifierVQSeriesSynopticItemModel : public CAmplifierCommDeviceSynopticItemModel
{
};

// A loudspeaker family whose product can change at run time; its controller gives the
// enumerations their meaning.
class CHalvoriSynopticItemModel : public CAudioCommDeviceSynopticItemModel
{
public:
    enum HALVORI_OPERATION : int32_t
    {
        HALVORI_OPERATION_DEFAULT = 1
    };
    enum SETUP_STATUS : int32_t
    {
        SETUP_STATUS_DEFAULT = 0
    };

    bool GetCoupledStatus() const { return _Coupled_Status; }
    void SetCoupledStatus(bool value) { _Coupled_Status = value; }
    HALVORI_OPERATION GetSynopticItemOperationStatus() const { return _Synoptic_Item_Operation_Status; }
    void SetSynopticItemOperationStatus(HALVORI_OPERATION value) { _Synoptic_Item_Operation_Status = value; }
    SETUP_STATUS GetBuildingStatus() const { return _Building_Status; }
    void SetBuildingStatus(SETUP_STATUS value) { _Building_Status = value; }

private:
    bool _Coupled_Status = false;
    HALVORI_OPERATION _Synoptic_Item_Operation_Status = HALVORI_OPERATION_DEFAULT;
    SETUP_STATUS _Building_Status = SETUP_STATUS_DEFAULT;
};

// Coupled to another item by infrared.
class CHalvoriHV9TSynopticItemModel : public CAudioCommDeviceSynopticItemModel
{
public:
    int GetCoupledByIrDevUid() const { return _Coupled_By_Ir_Dev_Uid; }
    void SetCoupledByIrDevUid(int value) { _Coupled_By_Ir_Dev_Uid = value; }
    int GetValidIrBlockId() const { return _Valid_Ir_Block_Id; }
    void SetValidIrBlockId(int value) { _Valid_Ir_Block_Id = value; }

private:
    int _Coupled_By_Ir_Dev_Uid = -1;
    int _Valid_Ir_Block_Id = -1;
};

// Network control units: discovery and connection state, firmware, and the unit's channels and
// network settings as read from it.
class CControlCommDeviceSynopticItemModel : public CCommDeviceSynopticItemModel
{
public:
    enum SYNOPTIC_ITEM_DISCOVERY_STATUS : int32_t
    {
        DISCOVERY_STATUS_UNDEF = 0,
        DISCOVERY_IDLE = 1,
        DISCOVERY_IN_PROGRESS = 2
    };
    enum SYNOPTIC_ITEM_CONNECTION_STATUS : int32_t
    {
        CONNECTION_STATUS_UNDEF = 0,
        CONNECTION_IDLE = 1,
        CONNECTION_IN_PROGRESS = 2 // a go-on-line operation runs
    };

    struct CHANNEL_INFO
    {
        uint16_t _Connected_Items = 0;
        int32_t _Channel_State = 2; // 2: nothing connected
    };

    struct CONTROL_CONFIGURATION
    {
        QString mac = QStringLiteral("");
        QString ip = QStringLiteral("");
        QString subnet_mask = QStringLiteral("");
        QString default_gateway = QStringLiteral("");
        int32_t tcp_commands_port = 0;
        int32_t udp_stream_port = 0;
        int32_t udp_discover_port = 0;
        bool dhcp_enable = false;
    };

    SYNOPTIC_ITEM_DISCOVERY_STATUS GetSynopticItemDiscoveryStatus() const { return _Synoptic_Item_Discovery_Status; }
    void SetSynopticItemDiscoveryStatus(SYNOPTIC_ITEM_DISCOVERY_STATUS value)
    {
        _Synoptic_Item_Discovery_Status = value;
    }
    SYNOPTIC_ITEM_CONNECTION_STATUS GetSynopticItemConnectionStatus() const { return _Synoptic_Item_Connection_Status; }
    void SetSynopticItemConnectionStatus(SYNOPTIC_ITEM_CONNECTION_STATUS value)
    {
        _Synoptic_Item_Connection_Status = value;
    }
    QString GetFirmwareVersion() const { return _Firmware_Version; }
    void SetFirmwareVersion(const QString& value) { _Firmware_Version = value; }
    QString GetSpecificIdentificationInfo() const { return _Specific_Identification_Info; }
    void SetSpecificIdentificationInfo(const QString& value) { _Specific_Identification_Info = value; }
    double GetSampleFrequency() const { return _Sample_Frequency; }
    void SetSampleFrequency(double value) { _Sample_Frequency = value; }

    // At least one channel; every entry cleared.
    void AllocateChnsInfo(int count);
    void ClearChnsInfo();
    int GetChannelsNumber() const { return static_cast<int>(_Channels_Info.size()); }
    // An index out of range is reported; the setter then changes nothing, the getter answers a
    // cleared entry.
    void SetChannelInfo(const CHANNEL_INFO& info, int channel_index);
    CHANNEL_INFO GetChannelInfo(int channel_index) const;
    void SetControlConfiguration(const CONTROL_CONFIGURATION& configuration) { _Control_Configuration = configuration; }
    CONTROL_CONFIGURATION GetControlConfiguration() const { return _Control_Configuration; }

private:
    bool IndexInRange(int channel_index) const;

    SYNOPTIC_ITEM_DISCOVERY_STATUS _Synoptic_Item_Discovery_Status = DISCOVERY_STATUS_UNDEF;
    SYNOPTIC_ITEM_CONNECTION_STATUS _Synoptic_Item_Connection_Status = CONNECTION_STATUS_UNDEF;
    QString _Firmware_Version;
    QString _Specific_Identification_Info;
    double _Sample_Frequency = 0.0;
    std::vector<CHANNEL_INFO> _Channels_Info;
    CONTROL_CONFIGURATION _Control_Configuration;
};
