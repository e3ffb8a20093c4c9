#include "device_data_object/controller/AmplifierChannelsPresetOutManager.h"

#include "common/utils/DbgAssert.h"
#include "device_data_object/controller/AmplifierChannelDataObjController.h"
#include "device_data_object/controller/StringDataObjectController.h"

#include <QMap>

namespace
{
const QChar SEPARATOR = QLatin1Char(':');
}

CAmplifierChannelsPresetOutManager::PresetOutNameItem::PresetOutNameItem(const QString& name_conf_,
                                                                         const QString& conf_item_)
    : name_conf(name_conf_), conf_item(conf_item_)
{
    if (name_conf.isEmpty())
        CASSERT_REPORT(__FILE__, __LINE__, "name_conf.isEmpty() == false");
    if (conf_item.isEmpty())
        CASSERT_REPORT(__FILE__, __LINE__, "conf_item.isEmpty() == false");
}

QVector<int>
CAmplifierChannelsPresetOutManager::PresetBlocks(const QSharedPointer<CAmplifierChannelDataObjectController>& channel,
                                                 const char* missing_text)
{
    QVector<int> blocks = channel->GetBlockIDs(ObjectBlockType::SPEAKER_PRESET_BLOCK_TYPE_ID);
    if (blocks.isEmpty() || blocks.first() == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, missing_text);
        return QVector<int>();
    }
    return blocks;
}

QString CAmplifierChannelsPresetOutManager::ConfigurationText(const QList<QString>& texts)
{
    QString text = SEPARATOR;
    for (int i = 1; i < texts.size(); ++i)
        text += texts.at(i) + SEPARATOR;
    text.chop(1);
    return text;
}

CAmplifierChannelsPresetOutManager::CAmplifierChannelsPresetOutManager(
    QSharedPointer<CAmplifierChannelDataObjectController> channel, bool manage_preset_name_only)
    : _Initialized(true), _Manage_Preset_Name_Only(manage_preset_name_only)
{
    if (channel.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "preset_channel_controller != nullptr");
        return;
    }
    _Data_Obj_Block_Id_List = PresetBlocks(channel, "_Data_Obj_Block_Id_List[idx] != INVALID_BLOCK_ID");
    if (_Data_Obj_Block_Id_List.isEmpty())
        return;
    const INTERACTION_TYPE system = INTERACTION_TYPE::SYSTEM;
    _Preset_Name = channel->GetStringValue(NAME_OBJ_TYPE_ID, _Data_Obj_Block_Id_List.first(), system, false);
    if (_Manage_Preset_Name_Only)
        return;

    QString joined;
    bool new_form = false;
    for (int k = 1; k < _Data_Obj_Block_Id_List.size(); ++k)
    {
        const QString piece = channel->GetStringValue(NAME_OBJ_TYPE_ID, _Data_Obj_Block_Id_List.at(k), system, false);
        if (piece.isEmpty())
            continue;
        if (k == 1)
        {
            new_form = piece.startsWith(SEPARATOR);
            if (!new_form)
                joined += SEPARATOR;
        }
        joined += piece;
        if (!new_form)
            joined += SEPARATOR; // older devices keep one text per block
    }
    if (new_form)
        joined += SEPARATOR;
    if (joined.isEmpty())
        return;
    joined = joined.mid(1, joined.size() - 2);
    const QStringList parts = joined.split(SEPARATOR, Qt::KeepEmptyParts);
    for (int i = 0; i + 1 < parts.size(); i += 2)
        _Preset_Out_List.append(PresetOutNameItem(parts.at(i), parts.at(i + 1), PresetOutNameItem::FromDevice()));
}

CAmplifierChannelsPresetOutManager::WRITE_RESULT CAmplifierChannelsPresetOutManager::CheckPresetTexts(
    QSharedPointer<CAmplifierChannelDataObjectController> preset_channel_controller, const QList<QString>& texts,
    bool manage_preset_name_only)
{
    if (preset_channel_controller.isNull())
        return PRESET_WRITE_NO_CHANNEL;
    const QVector<int> blocks = preset_channel_controller->GetBlockIDs(ObjectBlockType::SPEAKER_PRESET_BLOCK_TYPE_ID);
    if (blocks.isEmpty() || blocks.first() == INVALID_BLOCK_ID)
        return PRESET_WRITE_NO_CHANNEL;
    const auto str_obj = preset_channel_controller->GetDataObject(NAME_OBJ_TYPE_ID, blocks.first())
                             .dynamicCast<CStringDataObjectController>();
    if (str_obj.isNull())
        return PRESET_WRITE_NO_CHANNEL;
    const QString name = texts.isEmpty() ? QString() : texts.first();
    if (static_cast<uint64_t>(name.size()) > str_obj->GetMaxChar())
        return PRESET_WRITE_TOO_LONG;
    if (manage_preset_name_only)
        return PRESET_WRITE_DONE;
    for (int i = 1; i < texts.size(); ++i)
    {
        if (texts.at(i).contains(SEPARATOR))
            return PRESET_WRITE_SEPARATOR_IN_TEXT;
        if (texts.at(i).isEmpty())
            return PRESET_WRITE_EMPTY_TEXT;
    }
    const int space = GetConfMaxSpace(preset_channel_controller);
    // The leading ":" is counted by the space, so compare the texts after it.
    if (ConfigurationText(texts).size() - 1 > space)
        return PRESET_WRITE_TOO_LONG;
    return PRESET_WRITE_DONE;
}

