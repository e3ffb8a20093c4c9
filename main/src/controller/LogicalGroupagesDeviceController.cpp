#include "main/src/controller/LogicalGroupagesDeviceController.h"

#include "QsLogging/QsLog.h"

namespace
{
const char* const GROUPAGES_KEY = "groupages_cfg";
const char* const SCENE_INFO_KEY = "scene_info";
const char* const UIDS_KEY = "uids";
}

int CLogicalGroupagesDeviceController::Initialize()
{
    _Initialized = true;
    return 1;
}

void CLogicalGroupagesDeviceController::Clear()
{
    _Uids.clear();
    for (QJsonArray& groups : _Groups)
        groups = QJsonArray();
    _Scene_Info = QJsonObject();
}

void CLogicalGroupagesDeviceController::AddUID(SYNOPTIC_ITEM_UID uid)
{
    _Uids.insert(uid);
}

void CLogicalGroupagesDeviceController::RemoveUID(SYNOPTIC_ITEM_UID uid)
{
    _Uids.remove(uid);
    for (int type = 0; type < GROUPAGE_MAX; ++type)
    {
        QJsonArray& groups = _Groups[type];
        for (int i = 0; i < groups.size(); ++i)
        {
            int removed = 0;
            const QJsonObject kept = FilterMembers(
                groups.at(i).toObject(), static_cast<GROUPAGE_ITEM_TYPE>(type),
                [uid](SYNOPTIC_ITEM_UID member) { return member != uid; }, &removed);
            if (removed > 0)
                groups.replace(i, kept);
        }
    }
}

const char* CLogicalGroupagesDeviceController::ArrayKey(GROUPAGE_ITEM_TYPE type)
{
    switch (type)
    {
    case AUDIO_SPEAKER_GROUPAGE: return "groups_cfg";
    case ARC_SUB_AUDIO_SPEAKER_GROUPAGE: return "arcs_cfg";
    case AUDIO_AMPLIFIER_GROUPAGE: return "groups_amplifier_cfg";
    default: return "";
    }
}

QList<SYNOPTIC_ITEM_UID> CLogicalGroupagesDeviceController::MemberUIDs(const QJsonObject& group,
                                                                       GROUPAGE_ITEM_TYPE type)
{
    QList<SYNOPTIC_ITEM_UID> uids;
    for (const QJsonValue& member : group.value(UIDS_KEY).toArray())
    {
        const QJsonValue uid = type == AUDIO_AMPLIFIER_GROUPAGE ? member.toObject().value("key") : member;
        if (uid.isDouble())
            uids.append(uid.toInt());
    }
    return uids;
}

template <class KEEP>
QJsonObject CLogicalGroupagesDeviceController::FilterMembers(const QJsonObject& group, GROUPAGE_ITEM_TYPE type,
                                                             KEEP keep, int* removed)
{
    QJsonArray kept;
    for (const QJsonValue& member : group.value(UIDS_KEY).toArray())
    {
        const QJsonValue uid = type == AUDIO_AMPLIFIER_GROUPAGE ? member.toObject().value("key") : member;
        if (uid.isDouble() && keep(uid.toInt()))
            kept.append(member);
        else
            ++*removed;
    }
    QJsonObject result = group;
    if (group.contains(UIDS_KEY))
        result.insert(UIDS_KEY, kept);
    return result;
}

void CLogicalGroupagesDeviceController::SaveData(QJsonObject& project) const
{
    QJsonObject groupages;
    for (int type = 0; type < GROUPAGE_MAX; ++type)
        groupages.insert(ArrayKey(static_cast<GROUPAGE_ITEM_TYPE>(type)), _Groups[type]);
    QJsonObject scene = _Scene_Info;
    if (scene.isEmpty())
    {
        scene.insert("x_pos", 4000);
        scene.insert("y_pos", 4000);
        scene.insert("zoom", 1.0);
    }
    groupages.insert(SCENE_INFO_KEY, scene);
    project.insert(GROUPAGES_KEY, groupages);
}

