// EnvironmentVariable.h: an environment variable set, or unset, for one test's scope, and put
// back as it was at its end.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

class TVariable {
public:
    // A null Value unsets the variable.
    TVariable(const char* Name, const char* Value) : FName(Name)
    {
        if (const char* Old = getenv(Name))
            FOld = Old;
        if (Value != nullptr)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    ~TVariable()
    {
        if (FOld)
            setenv(FName, FOld->c_str(), 1);
        else
            unsetenv(FName);
    }
    TVariable(const TVariable&) = delete;
    TVariable& operator=(const TVariable&) = delete;

private:
    const char* FName;
    std::optional<std::string> FOld;
};