CAmplifierChannelsPresetOutManager::CAmplifierChannelsPresetOutManager(
    QSharedPointer<CAmplifierChannelDataObjectController> channel, QList<QString>& texts, bool manage_preset_name_only)
    : _Initialized(true), _Manage_Preset_Name_Only(manage_preset_name_only)
{
    if (channel.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "preset_channel_controller != nullptr");
        _Write_Result = PRESET_WRITE_NO_CHANNEL;
        return;
    }
    _Data_Obj_Block_Id_List = PresetBlocks(channel, "_Data_Obj_Block_Id_List[idx] != INVALID_BLOCK_ID");
    if (_Data_Obj_Block_Id_List.isEmpty())
    {
        _Write_Result = PRESET_WRITE_NO_CHANNEL;
        return;
    }
    // Texts that the device could only hold split or cut are refused whole: nothing is sent.
    _Write_Result = CheckPresetTexts(channel, texts, manage_preset_name_only);
    if (_Write_Result != PRESET_WRITE_DONE)
        return;

    const INTERACTION_TYPE user = INTERACTION_TYPE::USER;
    const QString name = texts.isEmpty() ? QString() : texts.first();
    channel->SetStringValue(NAME_OBJ_TYPE_ID, _Data_Obj_Block_Id_List.first(), name, user, true, false);
    if (_Manage_Preset_Name_Only)
        return;

    const QString configuration = ConfigurationText(texts);
    const int data_obj_block_id = _Data_Obj_Block_Id_List.first();
    const auto str_obj =
        channel->GetDataObject(NAME_OBJ_TYPE_ID, data_obj_block_id).dynamicCast<CStringDataObjectController>();
    if (str_obj.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "str_obj != NULL");
        return;
    }
    const int char_available = static_cast<int>(qMin<uint64_t>(str_obj->GetMaxChar(), INT32_MAX));
    QMap<int, QString> changed;
    for (int k = 1; k < _Data_Obj_Block_Id_List.size(); ++k)
    {
        const int block = _Data_Obj_Block_Id_List.at(k);
        const QString piece = configuration.mid((k - 1) * char_available, char_available);
        const QString current = channel->GetStringValue(NAME_OBJ_TYPE_ID, block, user, false);
        if (piece != current)
            changed.insert(block, piece);
    }
    if (changed.isEmpty())
        return;
    channel->SetPresetBufferLastBlockIdChanged(changed.lastKey());
    for (auto it = changed.constBegin(); it != changed.constEnd(); ++it)
        channel->SetStringValue(NAME_OBJ_TYPE_ID, it.key(), it.value(), user, true, false);
}

bool CAmplifierChannelsPresetOutManager::operator==(const CAmplifierChannelsPresetOutManager& other) const
{
    if (_Initialized != other._Initialized || _Preset_Name != other._Preset_Name ||
        _Preset_Out_List.size() != other._Preset_Out_List.size())
        return false;
    for (int i = 0; i < _Preset_Out_List.size(); ++i)
    {
        if (_Preset_Out_List.at(i).name_conf != other._Preset_Out_List.at(i).name_conf ||
            _Preset_Out_List.at(i).conf_item != other._Preset_Out_List.at(i).conf_item)
            return false;
    }
    return true;
}

bool CAmplifierChannelsPresetOutManager::GetPresetOutList(QList<PresetOutNameItem>& out_item_list) const
{
    if (_Manage_Preset_Name_Only)
        CASSERT_REPORT(__FILE__, __LINE__, "_Manage_Preset_Name_Only == false");
    if (!out_item_list.isEmpty())
        CASSERT_REPORT(__FILE__, __LINE__, "out_item_list.isEmpty()");
    if (_Preset_Out_List.isEmpty())
        return false;
    out_item_list = _Preset_Out_List;
    return true;
}

bool CAmplifierChannelsPresetOutManager::IsFlatPreset(
    QSharedPointer<CAmplifierChannelOwnerInterface> amplifier_controller) const
{
    if (amplifier_controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "amplifier_controller != nullptr");
        return false;
    }
    if (_Preset_Name != amplifier_controller->GetChannelPresetOutputFlatValue())
        return false;
    if (_Manage_Preset_Name_Only)
        CASSERT_REPORT(__FILE__, __LINE__, "_Manage_Preset_Name_Only == false");
    return _Preset_Out_List.isEmpty();
}

int CAmplifierChannelsPresetOutManager::GetConfMaxSpace(
    QSharedPointer<CAmplifierChannelDataObjectController> preset_channel_controller)
{
    if (preset_channel_controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "preset_channel_controller != nullptr");
        return -1;
    }
    const QVector<int> blocks =
        PresetBlocks(preset_channel_controller, "data_obj_block_id_list[idx] != INVALID_BLOCK_ID");
    if (blocks.isEmpty())
        return -1;
    const auto str_obj = preset_channel_controller->GetDataObject(NAME_OBJ_TYPE_ID, blocks.first())
                             .dynamicCast<CStringDataObjectController>();
    if (str_obj.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "str_obj != NULL");
        return -1;
    }
    const qint64 m = static_cast<qint64>(qMin<uint64_t>(str_obj->GetMaxChar(), INT32_MAX));
    return static_cast<int>(qBound<qint64>(INT32_MIN, m * (blocks.size() - 1) - 1, INT32_MAX));
}
