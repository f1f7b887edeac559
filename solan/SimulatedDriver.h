// SimulatedDriver.h: lets the program find the simulated driver library that is built beside
// it, through the loader's trusted directories; the current directory stays unsearched.
#pragma once

// Trusts the folder "simdriver" beside the running executable. Without that folder, or where
// the executable's path cannot be read, nothing is added and the program runs without cards.
void TrustSimulatedDriverBesideProgram();
