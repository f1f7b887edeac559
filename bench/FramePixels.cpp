// FramePixels.cpp: the screen's copy of a window against a fresh rendering of it.
#include "FramePixels.h"

#include <fstream>
#include <string>

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

long DifferingPixels(QWidget* Window)
{
    return DifferingPixels(Window->screen()->grabWindow(Window->winId()).toImage(), Window);
}

long DifferingPixels(const QImage& ShownImage, QWidget* Widget)
{
    // With both images in the same 32-bit format, each pixel is one QRgb and a row can be compared
    // value by value.
    const QImage Shown = ShownImage.convertToFormat(QImage::Format_RGB32);
    const QImage Fresh = Widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The loops below take their bounds from Shown alone, so unequal sizes must leave here; the
    // whole fresh frame then counts as differing.
    if (Shown.size() != Fresh.size())
        return long(Fresh.width()) * Fresh.height();
    long Count = 0;
    for (int Y = 0; Y < Shown.height(); ++Y) {
        const auto* A = reinterpret_cast<const QRgb*>(Shown.constScanLine(Y));
        const auto* B = reinterpret_cast<const QRgb*>(Fresh.constScanLine(Y));
        for (int X = 0; X < Shown.width(); ++X)
            Count += A[X] != B[X];
    }
    return Count;
}

long PeakResidentKib()
{
    std::ifstream Status("/proc/self/status");
    // For a line "VmHWM: 5120 kB", the text after the six-character label goes to stol, which
    // skips blanks and stops at the unit, giving 5120.
    for (std::string Line; std::getline(Status, Line);)
        if (Line.rfind("VmHWM:", 0) == 0)
            return std::stol(Line.substr(6));
    return -1;
}
