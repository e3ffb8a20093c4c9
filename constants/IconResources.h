#pragma once

// Resource paths of the icons. Every icon lies in ":/icons/"; the name is ICON_ and the file stem
// in capitals ("-" written "_"). Variants: "_on"/"_off" enabled and disabled, "_dark" the light
// skin's variant. Paths are case-sensitive ("matching_lock_close_OFF.png"). The message-panel,
// Dante discovery, drop-hint and help images are named directly by their users.

#include <QString>

// Main toolbar and show mode
inline const QString ICON_GENERAL_ON = QStringLiteral(":/icons/general_on.png");
inline const QString ICON_GENERAL_OFF = QStringLiteral(":/icons/general_off.png");
inline const QString ICON_TOOLS_ON = QStringLiteral(":/icons/tools_on.png");
inline const QString ICON_TOOLS_OFF = QStringLiteral(":/icons/tools_off.png");
inline const QString ICON_DISCOVERY_ON = QStringLiteral(":/icons/discovery_on.png");
inline const QString ICON_DISCOVERY_OFF = QStringLiteral(":/icons/discovery_off.png");
inline const QString ICON_INSPECTOR_ON = QStringLiteral(":/icons/inspector_on.png");
inline const QString ICON_INSPECTOR_OFF = QStringLiteral(":/icons/inspector_off.png");
inline const QString ICON_FULL_ZOOM_ON = QStringLiteral(":/icons/full_zoom_on.png");
inline const QString ICON_FULL_ZOOM_OFF = QStringLiteral(":/icons/full_zoom_off.png");
inline const QString ICON_EYE_ON = QStringLiteral(":/icons/eye_on.png");
inline const QString ICON_EYE_OFF = QStringLiteral(":/icons/eye_off.png");
inline const QString ICON_STORE_ALL_ON = QStringLiteral(":/icons/store_all_on.png");
inline const QString ICON_STORE_ALL_OFF = QStringLiteral(":/icons/store_all_off.png");
inline const QString ICON_MUTE_ON = QStringLiteral(":/icons/mute_on.png");
inline const QString ICON_MUTE_OFF = QStringLiteral(":/icons/mute_off.png");
inline const QString ICON_MUTE_STATUS_MUTED = QStringLiteral(":/icons/mute_status_muted.png");
inline const QString ICON_PADLOCK_CLOSE_ON = QStringLiteral(":/icons/padlock_close_on.png");
inline const QString ICON_PADLOCK_CLOSE_OFF = QStringLiteral(":/icons/padlock_close_off.png");
inline const QString ICON_PADLOCK_OPEN_ON = QStringLiteral(":/icons/padlock_open_on.png");
inline const QString ICON_PADLOCK_OPEN_OFF = QStringLiteral(":/icons/padlock_open_off.png");
inline const QString ICON_SHOW_MODE = QStringLiteral(":/icons/show_mode.png");
inline const QString ICON_DBG_TOOLS_DEVELOPER_LEVEL = QStringLiteral(":/icons/dbg_tools_developer_level.png");

