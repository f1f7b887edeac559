// screengrab: saves the current display as a PNG file; used by `make run` on a virtual display.
#include <cstdio>

#include "platform/testing/TestDriver.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screengrab OUTPUT.png\n");
        return 2;
    }
    try {
        Application->Initialize();
        bool Saved = SaveScreenToPng(argv[1]);
        Application->Finalize();
        return Saved ? 0 : 1;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "screengrab: %s\n", Error.what());
        return 1;
    }
}
