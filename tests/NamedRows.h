// NamedRows.h: the rows of a parameterised suite carry a name, and that name, not the row's
// bytes, is what a test listing and a failure line show.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <concepts>
#include <ostream>
#include <string>

// A row of a TEST_P table derives from this, its name first: `TStartCase{"Enter", KeyReturn}`.
// The printer is a constrained template so that it wins over the test library's own printer,
// which would otherwise match the derived row exactly and dump its bytes.
struct TNamedRow {
    const char* Name;

    template <std::derived_from<TNamedRow> TRow>
    friend void PrintTo(const TRow& Row, std::ostream* Stream)
    {
        *Stream << '"' << Row.Name << '"';
    }
};

// Names each instantiated test after its row, with what a test name may not hold made '_'.
struct TRowName {
    template <std::derived_from<TNamedRow> TRow>
    std::string operator()(const testing::TestParamInfo<TRow>& Info) const
    {
        std::string Name = Info.param.Name;
        for (char& C : Name)
            if (!std::isalnum(static_cast<unsigned char>(C)))
                C = '_';
        return Name;
    }
};

inline constexpr TRowName RowName;
