// MainFormFromLayout.h: builds the program's main window from layout bytes given in place of
// its embedded layout, the way the program itself builds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/template.h"

// The window, or nullptr when the layout is refused (as it must be, with a clear error).
std::unique_ptr<TMainForm> MainFormFromLayout(const std::uint8_t* Data, std::size_t Size);
