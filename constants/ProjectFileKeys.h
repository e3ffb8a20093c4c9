#pragma once

// Member names of the application's JSON documents: the project file, the item, equaliser and
// compressor exchange files, the preset-archive manifest, the checksum wrapper and the
// change-detection records. Several constants share a value on purpose ("file_version",
// "by_pass", "type", "threashold"): each writer and reader keeps to its own, so they may
// diverge later. The misspelled keys ("widht", "threashold") are what files hold.
//
// Definition order matters: a composite key uses only keys defined above it.

#include <QString>
#include <QStringList>

inline const QString FILE_VERSION_KEY = QStringLiteral("file_version");
inline const QString UID_KEY = QStringLiteral("uid");
inline const QString UIDS_KEY = QStringLiteral("uids");
inline const QString X_POS_KEY = QStringLiteral("x_pos");
inline const QString Y_POS_KEY = QStringLiteral("y_pos");
inline const QString WIDTH_KEY = QStringLiteral("widht");
inline const QString HEIGHT_KEY = QStringLiteral("height");
inline const QString BUFFER_KEY = QStringLiteral("buffer");
inline const QString BUFFER_CRC_KEY = QStringLiteral("buffer_crc");
inline const QString SYNOPTIC_CFG_KEY = QStringLiteral("synoptic_cfg");
inline const QString GROUPAGES_CFG_KEY = QStringLiteral("groupages_cfg");
inline const QString ITEMS_KEY = QStringLiteral("items");
inline const QString ITEM_KEY = QStringLiteral("item");
inline const QString NAME_KEY = QStringLiteral("name");
inline const QString COLOR_KEY = QStringLiteral("color");
inline const QString FREQ_KEY = QStringLiteral("freq");
inline const QString PRODUCT_KEY = QStringLiteral("product");
inline const QString DATA_BASE_ARRAY_KEY = QStringLiteral("data_base_array");
inline const QString VIS_STAT_KEY = QStringLiteral("vis_stat");
inline const QString SHK_STAT_KEY = QStringLiteral("shk_stat");
inline const QString GAIN_KEY = QStringLiteral("gain");
inline const QString DLY_KEY = QStringLiteral("dly");
inline const QString INV_PH_KEY = QStringLiteral("inv_ph");
inline const QString EQ_KEY = QStringLiteral("eq");
inline const QString XOVER_EQ_KEY = QStringLiteral("xover_eq");
inline const QString FILTERS_KEY = QStringLiteral("filters");
inline const QString FILTER_BY_PASS_KEY = QStringLiteral("by_pass");
inline const QString ORDER_KEY = QStringLiteral("order");
inline const QString Q_FACTOR_KEY = QStringLiteral("q_factor");
inline const QString FILTER_TYPE_KEY = QStringLiteral("type");
inline const QString EQUALIZERS_KEY = QStringLiteral("equalizers");
inline const QString EQUALIZER_IDX_KEY = QStringLiteral("equalizer_idx");
inline const QString COUPLED_KEY = QStringLiteral("coupled");
inline const QString PRODUCT_COUNTER_KEY = QStringLiteral("product_counter");
inline const QString SCENE_INFO_KEY = QStringLiteral("scene_info");
inline const QString ZOOM_KEY = QStringLiteral("zoom");
inline const QString VALUE_KEY = QStringLiteral("value");
inline const QString CHANNEL_KEY = QStringLiteral("channel");
inline const QString TAG_KEY = QStringLiteral("tag");
inline const QString FIR_KEY = QStringLiteral("fir");
inline const QString JSON_WRAPPER_KEY = QStringLiteral("j_son_key");
inline const QString GROUP_TYPE_KEY = QStringLiteral("group_type");
inline const QString FILTER_CONTEXT_KEY = QStringLiteral("filter_context");
inline const QString FILTER_GROUPAGE_UID_KEY = QStringLiteral("filter_groupage_uid");
inline const QString COMPRESSOR_KEY = QStringLiteral("compressor");
inline const QString COMPRESSOR_THREASHOLD_KEY = QStringLiteral("threashold");
inline const QString RATIO_KEY = QStringLiteral("ratio");
inline const QString MAKE_UP_GAIN_KEY = QStringLiteral("make_up_gain");
inline const QString ATTACK_TIME_KEY = QStringLiteral("attack_time");
inline const QString RELEASE_TIME_KEY = QStringLiteral("release_time");
inline const QString HOLD_TIME_KEY = QStringLiteral("hold_time");
inline const QString COMPRESSOR_BY_PASS_KEY = QStringLiteral("by_pass");
inline const QString KEY_SEPARATOR = QStringLiteral("_");
// Member name of a stored data object: object type id, then block id, both decimal.
inline const QString DATA_OBJECT_KEY_FORMAT = QStringLiteral("%1") + KEY_SEPARATOR + QStringLiteral("%2");
inline const QString CONTROL_ID_KEY = QStringLiteral("control_id");
inline const QString MAC_ADDRESS_KEY = QStringLiteral("mac_address");
inline const QString IP_ADDRESS_KEY = QStringLiteral("ip_address");
inline const QString SUBNET_ID_KEY = QStringLiteral("subnet_id");
inline const QString SLAVE_ID_KEY = QStringLiteral("slave_id");
inline const QString DEVICE_INFO_TYPE_KEY = QStringLiteral("device_info_type");
inline const QString DEVICE_INFO_ID_KEY = QStringLiteral("device_info_id");
inline const QString COMMUNICATION_ID_KEY = QStringLiteral("communication_id");
inline const QString PORT_KEY = QStringLiteral("port");
inline const QString SERIAL_NUMBER_KEY = QStringLiteral("serial_number");
inline const QString LOCKED_STATUS_KEY = QStringLiteral("locked_status");
inline const QString MATCHED_STATUS_KEY = QStringLiteral("matched_status");
inline const QString PRODUCT_REVISION_KEY = QStringLiteral("product_revision");
inline const QString ARC_MASTER_KEY = QStringLiteral("arc_master");
inline const QString ARC_COVERAGE_KEY = QStringLiteral("arc_coverage");
inline const QString ARC_SPACING_KEY = QStringLiteral("arc_spacing");
inline const QString ARC_WIDTH_KEY = QStringLiteral("arc_width");
inline const QString ARC_FREQ_LIMIT_KEY = QStringLiteral("arc_freq_limit");
inline const QString ARC_STACK_BIND_KEY = QStringLiteral("arc_stack_bind");
inline const QString ARC_STACK_BY_KEY = QStringLiteral("arc_stack_by");
inline const QString STACK_POSITION_KEY = QStringLiteral("stack_position");
inline const QString CHANNELS_CFG_KEY = QStringLiteral("channels_cfg");
inline const QString CHANNEL_CFG_KEY = QStringLiteral("channel_cfg");
inline const QString BLOCK_ID_KEY = QStringLiteral("block_id");
inline const QString CHANNEL_PRESET_LOADED_KEY = QStringLiteral("channel_preset_loaded");
inline const QString LOGIC_ID_KEY = QStringLiteral("Logic_id");
inline const QString BACKUP_MODE_KEY = QStringLiteral("backup_mode");
inline const QString BACKUP_MODE_TYPE_KEY = QStringLiteral("type");
inline const QString BACKUP_MODE_THREASHOLD_KEY = QStringLiteral("threashold");
inline const QString FREQUENCY_KEY = QStringLiteral("frequency");
inline const QString MIXER_KEY = QStringLiteral("mixer");
inline const QString PRESET_OUTPUT_MODE_STATUS_KEY = QStringLiteral("preset_output_mode_status");
inline const QString PRESET_OUTPUT_IMPEDANCE_KEY = QStringLiteral("preset_output_impedance");
inline const QString SYSTEM_LOCK_MAIN_KEY = QStringLiteral("system_lock_main");
inline const QString SYSTEM_LOCK_STATUS_KEY = QStringLiteral("system_lock_status");
inline const QString SYSTEM_LOCK_CONF_KEY = QStringLiteral("system_lock_conf");
inline const QString SYSTEM_LOCK_PWD_KEY = QStringLiteral("system_lock_pwd");
inline const QString VENUE_NAME_KEY = QStringLiteral("venue_name");
inline const QString ARCHIVE_FILE_VERSION_KEY = QStringLiteral("file_version");

