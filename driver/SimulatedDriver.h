// SimulatedDriver.h: lets a program find the simulated driver library that is built beside it,
// through the loader's trusted directories; the current directory stays unsearched.
#pragma once

// Trusts the folder "simdriver" beside the running executable. Without that folder (as where
// the program is installed), or where the executable's path cannot be read, nothing is added and
// the program finds the driver library through the system's search alone.
void TrustSimulatedDriverBesideProgram();
