// LLMVWDMTesting.h: for tests only. The binding's state lives once per process, so each test
// puts it back to its start state to try a scenario afresh.
#pragma once

namespace LLMVWDM {

// Every slot null and DriverAvailable false, as at program start. Libraries loaded by earlier
// bindings stay loaded, as they would in a running program.
void ResetDriverBinding();

}  // namespace LLMVWDM
