// FuzzApplication.h: what every fuzz target starts with: the application headless, with a test
// driver that answers message boxes and pumps events, as in the test programs.
#pragma once

#include "platform/testing/TestDriver.h"

// The one driver of the fuzzing process, made on first use.
TTestDriver& FuzzDriver();
