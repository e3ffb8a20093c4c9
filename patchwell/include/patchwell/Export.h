#pragma once

// The library is built with hidden symbols; what carries this mark is its exported interface.
#if defined(PATCHWELL_STATIC)
#define PATCHWELL_API
#else
#define PATCHWELL_API __attribute__((visibility("default")))
#endif
