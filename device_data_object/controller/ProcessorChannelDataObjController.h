#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/controller/GeneralDataObjectListController.h"
#include "device_data_object/model/ChannelDataObjModel.h"
#include "device_data_object/model/ObjectBlockType.h"

#include <QJsonObject>
#include <QSharedPointer>
#include <QStringList>

class CCompressorDataObjController;
class CEqDataObjController;
class CEqualizerObjController;
class CRealDataObjectController;
class CStatusDataObjectController;
class CStringDataObjectController;

// One input or output channel of a loudspeaker processor: a data object of its device owning the
// channel's own data-object list, its parameter objects by role, and the equaliser (and crossover)
// models that the processor's channel editors work on and the project stores.
class CProcessorChannelDataObjectController : public CDataObjectController
{
public:
    CProcessorChannelDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                          SYSTEM_LOCK_CONTEXT lock_context, const CProcessorChannelDataObjModel& model);
    ~CProcessorChannelDataObjectController() override;

    CProcessorChannelDataObjModel::CHANNEL_TYPE GetChannelType() const { return _Model.GetChannelType(); }
    ObjectBlockType::OBJ_BLOCK_TYPE_ID GetSpecificSourceBlockTypeId() const;

    QSharedPointer<CEqualizerObjController> GetEqualizer() const { return _Equalizer_Controller; }
    QSharedPointer<CEqualizerObjController> GetXOverEqualizer() const { return _X_Over_Controller; }

    QSharedPointer<CStringDataObjectController> GetNameDataObject() const;
    QSharedPointer<CStatusDataObjectController> GetMuteDataObject() const;
    QSharedPointer<CStatusDataObjectController> GetPolarityDataObject() const;
    QSharedPointer<CEqDataObjController> GetEqualizerDataObject() const;
    QSharedPointer<CEqDataObjController> GetXOverDataObject() const;
    QSharedPointer<CCompressorDataObjController> GetCompressorDataObject() const;
    QSharedPointer<CRealDataObjectController> GetSignalMeterDataObject() const;
    QSharedPointer<CRealDataObjectController> GetCompressorMeterDataObject() const;
    QSharedPointer<CStatusDataObjectController> GetSpecificSourceDataBaseObject() const;
    QSharedPointer<CStatusDataObjectController> GetSpecificPresetDataBaseObject(int block_id) const;

    QSharedPointer<CStatusDataObjectController> GetStatusDataObject(OBJECT_TYPE_ID type_id, int block_id) const;
    QSharedPointer<CDataObjectController> GetDataObject(OBJECT_TYPE_ID type_id, int block_id) const;
    int GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const;
    CGeneralDataObjectListController::BLOCK_TYPE_RECORD GetTypeAndBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type,
                                                                          OBJECT_TYPE_ID type_id) const;
    int GetAliasConfiguration(OBJECT_TYPE_ID type_id, int block_id, QStringList& aliases, int& current) const;

    // Meters and states back to their defaults; the equaliser models are not touched.
    void ResetValueToDefault() override;
    void SaveDataObject(QJsonObject& object) const;
    void ReadDataObject(const QJsonObject& object, const QString& owner_name);
    // The values of the last read that the channel's objects refused.
    int GetReplacedOnLastRead() const;

private:
    void InitializeDataBaseObjects();
    void CreateEqualizerController();
    void CreateXOverEqualizerController();
    template <class T>
    QSharedPointer<T> RoleObject(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id) const;

    CProcessorChannelDataObjModel _Model;
    QSharedPointer<CGeneralDataObjectListController> _DataObjects;
    QSharedPointer<CEqualizerObjController> _Equalizer_Controller;
    QSharedPointer<CEqualizerObjController> _X_Over_Controller;
};
