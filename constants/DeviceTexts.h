#pragma once

// Words about devices shared by the device controllers, the diagnostics and the model tables:
// default texts, value-text lists, verbs, levels and results of command activities, the value
// words of two-state parameters and the names of device parameters and functions. Never
// translated. Equal texts may stand in distinct constants ("Input source", "input
// attenuation"); each user keeps to its own.

#include <QString>
#include <QStringList>

inline const QString PRODUCT_TEXT = QStringLiteral("PRODUCT");
inline const QString UNKNOWN_TEXT = QStringLiteral("Unknown");
inline const QString EMPTY_TEXT = QStringLiteral("");
inline const QString FULL_R_TEXT = QStringLiteral("FULL R.");

// Value texts indexed by the status value they name.
inline const QStringList CARDIOID_MODE_SHORT_LIST = {QStringLiteral("DISABLED"), QStringLiteral("3 BOX")};
inline const QStringList CARDIOID_MODE_LIST = {QStringLiteral("DISABLED"), QStringLiteral("3 BOX"),
                                               QStringLiteral("2 BOX")};
inline const QStringList LINK_OUTPUT_LIST = {QStringLiteral("PROCESSED"), QStringLiteral("TRUE LINK")};
inline const QStringList CARDIOID_PATTERN_LIST = {QStringLiteral("SC"), QStringLiteral("C"), QStringLiteral("HC")};

// A command activity line is the level word, the verb and the name, joined by spaces.
inline const QString SET_TEXT = QStringLiteral("set");
inline const QString GET_TEXT = QStringLiteral("get");
inline const QString OK_TEXT = QStringLiteral("ok");
inline const QString WARNING_TEXT = QStringLiteral("warning");
inline const QString CONNECTED_TEXT = QStringLiteral("connected");
inline const QString DISCONNECTED_TEXT = QStringLiteral("disconnected");
inline const QString NETWORK_ISSUE_TEXT = QStringLiteral("Network issue");
inline const QString WRONG_LENGTH_TEXT = QStringLiteral("Wrong Length");
inline const QString WRONG_RESULT_TEXT = QStringLiteral("Wrong Result");
inline const QString WRONG_PASSWORD_TEXT = QStringLiteral("Wrong Password");
inline const QString FIRMWARE_TEXT = QStringLiteral("Firmware");
inline const QString FIRMWARE_UPGRADE_NEEDED_TEXT = QStringLiteral("firmware upgrade needed");
inline const QString FIRMWARE_SYNC_TEXT = QStringLiteral("firmware sync");
inline const QString FIRMWARE_UPDATE_NEEDED_TEXT = QStringLiteral("firmware update needed, please update your devices");

// Value words of two-state parameters: the first of each pair names the value 1.
inline const QString INVERTED_TEXT = QStringLiteral("inverted");
inline const QString NOT_INVERTED_TEXT = QStringLiteral("not inverted");
inline const QString MUTE_TEXT = QStringLiteral("mute");
inline const QString UNMUTED_TEXT = QStringLiteral("unmuted");
inline const QString ON_TEXT = QStringLiteral("on");
inline const QString OFF_TEXT = QStringLiteral("off");
inline const QString LOCKED_TEXT = QStringLiteral("locked");
inline const QString UNLOCKED_TEXT = QStringLiteral("unlocked");
// Speaker test results: load impedance too low or too high.
inline const QString LOW_IMPEDENCE_TEXT = QStringLiteral("low impedence");
inline const QString HIGH_IMPEDENCE_TEXT = QStringLiteral("high impedence");