void CLogicalGroupagesDeviceController::ReadData(const QJsonObject& project)
{
    for (QJsonArray& groups : _Groups)
        groups = QJsonArray();
    _Scene_Info = QJsonObject();
    _Dropped_Members = 0;
    const QJsonObject groupages = project.value(GROUPAGES_KEY).toObject();
    for (int type = 0; type < GROUPAGE_MAX; ++type)
    {
        for (const QJsonValue& value : groupages.value(ArrayKey(static_cast<GROUPAGE_ITEM_TYPE>(type))).toArray())
        {
            if (!value.isObject())
            {
                QLOG_WARN() << "A group entry of the project is not an object: skipped";
                continue;
            }
            _Groups[type].append(FilterMembers(
                value.toObject(), static_cast<GROUPAGE_ITEM_TYPE>(type),
                [this](SYNOPTIC_ITEM_UID member) { return _Uids.contains(member); }, &_Dropped_Members));
        }
    }
    const QJsonValue scene = groupages.value(SCENE_INFO_KEY);
    if (scene.isObject())
        _Scene_Info = scene.toObject();
    if (_Dropped_Members > 0)
    {
        QLOG_WARN() << "Group members naming no item of the project were dropped:" << _Dropped_Members;
    }
}

int CLogicalGroupagesDeviceController::GetGroupCount(GROUPAGE_ITEM_TYPE type) const
{
    return type >= 0 && type < GROUPAGE_MAX ? _Groups[type].size() : 0;
}

QList<SYNOPTIC_ITEM_UID> CLogicalGroupagesDeviceController::GetGroupMemberUIDs(GROUPAGE_ITEM_TYPE type, int index) const
{
    if (type < 0 || type >= GROUPAGE_MAX || index < 0 || index >= _Groups[type].size())
        return {};
    return MemberUIDs(_Groups[type].at(index).toObject(), type);
}

bool CLogicalGroupagesDeviceController::GetGroupageUID(SYNOPTIC_ITEM_UID item_uid,
                                                       QList<GROUPAGE_ITEM_UID>& groupage_uids,
                                                       GROUPAGE_ITEM_TYPE type) const
{
    return _Table != nullptr && _Table->GetGroupageUID(item_uid, groupage_uids, type);
}

CGroupagePropertyController*
CLogicalGroupagesDeviceController::GetGroupagePropertyController(GROUPAGE_ITEM_TYPE type,
                                                                 GROUPAGE_ITEM_UID groupage_uid) const
{
    if (type < 0 || type >= GROUPAGE_MAX)
    {
        QLOG_WARN() << "Groupage property asked for the group kind" << static_cast<int>(type);
        return nullptr;
    }
    return _Table != nullptr ? _Table->GetGroupagePropertyController(type, groupage_uid) : nullptr;
}

bool CLogicalGroupagesDeviceController::GetItemUIDs(GROUPAGE_ITEM_UID groupage_uid, GROUPAGE_ITEM_TYPE type,
                                                    QList<SYNOPTIC_ITEM_UID>& item_uids) const
{
    return _Table != nullptr && _Table->GetItemUIDs(groupage_uid, type, item_uids);
}

bool CLogicalGroupagesDeviceController::GetItemUIDs(GROUPAGE_ITEM_UID groupage_uid, GROUPAGE_ITEM_TYPE type,
                                                    QMap<SYNOPTIC_ITEM_UID, QList<int>>& item_uid_map) const
{
    return _Table != nullptr && _Table->GetItemUIDs(groupage_uid, type, item_uid_map);
}

void CLogicalGroupagesDeviceController::GetGroupagesKey(QList<GROUPAGE_ITEM_UID>& keys, GROUPAGE_ITEM_TYPE type,
                                                        bool outside_arcs_only) const
{
    if (_Table != nullptr)
        _Table->GetGroupagesKey(keys, type, outside_arcs_only);
}

double CLogicalGroupagesDeviceController::GetGroupageMinGain(GROUPAGE_ITEM_UID groupage_uid,
                                                             GROUPAGE_ITEM_TYPE type) const
{
    return _Table != nullptr ? _Table->GetGroupageMinGain(groupage_uid, type) : 0.0;
}

double CLogicalGroupagesDeviceController::GetSynopticItemTotalGain(SYNOPTIC_ITEM_UID item_uid,
                                                                   GROUPAGE_ITEM_TYPE type) const
{
    return _Table != nullptr ? _Table->GetSynopticItemTotalGain(item_uid, type) : 0.0;
}

double CLogicalGroupagesDeviceController::GetSynopticItemTotalDelay(SYNOPTIC_ITEM_UID item_uid,
                                                                    GROUPAGE_ITEM_TYPE type) const
{
    return _Table != nullptr ? _Table->GetSynopticItemTotalDelay(item_uid, type) : 0.0;
}
