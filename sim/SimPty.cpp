#include "sim/SimPty.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace vksim
{
CSimPty::CSimPty()
{
    char name[128] = {};
    struct termios raw;
    ::cfmakeraw(&raw);
    if (::openpty(&_Master, &_Slave, name, &raw, nullptr) != 0)
    {
        _Master = _Slave = -1;
        return;
    }
    ::fcntl(_Master, F_SETFD, FD_CLOEXEC);
    ::fcntl(_Slave, F_SETFD, FD_CLOEXEC);
    ::fcntl(_Master, F_SETFL, ::fcntl(_Master, F_GETFL) | O_NONBLOCK);
    _Slave_Path = name;
}

CSimPty::~CSimPty()
{
    Hangup();
    if (_Slave >= 0)
        ::close(_Slave);
}

void CSimPty::Hangup()
{
    if (_Master >= 0)
        ::close(_Master);
    _Master = -1;
}
}
