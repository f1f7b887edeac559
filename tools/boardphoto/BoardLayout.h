// BoardLayout.h: where everything sits on the photographed board, as data.
// The settings program lays its highlight circles over fixed spots of the
// photograph, so the jumper positions here are derived from those spots and
// the painter only draws what this layout lists.
#pragma once

#include "BitmapFont.h"
#include "Geometry.h"

#include <string>
#include <vector>

namespace boardphoto {

constexpr int PhotoWidth = 600;
constexpr int PhotoHeight = 636;

// The program stretches the photograph into a 400 x 400 picture area.
constexpr int ViewSize = 400;
constexpr float ViewToPhotoX = static_cast<float>(PhotoWidth) / ViewSize;
constexpr float ViewToPhotoY = static_cast<float>(PhotoHeight) / ViewSize;

enum class EPartKind {
    pkJumperHeader,   // two-pin option jumper, optionally with a shunt cap
    pkPinHeader,      // bare pin field, such as the upgrade connector
    pkStackConnector, // a PC/104 bus connector
    pkBoxHeader,      // shrouded ribbon-cable header for the field wiring
    pkRelay,
    pkOptocoupler,
    pkSoic,           // gull-wing chip, leads on the two long sides
    pkPlcc,           // square chip with J-leads on all four sides
    pkElectrolytic,
    pkResistor,       // 0805 chip resistor
    pkCapacitor,      // 0805 ceramic capacitor
    pkDiode,          // SOD-123 flyback diode, cathode band on the right
    pkLed,
    pkMountingHole,
};

// One physical part. Box is its outline seen from above; pins are laid out
// Columns x Rows over that box. A vertical part has its long axis along y.
struct TPart {
    EPartKind Kind;
    TRectF Box;
    std::string Marking{};
    int Columns{1};
    int Rows{1};
    bool Capped{false};
    // The jumper area a part other than a jumper field belongs to, such as the
    // chip of an optional feature; empty for parts that keep clear of all areas.
    std::string Area{};
};

// A jumper area of the board and the highlight that marks it, in photo pixels.
struct TJumperArea {
    std::string Name;
    TRectF Highlight;
};

struct TSilkLabel {
    std::string Text;
    TPointF Center;
    float Dot{1};
    ETextDirection Direction{ETextDirection::tdRight};
};

// A copper trace under the solder mask, as a polyline.
struct TTrace {
    std::vector<TPointF> Points;
    float Width{1.6f};
};

struct TBoardLayout {
    std::vector<TJumperArea> Areas;
    std::vector<TPart> Parts;
    std::vector<TSilkLabel> Labels;
    std::vector<TRectF> SilkOutlines;
    std::vector<TTrace> Traces;
    std::vector<TPointF> Vias;
};

// A highlight rectangle given in the 400 x 400 view, converted to the photo.
TRectF ViewRectToPhoto(float Left, float Top, float Width, float Height);

// How far out a point lies in the ellipse inscribed in Area: 0 at the centre,
// 1 on the outline.
float EllipseRadius(const TRectF& Area, TPointF Point);

const TBoardLayout& KtVarneLayout();
const TBoardLayout& KtSolanLayout();

} // namespace boardphoto
