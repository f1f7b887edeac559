// Resources.h: files compiled into the executable (the stored layout, the photograph), so the
// program reads nothing from disk at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Registers one embedded file; generated sources hold one of these per file.
class TResourceRegistration {
public:
    TResourceRegistration(const char* Name, const unsigned char* Data, std::size_t Size);
};

// The bytes of an embedded file; throws EResourceNotFound when nothing has that name.
std::span<const std::uint8_t> FindResource(const std::string& Name);
bool HasResource(const std::string& Name);
