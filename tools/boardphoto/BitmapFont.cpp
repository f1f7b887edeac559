// BitmapFont.cpp: the glyph table and the dot-by-dot text drawing.
// Glyphs are written as pictures ('#' is ink) so they can be checked by eye.

#include "BitmapFont.h"

#include <array>

namespace boardphoto {

namespace {

// Draws short labels from a built-in dot font, each inked dot becoming a slightly enlarged square
// on the canvas. A character is looked up in the glyph table, its dots are placed along the line
// of text, and the direction decides whether that line runs right or up. Centred text is measured
// first and then handed to the same drawing routine. Sizes are counted in dots and multiplied by
// the caller's dot size, so one table serves every label size.
struct TGlyph {
    char Character;
    std::array<const char*, GlyphRows> Rows;
};

// Holds capitals, digits and a few signs. There is no lower case and no space: a space works
// because a missing glyph still takes up its width. A new entry needs seven strings of five
// characters like the others, since the drawing loop indexes them by row and column.
const TGlyph Glyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
};

// A linear search that returns null for a character the table lacks, which the caller must check.
const TGlyph* FindGlyph(char Character)
{
    for (const TGlyph& Glyph : Glyphs)
        if (Glyph.Character == Character)
            return &Glyph;
    return nullptr;
}

} // namespace

float TextLength(std::string_view Text, float Dot)
{
    // Without this the unsigned product 0 minus 1 would wrap round to a huge length.
    if (Text.empty())
        return 0;
    // Each character takes one advance, less the one-dot gap that would trail the last. Two
    // characters at an advance of 6 would come to 11 dots.
    return static_cast<float>(Text.size() * GlyphAdvance - 1) * Dot;
}

// TopLeft is the corner of the finished text's box in either direction, so for upward text it lies
// beside the end of the string, not its start.
void DrawText(TCanvas& Canvas, TPointF TopLeft, std::string_view Text, float Dot, TColorF Color,
              ETextDirection Direction, float Alpha)
{
    // Silkscreen ink spreads a little, so neighbouring dots merge into strokes.
    const float Spread = Dot * 0.1f;
    // The whole length in dots, needed to count back from the bottom when the text runs up. For
    // empty text it is negative, but the loop below then never uses it.
    const int Length = static_cast<int>(Text.size()) * GlyphAdvance - 1;
    for (std::size_t Index = 0; Index < Text.size(); ++Index) {
        const TGlyph* Glyph = FindGlyph(Text[Index]);
        // The position comes from Index, so a skipped character leaves a blank of its own width
        // and the rest stay in place.
        if (Glyph == nullptr)
            continue;
        for (int Row = 0; Row < GlyphRows; ++Row) {
            for (int Column = 0; Column < GlyphColumns; ++Column) {
                if (Glyph->Rows[Row][Column] != '#')
                    continue;
                // Distance in dots from the start of the string, before the direction is applied.
                int Along = static_cast<int>(Index) * GlyphAdvance + Column;
                float X = Direction == ETextDirection::tdRight ? static_cast<float>(Along) : static_cast<float>(Row);
                // Upward text is a quarter turn to the left: rows become X, and the start goes to
                // the bottom. In a string 11 dots long, Along 0 lands on Y 10 and Along 10 on Y 0.
                float Y = Direction == ETextDirection::tdRight ? static_cast<float>(Row) : static_cast<float>(Length - 1 - Along);
                TRectF DotBox = RectAt(TopLeft.X + X * Dot, TopLeft.Y + Y * Dot, Dot, Dot).Inflate(Spread);
                Canvas.FillRect(DotBox, Color, Alpha);
            }
        }
    }
}

// Measures the unspread dots, so the small ink spread reaches past the computed box.
void DrawTextCentered(TCanvas& Canvas, TPointF Center, std::string_view Text, float Dot, TColorF Color,
                      ETextDirection Direction, float Alpha)
{
    float Along = TextLength(Text, Dot);
    float Across = GlyphRows * Dot;
    // Upward text swaps the two extents, so that the box centred on the point is the one really
    // drawn. Swapping just one of them would shift the label off centre.
    float Width = Direction == ETextDirection::tdRight ? Along : Across;
    float Height = Direction == ETextDirection::tdRight ? Across : Along;
    DrawText(Canvas, {Center.X - Width / 2, Center.Y - Height / 2}, Text, Dot, Color, Direction, Alpha);
}

} // namespace boardphoto
