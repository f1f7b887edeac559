// MainFormFromLayout.cpp: swaps the embedded layout for the fuzzer's bytes, then builds.
#include "fuzz/MainFormFromLayout.h"

#include "platform/core/Layout.h"
#include "platform/core/Resources.h"

std::unique_ptr<TMainForm> MainFormFromLayout(const std::uint8_t* Data, std::size_t Size)
{
    // Registering a name again replaces the file it stands for.
    static const std::uint8_t Empty = 0;
    TResourceRegistration Replaced("template.layout", Size == 0 ? &Empty : Data, Size);
    try {
        return std::make_unique<TMainForm>(nullptr);
    } catch (const Exception&) {
        return nullptr;
    }
}
