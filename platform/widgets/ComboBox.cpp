// ComboBox.cpp: the drop-down list; an index set from code raises nothing, the user's
// choice or typing raises OnChange, and a key filter sees what is typed into its text field.
#include "platform/widgets/StdCtrls.h"

#include <algorithm>
#include <optional>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "platform/core/Identifiers.h"
#include "platform/core/Properties.h"
#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/KeyFilter_p.h"
#include "platform/widgets/NativeBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"

namespace {

const TEnumNames ComboStyleNames = {{"csDropDown", csDropDown}, {"csDropDownList", csDropDownList}};

}  // namespace

class TComboBridge {
public:
    static void Chose(TComboBox* Combo, int Index) { Combo->UserChose(Index); }
    static void Typed(TComboBox* Combo, const std::string& Text) { Combo->UserTyped(Text); }
};

namespace {
class TComboWidget : public TBridged<QComboBox> {
public:
    explicit TComboWidget(TComboBox* Combo) : TBridged<QComboBox>(Combo), FCombo(Combo)
    {
        // Enter never adds the typed text to the list: the items are the control's own.
        setInsertPolicy(QComboBox::NoInsert);
        // A line is drawn as the text it holds. The menu-like look some styles give a drop-down
        // list takes a tab for the start of a shortcut and pushes the rest against the right
        // edge, where it is cut off.
        setItemDelegate(new QStyledItemDelegate(this));
        connect(this, QOverload<int>::of(&QComboBox::activated), this,
                [this](int Index) { Guarded([&] { TComboBridge::Chose(FCombo, Index); }); });
        view()->installEventFilter(this);
    }
    // Typing reaches the control through the line edit, which exists only while editable and
    // passes each typed character through OnKeyPress first, as an edit does. The typed text alone
    // names the item, so nothing completes it inline behind the user's back.
    void SetEditable(bool Editable)
    {
        if (!Editable) {
            setEditable(false);
            return;
        }
        if (lineEdit() != nullptr)
            return;
        auto* Line = new TKeyFilteredLine<QLineEdit>(FCombo, FCombo->OnKeyPress);
        Line->setPalette(palette());
        Line->setMaxLength(UnlimitedLength);
        setLineEdit(Line);
        setCompleter(nullptr);
        connect(Line, &QLineEdit::textEdited, this,
                [this](const QString& Text) { Guarded([&] { TComboBridge::Typed(FCombo, FromQString(Text)); }); });
    }

protected:
    // Esc on the open list closes the list and is spent there. The toolkit closes the list as
    // the key's shortcut check reaches it and then delivers the key itself to the control, whose
    // window would take it for its Cancel button and close too; so the key that closed the list,
    // known by its time stamp, goes no further.
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == view() && Event->type() == QEvent::ShortcutOverride && view()->isVisible()) {
            auto* Key = static_cast<QKeyEvent*>(Event);
            if (Key->matches(QKeySequence::Cancel)) {
                FListClosedAt = Key->timestamp();
                hidePopup();
                Key->accept();
                return true;
            }
        }
        return TBridged<QComboBox>::eventFilter(Watched, Event);
    }
    void showPopup() override
    {
        FListClosedAt.reset();
        TBridged<QComboBox>::showPopup();
    }
    // A list without a text field would look up an item by a command key's letter, so that
    // Alt+F, reaching for the File menu, would choose an item beginning with F.
    void keyPressEvent(QKeyEvent* Event) override
    {
        if (FListClosedAt && Event->matches(QKeySequence::Cancel) && Event->timestamp() == *FListClosedAt) {
            FListClosedAt.reset();
            Event->accept();
            return;
        }
        if (!IsCommandKey(Event)) {
            TBridged<QComboBox>::keyPressEvent(Event);
            return;
        }
        QKeyEvent Bare = WithoutText(Event);
        TBridged<QComboBox>::keyPressEvent(&Bare);
        Event->setAccepted(Bare.isAccepted());
    }

private:
    TComboBox* FCombo;
    std::optional<quint64> FListClosedAt;
};
}  // namespace

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStrings>())
{
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    SetTabStop(true);
    FItems->OnChange = TNotifyEvent(this, &TComboBox::ItemsChanged);
}

TComboBox::~TComboBox()
{
    FItems->OnChange.Clear();
}

