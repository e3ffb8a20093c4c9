#pragma once

#include "main/src/controller/MeterController.h"
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>

// One input or output way of a loudspeaker as the detail views show it: a level meter, maybe a
// gain-reduction meter, maybe mute and solo, all read from the item by block id.
class CAudioWayController : public QObject
{
    Q_OBJECT

public:
    static constexpr double METER_FLOOR_DB = -60.0;

    explicit CAudioWayController(const QSharedPointer<CAudioCommDeviceSynopticItemController>& controller);

    void Initialize(int meter_block_id, int comp_block_id, int mute_block_id, bool input,
                    ObjectBlockType::OBJ_BLOCK_TYPE_ID state_block_type);
    void Initialize(int meter_block_id, bool input, ObjectBlockType::OBJ_BLOCK_TYPE_ID state_block_type);
    void Initialize(const QList<int>& meter_block_ids, const QList<int>& comp_block_ids, int mute_block_id, bool input);
    void Initialize(const QHash<int, int>& meter_hash, const QHash<int, int>& comp_hash);

    const QSharedPointer<CMeterController>& GetSignalMeterController() const { return _Signal_Meter_Controller; }
    const QSharedPointer<CMeterController>& GetCompMeterController() const { return _Comp_Meter_Controller; }
    int GetMuteBlockId() const { return _Mute_Block_Id; }
    int GetSoloBlockId() const { return _Solo_Block_Id; }
    bool GetMuteValue() const;
    bool GetSoloValue() const;
    DIAGNOSTIC_STATUS GetDiagnosticStatus();
    bool IsSignalMeterManaged() const { return _Signal_Meter_Managed; }
    bool IsCompMeterManaged() const { return _Comp_Meter_Managed; }
    bool IsMuteManaged() const { return _Mute_Managed; }
    bool IsSoloManaged() const { return _Solo_Managed; }
    bool IsStateManaged() const { return _State_Managed; }
    const QList<int>& GetMeterBlockIds() const { return _Meter_Block_Id_List; }

signals:
    void UpdateData(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id);
    void SoloValueChanged(OBJECT_BLOCK_ID block_id, INTERACTION_TYPE interaction_type);
    void RefreshRealTimeData();
    void RefreshScaleMeter();

public slots:
    void ManageSetSolo(bool value);
    void ManageSetMute(bool value);
    void ManageRefreshRealTimeData();
    void ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id);

private:
    void ManageSignalMeterCreation();
    void ManageSpecificMeterControllerCreation(double minimum, double maximum, double step);
    void ManageCompMeterCreation();
    void ManageMetersEnabling();
    void ManageMetersValuesSetting();
    void ManageSignalsToSlotsConnections();
    void AfterInitialization();
    // A way whose model table gave no blocks shows its meter at rest; said once.
    void ReportEmpty(const char* what);

    QSharedPointer<CAudioCommDeviceSynopticItemController> _Audio_Controller;
    QSharedPointer<CMeterController> _Signal_Meter_Controller;
    QSharedPointer<CMeterController> _Comp_Meter_Controller;
    int _Mute_Block_Id = INVALID_BLOCK_ID;
    int _Solo_Block_Id = INVALID_BLOCK_ID;
    QList<int> _Meter_Block_Id_List;
    QList<int> _Comp_Block_Id_List;
    QHash<int, int> _Meter_Block_Id_Hash;
    QHash<int, int> _Comp_Block_Id_Hash;
    bool _Signal_Meter_Managed = false;
    bool _Comp_Meter_Managed = false;
    bool _Mute_Managed = false;
    bool _Solo_Managed = false;
    bool _Input = false;
    bool _Hash = false;
    ObjectBlockType::OBJ_BLOCK_TYPE_ID _State_Block_Type = ObjectBlockType::MAX_BLOCK_TYPE_ID;
    int _State_Block_Id = INVALID_BLOCK_ID;
    bool _State_Managed = false;
    bool _Empty_Reported = false;
};
