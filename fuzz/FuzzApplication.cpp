// FuzzApplication.cpp: the headless application the fuzz targets share.
#include "fuzz/FuzzApplication.h"

TTestDriver& FuzzDriver()
{
    static TTestDriver* Driver = [] {
        int Count = 0;
        InitializeTestApplication(Count, nullptr);
        // Never deleted: the fuzzer ends the process without unwinding.
        return new TTestDriver;
    }();
    return *Driver;
}