const TPropertyTable& TComboBox::PublishedProperties() const
{
    static const TPropertyTable Table("TComboBox", &TWinControl::PublishedProperties(), {
        Property("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight, 13),
        Property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1),
        StringsProperty("Items", &TComboBox::Items, &TComboBox::SetItems),
        EnumProperty("Style", &TComboBox::Style, &TComboBox::SetStyle, csDropDown, ComboStyleNames),
        Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
        Property("Text", &TComboBox::Text, &TComboBox::SetText, std::string()),
        EventProperty("OnChange", &TComboBox::OnChange),
        EventProperty("OnKeyPress", &TComboBox::OnKeyPress),
    });
    return Table;
}

std::unique_ptr<TNativeWindow> TComboBox::CreateNative()
{
    return MakeNative<TComboWidget>(this);
}

void TComboBox::InitNative()
{
    TWinControl::InitNative();
    Native()->Window->setFocusPolicy(Qt::StrongFocus);
    PushToNative();
}

void TComboBox::PushToNative()
{
    auto* Combo = WidgetOf<TComboWidget>(Native());
    if (Combo == nullptr)
        return;
    const QSignalBlocker Blocker(Combo);
    Combo->SetEditable(FStyle == csDropDown);
    // Lines replaced in a list of the same length are rewritten where they stand, so the
    // widget keeps its current item and an open drop-down stays as the user left it.
    if (Combo->count() != FItems->Count()) {
        Combo->clear();
        for (const std::string& Item : FItems->Lines())
            Combo->addItem(ToQString(Item));
    } else {
        for (int Index = 0; Index < FItems->Count(); ++Index)
            if (const QString Item = ToQString((*FItems)[Index]); Combo->itemText(Index) != Item)
                Combo->setItemText(Index, Item);
    }
    Combo->setCurrentIndex(FItemIndex);
    if (Combo->isEditable())
        Combo->setEditText(ToQString(FText));
    AccessibleTextChanged();
}

void TComboBox::AccessibleTextChanged()
{
    TWinControl::AccessibleTextChanged();
    // On Linux the toolkit announces a list by its current item and looks for its name only in
    // a native label's relation; the text field the focus goes to announces the name itself.
    if (auto* Combo = WidgetOf<TComboWidget>(Native()); Combo != nullptr && Combo->lineEdit() != nullptr) {
        Combo->lineEdit()->setAccessibleName(ToQString(AccessibleName()));
        Combo->lineEdit()->setAccessibleDescription(ToQString(AccessibleDescription()));
    }
}

void TComboBox::SetItems(const TStrings& Value)
{
    FItems->Assign(Value);
}

void TComboBox::ItemsChanged(TObject*)
{
    if (FItemIndex >= FItems->Count())
        FItemIndex = -1;
    // A drop-down list shows its chosen line, whatever that line now reads.
    if (FStyle == csDropDownList)
        FText = FItemIndex >= 0 ? (*FItems)[FItemIndex] : std::string();
    PushToNative();
}

void TComboBox::SetItemIndex(int Value)
{
    if (Value < -1 || Value >= FItems->Count())
        Value = -1;
    if (Value == FItemIndex)
        return;
    FItemIndex = Value;
    FText = Value >= 0 ? (*FItems)[Value] : std::string();
    PushToNative();
}

void TComboBox::SetText(const std::string& Value)
{
    if (Value == FText)
        return;
    FText = Value;
    FItemIndex = FItems->IndexOf(Value);
    PushToNative();
}

void TComboBox::SetStyle(TComboBoxStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    PushToNative();
}

void TComboBox::UserChose(int Index)
{
    FItemIndex = Index >= 0 && Index < FItems->Count() ? Index : -1;
    FText = FItemIndex >= 0 ? (*FItems)[FItemIndex] : std::string();
    OnChange(this);
}

void TComboBox::UserTyped(const std::string& Value)
{
    FText = Value;
    FItemIndex = -1;
    for (int Index = 0; Index < FItems->Count(); ++Index)
        if (SameTextIgnoringCase((*FItems)[Index], Value)) {
            FItemIndex = Index;
            break;
        }
    if (auto* Combo = WidgetOf<QComboBox>(Native())) {
        const QSignalBlocker Blocker(Combo);
        Combo->setCurrentIndex(FItemIndex);
        Combo->setEditText(ToQString(FText));
    }
    OnChange(this);
}
