#pragma once

// Where the cloud service is and how the installation logs in: deployment configuration kept in the
// application settings, never built in. Every value is empty by default, and the cloud then reports
// that it is not configured.

#include "quovane/QuovaneTypes.h"

#include <string>

struct CLOUD_SERVICE_SETTINGS
{
    static inline const char* const SERVICE_ADDRESS_SETTING = "Cloud/service_address";
    static inline const char* const DOWNLOAD_ADDRESS_SETTING = "Cloud/download_address";
    static inline const char* const TRUSTED_CA_FILE_SETTING = "Cloud/trusted_ca_file";
    static inline const char* const HTTP_TIMEOUT_SETTING = "Cloud/http_timeout_ms";
    static inline const char* const SCENERY_NAME_SETTING = "Cloud/scenery_name";
    static inline const char* const SCENERY_PASSWORD_SETTING = "Cloud/scenery_password";

    // Reads the application settings; a time-out that is not a positive number keeps 30 s.
    static CLOUD_SERVICE_SETTINGS Read();

    // What the cloud client library needs of them.
    QuovelSettings ConnectionSettings() const;
    // True when the service address, the scenery name and its password are all set.
    bool IsConfigured() const;

    std::string service_address;
    std::string download_address;
    std::string trusted_ca_file;
    uint32_t http_timeout_ms = 30000;
    std::string scenery_name;
    std::string scenery_password;
};
