// RichEdit.cpp: the formatted-text box over a text edit widget. The widget's document is built
// from our model with a cursor, one run at a time, and read back fragment by fragment; the
// toolkit's own importers never see the source.
#include "platform/widgets/RichEdit.h"

#include <cmath>

#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "platform/core/Properties.h"
#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/NativeBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"

namespace {

// Inside a paragraph the widget keeps a line break as the line separator; a "\n" handed to it
// would start a new paragraph.
QString ToWidgetText(const std::string& Text)
{
    return ToQString(Text).replace(QChar('\n'), QChar(QChar::LineSeparator));
}

std::string FromWidgetText(QString Text)
{
    return FromQString(Text.replace(QChar(QChar::LineSeparator), QChar('\n')));
}

// Every property is set, so a run never inherits another's by accident. The face goes through
// the platform's substitution; the default colour is left unset and so follows the palette.
QTextCharFormat ToCharFormat(const TRichFormat& Format)
{
    QTextCharFormat Char;
    if (!Format.FontName.empty()) {
        TFont Font;
        Font.SetName(Format.FontName);
        Char.setFontFamilies(QStringList{ToQFont(Font).family()});
    }
    Char.setFontPointSize(Format.HalfPoints / 2.0);
    Char.setFontWeight(Format.Bold ? QFont::Bold : QFont::Normal);
    Char.setFontItalic(Format.Italic);
    Char.setFontUnderline(Format.Underline);
    if (Format.Color != clWindowText)
        Char.setForeground(ToQColor(Format.Color));
    return Char;
}

TRichFormat FromCharFormat(const QTextCharFormat& Char)
{
    TRichFormat Format;
    Format.Bold = Char.fontWeight() >= QFont::Bold;
    Format.Italic = Char.fontItalic();
    Format.Underline = Char.fontUnderline();
    Format.HalfPoints = int(std::lround(Char.fontPointSize() * 2));
    if (Char.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor Color = Char.foreground().color();
        Format.Color = RGB(Color.red(), Color.green(), Color.blue());
    }
    const QStringList Families = Char.fontFamilies().toStringList();
    if (!Families.isEmpty())
        Format.FontName = FromQString(Families.first());
    return Format;
}

}  // namespace

TRichEdit::TRichEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 185, 89);
    SetColor(clWindow);
    SetTabStop(true);
}

const TPropertyTable& TRichEdit::PublishedProperties() const
{
    static const TPropertyTable Table("TRichEdit", &TWinControl::PublishedProperties(), {
        ColorProperty("Color", &TControl::Color, &TControl::SetColor, clWindow),
        Property("ReadOnly", &TRichEdit::ReadOnly, &TRichEdit::SetReadOnly, false),
        EnumProperty("ScrollBars", &TRichEdit::ScrollBars, &TRichEdit::SetScrollBars, ssNone, ScrollStyleNames),
        Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
    });
    return Table;
}

std::unique_ptr<TNativeWindow> TRichEdit::CreateNative()
{
    return MakeNative<TBridged<QTextEdit>>(this);
}

void TRichEdit::InitNative()
{
    TWinControl::InitNative();
    auto* Edit = WidgetOf<QTextEdit>(Native());
    Edit->setFocusPolicy(Qt::StrongFocus);
    // Pasted or dropped text arrives as plain text: the toolkit's importers stay out of the box.
    Edit->setAcceptRichText(false);
    Edit->setReadOnly(FReadOnly);
    Edit->setLineWrapMode(QTextEdit::WidgetWidth);
    ShowScrollBars();
    ShowColor();
    ShowDocument();
}

void TRichEdit::SetReadOnly(bool Value)
{
    if (Value == FReadOnly)
        return;
    FReadOnly = Value;
    if (auto* Edit = WidgetOf<QTextEdit>(Native()))
        Edit->setReadOnly(Value);
}

void TRichEdit::SetScrollBars(TScrollStyle Value)
{
    if (Value == FScrollBars)
        return;
    FScrollBars = Value;
    ShowScrollBars();
}

void TRichEdit::ShowScrollBars()
{
    auto* Edit = WidgetOf<QTextEdit>(Native());
    if (Edit == nullptr)
        return;
    const bool Vertical = FScrollBars == ssVertical || FScrollBars == ssBoth;
    const bool Horizontal = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    Edit->setVerticalScrollBarPolicy(Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Edit->setHorizontalScrollBarPolicy(Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TRichEdit::ColorChanged()
{
    TWinControl::ColorChanged();
    ShowColor();
}

void TRichEdit::ShowColor()
{
    auto* Edit = WidgetOf<QTextEdit>(Native());
    if (Edit == nullptr)
        return;
    QPalette Palette = Edit->palette();
    Palette.setColor(QPalette::Base, ToQColor(Color()));
    Edit->setPalette(Palette);
}

void TRichEdit::LoadRichText(std::string_view Source)
{
    FDocument = ParseRichText(Source);
    ShowDocument();
}

void TRichEdit::ShowDocument()
{
    auto* Edit = WidgetOf<QTextEdit>(Native());
    if (Edit == nullptr)
        return;
    QTextDocument* Document = Edit->document();
    // Loading is not an edit the user could undo; switching undo off also drops its history.
    Document->setUndoRedoEnabled(false);
    Document->clear();
    QTextCursor Cursor(Document);
    Cursor.beginEditBlock();
    for (std::size_t Index = 0; Index < FDocument.Paragraphs.size(); ++Index) {
        if (Index > 0)
            Cursor.insertBlock();
        for (const TRichRun& Run : FDocument.Paragraphs[Index].Runs)
            Cursor.insertText(ToWidgetText(Run.Text), ToCharFormat(Run.Format));
    }
    Cursor.endEditBlock();
    Document->setUndoRedoEnabled(true);
    // A document is read from its beginning, whatever building it scrolled to.
    Edit->moveCursor(QTextCursor::Start);
}

TRichDocument TRichEdit::ShownDocument() const
{
    auto* Edit = WidgetOf<QTextEdit>(Native());
    if (Edit == nullptr)
        return FDocument;
    TRichDocument Shown;
    Shown.Paragraphs.clear();
    for (QTextBlock Block = Edit->document()->begin(); Block.isValid(); Block = Block.next()) {
        TRichParagraph& Paragraph = Shown.Paragraphs.emplace_back();
        for (auto Fragment = Block.begin(); !Fragment.atEnd(); ++Fragment) {
            const std::string Text = FromWidgetText(Fragment.fragment().text());
            if (Text.empty())
                continue;
            const TRichFormat Format = FromCharFormat(Fragment.fragment().charFormat());
            if (!Paragraph.Runs.empty() && Paragraph.Runs.back().Format == Format)
                Paragraph.Runs.back().Text += Text;
            else
                Paragraph.Runs.push_back({Text, Format});
        }
    }
    return Shown;
}

std::string TRichEdit::Text() const
{
    return PlainText(ShownDocument());
}
