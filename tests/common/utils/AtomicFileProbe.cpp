// Starts a save of the file named on its command line and never finishes it, as a process that
// ends mid-write leaves a save: writes part of the content, prints the temporary file's path and
// waits to be killed. Ends without finishing or discarding the save when its input closes.
// usage: atomic_file_probe <target>
#include "common/utils/AtomicFile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    CAtomicFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.Open() || file.Device().write("half of a document") < 0 || !file.Device().flush())
        return 1;
    std::printf("%s\n", QFile::encodeName(file.TemporaryPath()).constData());
    std::fflush(stdout);
    while (std::getchar() != EOF)
    {
    }
    std::_Exit(0);
}