// Member name of a stored data object, as DATA_OBJECT_KEY_FORMAT fills it.
inline QString MakeDataObjectKey(int object_type, int block_id)
{
    return DATA_OBJECT_KEY_FORMAT.arg(QString::number(object_type), QString::number(block_id));
}

// Reads a data-object member name back. The name comes from a file: anything but two runs of
// decimal digits joined by the separator is refused and the outputs are left untouched.
inline bool SplitDataObjectKey(const QString& key, int* object_type, int* block_id)
{
    const QStringList parts = key.split(KEY_SEPARATOR);
    if (parts.size() != 2)
        return false;
    int values[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
    {
        const QString& part = parts.at(i);
        if (part.isEmpty())
            return false;
        for (const QChar c : part)
        {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        bool ok = false;
        values[i] = part.toInt(&ok, 10);
        if (!ok)
            return false;
    }
    if (object_type != nullptr)
        *object_type = values[0];
    if (block_id != nullptr)
        *block_id = values[1];
    return true;
}

// Manifest member of the output impedance of the channel with the given index (from 0).
inline QString MakePresetOutputImpedanceKey(int channel_index)
{
    return QStringLiteral("%1%2%3").arg(PRESET_OUTPUT_IMPEDANCE_KEY, KEY_SEPARATOR, QString::number(channel_index));
}
