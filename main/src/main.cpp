#include "main/src/ApplicationEntry.h"

int main(int argc, char** argv)
{
    return RunApplication(argc, argv);
}
