// RadioPanel.cpp: the explanation panel's defaults, published properties, adoption-aware
// anchors and the radio selection of its jumpers.
#include "setupctrls/controls/RadioPanel.h"

#include "platform/core/Properties.h"
#include "setupctrls/controls/TwoJumper.h"

namespace {
const TEnumNames AnchorKindNames = {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};
}

TRadioPanel::TRadioPanel(TComponent* AOwner) : TCustomPanel(AOwner), FLines(std::make_unique<TStrings>())
{
    SetAnchors(DefaultAnchors);
    // The panel never shows a caption, so nothing may copy the component's name into one.
    SetControlStyle(ControlStyle() & ~csSetCaption);
    SetBevelOuter(bvNone);
    SetBounds(Left(), Top(), 194, 100);
    SetVisible(false);
}

TRadioPanel::~TRadioPanel() = default;

const TPropertyTable& TRadioPanel::PublishedProperties() const
{
    static const TPropertyTable Table("TRadioPanel", &TCustomPanel::PublishedProperties(), {
        Property("RadioEnabled", &TRadioPanel::RadioEnabled, &TRadioPanel::SetRadioEnabled, false),
        StringsProperty("Lines", &TRadioPanel::Lines, &TRadioPanel::SetLines),
        Property("MemoHeight", &TRadioPanel::MemoHeight, &TRadioPanel::SetMemoHeight, 58),
        SetProperty("FinalAnchors", &TRadioPanel::FinalAnchors, &TRadioPanel::SetFinalAnchors,
                    TAnchors(DefaultAnchors), AnchorKindNames),
        // Declared bvRaised while the constructor sets bvNone: a panel that keeps the
        // constructor's value is stored with BevelOuter = bvNone.
        EnumProperty("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, bvRaised, BevelCutNames),
        // Hidden in the host form unless a layout says otherwise.
        Property("Visible", &TControl::Visible, &TControl::SetVisible, false),
        EventProperty("OnRadioChange", &TRadioPanel::OnRadioChange),
        EventProperty("OnActivate", &TRadioPanel::OnActivate),
        EventProperty("OnDeactivate", &TRadioPanel::OnDeactivate),
        EventProperty("OnPopupClose", &TRadioPanel::OnPopupClose),
    });
    return Table;
}

void TRadioPanel::SetLines(const TStrings& Value)
{
    FLines->Assign(Value);
}

void TRadioPanel::SetFinalAnchors(TAnchors Value)
{
    if (FInPopup)
        SetAnchors(Value);
    FFinalAnchors = Value;
}

void TRadioPanel::Paint()
{
    if (Designing() && !FHiddenOnce) {
        SetVisible(false);
        FHiddenOnce = true;
    }
    TCustomPanel::Paint();
}

// Outcomes for a click, judged after the clicked jumper has flipped itself:
//
//   before the click                        after                          OnRadioChange
//   clicked open, all others open           clicked closed, others open    called
//   clicked open, another closed            clicked closed, others open    called
//   clicked closed (others open)            unchanged                      called
//
// A jumper found closed here was installed by its own click, which changes the group as much
// as a sibling's opening does: without it, a group that starts with every jumper open would
// never report its first choice.
//
// Only direct children of the exact class TTwoJumper take part: other controls, jumpers on
// a child panel and jumpers of derived classes are left alone.
void TRadioPanel::SelectJumper(TTwoJumper* Jumper)
{
    bool Changed = Jumper->Closed();
    for (int Index = 0; Index < ControlCount(); ++Index) {
        auto* Sibling = ExactlyAs<TTwoJumper>(Controls(Index));
        if (Sibling == nullptr)
            continue;
        const bool Wanted = Sibling == Jumper;
        if (Sibling->Closed() != Wanted)
            Changed = true;
        Sibling->SetClosed(Wanted);
    }
    if (Changed)
        OnRadioChange(Jumper);
}
