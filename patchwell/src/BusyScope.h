#pragma once

#include "patchwell/Updater.h"

namespace patchwell
{
// Counts one operation that talks to the device for as long as it lives. Adopt takes over a
// count that the starter of a thread already made.
class BusyScope
{
public:
    enum AdoptTag
    {
        Adopt
    };
    explicit BusyScope(Updater* updater) : _Updater(updater)
    {
        if (_Updater != nullptr)
            ++_Updater->busy;
    }
    BusyScope(Updater* updater, AdoptTag) : _Updater(updater) {}
    ~BusyScope()
    {
        if (_Updater != nullptr)
            --_Updater->busy;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Updater* _Updater;
};
}
