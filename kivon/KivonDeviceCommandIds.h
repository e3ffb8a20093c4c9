#pragma once

#include <cstdint>

// Command ids of the device commands. A reply carries its command's id as response id.

// Understood by every device.
constexpr uint16_t KIVON_SET_VERBOSE_CMD_ID = 0x0007;
constexpr uint16_t KIVON_SET_LOGIC_ID_CMD_ID = 0x000A;
constexpr uint16_t KIVON_GET_LOGIC_ID_CMD_ID = 0x000B;

// Older generation (legacy loudspeakers and processors).
constexpr uint16_t KIVON_SET_MUTE_LEGACY_CMD_ID = 0x0010;
constexpr uint16_t KIVON_SET_PRESET_LEGACY_CMD_ID = 0x0013;
constexpr uint16_t KIVON_USER_EQ_SET_FILTER_LEGACY_CMD_ID = 0x0024;
constexpr uint16_t KIVON_SET_SWITCH_LEGACY_CMD_ID = 0x0027;
constexpr uint16_t KIVON_USER_EQ_SAVE_LEGACY_CMD_ID = 0x002A;
constexpr uint16_t KIVON_USER_EQ_GET_CRC_LEGACY_CMD_ID = 0x002B;
constexpr uint16_t KIVON_SET_GAIN_DELAY_LEGACY_CMD_ID = 0x00D0;
constexpr uint16_t KIVON_GET_GAIN_DELAY_CRC_LEGACY_CMD_ID = 0x00D1;
constexpr uint16_t KIVON_SET_8_BIQUAD_LEGACY_CMD_ID = 0x00D3;
constexpr uint16_t KIVON_GET_8_BIQUAD_CRC_LEGACY_CMD_ID = 0x00D5;
constexpr uint16_t KIVON_GET_ADVANCED_CAPABILITY_CMD_ID = 0x00E0;
constexpr uint16_t KIVON_SET_PSU_SHUTDOWN_LEGACY_CMD_ID = 0x00EF;
constexpr uint16_t KIVON_RESTORE_FACTORY_SETTINGS_LEGACY_CMD_ID = 0x00F0;
constexpr uint16_t KIVON_RECALL_ADVANCED_PRESET_LEGACY_CMD_ID = 0x0113;
constexpr uint16_t KIVON_STORE_ADVANCED_PRESET_LEGACY_CMD_ID = 0x0114;
constexpr uint16_t KIVON_GET_ADVANCED_PRESET_LEGACY_CMD_ID = 0x0115;
constexpr uint16_t KIVON_CLEAR_ADVANCED_PRESET_LEGACY_CMD_ID = 0x0116;
constexpr uint16_t KIVON_LOCK_PROCESSOR_LEGACY_CMD_ID = 0x0117;
constexpr uint16_t KIVON_UNLOCK_PROCESSOR_LEGACY_CMD_ID = 0x0118;

// Legacy processor channel processing.
constexpr uint16_t KIVON_SET_12EQ_FILTER_LEGACY_CMD_ID = 0x102E;
constexpr uint16_t KIVON_SET_12EQ_FILTER_DESCRIPTOR_LEGACY_CMD_ID = 0x1033;
constexpr uint16_t KIVON_GET_12EQ_FILTER_DESCRIPTOR_LEGACY_CMD_ID = 0x1034;
constexpr uint16_t KIVON_SET_XOVER_FILTER_LEGACY_CMD_ID = 0x1042;
constexpr uint16_t KIVON_SET_XOVER_FILTER_DESCRIPTOR_LEGACY_CMD_ID = 0x1043;
constexpr uint16_t KIVON_GET_XOVER_FILTER_DESCRIPTOR_LEGACY_CMD_ID = 0x1044;
constexpr uint16_t KIVON_SET_DYNAMIC_RANGE_COMPRESSION_LEGACY_CMD_ID = 0x1122;
constexpr uint16_t KIVON_SET_DYNAMIC_RANGE_COMPRESSION_DESCRIPTOR_LEGACY_CMD_ID = 0x1123;
constexpr uint16_t KIVON_GET_DYNAMIC_RANGE_COMPRESSION_DESCRIPTOR_LEGACY_CMD_ID = 0x1124;

