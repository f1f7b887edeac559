// Resources.cpp: the table of embedded files.
#include "platform/core/Resources.h"

#include <map>

#include "platform/core/Classes.h"

namespace {
// Keeps a map from name to bytes that registrations fill and both lookups read.
std::map<std::string, std::span<const std::uint8_t>>& Table()
{
    // Built on first call, so registrations run during static initialization find it ready.
    static std::map<std::string, std::span<const std::uint8_t>> Resources;
    return Resources;
}
}  // namespace

TResourceRegistration::TResourceRegistration(const char* Name, const unsigned char* Data, std::size_t Size)
{
    // Stores a view, not a copy, so Data must outlive the table; a repeated name replaces the
    // earlier entry.
    Table()[Name] = {reinterpret_cast<const std::uint8_t*>(Data), Size};
}

std::span<const std::uint8_t> FindResource(const std::string& Name)
{
    auto It = Table().find(Name);
    if (It == Table().end())
        throw Exception("Resource " + Name + " not found");
    return It->second;
}

bool HasResource(const std::string& Name)
{
    return Table().count(Name) != 0;
}
