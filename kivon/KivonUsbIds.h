#pragma once

#include <QString>

#include <cstdint>

// The maker's two USB vendor ids are deployment configuration: they are read from the settings
// and are empty by default, in which case no USB device is recognised as the maker's.
struct KIVON_USB_VENDOR_IDS
{
    bool has_primary = false;
    uint16_t primary = 0;
    bool has_secondary = false;
    uint16_t secondary = 0;

    bool IsPrimary(uint16_t vendor_id) const { return has_primary && vendor_id == primary; }
    bool IsSecondary(uint16_t vendor_id) const { return has_secondary && vendor_id == secondary; }
    bool IsMaker(uint16_t vendor_id) const { return IsPrimary(vendor_id) || IsSecondary(vendor_id); }
    bool Configured() const { return has_primary || has_secondary; }
};

class KivonUsbIds
{
public:
    // Hexadecimal texts of one to four digits, with or without "0x"; 0 is not an id.
    static inline const char* const PRIMARY_USB_VENDOR_ID_SETTING = "Usb/primary_vendor_id";
    static inline const char* const SECONDARY_USB_VENDOR_ID_SETTING = "Usb/secondary_vendor_id";

    // Reads both settings; a text that is not a valid id counts as not configured (and is logged).
    static KIVON_USB_VENDOR_IDS ReadSettings();
    static bool ParseVendorId(const QString& text, uint16_t* vendor_id);
};

// Products of the primary vendor id whose USB-serial port carries the device network.
inline constexpr uint16_t KIVON_USB_SERIAL_PRODUCT_ID_A = 0x1073;
inline constexpr uint16_t KIVON_USB_SERIAL_PRODUCT_ID_B = 0x1080;
// Control units on USB: two products of the secondary vendor id, two of the primary.
inline constexpr uint16_t KIVON_USB_CONTROL_PRODUCT_ID_MODEL_0 = 0x0001; // secondary vendor
inline constexpr uint16_t KIVON_USB_CONTROL_PRODUCT_ID_MODEL_1 = 0x0002; // secondary vendor
inline constexpr uint16_t KIVON_USB_CONTROL_PRODUCT_ID_MODEL_3 = 0x1100; // primary vendor
inline constexpr uint16_t KIVON_USB_CONTROL_PRODUCT_ID_MODEL_5 = 0x1101; // primary vendor
