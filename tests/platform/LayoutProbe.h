// LayoutProbe.h: the component the stored-layout tests read layouts into, with one property of
// every kind a layout can state. It needs the core alone, so the core's tests and the widgets'
// tests (which add the toolkit's kinds in a class of their own) share it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Classes.h"
#include "platform/core/Properties.h"
#include "platform/core/Types.h"

// Gives layout tests a component whose properties are reached through tables rather than direct
// calls. Each table entry ties a published name to a class member, plain values adding a setter
// and a default, enumerated ones also a list of value names. TProbe's table links to the one of
// TComponent, and its Size entry leads on to a sub-object with a table of its own. Where an entry
// states a default, the matching field starts with the same value, so the two must be changed
// together.
enum TFlavour : std::uint8_t { flPlain, flSpicy };
inline const TEnumNames FlavourNames = {{"flPlain", flPlain}, {"flSpicy", flSpicy}};
// Each topping is a bit of its own, so a TToppings value holds a combination: tpCheese | tpBasil
// is 1 + 4 = 5. A new topping needs the next free bit, 8, and a line in ToppingNames.
enum TTopping : std::uint8_t { tpCheese = 1, tpOlive = 2, tpBasil = 4 };
using TToppings = std::uint8_t;
inline const TEnumNames ToppingNames = {{"tpCheese", tpCheese}, {"tpOlive", tpOlive}, {"tpBasil", tpBasil}};

// A sub-object a layout reaches with dotted names: Size.Width = 3.
class TProbeSize : public TPersistent {
    CLASS_NAME(TProbeSize)
public:
    const TPropertyTable& PublishedProperties() const override
    {
        static const TPropertyTable Table("TProbeSize", nullptr, {
            Property("Width", &TProbeSize::Width, &TProbeSize::SetWidth, 0),
            Property("Height", &TProbeSize::Height, &TProbeSize::SetHeight, 0),
        });
        return Table;
    }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value; }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }

private:
    int FWidth{0};
    int FHeight{0};
};

// A component with one property of every kind a layout can state.
class TProbe : public TComponent {
    CLASS_NAME(TProbe)
public:
    explicit TProbe(TComponent* Owner) : TComponent(Owner) {}
    const TPropertyTable& PublishedProperties() const override
    {
        static const TPropertyTable Table("TProbe", &TComponent::PublishedProperties(), {
            Property("Count", &TProbe::Count, &TProbe::SetCount, 0),
            Property("Enabled", &TProbe::Enabled, &TProbe::SetEnabled, true),
            Property("Text", &TProbe::Text, &TProbe::SetText, std::string()),
            EnumProperty("Flavour", &TProbe::Flavour, &TProbe::SetFlavour, flPlain, FlavourNames),
            SetProperty("Toppings", &TProbe::Toppings, &TProbe::SetToppings, TToppings(tpCheese), ToppingNames),
            ColorProperty("Color", &TProbe::Color, &TProbe::SetColor, clBtnFace),
            StringsProperty("Lines", &TProbe::Lines, &TProbe::SetLines),
            ReferenceProperty("Partner", &TProbe::Partner, &TProbe::SetPartner),
            EventProperty("OnPoke", &TProbe::OnPoke),
            ObjectProperty("Size", &TProbe::Size),
        });
        return Table;
    }
    int Count() const { return FCount; }
    void SetCount(int Value) { FCount = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value) { FText = Value; }
    TFlavour Flavour() const { return FFlavour; }
    void SetFlavour(TFlavour Value) { FFlavour = Value; }
    TToppings Toppings() const { return FToppings; }
    void SetToppings(TToppings Value) { FToppings = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TStrings* Lines() const { return FLines.get(); }
    // Fills the existing list instead of replacing it, so a pointer obtained from Lines() stays
    // good across the call.
    void SetLines(const TStrings& Value) { FLines->Assign(Value); }
    TProbe* Partner() const { return FPartner; }
    // The partner is only pointed to, not owned; null means no partner.
    void SetPartner(TProbe* Value) { FPartner = Value; }
    // The table gives this property no setter: the sub-object stays the same for the probe's
    // lifetime and is changed through its own properties.
    TProbeSize* Size() const { return FSize.get(); }
    void Loaded() override
    {
        // Taken before the base class runs and not updated afterwards, so a partner set later
        // leaves the flag false.
        LoadedSawPartner = FPartner != nullptr;
        TComponent::Loaded();
    }

    TNotifyEvent OnPoke;
    bool LoadedSawPartner{false};

private:
    int FCount{0};
    bool FEnabled{true};
    std::string FText;
    TFlavour FFlavour{flPlain};
    TToppings FToppings{tpCheese};
    TColor FColor{clBtnFace};
    std::unique_ptr<TStrings> FLines = std::make_unique<TStrings>();
    TProbe* FPartner{nullptr};
    std::unique_ptr<TProbeSize> FSize = std::make_unique<TProbeSize>();
};