// Main knob and its toolbars (group, item and zone actions)
inline const QString ICON_CREATE_GROUP_ON = QStringLiteral(":/icons/create_group_on.png");
inline const QString ICON_CREATE_GROUP_OFF = QStringLiteral(":/icons/create_group_off.png");
inline const QString ICON_REMOVE_GROUP_ON = QStringLiteral(":/icons/remove_group_on.png");
inline const QString ICON_REMOVE_GROUP_OFF = QStringLiteral(":/icons/remove_group_off.png");
inline const QString ICON_ENTER_IN_GROUP_ON = QStringLiteral(":/icons/enter_in_group_on.png");
inline const QString ICON_ENTER_IN_GROUP_OFF = QStringLiteral(":/icons/enter_in_group_off.png");
inline const QString ICON_EXIT_FROM_GROUP_ON = QStringLiteral(":/icons/exit_from_group_on.png");
inline const QString ICON_EXIT_FROM_GROUP_OFF = QStringLiteral(":/icons/exit_from_group_off.png");
inline const QString ICON_CREATE_ZONE_ON = QStringLiteral(":/icons/create_zone_on.png");
inline const QString ICON_CREATE_ZONE_OFF = QStringLiteral(":/icons/create_zone_off.png");
inline const QString ICON_REMOVE_ZONE_ON = QStringLiteral(":/icons/remove_zone_on.png");
inline const QString ICON_REMOVE_ZONE_OFF = QStringLiteral(":/icons/remove_zone_off.png");
inline const QString ICON_ENTER_IN_ZONE_ON = QStringLiteral(":/icons/enter_in_zone_on.png");
inline const QString ICON_ENTER_IN_ZONE_OFF = QStringLiteral(":/icons/enter_in_zone_off.png");
inline const QString ICON_ADD_ITEM_ON = QStringLiteral(":/icons/add_item_on.png");
inline const QString ICON_ADD_ITEM_OFF = QStringLiteral(":/icons/add_item_off.png");
inline const QString ICON_REMOVE_ITEM_ON = QStringLiteral(":/icons/remove_item_on.png");
inline const QString ICON_REMOVE_ITEM_OFF = QStringLiteral(":/icons/remove_item_off.png");
inline const QString ICON_REMOVE_ALL_ITEM_ON = QStringLiteral(":/icons/remove_all_item_on.png");
inline const QString ICON_REMOVE_ALL_ITEM_OFF = QStringLiteral(":/icons/remove_all_item_off.png");
inline const QString ICON_AUTO_GROUPING_ON = QStringLiteral(":/icons/auto_grouping_on.png");
inline const QString ICON_AUTO_GROUPING_OFF = QStringLiteral(":/icons/auto_grouping_off.png");
inline const QString ICON_ARC_DELAY_ON = QStringLiteral(":/icons/arc_delay_on.png");
inline const QString ICON_ARC_DELAY_OFF = QStringLiteral(":/icons/arc_delay_off.png");
inline const QString ICON_MATCHING_ITEM_ON = QStringLiteral(":/icons/matching_item_on.png");
inline const QString ICON_MATCHING_ITEM_OFF = QStringLiteral(":/icons/matching_item_off.png");
inline const QString ICON_KNOB_BUTTON_GROUP_ON = QStringLiteral(":/icons/knob_button_group_on.png");
inline const QString ICON_KNOB_BUTTON_ITEM_ON = QStringLiteral(":/icons/knob_button_item_on.png");

// Panels
inline const QString ICON_APPLY_ON = QStringLiteral(":/icons/apply_on.png");
inline const QString ICON_APPLY_OFF = QStringLiteral(":/icons/apply_off.png");
inline const QString ICON_CANCEL_ON = QStringLiteral(":/icons/cancel_on.png");
inline const QString ICON_CANCEL_OFF = QStringLiteral(":/icons/cancel_off.png");
inline const QString ICON_LEFT_SCROLL_ON = QStringLiteral(":/icons/left_scroll_on.png");
inline const QString ICON_LEFT_SCROLL_OFF = QStringLiteral(":/icons/left_scroll_off.png");
inline const QString ICON_RIGHT_SCROLL_ON = QStringLiteral(":/icons/right_scroll_on.png");
inline const QString ICON_RIGHT_SCROLL_OFF = QStringLiteral(":/icons/right_scroll_off.png");
inline const QString ICON_EXPAND_LEFT_ON = QStringLiteral(":/icons/expand_left_on.png");
inline const QString ICON_EXPAND_RIGHT_ON = QStringLiteral(":/icons/expand_right_on.png");
inline const QString ICON_OSC_LOGO_ON = QStringLiteral(":/icons/osc_logo_on.png");
inline const QString ICON_OSC_LOGO_OFF = QStringLiteral(":/icons/osc_logo_off.png");

// Skin pairs
inline const QString ICON_ARROW_DOWN_ON = QStringLiteral(":/icons/arrow_down_on.png");
inline const QString ICON_ARROW_DOWN_ON_DARK = QStringLiteral(":/icons/arrow_down_on_dark.png");
inline const QString ICON_ARROW_UP_ON = QStringLiteral(":/icons/arrow_up_on.png");
inline const QString ICON_ARROW_UP_ON_DARK = QStringLiteral(":/icons/arrow_up_on_dark.png");
inline const QString ICON_PLUS_ON = QStringLiteral(":/icons/plus_on.png");
inline const QString ICON_PLUS_ON_DARK = QStringLiteral(":/icons/plus_on_dark.png");
inline const QString ICON_MINUS_ON = QStringLiteral(":/icons/minus_on.png");
inline const QString ICON_MINUS_ON_DARK = QStringLiteral(":/icons/minus_on_dark.png");
inline const QString ICON_FULL_SCREEN = QStringLiteral(":/icons/full_screen.png");
inline const QString ICON_FULL_SCREEN_DARK = QStringLiteral(":/icons/full_screen_dark.png");
inline const QString ICON_ETHERNET_CONTROL_CONNECTION = QStringLiteral(":/icons/ethernet_control_connection.png");
inline const QString ICON_ETHERNET_CONTROL_CONNECTION_DARK =
    QStringLiteral(":/icons/ethernet_control_connection_dark.png");
