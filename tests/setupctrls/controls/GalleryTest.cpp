// The jumper gallery: every orientation, open and closed, with and without outline, on a
// coloured radio panel and on a plain panel. With SCREENSHOT_DIR set it is saved there as
// jumper-gallery.png for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "setupctrls/controls/RadioPanel.h"
#include "setupctrls/controls/TwoJumper.h"

namespace {

constexpr int Cell = 50;
constexpr int Margin = 10;
constexpr int HeaderHeight = 24;
constexpr int AreaWidth = 4 * Cell + 2 * Margin;
constexpr int AreaHeight = 4 * Cell + 2 * Margin;
constexpr TColor SolderMask = RGB(24, 110, 60);

struct TRowLook {
    bool Closed;
    TBorderStyle Border;
};

const TRowLook Rows[] = {{false, bsSingle}, {true, bsSingle}, {false, bsNone}, {true, bsNone}};
const TOrientationType Columns[] = {otUp, otDown, otLeft, otRight};

void AddHeader(TForm* Form, int Left, const std::string& Caption)
{
    auto* Header = new TPanel(Form);
    Header->SetParent(Form);
    Header->SetBounds(Left, 0, AreaWidth, HeaderHeight);
    Header->SetCaption(Caption);
}

// Fills a panel with the grid: rows by look, columns by orientation, each jumper centred in
// its cell at the size its orientation suits.
void AddJumpers(TForm* Form, TWinControl* Area)
{
    for (int Row = 0; Row < 4; ++Row) {
        for (int Column = 0; Column < 4; ++Column) {
            const bool Vertical = Columns[Column] == otLeft || Columns[Column] == otRight;
            const int Width = Vertical ? 18 : 34, Height = Vertical ? 34 : 18;
            auto* Jumper = new TTwoJumper(Form);
            Jumper->SetBounds(Margin + Column * Cell + (Cell - Width) / 2, Margin + Row * Cell + (Cell - Height) / 2,
                              Width, Height);
            Jumper->SetOrientation(Columns[Column]);
            Jumper->SetClosed(Rows[Row].Closed);
            Jumper->SetBorderStyle(Rows[Row].Border);
            Jumper->SetParent(Area);
        }
    }
}

}  // namespace

TEST(Gallery, JumpersOnARadioPanelAndOnAPlainPanel)
{
    TTestDriver Driver;
    TForm Form(nullptr);
    Form.SetCaption("Jumper gallery");
    Form.SetClientWidth(2 * AreaWidth + Margin);
    Form.SetClientHeight(HeaderHeight + AreaHeight);

    AddHeader(&Form, 0, "TRadioPanel");
    auto* Radio = new TRadioPanel(&Form);
    Radio->SetParent(&Form);
    Radio->SetBounds(0, HeaderHeight, AreaWidth, AreaHeight);
    Radio->SetColor(SolderMask);
    Radio->Show();
    AddJumpers(&Form, Radio);

    AddHeader(&Form, AreaWidth + Margin, "TPanel");
    auto* Plain = new TPanel(&Form);
    Plain->SetParent(&Form);
    Plain->SetBounds(AreaWidth + Margin, HeaderHeight, AreaWidth, AreaHeight);
    AddJumpers(&Form, Plain);

    Form.Show();
    // Each jumper's top-left pixel lies outside its base or is its cap's outline: on the
    // radio panel the open ones show the panel's colour there, on the plain one the face.
    auto Corner = [&Driver](TWinControl* Area) {
        const TControl* First = Area->Controls(0);
        return Driver.Grab(Area)->Pixel(First->Left(), First->Top());
    };
    EXPECT_EQ(Corner(Radio), SolderMask);
    EXPECT_EQ(Corner(Plain), ColorToRGB(clBtnFace));

    if (const char* Dir = std::getenv("SCREENSHOT_DIR")) {
        std::filesystem::create_directories(Dir);
        EXPECT_TRUE(Driver.SaveGrab(&Form, std::string(Dir) + "/jumper-gallery.png"));
    }
}