// Current family, set side.
constexpr uint16_t KIVON_SET_SWITCH_CMD_ID = 0xA002;
constexpr uint16_t KIVON_SET_GAIN_CMD_ID = 0xA003;
constexpr uint16_t KIVON_SET_DELAY_CMD_ID = 0xA004;
constexpr uint16_t KIVON_SET_POLARITY_CMD_ID = 0xA005;
constexpr uint16_t KIVON_SET_MUTE_CMD_ID = 0xA006;
constexpr uint16_t KIVON_SET_ACCELEROMETER_CMD_ID = 0xA012;
constexpr uint16_t KIVON_SET_STORAGE_MEM_BAY_CMD_ID = 0xA013;
constexpr uint16_t KIVON_SET_DATE_TIME_CMD_ID = 0xA014;
constexpr uint16_t KIVON_SET_FLASH_LED_CMD_ID = 0xA017;
constexpr uint16_t KIVON_SET_SPEAKER_TEST_CMD_ID = 0xA018;
constexpr uint16_t KIVON_SET_QUEUE_CMD_ID = 0xA019;
constexpr uint16_t KIVON_SET_FIRMWARE_UPGRADE_CMD_ID = 0xA020;
constexpr uint16_t KIVON_SET_SYSTEM_RESET_CMD_ID = 0xA021;
constexpr uint16_t KIVON_SET_4EQ_FILTER_DESCRIPTOR_CMD_ID = 0xA022;
constexpr uint16_t KIVON_SET_INPUT_BACKUP_MODE_CMD_ID = 0xA023;
constexpr uint16_t KIVON_SET_DYNAMIC_RANGE_COMPRESSION_CMD_ID = 0xA024;
constexpr uint16_t KIVON_SET_10IN_MIXER_OUT_CMD_ID = 0xA025;
constexpr uint16_t KIVON_SET_CUSTOM_LABEL_CMD_ID = 0xA026;
constexpr uint16_t KIVON_SET_FIR_FILTER_CMD_ID = 0xA027;
constexpr uint16_t KIVON_SET_IDENTIFY_CMD_ID = 0xA028;
constexpr uint16_t KIVON_SET_SYSTEM_LOCK_CMD_ID = 0xA029;
constexpr uint16_t KIVON_SET_HARDWARE_PRESET_CMD_ID = 0xA02A;

// Current family, get side: 0xB000 plus the low byte of the matching set command.
constexpr uint16_t KIVON_GET_VERSION_CMD_ID = 0xB000;
constexpr uint16_t KIVON_GET_SWITCH_CMD_ID = 0xB002;
constexpr uint16_t KIVON_GET_GAIN_CMD_ID = 0xB003;
constexpr uint16_t KIVON_GET_DELAY_CMD_ID = 0xB004;
constexpr uint16_t KIVON_GET_POLARITY_CMD_ID = 0xB005;
constexpr uint16_t KIVON_GET_MUTE_CMD_ID = 0xB006;
constexpr uint16_t KIVON_GET_STORAGE_MEM_BAY_CMD_ID = 0xB013;
constexpr uint16_t KIVON_GET_DATE_TIME_CMD_ID = 0xB014;
constexpr uint16_t KIVON_GET_NFC_UNIQUE_ID_CMD_ID = 0xB016;
constexpr uint16_t KIVON_GET_FLASH_LED_CMD_ID = 0xB017;
constexpr uint16_t KIVON_GET_SPEAKER_TEST_CMD_ID = 0xB018;
constexpr uint16_t KIVON_GET_QUEUE_CMD_ID = 0xB019;
constexpr uint16_t KIVON_GET_DEVICE_UNIQUE_ID_CMD_ID = 0xB01A;
constexpr uint16_t KIVON_GET_IR_UNIQUE_ID_CMD_ID = 0xB01B;
constexpr uint16_t KIVON_GET_LOG_RECORD_CMD_ID = 0xB01C;
constexpr uint16_t KIVON_GET_4EQ_FILTER_DESCRIPTOR_CMD_ID = 0xB022;
constexpr uint16_t KIVON_GET_INPUT_BACKUP_MODE_CMD_ID = 0xB023;
constexpr uint16_t KIVON_GET_DYNAMIC_RANGE_COMPRESSION_CMD_ID = 0xB024;
constexpr uint16_t KIVON_GET_10IN_MIXER_OUT_CMD_ID = 0xB025;
constexpr uint16_t KIVON_GET_CUSTOM_LABEL_CMD_ID = 0xB026;
constexpr uint16_t KIVON_GET_FIR_FILTER_CMD_ID = 0xB027;
constexpr uint16_t KIVON_GET_IDENTIFY_CMD_ID = 0xB028;
constexpr uint16_t KIVON_GET_SYSTEM_LOCK_CMD_ID = 0xB029;
constexpr uint16_t KIVON_GET_HARDWARE_PRESET_CMD_ID = 0xB02A;

// Names devices behind Dante carry in the Dante network.
constexpr uint16_t DANTE_SET_CUSTOM_NAME_CMD_ID = 0xC000;
constexpr uint16_t DANTE_GET_CUSTOM_NAME_CMD_ID = 0xD000;

// Sizes of the command families.
constexpr unsigned long KIVON_LEGACY_BIQUAD_FILTERS_PER_BANK = 8;
constexpr unsigned long KIVON_ADVANCED_CAPABILITY_PAGE_SIZE = 4;
constexpr unsigned long KIVON_12EQ_LEGACY_FILTERS_NUMBER = 12;
constexpr unsigned long KIVON_XOVER_LEGACY_FILTERS_PER_BANK = 8;
constexpr unsigned long KIVON_XOVER_LEGACY_FILTERS_NUMBER = 2;
constexpr unsigned long KIVON_FILTERS_PER_BANK = 4;
constexpr unsigned long KIVON_MIXER_INPUT_PER_BANK = 10;
constexpr int KIVON_CUSTOM_LABEL_LENGHT = 16;
constexpr unsigned long KIVON_FIRMWARE_UPGRADE_PAGE_SIZE = 128;
constexpr unsigned long KIVON_FIR_FILTER_PAGE_SIZE = 128;
constexpr unsigned long KIVON_DYNAMIC_RANGE_COMPRESSION_RMS_TAB_COUNT = 54;
constexpr unsigned long KIVON_SET_QUEUE_DATA_MAX_SIZE = 128;
constexpr int DANTE_CUSTOM_LABEL_LENGHT = 32;
