#pragma once

// Result codes, log levels, export marking and connection settings of the cloud client library.

#include <cstdint>
#include <string>

#define QUOVANE_API __attribute__((visibility("default")))

enum e_nd_libret : int
{
    ND_LIBRET_OK = 0,
    ND_LIBRET_NO_CUSTOMER_TOKEN = 1,
    ND_LIBRET_CONNECTION_ERROR = 2,
    ND_LIBRET_SERVER_ERROR = 3,
    ND_LIBRET_SCENERY_REFUSED = 4,
    ND_LIBRET_USER_REFUSED = 5
};

// 0: no log file; any other value opens the library log and lets every message through.
enum QUOVEL_LEVEL_LOG : int
{
    QUOVEL_LOG_OFF = 0,
    QUOVEL_LOG_ON = 1
};

// Where the service is and how it is reached; one set per process. Deployment configuration:
// the service address is empty by default, and every request then fails with "not configured".
struct QuovelSettings
{
    // The REST base address, "https://host[:port]/api/v2". Only https is accepted.
    std::string serviceAddress;
    // Where downloads are fetched from; empty: the service address without its path.
    std::string downloadAddress;
    // A PEM file of certificate authorities trusted besides the system's (and SSL_CERT_FILE).
    std::string trustedCaFile;
    // Time-out of one HTTP exchange.
    uint32_t timeoutMs = 30000;
};
