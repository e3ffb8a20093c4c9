#pragma once

#include <string>

namespace vksim
{
// A pseudo-terminal pair standing in for a serial line: the application opens the slave path
// as its serial port, the simulated peer reads and writes the master side. Both ends are raw.
// The pair keeps its own slave descriptor open, so the master never sees the line hang up while
// the application closes and reopens the port; Hangup() closes the master, as an unplugged
// adapter would.
class CSimPty
{
public:
    CSimPty();
    ~CSimPty();
    CSimPty(const CSimPty&) = delete;
    CSimPty& operator=(const CSimPty&) = delete;

    bool Ok() const { return _Master >= 0; }
    int MasterFd() const { return _Master; }
    const std::string& SlavePath() const { return _Slave_Path; }
    void Hangup();

private:
    int _Master = -1;
    int _Slave = -1;
    std::string _Slave_Path;
};
}
