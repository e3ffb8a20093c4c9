#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class CAmplifierChannelDataObjectController;
class CAmplifierChannelOwnerInterface;

// The speaker preset of an amplifier output channel, kept by the device as a run of string
// objects of block type 134: the preset name in the first, then the pair list
// ":name_conf1:conf_item1:name_conf2:conf_item2..." cut into pieces of the strings' length.
class CAmplifierChannelsPresetOutManager
{
public:
    struct PresetOutNameItem
    {
        PresetOutNameItem(const QString& name_conf, const QString& conf_item);
        QString name_conf;
        QString conf_item;

    private:
        friend class CAmplifierChannelsPresetOutManager;
        struct FromDevice
        {
        };
        // What a device holds is kept as it is, empty parts included, without a report.
        PresetOutNameItem(const QString& name_conf, const QString& conf_item, FromDevice)
            : name_conf(name_conf), conf_item(conf_item)
        {
        }
    };

    // Outcome of a write.
    enum WRITE_RESULT
    {
        PRESET_WRITE_NONE = 0,              // nothing written (default-constructed or reading manager)
        PRESET_WRITE_DONE = 1,              // sent (name always, changed pieces only)
        PRESET_WRITE_NO_CHANNEL = 2,        // no channel or no preset blocks: nothing sent
        PRESET_WRITE_SEPARATOR_IN_TEXT = 3, // a configuration text holds ":": refused, nothing sent
        PRESET_WRITE_EMPTY_TEXT = 4,        // a configuration text is empty: refused, nothing sent
        PRESET_WRITE_TOO_LONG = 5           // the name or the pair list does not fit the device: refused
    };

    CAmplifierChannelsPresetOutManager() = default;
    // Reads the channel's stored preset.
    CAmplifierChannelsPresetOutManager(QSharedPointer<CAmplifierChannelDataObjectController> channel,
                                       bool manage_preset_name_only);
    // Writes the texts (preset name, then name_conf 1, conf_item 1, ...) to the channel and its device.
    CAmplifierChannelsPresetOutManager(QSharedPointer<CAmplifierChannelDataObjectController> channel,
                                       QList<QString>& texts, bool manage_preset_name_only);

    bool operator==(const CAmplifierChannelsPresetOutManager& other) const;
    bool operator!=(const CAmplifierChannelsPresetOutManager& other) const { return !(*this == other); }

    bool IsInitialized() const { return _Initialized; }
    QString GetPresetName() const { return _Preset_Name; }
    QList<PresetOutNameItem> GetPresetOutList() const { return _Preset_Out_List; }
    bool GetPresetOutList(QList<PresetOutNameItem>& out_item_list) const;
    bool IsFlatPreset(QSharedPointer<CAmplifierChannelOwnerInterface> amplifier_controller) const;
    WRITE_RESULT GetWriteResult() const { return _Write_Result; }

    // Characters available for the pair list; -1 with a single block.
    static int GetConfMaxSpace(QSharedPointer<CAmplifierChannelDataObjectController> preset_channel_controller);
    // Whether the texts can be written to the channel as they are, without cutting or splitting.
    static WRITE_RESULT
    CheckPresetTexts(QSharedPointer<CAmplifierChannelDataObjectController> preset_channel_controller,
                     const QList<QString>& texts, bool manage_preset_name_only);

private:
    static QVector<int> PresetBlocks(const QSharedPointer<CAmplifierChannelDataObjectController>& channel,
                                     const char* missing_text);
    static QString ConfigurationText(const QList<QString>& texts);

    bool _Initialized = false;
    bool _Manage_Preset_Name_Only = false;
    QVector<int> _Data_Obj_Block_Id_List;
    QString _Preset_Name;
    QList<PresetOutNameItem> _Preset_Out_List;
    WRITE_RESULT _Write_Result = PRESET_WRITE_NONE;
};
