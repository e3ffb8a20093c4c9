#pragma once

// The one way into cpprestsdk for the library's own sources: its U() macro breaks Boost unless the
// platform-string helpers are turned off before its first header.
#ifndef _TURN_OFF_PLATFORM_STRING
#define _TURN_OFF_PLATFORM_STRING
#endif
#include <cpprest/http_client.h>
#include <cpprest/json.h>
