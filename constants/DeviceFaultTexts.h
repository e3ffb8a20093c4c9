#pragma once

// Warning and error texts of devices. Each device model maps its own status bit numbers to
// these texts. Kept letter for letter, trailing blanks and misspellings included
// ("acceleromoter", "transreceiver", "impdence" of amplifier module 2, "driver flash led ").

#include "constants/DeviceTexts.h" // GPIO_TEXT and FLASH_LED_TEXT are fault texts as well

#include <QString>

inline const QString DRIVER_FLASH_LED_TEXT = QStringLiteral("driver flash led ");
inline const QString TEMPERATURE_LIMITER_FIRST_THRESHOLD_TEXT = QStringLiteral("temperature limiter first threshold");
inline const QString TEMPERATURE_LIMITER_SECOND_THRESHOLD_TEXT = QStringLiteral("temperature limiter second threshold");
inline const QString ACCELEROMOTER_INIT_TEXT = QStringLiteral("acceleromoter init");
inline const QString EXTERNAL_FLASH_CARD_INIT_TEXT = QStringLiteral("external flash card init");
inline const QString I2C_SWITCH_INIT_TEXT = QStringLiteral("i2c switch init");
inline const QString NFC_TRANSCEIVER_INIT_TEXT = QStringLiteral("nfc transceiver init");
inline const QString NFC_EPROM_INIT_TEXT = QStringLiteral("nfc eprom init");
inline const QString EXTERNAL_ADC_INIT_TEXT = QStringLiteral("external adc init");
inline const QString FLASH_LED_INIT_TEXT = QStringLiteral("flash led init");
inline const QString KIVON_CARD_INIT_TEXT = QStringLiteral("kivon card init");
inline const QString DANTE_CARD_INIT_TEXT = QStringLiteral("dante card init");
inline const QString DSP_PANIC_TEXT = QStringLiteral("dsp panic");
inline const QString DSP_INIT_TEXT = QStringLiteral("dsp init");
inline const QString DAC_INIT_TEXT = QStringLiteral("dac init");
inline const QString EXTERNAL_CLOCK_INIT_TEXT = QStringLiteral("external clock init");
inline const QString MASTER_DISCONNECTED_TEXT = QStringLiteral("master disconnected");
inline const QString SLAVE_DISCONNECTED_TEXT = QStringLiteral("slave disconnected");
inline const QString INFRARED_ERROR_TEXT = QStringLiteral("infrared error");
inline const QString EXTERNAL_DELAY_INIT_TEXT = QStringLiteral("external delay init");
inline const QString DSP_ERROR_TEXT = QStringLiteral("dsp error");
inline const QString SERIAL_BRIDGE_PORT_0_INIT_TEXT = QStringLiteral("serial bridge port 0 init");
inline const QString EXT_GPIO_INIT_TEXT = QStringLiteral("ext gpio init");
inline const QString SENSE_AC_ADC_INIT_TEXT = QStringLiteral("Sense AC ADC Init");
inline const QString INPUT_1_NOT_LINKED_TEXT = QStringLiteral("input 1 Not Linked");
inline const QString INPUT_2_NOT_LINKED_TEXT = QStringLiteral("input 2 Not Linked");
inline const QString INPUT_3_NOT_LINKED_TEXT = QStringLiteral("input 3 Not Linked");
inline const QString INPUT_4_NOT_LINKED_TEXT = QStringLiteral("input 4 Not Linked");
inline const QString DANTE_INPUT_LOST_TEXT = QStringLiteral("dante input lost");
inline const QString INPUT_1_DANTE_NOT_LINKED_TEXT = QStringLiteral("input 1 Dante Not Linked");
inline const QString INPUT_2_DANTE_NOT_LINKED_TEXT = QStringLiteral("input 2 Dante Not Linked");
inline const QString INPUT_3_DANTE_NOT_LINKED_TEXT = QStringLiteral("input 3 Dante Not Linked");
inline const QString INPUT_4_DANTE_NOT_LINKED_TEXT = QStringLiteral("input 4 Dante Not Linked");
inline const QString Y4LOR_INIT_TEXT = QStringLiteral("Y4Lor init");
inline const QString Y4LOR_INPUT_1_2_LOST_TEXT = QStringLiteral("Y4Lor input 1-2 lost");
inline const QString Y4LOR_INPUT_3_4_LOST_TEXT = QStringLiteral("Y4Lor input 3-4 lost");
inline const QString AES_TRANSRECEIVER_Y4LOR_OUTPUT_1_INIT_TEXT =
    QStringLiteral("AES transreceiver Y4Lor output 1 init");