inline const QString ICON_USB_CONTROL_CONNECTION = QStringLiteral(":/icons/usb_control_connection.png");
inline const QString ICON_USB_CONTROL_CONNECTION_DARK = QStringLiteral(":/icons/usb_control_connection_dark.png");
inline const QString ICON_DANTE_CONTROL_CONNECTION = QStringLiteral(":/icons/dante_control_connection.png");
inline const QString ICON_DANTE_CONTROL_CONNECTION_DARK = QStringLiteral(":/icons/dante_control_connection_dark.png");
inline const QString ICON_GROUP_EQUALIZER_GEAR_ON = QStringLiteral(":/icons/group_equalizer_gear_on.png");
inline const QString ICON_GROUP_EQUALIZER_GEAR_ON_DARK = QStringLiteral(":/icons/group_equalizer_gear_on_dark.png");
inline const QString ICON_GROUP_ITEMS_EYE_ON = QStringLiteral(":/icons/group_items_eye_on.png");
inline const QString ICON_GROUP_ITEMS_EYE_ON_DARK = QStringLiteral(":/icons/group_items_eye_on_dark.png");
inline const QString ICON_TOGGLE_SELECTION_ON = QStringLiteral(":/icons/toggle_selection_on.png");
inline const QString ICON_TOGGLE_SELECTION_ON_DARK = QStringLiteral(":/icons/toggle_selection_on_dark.png");

// Filter types (skin pairs)
inline const QString ICON_GENERIC_PASS_FILTER = QStringLiteral(":/icons/generic_pass_filter.png");
inline const QString ICON_GENERIC_PASS_FILTER_DARK = QStringLiteral(":/icons/generic_pass_filter_dark.png");
inline const QString ICON_ALL_PASS_FILTER = QStringLiteral(":/icons/all_pass_filter.png");
inline const QString ICON_ALL_PASS_FILTER_DARK = QStringLiteral(":/icons/all_pass_filter_dark.png");
inline const QString ICON_HI_PASS_FILTER = QStringLiteral(":/icons/hi_pass_filter.png");
inline const QString ICON_HI_PASS_FILTER_DARK = QStringLiteral(":/icons/hi_pass_filter_dark.png");
inline const QString ICON_LOW_PASS_FILTER = QStringLiteral(":/icons/low_pass_filter.png");
inline const QString ICON_LOW_PASS_FILTER_DARK = QStringLiteral(":/icons/low_pass_filter_dark.png");
inline const QString ICON_SHELVING_HI_PASS_FILTER = QStringLiteral(":/icons/shelving_hi_pass_filter.png");
inline const QString ICON_SHELVING_HI_PASS_FILTER_DARK = QStringLiteral(":/icons/shelving_hi_pass_filter_dark.png");
inline const QString ICON_SHELVING_LOW_PASS_FILTER = QStringLiteral(":/icons/shelving_low_pass_filter.png");
inline const QString ICON_SHELVING_LOW_PASS_FILTER_DARK = QStringLiteral(":/icons/shelving_low_pass_filter_dark.png");

// Indicators
inline const QString ICON_CHECK = QStringLiteral(":/icons/check.png");
inline const QString ICON_CHECK_ON = QStringLiteral(":/icons/check_on.png");
inline const QString ICON_CHECK_OFF = QStringLiteral(":/icons/check_off.png");
inline const QString ICON_RADIO_ON_CHECKED = QStringLiteral(":/icons/radio_on_checked.png");
inline const QString ICON_RADIO_ON_UNCHECKED = QStringLiteral(":/icons/radio_on_unchecked.png");
inline const QString ICON_RADIO_ON_CHECKED_CROSS = QStringLiteral(":/icons/radio_on_checked_cross.png");
inline const QString ICON_RADIO_OFF_CHECKED = QStringLiteral(":/icons/radio_off_checked.png");
inline const QString ICON_RADIO_OFF_UNCHECKED = QStringLiteral(":/icons/radio_off_unchecked.png");

