// main.cpp: appicon, the generator of a settings program's desktop icon.
//   appicon --board kt-varne|kt-solan FOLDER
// writes NAME.svg and NAME-48.png, NAME-128.png, NAME-256.png into FOLDER, NAME being the
// installed program's name. The build runs it; nothing it writes is committed.
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "IconWriters.h"

int main(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[1], "--board") != 0) {
        std::cerr << "usage: appicon --board kt-varne|kt-solan FOLDER\n";
        return 2;
    }
    try {
        const appicon::TIconDesign Design = appicon::DesignForBoard(argv[2]);
        const std::string Base = std::string(argv[3]) + '/' + Design.Name;
        std::ofstream Svg(Base + ".svg", std::ios::trunc);
        Svg << appicon::SvgText(Design);
        Svg.close();
        if (!Svg)
            throw std::runtime_error("cannot write " + Base + ".svg");
        for (int Size : {48, 128, 256})
            appicon::WritePng(Design, Size, Base + '-' + std::to_string(Size) + ".png");
    } catch (const std::exception& Error) {
        std::cerr << "appicon: " << Error.what() << '\n';
        return 1;
    }
    return 0;
}
