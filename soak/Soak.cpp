// Soak.cpp: the real program through the test driver for many cycles of every user action.
// Checks the panel invariants after every cycle, reports resident memory after a warm-up and
// at the end, and fails when it grew by more than 1 MB per 10,000 cycles.
//
//   soak [cycles]        (10,000 unless given)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "setupctrls/supporter/SupportForms.h"
#include "soak/SoakCycle.h"

namespace {

// Resident memory of this process in kB.
long ResidentKilobytes()
{
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind("VmRSS:", 0) == 0)
            return std::strtol(Line.c_str() + 6, nullptr, 10);
    return -1;
}

// Sanitizers hold freed memory back in quarantine, so resident memory says nothing there.
constexpr bool MemoryIsMeaningful()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    const long Cycles = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    if (Cycles <= 0) {
        std::fprintf(stderr, "usage: soak [cycles]\n");
        return 2;
    }
    const long WarmUp = std::min(500L, std::max(1L, Cycles / 10));
    InitializeTestApplication(argc, argv);
    int Result = 0;
    {
        TTestDriver Driver;
        Driver.MovePointer({0, 0});
        auto Form = std::make_unique<TMainForm>(nullptr);
        Application->SetMainForm(Form.get());
        Form->Show();
        Driver.Pump();
        Driver.RunIdle();
        Driver.ElapseTimers();
        Driver.ClickControl(Form->SetSup->HelpForm->StartButton);

        TSoakCycle Cycle(Form.get(), Driver, 20261215);
        long AfterWarmUp = 0;
        for (long Index = 1; Index <= Cycles; ++Index) {
            Cycle.Run();
            const std::string Broken = Cycle.BrokenInvariant();
            if (!Broken.empty()) {
                std::fprintf(stderr, "soak: cycle %ld: %s\n", Index, Broken.c_str());
                Result = 1;
                break;
            }
            if (Index == WarmUp)
                AfterWarmUp = ResidentKilobytes();
        }
        if (Result == 0) {
            const long AtEnd = ResidentKilobytes();
            const long Allowed = 1024 * std::max(1L, Cycles / 10000);
            std::printf("soak: %ld cycles, every invariant held; resident memory %ld kB after %ld warm-up "
                        "cycles, %ld kB at the end (%+ld kB, allowed %ld kB)\n",
                        Cycles, AfterWarmUp, WarmUp, AtEnd, AtEnd - AfterWarmUp, Allowed);
            if (!MemoryIsMeaningful()) {
                std::printf("soak: sanitized build, memory growth not judged\n");
            } else if (AtEnd - AfterWarmUp > Allowed) {
                std::fprintf(stderr, "soak: resident memory grew by more than %ld kB\n", Allowed);
                Result = 1;
            }
        }
        Application->SetMainForm(nullptr);
    }
    Application->Finalize();
    return Result;
}
