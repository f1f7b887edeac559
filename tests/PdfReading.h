// PdfReading.h: a PDF read back through poppler's own tools, as a person's viewer would see it.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/CommandRun.h"

struct TPdfFacts {
    int Pages{0};
    double WidthPoints{0};
    double HeightPoints{0};
    // The document information a PDF reader shows under its properties.
    std::string Title;
    std::string Creator;
    // The text with every run of white space made one space, so that a phrase is found
    // wherever the page broke its lines.
    std::string Text;
};

inline TPdfFacts ReadPdf(const std::string& FileName)
{
    TPdfFacts Facts;
    const std::string Info = RunCommand({"/usr/bin/pdfinfo", FileName}).Output;
    if (const std::size_t At = Info.find("Pages:"); At != std::string::npos)
        std::sscanf(Info.c_str() + At, "Pages: %d", &Facts.Pages);
    if (const std::size_t At = Info.find("Page size:"); At != std::string::npos)
        std::sscanf(Info.c_str() + At, "Page size: %lf x %lf", &Facts.WidthPoints, &Facts.HeightPoints);
    // A field's value starts after the spaces that align it and ends at the line's end.
    const std::string Lines = "\n" + Info;
    const auto Field = [&Lines](const char* Name) {
        const std::size_t At = Lines.find("\n" + std::string(Name) + ":");
        if (At == std::string::npos)
            return std::string();
        const std::size_t Start = Lines.find_first_not_of(' ', At + 2 + std::strlen(Name));
        const std::size_t End = Lines.find('\n', Start);
        return Start == std::string::npos ? std::string() : Lines.substr(Start, End - Start);
    };
    Facts.Title = Field("Title");
    Facts.Creator = Field("Creator");
    const std::string Text = RunCommand({"/usr/bin/pdftotext", FileName, "-"}).Output;
    bool Space = false;
    for (char C : Text) {
        const bool White = C == ' ' || C == '\n' || C == '\t' || C == '\f' || C == '\r';
        if (White && !Space && !Facts.Text.empty())
            Facts.Text += ' ';
        else if (!White)
            Facts.Text += C;
        Space = White;
    }
    return Facts;
}