// Names of device parameters and functions. "%1" takes the 1-based number of the section,
// module, reader, input or output, in decimal.
inline const QString COUPLING_TEXT = QStringLiteral("coupling");
inline const QString HF_COMPENSATION_TEXT = QStringLiteral("hf compensation");
inline const QString COVERAGE_TEXT = QStringLiteral("coverage");
inline const QString HPF_TEXT = QStringLiteral("hpf");
inline const QString BEAM_TEXT = QStringLiteral("beam");
inline const QString LPF_TEXT = QStringLiteral("lpf");
inline const QString CARDIOID_TEXT = QStringLiteral("cardioid");
inline const QString XOVER_HPF_TEXT = QStringLiteral("xover hpf");
inline const QString XOVER_LPF_TEXT = QStringLiteral("xover lpf");
inline const QString XOVER_BYPASS_TEXT = QStringLiteral("xover bypass");
inline const QString MAIN_MUTE_TEXT = QStringLiteral("main mute");
inline const QString CHANNEL_MUTE_TEXT = QStringLiteral("channel mute");
inline const QString HF_MUTE_TEXT = QStringLiteral("hf mute");
inline const QString LF_N_MUTE_TEXT = QStringLiteral("lf %1 mute");
inline const QString HF_MUTE_SLAVE_TEXT = QStringLiteral("hf mute slave");
inline const QString LF_MUTE_SLAVE_TEXT = QStringLiteral("lf mute slave");
inline const QString AMP_N_MUTE_TEXT = QStringLiteral("amp %1 mute");
inline const QString XOVER_MUTE_TEXT = QStringLiteral("xover mute");
inline const QString VERBOSE_TEXT = QStringLiteral("verbose");
inline const QString INPUT_ATTENUATION_TEXT = QStringLiteral("input attenuation");
inline const QString DELAY_TEXT = QStringLiteral("delay");
inline const QString USER_STORE_TEXT = QStringLiteral("user store");
inline const QString USER_RESET_TEXT = QStringLiteral("user reset");
inline const QString DATE_TIME_TEXT = QStringLiteral("date time");
inline const QString POLARITY_TEXT = QStringLiteral("polarity");
inline const QString GROUP_TEXT = QStringLiteral("group");
inline const QString EQUALIZER_TEXT = QStringLiteral("equalizer");
inline const QString XOVER_EQUALIZER_TEXT = QStringLiteral("XOver equalizer");
inline const QString COMPRESSOR_TEXT = QStringLiteral("Compressor");
inline const QString GROUP_SYNC_TEXT = QStringLiteral("group sync");
inline const QString FW_DETAILS_TEXT = QStringLiteral("fw details");
inline const QString QUEUE_TEXT = QStringLiteral("queue");
inline const QString NFC_TEXT = QStringLiteral("nfc");
inline const QString NFC_N_UID_TEXT = QStringLiteral("nfc %1 uid");
inline const QString TRX_NFC_UID_TEXT = QStringLiteral("trx nfc uid");
inline const QString SPEAKER_TEST_TEXT = QStringLiteral("speaker test");
// Also a fault text, as GPIO_TEXT.
inline const QString GPIO_TEXT = QStringLiteral("GPIO");
inline const QString FLASH_LED_TEXT = QStringLiteral("flash led");
inline const QString IDENTIFY_TEXT = QStringLiteral("identify");
inline const QString INPUT_SOURCE_TEXT = QStringLiteral("Input source");
inline const QString LOGIC_ID_TEXT = QStringLiteral("logic id");
inline const QString DEVICE_UID_TEXT = QStringLiteral("device uid");
inline const QString SPK_MODE_TEXT = QStringLiteral("spk mode");
inline const QString LINK_1_2_TEXT = QStringLiteral("link 1-2");
inline const QString LINK_3_4_TEXT = QStringLiteral("link 3-4");
inline const QString LINK_5_6_TEXT = QStringLiteral("link 5-6");
inline const QString LINK_A_B_TEXT = QStringLiteral("link a-b");
inline const QString LINK_B_C_TEXT = QStringLiteral("link b-c");
inline const QString LINK_C_D_TEXT = QStringLiteral("link c-d");
inline const QString LINK_DANTE_1_2_TEXT = QStringLiteral("link dante 1-2");
inline const QString LINK_DANTE_3_4_TEXT = QStringLiteral("link dante 3-4");
inline const QString OUT_CONFIGURATION_TEXT = QStringLiteral("out configuration");
inline const QString PRIORITY_TEXT = QStringLiteral("priority");
inline const QString ROUTING_FORCED_TEXT = QStringLiteral("routing forced");
inline const QString GPIO_CONFIGURATION_TEXT = QStringLiteral("gpio configuration");
inline const QString GPIO_REVERSE_TEXT = QStringLiteral("gpio reverse");
inline const QString GPIO_VOLTAGE_TEXT = QStringLiteral("gpio voltage");
inline const QString NAME_TEXT = QStringLiteral("name");
inline const QString BACKUP_MODE_TEXT = QStringLiteral("backup mode");
inline const QString MIXER_TEXT = QStringLiteral("mixer");
inline const QString ROUTING_ACTIVE_TEXT = QStringLiteral("routing active");
inline const QString OUTPUT_IMPEDANCE_TEXT = QStringLiteral("output impedance");
inline const QString GROUND_TEXT = QStringLiteral("ground");
inline const QString FIR_TEXT = QStringLiteral("fir");
inline const QString ROTARY_PRESET_TEXT = QStringLiteral("rotary preset");
inline const QString FALL_BACK_TEXT = QStringLiteral("fall back");
inline const QString STORAGE_MEMORY_BAY_TEXT = QStringLiteral("storage memory bay");
inline const QString SYSTEM_LOCK_TEXT = QStringLiteral("system lock");
inline const QString STAND_BY_TEXT = QStringLiteral("stand-by");
inline const QString START_SNAPSHOT_TEXT = QStringLiteral("start snapshot");
inline const QString INPUT_SOURCE_CH_N_TEXT = QStringLiteral("Input source ch. %1");
inline const QString INPUT_SOURCE_2_TEXT = QStringLiteral("Input source");
inline const QString EMULATION_MODE_TEXT = QStringLiteral("emulation mode");
inline const QString IR_TEXT = QStringLiteral("ir");
inline const QString IR_UP_TEXT = QStringLiteral("ir up");
inline const QString IR_DOWN_TEXT = QStringLiteral("ir down");
inline const QString IR_LEFT_TEXT = QStringLiteral("ir left");
inline const QString IR_RIGHT_TEXT = QStringLiteral("ir right");
inline const QString STEERING_TEXT = QStringLiteral("steering");
inline const QString POWER_OUTPUT_N_TEXT = QStringLiteral("power output %1");
inline const QString COUPLED_TEXT = QStringLiteral("coupled");
inline const QString SYSTEM_TEXT = QStringLiteral("system");
inline const QString DSP_TEXT = QStringLiteral("dsp");
inline const QString PSU_TEXT = QStringLiteral("psu");
inline const QString HF_CHN_TEXT = QStringLiteral("hf chn");
inline const QString MF_CHN_TEXT = QStringLiteral("mf chn");
inline const QString LF_CHN_TEXT = QStringLiteral("lf chn");
inline const QString AMP_N_TEXT = QStringLiteral("amp %1");
inline const QString PSU_AMP_N_TEXT = QStringLiteral("psu amp %1");
inline const QString PSU_HF_CH_TEXT = QStringLiteral("psu hf ch");
inline const QString PSU_MF_CH_TEXT = QStringLiteral("psu mf ch");
inline const QString PSU_LF_CH_TEXT = QStringLiteral("psu lf ch");
inline const QString INPUT_1_2_ANALOG_AES_EBU_TEXT = QStringLiteral("input 1-2 analog / aes/ebu");
inline const QString AES_OUTPUT_CONFIGURATION_1_2_TEXT = QStringLiteral("AES output configuration 1-2");
inline const QString OUTPUT_SOURCE_TEXT = QStringLiteral("output source");
inline const QString INPUT_ATTENUATION_2_TEXT = QStringLiteral("input attenuation");
inline const QString HARDWARE_LOCK_TEXT = QStringLiteral("hardware lock");

