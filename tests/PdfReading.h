// PdfReading.h: a PDF read back through poppler's own tools, as a person's viewer would see it.
#pragma once

#include <cstdio>
#include <string>

#include "tests/CommandRun.h"

struct TPdfFacts {
    int Pages{0};
    double WidthPoints{0};
    double HeightPoints{0};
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
