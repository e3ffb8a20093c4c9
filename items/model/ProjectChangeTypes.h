#pragma once

// What happened to the project file, as the project registry announces it. Header only.

#include <cstdint>

enum PROJECT_CHANGED : int32_t
{
    PROJECT_OPENED = 0,
    PROJECT_SAVED = 1,
    PROJECT_CREATED = 2,
    PROJECT_RECOVERED = 3
};