// Diagnostics
inline const QString ICON_DIAG_ERROR_TYPE = QStringLiteral(":/icons/diag_error_type.png");
inline const QString ICON_DIAG_WARNING_TYPE = QStringLiteral(":/icons/diag_warning_type.png");
inline const QString ICON_DIAG_GENERIC_CONTEXT = QStringLiteral(":/icons/diag_generic_context.png");
inline const QString ICON_DIAG_ETHERNET_CONTEXT = QStringLiteral(":/icons/diag_ethernet_context.png");
inline const QString ICON_DIAG_USB_CONTEXT = QStringLiteral(":/icons/diag_usb_context.png");
inline const QString ICON_DIAG_RS_485_CONTEXT = QStringLiteral(":/icons/diag_rs_485_context.png");
inline const QString ICON_DIAG_DANTE_CONTEXT = QStringLiteral(":/icons/diag_dante_context.png");
inline const QString ICON_DIAG_EQ_NOT_SYNC_CONTEXT = QStringLiteral(":/icons/diag_eq_not_sync_context.png");
inline const QString ICON_FIRMWARE_NOT_SYNC_CONTEXT = QStringLiteral(":/icons/firmware_not_sync_context.png");
inline const QString ICON_DIAG_ERROR_FILTER = QStringLiteral(":/icons/diag_error_filter.png");
inline const QString ICON_DIAG_WARNING_FILTER = QStringLiteral(":/icons/diag_warning_filter.png");
inline const QString ICON_DIAG_INFO_FILTER = QStringLiteral(":/icons/diag_info_filter.png");
inline const QString ICON_DIAG_INFO_SELECTED_FILTER = QStringLiteral(":/icons/diag_info_selected_filter.png");

// Firmware states
inline const QString ICON_FIRMWARE_UPGRADE = QStringLiteral(":/icons/firmware_upgrade.png");
inline const QString ICON_FIRMWARE_DOWNGRADE = QStringLiteral(":/icons/firmware_downgrade.png");
inline const QString ICON_FIRMWARE_NO_CHANGE = QStringLiteral(":/icons/firmware_no_change.png");
inline const QString ICON_FIRMWARE_INFO = QStringLiteral(":/icons/firmware_info.png");
inline const QString ICON_FIRMWARE_CHANGE = QStringLiteral(":/icons/firmware_change.png");

// Cloud and remote files
inline const QString ICON_CLOUD_ON = QStringLiteral(":/icons/cloud_on.png");
inline const QString ICON_CLOUD_OFF = QStringLiteral(":/icons/cloud_off.png");
inline const QString ICON_CLOUD_UNREACH_ON = QStringLiteral(":/icons/cloud_unreach_on.png");
inline const QString ICON_CLOUD_UPLOAD_ON = QStringLiteral(":/icons/cloud_upload_on.png");
inline const QString ICON_LOCAL_PC = QStringLiteral(":/icons/local_pc.png");
inline const QString ICON_FILE_ADD = QStringLiteral(":/icons/file_add.png");
inline const QString ICON_FILE_DEL = QStringLiteral(":/icons/file_del.png");
inline const QString ICON_FILE_RENAME = QStringLiteral(":/icons/file_rename.png");
inline const QString ICON_FILE_CUT = QStringLiteral(":/icons/file_cut.png");
inline const QString ICON_FILE_COPY = QStringLiteral(":/icons/file_copy.png");
inline const QString ICON_FILE_PASTE = QStringLiteral(":/icons/file_paste.png");
inline const QString ICON_FILE_UP = QStringLiteral(":/icons/file_up.png");
inline const QString ICON_ACTIVE_DOWNLOAD = QStringLiteral(":/icons/active_download.gif");

// Pictures and single images
inline const QString ICON_LOGO = QStringLiteral(":/icons/logo.png");
inline const QString ICON_SPLASH = QStringLiteral(":/icons/splash.png");
inline const QString ICON_APPLICATION = QStringLiteral(":/icons/application_icon.png");
inline const QString ICON_HALVORI = QStringLiteral(":/icons/halvori.png");
inline const QString ICON_SMPS = QStringLiteral(":/icons/smps.png");
inline const QString ICON_TEMPERATURE = QStringLiteral(":/icons/temperature.png");
inline const QString ICON_ETHERNET = QStringLiteral(":/icons/ethernet.png");
inline const QString ICON_CLOSE_LOCK_CHAIN = QStringLiteral(":/icons/close_lock_chain.png");
inline const QString ICON_MATCHING_LOCK_CLOSE_OFF = QStringLiteral(":/icons/matching_lock_close_OFF.png");
inline const QString ICON_SELECTOR_IMAGE_OPEN_ON = QStringLiteral(":/icons/selector_image_open_on.png");
inline const QString ICON_SELECTOR_IMAGE_CLOSE_ON = QStringLiteral(":/icons/selector_image_close_on.png");
inline const QString ICON_WAIT_EXTERN = QStringLiteral(":/icons/wait_extern.png");
inline const QString ICON_WAIT_INTERN = QStringLiteral(":/icons/wait_intern.png");
inline const QString ICON_ICON_MUTE_ALL_XL = QStringLiteral(":/icons/icon-mute-all-xl.png");
inline const QString ICON_TRASH_ICON = QStringLiteral(":/icons/trash_icon.png");
