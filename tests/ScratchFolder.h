// ScratchFolder.h: a fresh folder of a test's own, under /tmp unless another parent is given,
// named so that no other run shares it, and removed with all it holds when the object ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>

class TScratchFolder {
public:
    // The prefix "sheet-cli" makes a folder such as /tmp/sheet-cli-Ab12Cd.
    explicit TScratchFolder(const std::string& Prefix, const std::filesystem::path& Parent = "/tmp")
    {
        std::string Template = (Parent / (Prefix + "-XXXXXX")).string();
        if (mkdtemp(Template.data()) == nullptr)
            throw std::runtime_error("cannot make a scratch folder from " + Template);
        FPath = Template;
    }
    ~TScratchFolder()
    {
        std::error_code Failure;
        std::filesystem::remove_all(FPath, Failure);
        if (Failure)
            std::cerr << "cannot remove the scratch folder " << FPath << ": " << Failure.message() << '\n';
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};
