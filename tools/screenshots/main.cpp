// screenshots: opens the real main window headless and saves PNG pictures of it into the
// folder given, for people to look at what the program shows.
#include <cstdio>
#include <string>

#include "app/template.h"
#include "platform/testing/TestDriver.h"

namespace {

void Save(TTestDriver& Driver, TWinControl* Window, const std::string& Folder, const std::string& Name)
{
    std::string Path = Folder + "/" + Name + ".png";
    if (!Driver.SaveGrab(Window, Path))
        throw Exception("cannot write " + Path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots FOLDER\n");
        return 2;
    }
    const std::string Folder = argv[1];
    try {
        InitializeTestApplication(argc, argv);
        {
            TTestDriver Driver;
            Driver.MovePointer({0, 0});
            TMainForm Form(nullptr);
            Form.Show();
            Driver.Pump();
            Save(Driver, &Form, Folder, "main-window");
        }
        Application->Finalize();
        return 0;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "screenshots: %s\n", Error.what());
        return 1;
    }
}
