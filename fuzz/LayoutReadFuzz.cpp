// LayoutReadFuzz.cpp: any bytes as the main window's stored layout, read into components of
// the registered classes with handlers bound and OnCreate run; never shown. Refusal is fine,
// a memory error or undefined behaviour is a finding.
#include "fuzz/FuzzApplication.h"
#include "fuzz/MainFormFromLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TTestDriver& Driver = FuzzDriver();
    MainFormFromLayout(Data, Size).reset();
    Driver.Pump();
    Driver.ClearMessageBoxes();
    return 0;
}
