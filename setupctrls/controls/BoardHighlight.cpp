// BoardHighlight.cpp: the circle's kinds and properties, its linking, its pointer handling and
// pinning, passed on to the group's popup through the popup's driver (HighlightPopup.h).
#include "setupctrls/controls/BoardHighlight.h"

#include "platform/core/Identifiers.h"
#include "platform/core/Mnemonics.h"
#include "platform/core/Properties.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/controls/RadioPanel.h"

namespace {

const TEnumNames HighlightTypeNames = {
    {"htOptions", htOptions}, {"htSettings", htSettings}, {"htCalibration", htCalibration}};

struct TKind {
    TColor Ring;
    float Rest;
    float Lit;
    float Active;
};

// Ring colour and the strengths of the rest, lit and active looks of each kind.
constexpr TKind Kinds[] = {
    {0xFF0000, 0.25f, 0.5f, 1.0f},  // htOptions: blue
    {0x00FFFF, 0.5f, 0.75f, 1.0f},  // htSettings: yellow
    {0x0000FF, 0.5f, 0.75f, 1.0f},  // htCalibration: red
};

}  // namespace

TBoardHighlight::TBoardHighlight(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(Left(), Top(), 65, 65);
    SetHighlightType(htSettings);
}

TBoardHighlight::~TBoardHighlight() = default;

const TPropertyTable& TBoardHighlight::PublishedProperties() const
{
    static const TPropertyTable Table("TBoardHighlight", &TControl::PublishedProperties(), {
        Property("CreatePopup", &TBoardHighlight::CreatePopup, &TBoardHighlight::SetCreatePopup, true),
        EnumProperty("HighlightType", &TBoardHighlight::HighlightType, &TBoardHighlight::SetHighlightType, htSettings,
                     HighlightTypeNames),
        ReferenceProperty("RadioPanel", &TBoardHighlight::RadioPanel, &TBoardHighlight::SetRadioPanel),
        Property("Title", &TBoardHighlight::Title, &TBoardHighlight::SetTitle, std::string()),
    });
    return Table;
}

void TBoardHighlight::SetHighlightType(THighlightType Value)
{
    if (Value == FHighlightType)
        return;
    FHighlightType = Value;
    const TKind& Kind = Kinds[Value];
    FRingColor = Kind.Ring;
    FRestStrength = Kind.Rest;
    FLitStrength = Kind.Lit;
    FActiveStrength = Kind.Active;
    // The looks stay as rendered at the first paint: only the stored colour changes.
    Invalidate();
}

void TBoardHighlight::SetTitle(const std::string& Value)
{
    if (Value == FTitle)
        return;
    FTitle = Value;
    FPlainTitle = StripAccelerators(Value);
    FIdentTitle = MakeIdentifier(Value);
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* Value)
{
    if (Value == FRadioPanel)
        return;
    if (Value == nullptr) {
        FRadioPanel = nullptr;
        return;
    }
    if (Parent() != nullptr) {
        for (int Index = 0; Index < Parent()->ControlCount(); ++Index) {
            auto* Other = ExactlyAs<TBoardHighlight>(Parent()->Controls(Index));
            if (Other == nullptr || Other == this || Other->FRadioPanel != Value)
                continue;
            if (!Other->IsLinkedWith(*this)) {
                // A panel belongs to one group only.
                if (Parent()->Designing())
                    Application->MessageBox(Value->Name() + " has already been assigned to " + Other->Name() + ".",
                                            Application->Title(), MB_OK | MB_ICONERROR);
                return;
            }
        }
    }
    FRadioPanel = Value;
    if (!Designing() || HasState(csLoading))
        return;
    for (TBoardHighlight* Linked : LinkedCircles()) {
        if (Linked == this || Linked->FRadioPanel == Value)
            continue;
        int Answer = Application->MessageBox(
            Name() + "'s RadioPanel property changed. Synchronize linked component " + Linked->Name() + "?",
            Application->Title(), MB_YESNO | MB_ICONQUESTION);
        if (Answer == IDYES)
            Linked->FRadioPanel = Value;
    }
}

bool TBoardHighlight::OnBoardPicture() const
{
    return ExactlyAs<TBoardImage>(Parent()) != nullptr;
}

bool TBoardHighlight::IsLinkedWith(const TBoardHighlight& Other) const
{
    return Other.FTitle == FTitle && Other.FHighlightType == FHighlightType;
}

std::vector<TBoardHighlight*> TBoardHighlight::LinkedCircles() const
{
    if (!OnBoardPicture())
        return {const_cast<TBoardHighlight*>(this)};
    std::vector<TBoardHighlight*> Linked;
    for (int Index = 0; Index < Parent()->ControlCount(); ++Index) {
        auto* Sibling = ExactlyAs<TBoardHighlight>(Parent()->Controls(Index));
        if (Sibling != nullptr && Sibling->IsLinkedWith(*this))
            Linked.push_back(Sibling);
    }
    return Linked;
}