// Processor lock and advanced-preset activities.
inline const QString GET_ADVANCED_PRESET_ACTIVE_TEXT = QStringLiteral("get advanced preset active");
inline const QString PROCESSOR_LOCKED_TEXT = QStringLiteral("Processor Locked");
inline const QString PROCESSOR_UNLOCKED_TEXT = QStringLiteral("Processor Unlocked");
inline const QString PROCESSOR_NOT_LOCKED_TEXT = QStringLiteral("Processor Not Locked");
inline const QString PROCESSOR_NOT_UNLOCKED_TEXT = QStringLiteral("Processor Not Unlocked");
inline const QString SET_ADVANCED_PRESET_LOADING_TEXT = QStringLiteral("set advanced preset loading");
inline const QString SET_ADVANCED_PRESET_SAVING_TEXT = QStringLiteral("set advanced preset saving");
inline const QString SET_ADVANCED_PRESET_DELETING_TEXT = QStringLiteral("set advanced preset deleting");
inline const QString GET_ADVANCED_PRESET_TEXT = QStringLiteral("get advanced preset");
inline const QString UNRECOGNIZED_DATA_TEXT = QStringLiteral("unrecognized data (check firmware version)");

// Only the value 1 takes the first word of a pair: 2 is "not inverted", like 0.
inline const QString& PolarityText(int value)
{
    return value == 1 ? INVERTED_TEXT : NOT_INVERTED_TEXT;
}
inline const QString& MuteText(int value)
{
    return value == 1 ? MUTE_TEXT : UNMUTED_TEXT;
}
inline const QString& OnOffText(int value)
{
    return value == 1 ? ON_TEXT : OFF_TEXT;
}
inline const QString& LockText(int value)
{
    return value == 1 ? LOCKED_TEXT : UNLOCKED_TEXT;
}
