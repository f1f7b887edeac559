// Memo.cpp: the multi-line text box.
#include "platform/widgets/StdCtrls.h"

#include <QPlainTextEdit>
#include <QScrollBar>

#include "platform/core/Properties.h"
#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/NativeBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"

// Shows a list of lines in a multi-line native editor. FLines holds the text, and its change event
// leads to LinesChanged, which joins the lines and hands them to the widget. The setters for
// read-only and scroll bars store their value even while there is no widget; InitNative then
// applies the stored state to the new one.
const TEnumNames ScrollStyleNames = {
    {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner), FLines(std::make_unique<TStrings>())
{
    SetBounds(0, 0, 185, 89);
    SetColor(clWindow);
    SetTabStop(true);
    FLines->OnChange = TNotifyEvent(this, &TMemo::LinesChanged);
}

TMemo::~TMemo()
{
    // FLines outlives this body, so its handler is detached first; otherwise a late change could
    // call into a memo already being destroyed.
    FLines->OnChange.Clear();
}

const TPropertyTable& TMemo::PublishedProperties() const
{
    static const TPropertyTable Table("TMemo", &TWinControl::PublishedProperties(), {
        StringsProperty("Lines", &TMemo::Lines, &TMemo::SetLines),
        Property("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly, false),
        EnumProperty("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, ssNone, ScrollStyleNames),
        Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
    });
    return Table;
}

std::unique_ptr<TNativeWindow> TMemo::CreateNative()
{
    return MakeNative<TBridged<QPlainTextEdit>>(this);
}

void TMemo::InitNative()
{
    TWinControl::InitNative();
    auto* Edit = WidgetOf<QPlainTextEdit>(Native());
    Edit->setFocusPolicy(Qt::StrongFocus);
    Edit->setReadOnly(FReadOnly);
    Edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Passing the field to its own setter works because SetScrollBars has no early return for an
    // equal value; adding one would leave a new widget without its policies.
    SetScrollBars(FScrollBars);
    LinesChanged(nullptr);
}

std::string TMemo::Text() const
{
    std::string Joined;
    // The break goes before each line but the first, so "a" and "b" give "a\nb" with no trailing
    // break, and an empty list gives an empty string.
    for (int Index = 0; Index < FLines->Count(); ++Index)
        Joined += (Index ? "\n" : "") + (*FLines)[Index];
    return Joined;
}

void TMemo::SetLines(const TStrings& Value)
{
    FLines->Assign(Value);
}

void TMemo::LinesChanged(TObject*)
{
    // The whole document is replaced, which also resets the cursor and the undo history.
    if (auto* Edit = WidgetOf<QPlainTextEdit>(Native()))
        Edit->setPlainText(ToQString(Text()));
}

void TMemo::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    if (auto* Edit = WidgetOf<QPlainTextEdit>(Native()))
        Edit->setReadOnly(Value);
}

void TMemo::SetScrollBars(TScrollStyle Value)
{
    FScrollBars = Value;
    auto* Edit = WidgetOf<QPlainTextEdit>(Native());
    if (Edit == nullptr)
        return;
    // ssVertical yields a vertical bar that is always on and a horizontal one that is always off.
    bool Vertical = Value == ssVertical || Value == ssBoth;
    bool Horizontal = Value == ssHorizontal || Value == ssBoth;
    Edit->setVerticalScrollBarPolicy(Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Edit->setHorizontalScrollBarPolicy(Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}