std::string TBoardHighlight::MakeIdentifier(std::string_view Title)
{
    if (Title.empty() || IsValidIdent(Title))
        return std::string(Title);
    std::size_t First = 0;
    while (First < Title.size() && !IsIdentStart(Title[First]))
        ++First;
    std::string Identifier;
    for (std::size_t Index = First; Index < Title.size(); ++Index)
        if (Index == First || IsIdentChar(Title[Index]))
            Identifier += Title[Index];
    return Identifier;
}

void TBoardHighlight::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_MOUSEENTER: PointerEntered(Message.WParam); return;
    case CM_MOUSELEAVE: PointerLeft(Message.WParam); return;
    default: TGraphicControl::WndProc(Message);
    }
}

// WParam is 0 for a pointer event and 1 for a notification relayed from a linked circle,
// which is never relayed again.
void TBoardHighlight::PointerEntered(std::uintptr_t Relayed)
{
    if (FLit)
        return;
    FLit = true;
    Invalidate();
    if (FCreatePopup)
        ShowPopup();
    if (Relayed == 1)
        return;
    for (TBoardHighlight* Linked : LinkedCircles())
        Linked->Perform(CM_MOUSEENTER, 1, 0);
}

void TBoardHighlight::PointerLeft(std::uintptr_t Relayed)
{
    if (!FLit)
        return;
    // The pointer watch has told the popup's controller where the pointer went.
    if (Popup() == nullptr && !FCreatePopup && !GroupShowsPopup()) {
        // No popup of its own or of its group would ever unlight this circle when closed, so it
        // unlights as the pointer goes.
        Unlight();
    }
    if (Relayed == 1)
        return;
    for (TBoardHighlight* Linked : LinkedCircles())
        Linked->Perform(CM_MOUSELEAVE, 1, 0);
}

bool TBoardHighlight::GroupShowsPopup() const
{
    for (const TBoardHighlight* Linked : LinkedCircles())
        if (Linked->Popup() != nullptr && Linked->Popup()->Visible())
            return true;
    return false;
}

bool TBoardHighlight::GroupHasPopup() const
{
    for (const TBoardHighlight* Linked : LinkedCircles())
        if (Linked->Popup() != nullptr)
            return true;
    return false;
}

// Builds the group's popup on first need; the circle that built it opens it.
void TBoardHighlight::ShowPopup()
{
    if (Popup() == nullptr) {
        // A linked circle built the group's popup already; it is shown through the relayed
        // entry. Asked of the group itself, not of every form's caption and tag, which a circle
        // of another group with the same caption shown ("A&B" beside "AB") would match.
        if (GroupHasPopup())
            return;
        FPopup.Build();
    }
    FPopup.CircleEntered();
}

// Built ahead, while the program is idle, so that the first hover only places and shows the
// popup; it stays hidden, with its panel still to be entered at its first showing.
void TBoardHighlight::PreparePopup()
{
    if (!FCreatePopup || Popup() != nullptr || GroupHasPopup())
        return;
    FPopup.Build();
    Popup()->PrepareShowing();
}

void TBoardHighlight::PopupClose(TObject*, TCloseAction&)
{
    const bool HadKeyboard = FPopupActive;
    // However the popup closes, its driver learns it here.
    FPopup.Closed();
    SetMenuChecked(false);
    Unlight();
    for (TBoardHighlight* Linked : LinkedCircles())
        Linked->Unlight();
    if (FRadioPanel != nullptr)
        FRadioPanel->OnPopupClose(FRadioPanel);
    // The keyboard goes back to the window the circle is on; the window system would give it to
    // a window of its choosing, another of the program's own (the cards window) among them.
    TCustomForm* Home = GetParentForm(this);
    if (HadKeyboard && Home != nullptr && Home->Visible())
        Home->FocusControl(Home->ActiveControl());
}

void TBoardHighlight::DoneClick(TObject*)
{
    if (Popup() != nullptr)
        Popup()->Close();
}

void TBoardHighlight::Click()
{
    TGraphicControl::Click();
    Pin();
}

void TBoardHighlight::Pin()
{
    for (TBoardHighlight* Linked : LinkedCircles())
        Linked->PinOwnPopup();
}

void TBoardHighlight::PinOwnPopup()
{
    FPopup.Pin();
}

void TBoardHighlight::SetPopupActive(bool Active, bool Relay)
{
    FPopupActive = Active;
    // A popup walked from closes once the focus has left it.
    if (!Active)
        FPopup.FocusLost();
    BringToFront();
    Invalidate();
    if (!Relay || !OnBoardPicture())
        return;
    // Bringing a circle to the front moves it to the end of the child order, so after handling
    // one the walk stays where it is and the remaining count shrinks.
    TWinControl* Board = Parent();
    int Remaining = Board->ControlCount();
    for (int Index = 0; Index < Remaining;) {
        auto* Sibling = ExactlyAs<TBoardHighlight>(Board->Controls(Index));
        if (Sibling != nullptr && Sibling != this && Sibling->IsLinkedWith(*this)) {
            Sibling->SetPopupActive(Active, false);
            --Remaining;
        } else {
            ++Index;
        }
    }
}

void TBoardHighlight::Light()
{
    FLit = true;
    Invalidate();
}

void TBoardHighlight::Unlight()
{
    FLit = false;
    Invalidate();
}
