#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/controller/GeneralDataObjectListController.h"
#include "device_data_object/model/ChannelDataObjModel.h"
#include "device_data_object/model/ObjectBlockType.h"
#include "iot/IotDefinitionTypes.h"
#include "main/src/controller/OscHelper.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

#include <functional>

#include "device_data_object/model/Filter.h"

class CRealDataObjectController;

// One channel of a device: a Qt object that is also a data object of its device, owning the
// channel's own data-object list. Views, OSC, groups and presets reach a channel's parameters only
// through the typed set and get family; an amplifier channel overrides it to reach the device.
class CChannelDataObjectController : public QObject, public CDataObjectController
{
    Q_OBJECT

public:
    // Indices of the limits of a channel's controls and meter scales.
    enum LIMITS : int32_t
    {
        GAIN_MIN_LIMIT = 0,
        GAIN_MAX_LIMIT = 1,
        GAIN_STEP_LIMIT = 2,
        METER_MIN_LIMIT = 3,
        METER_MAX_LIMIT = 4,
        METER_STEP_LIMIT = 5,
        GAIN_REDUCTION_STEP_LIMIT = 6,
        INPUT_METER_MIN_LIMIT = 7,
        INPUT_METER_MAX_LIMIT = 8,
        GAIN_REDUCTION_MIN_LIMIT = 9,
        GAIN_REDUCTION_MAX_LIMIT = 10,
        COMPRESSION_INDICATOR_MIN_LIMIT = 11,
        COMPRESSION_INDICATOR_MAX_LIMIT = 12,
        MAX_LIMITS = 13
    };

    CChannelDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                 SYSTEM_LOCK_CONTEXT lock_context, const CChannelDataObjModel& model);
    ~CChannelDataObjectController() override;

    virtual double GetLimitValue(CChannelDataObjectController::LIMITS limit);
    virtual int GetImpedanceValue(OBJECT_TYPE_ID type_id, ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type);
    virtual int GetOutputConfiguration();

    virtual void SetRealValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, const double& value,
                              INTERACTION_TYPE interaction, bool to_device, bool force, bool emit_update);
    virtual double GetRealValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, INTERACTION_TYPE interaction,
                                bool to_device);
    virtual void SetStatusValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, const int& value,
                                INTERACTION_TYPE interaction, bool to_device, bool force, bool emit_update);
    virtual int GetStatusValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, INTERACTION_TYPE interaction,
                               bool to_device);
    virtual void SetStringValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, const QString& value,
                                INTERACTION_TYPE interaction, bool to_device, bool emit_update);
    virtual QString GetStringValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, INTERACTION_TYPE interaction,
                                   bool to_device);
    virtual void SetEqualizerValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                   const QList<CFilter>& filters, int unused, bool append, INTERACTION_TYPE interaction,
                                   bool to_device, bool emit_update);
    virtual QList<CFilter> GetEqualizerValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, int bank,
                                             INTERACTION_TYPE interaction, bool to_device, bool not_first_bank);
    virtual void SetBackupModeValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, int type_status,
                                    double frequency, double threashold, INTERACTION_TYPE interaction, bool to_device,
                                    bool emit_update);
    virtual void GetBackupModeValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, int* type, double* freq,
                                    double* threashold, INTERACTION_TYPE interaction, bool to_device);
    virtual void SetMixerValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, const QList<double>& values,
                               INTERACTION_TYPE interaction, bool to_device, bool emit_update);
    virtual QList<double> GetMixerValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                        INTERACTION_TYPE interaction, bool to_device);
    virtual void SetCompressorValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, double attack,
                                    double release, double hold, double post_gain, double ratio, double threashold,
                                    bool by_pass, INTERACTION_TYPE interaction, bool to_device, bool emit_update);
    virtual void GetCompressorValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, double* attack,
                                    double* release, double* hold, double* post_gain, double* ratio, double* threashold,
                                    bool* by_pass, INTERACTION_TYPE interaction, bool to_device);
    virtual void SetFirValues(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, const QVector<double>& values,
                              INTERACTION_TYPE interaction, bool to_device);
    virtual QVector<double> GetFirValues(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                         INTERACTION_TYPE interaction, bool to_device);

    // A plain channel offers no OSC address and no cloud parameter.
    virtual void FillAndGetOscPathList(QList<OSC_FEASIBLE_MESSAGES>& list);
    virtual void FillIotDeviceParameterMap(QMap<int, PRESENTATION_PARAMETER>& map, int channel_index);
    // Returns the channel's real-time values to their defaults; set parameters keep theirs.
    void ResetValueToDefault() override;

    CChannelDataObjModel::CHANNEL_TYPE GetChannelType() const { return _Model.GetChannelType(); }

    QSharedPointer<CDataObjectController> GetDataObject(OBJECT_TYPE_ID type_id, int block_id) const;
    bool HasDataObject(OBJECT_TYPE_ID type_id, int block_id) const;
    int GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const;
    CGeneralDataObjectListController::BLOCK_TYPE_RECORD GetTypeAndBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type,
                                                                          OBJECT_TYPE_ID type_id) const;
    QVector<int> GetBlockIDs(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const;
    double GetRealMinTh(OBJECT_TYPE_ID type_id, int block_id) const;
    double GetRealMaxTh(OBJECT_TYPE_ID type_id, int block_id) const;
    int GetAliasConfiguration(OBJECT_TYPE_ID type_id, int block_id, QStringList& aliases, int& current) const;
    void GetStatusDataObjectConfiguration(OBJECT_TYPE_ID type_id, int block_id, bool current_only, int& current,
                                          int& min, int& max, QStringList* aliases) const;

    void SaveDataObject(QJsonObject& object) const;
    void ReadDataObject(const QJsonObject& object, const QString& owner_name);
    // The values of the last read that the channel's objects refused.
    int GetReplacedOnLastRead() const;

    // Pushes every stored, commandable value through the virtual setters (SYSTEM interaction,
    // to the device), skipping parameters whose lock group is fully locked.
    void SetParametersToDevice(bool lock_active, int lock_configuration, QMap<int, unsigned int>& lock_flag_map);
    // Asks for every stored, commandable value through the virtual getters.
    void GetParametersFromDevice();

signals:
    void UpdateData(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id);
    void UpdateChannelData(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id, OBJECT_BLOCK_ID channel_block_id);
    void RefreshRealTimeData();

public slots:
    void ManageDataUpdating(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id);

protected:
    bool CheckFamilyAddress(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id) const;
    bool CheckLookupAddress(OBJECT_TYPE_ID type_id, int block_id) const;
    // The object of a kind, or null (reported with the given text) when missing or of another kind.
    template <class T>
    QSharedPointer<T> KindObject(OBJECT_TYPE_ID type_id, int block_id, const char* missing_text) const;

private:
    void InitializeDataBaseObjects();
    // False, reported, while the object list is missing.
    bool HasObjectList() const;
    bool CheckAddress(OBJECT_TYPE_ID type_id, int block_id, const char* type_text, const char* block_text) const;
    double RealLimit(OBJECT_TYPE_ID type_id, int block_id, double (CRealDataObjectController::*limit)() const) const;
    // Visits every object that is both stored and sent to the device, in type and block order.
    void ForEachTransferredObject(
        const std::function<void(OBJECT_TYPE_ID, const QSharedPointer<CDataObjectController>&)>& visit) const;

    CChannelDataObjModel _Model;
    QSharedPointer<CGeneralDataObjectListController> _DataObjects;
};