inline const QString AES_TRANSRECEIVER_Y4LOR_OUTPUT_2_INIT_TEXT =
    QStringLiteral("AES transreceiver Y4Lor output 2 init");
inline const QString ETHERNET_UID_INIT_TEXT = QStringLiteral("Ethernet UID init");
inline const QString Y4LOR_OUTPUT_INIT_TEXT = QStringLiteral("Y4Lor output init");
inline const QString ETHERNET_INIT_TEXT = QStringLiteral("Ethernet init");
inline const QString EPD_BUSY_INIT_TEXT = QStringLiteral("EPD busy init");
inline const QString DEVICES_NOT_COUPLED_TEXT = QStringLiteral("Devices not coupled ");
inline const QString AMP_SENSE_AC_NOT_DETECTED_TEXT = QStringLiteral("amp sense ac not detected");
inline const QString AMP_FAULT_TEXT = QStringLiteral("amp fault");
inline const QString AMP_COMMUNICATION_TEXT = QStringLiteral("amp communication");
inline const QString AMP_OUTPUT_OVER_CURRENT_TEXT = QStringLiteral("amp output over current");
inline const QString AMP_POWER_SUPPLY_OVER_VOLTAGE_TEXT = QStringLiteral("amp power supply over voltage");
inline const QString AMP_CH_2_LOAD_IMPEDENCE_TEXT = QStringLiteral("amp ch 2 load impedence");
inline const QString AMP_CH_1_LOAD_IMPEDENCE_TEXT = QStringLiteral("amp ch 1 load impedence");
inline const QString AMP_1_SENSE_AC_NOT_DETECTED_TEXT = QStringLiteral("amp 1 sense ac not detected");
inline const QString AMP_1_FAULT_TEXT = QStringLiteral("amp 1 fault");
inline const QString AMP_1_CH_1_LOAD_IMPEDENCE_TEXT = QStringLiteral("amp 1 ch 1 load impedence");
inline const QString AMP_1_CH_2_LOAD_IMPEDENCE_TEXT = QStringLiteral("amp 1 ch 2 load impedence");
inline const QString AMP_1_CH_3_LOAD_IMPEDENCE_TEXT = QStringLiteral("amp 1 ch 3 load impedence");
inline const QString AMP_1_POWER_SUPPLY_OVER_VOLTAGE_TEXT = QStringLiteral("amp 1 power supply over voltage");
inline const QString AMP_1_OUTPUT_OVER_CURRENT_TEXT = QStringLiteral("amp 1 output over current");
inline const QString AMP_2_SENSE_AC_NOT_DETECTED_TEXT = QStringLiteral("amp 2 sense ac not detected");
inline const QString AMP_2_FAULT_TEXT = QStringLiteral("amp 2 fault");
inline const QString AMP_2_CH_1_LOAD_IMPDENCE_TEXT = QStringLiteral("amp 2 ch 1 load impdence");
inline const QString AMP_2_CH_2_LOAD_IMPDENCE_TEXT = QStringLiteral("amp 2 ch 2 load impdence");
inline const QString AMP_2_POWER_SUPPLY_OVER_VOLTAGE_TEXT = QStringLiteral("amp 2 power supply over voltage");
inline const QString AMP_2_OUTPUT_OVER_CURRENT_TEXT = QStringLiteral("amp 2 output over current");
inline const QString AMP_3_SENSE_AC_NOT_DETECTED_TEXT = QStringLiteral("amp 3 sense ac not detected");
inline const QString AMP_3_FAULT_TEXT = QStringLiteral("amp 3 fault");
