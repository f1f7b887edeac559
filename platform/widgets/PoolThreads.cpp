// PoolThreads.cpp: waits for the toolkit's pooled threads to be gone, by their names among the
// process's threads where the system lists them.
#include "platform/widgets/PoolThreads_p.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace {

// The name the toolkit gives every thread of its pool.
const char* const PooledThreadName = "Thread (pooled)";
constexpr auto Patience = std::chrono::milliseconds(500);

bool AnyPoolThreadLeft()
{
#if defined(__linux__)
    std::error_code Failed;
    for (const auto& Task : std::filesystem::directory_iterator("/proc/self/task", Failed)) {
        std::ifstream Comm(Task.path() / "comm");
        std::string Name;
        if (std::getline(Comm, Name) && Name == PooledThreadName)
            return true;
    }
#endif
    return false;
}

}  // namespace

void AwaitPoolThreadsEnd()
{
    const auto GiveUp = std::chrono::steady_clock::now() + Patience;
    while (AnyPoolThreadLeft() && std::chrono::steady_clock::now() < GiveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}
