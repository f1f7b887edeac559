// SoakCycle.h: one cycle of everything a person does with the program's main window, and the
// panel invariants that must hold after it.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "app/template.h"
#include "platform/testing/TestDriver.h"

class TSoakCycle {
public:
    TSoakCycle(TMainForm* Form, TTestDriver& Driver, unsigned Seed);
    // Hovers each circle, pins, types random and invalid text, chooses, clicks jumpers, toggles
    // filters, walks Previous and Next, and ends with Done.
    void Run();
    // Empty while every panel agrees with its jumpers and nothing showed an error box; else
    // what broke.
    std::string BrokenInvariant() const;

private:
    void Pin(TBoardHighlight* Circle);
    void PressPopupButton(TBoardHighlight* Circle, const char* Name);
    void TypeAddress();
    void ChooseInterrupt();
    void ToggleFilters();
    void WalkAndClose();
    int Pick(int Count) { return int(FRandom() % unsigned(Count)); }

    TMainForm* FForm;
    TTestDriver& FDriver;
    std::mt19937 FRandom;
    // The address the jumpers must show: the last one the board took from the edit, or clicked.
    std::uint32_t FJumpersShow{0};
};
