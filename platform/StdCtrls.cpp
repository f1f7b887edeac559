// StdCtrls.cpp: the standard controls and their native widgets.
#include "platform/StdCtrls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cctype>

#include "platform/NativeWindow_p.h"
#include "platform/Properties.h"
#include "platform/QtBridge_p.h"

namespace {

// Implements the label, which paints itself, and the edit, combo box, check box, button and memo,
// which each drive a Qt widget. These controls keep their state in their own fields, so properties
// can be set before a widget exists; InitNative hands the stored values over once there is one,
// and later changes are passed on when WidgetOf finds it. In the other direction, signals from the
// edit, combo box, check box and button run inside Guarded and call the control, which updates its
// fields where needed and then raises its event or click.
const TEnumNames TextLayoutNames = {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}};
const TEnumNames ComboStyleNames = {{"csDropDown", csDropDown}, {"csDropDownList", csDropDownList}};
const TEnumNames ScrollStyleNames = {
    {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};

// Gives null for a null Native, so a setter can use the result as its test for a widget. The cast
// is unchecked: Widget must be the class that CreateNative made, or a base of it.
template <class Widget>
Widget* WidgetOf(TNativeWindow* Native)
{
    return Native ? static_cast<Widget*>(Native->Window.get()) : nullptr;
}

template <class Widget, class Control>
std::unique_ptr<TNativeWindow> MakeNative(Control* Owner)
{
    auto Native = std::make_unique<TNativeWindow>();
    Native->Window = std::make_unique<Widget>(Owner);
    Native->Client = Native->Window.get();
    return Native;
}

// Ignores letter case, byte by byte; strings of different length are unequal, since both ends are
// given to std::equal. The casts to unsigned char matter because tolower is undefined for negative
// values other than EOF.
bool SameText(const std::string& A, const std::string& B)
{
    return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                      [](char X, char Y) { return std::tolower((unsigned char)X) == std::tolower((unsigned char)Y); });
}

}  // namespace

// TLabel

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetControlStyle(ControlStyle() | csReplicatable);
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
    InitAutoSize(true);
}

const TPropertyTable& TLabel::PublishedProperties() const
{
    static const TPropertyTable Table("TLabel", &TControl::PublishedProperties(), {
        EnumProperty("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify, AlignmentNames),
        Property("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, true),
        Property("Caption", &TControl::Caption, &TControl::SetCaption, std::string()),
        EnumProperty("Layout", &TLabel::Layout, &TLabel::SetLayout, tlTop, TextLayoutNames),
        Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true),
        Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false),
        Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false),
    });
    return Table;
}

// Repaints only: CanAutoSize does not look at the alignment, so the size stays right.
void TLabel::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout Value)
{
    if (Value == FLayout)
        return;
    FLayout = Value;
    Invalidate();
}

void TLabel::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    AdjustSize();
    Invalidate();
}

void TLabel::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    Invalidate();
}

void TLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustSize();
}

void TLabel::TextChanged()
{
    AdjustSize();
    Invalidate();
}

void TLabel::FontChanged()
{
    AdjustSize();
    Invalidate();
}

bool TLabel::CanAutoSize(int& NewWidth, int& NewHeight)
{
    // A one-pixel bitmap serves only to lend a canvas, so the text can be measured without
    // painting on the label.
    TBitmap Measure(1, 1);
    Measure.Canvas()->Font()->Assign(Font());
    // An empty caption is measured as one space, so the label keeps the height of a line. With
    // wrapping, the text is fitted to the present width and only the height changes; without it,
    // the limit passed is 0 and both change.
    TPoint Extent = Measure.Canvas()->TextExtent(Caption().empty() ? " " : Caption(), FWordWrap ? Width() : 0);
    if (!FWordWrap)
        NewWidth = Extent.X;
    NewHeight = Extent.Y;
    return true;
}

void TLabel::Paint()
{
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    C->Brush()->SetStyle(FTransparent ? bsClear : bsSolid);
    C->Brush()->SetColor(Color());
    // One horizontal and one vertical flag are chosen, with left and top as the fallbacks:
    // taRightJustify with tlCenter and word wrap gives tfRight, tfVerticalCenter and tfWordWrap
    // together.
    unsigned Flags = FAlignment == taCenter ? tfCenter : FAlignment == taRightJustify ? tfRight : tfLeft;
    Flags |= FLayout == tlCenter ? tfVerticalCenter : FLayout == tlBottom ? tfBottom : tfTop;
    if (FWordWrap)
        Flags |= tfWordWrap;
    C->TextRect(ClientRect(), Caption(), Flags);
}

// TEdit

class TEditBridge {
public:
    static void KeyPress(TEdit* Edit, char& Key) { Edit->OnKeyPress(Edit, Key); }
    static void Edited(TEdit* Edit, const std::string& Text) { Edit->TextEdited(Text); }
};

namespace {

// Lets OnKeyPress see, change or drop each typed character before the line edit takes it.
class TEditWidget : public TBridged<QLineEdit> {
public:
    explicit TEditWidget(TEdit* Edit) : TBridged<QLineEdit>(Edit), FEdit(Edit)
    {
        connect(this, &QLineEdit::textEdited, this,
                [this](const QString& Text) { Guarded([&] { TEditBridge::Edited(FEdit, FromQString(Text)); }); });
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override
    {
        const QString Typed = Event->text();
        const bool Command = Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (Command || Typed.size() != 1 || Typed[0].unicode() >= 128 || Typed[0].unicode() == 27 ||
            Typed[0].unicode() == '\r' || Typed[0].unicode() == '\t') {
            TBridged<QLineEdit>::keyPressEvent(Event);
            return;
        }
        const char Original = char(Typed[0].unicode());
        char Key = Original;
        bool Failed = true;
        Guarded([&] {
            TEditBridge::KeyPress(FEdit, Key);
            Failed = false;
        });
        // A zero key is the handler's way to drop the character. Accepting the event ends it here,
        // so it is not offered to the parent widget.
        if (Failed || Key == 0) {
            Event->accept();
            return;
        }
        // An untouched event goes on as it came, with its key code and modifiers. A changed key,
        // such as 'a' turned into 'A', is sent as a new event straight to the base class, so the
        // handler does not see it a second time.
        if (Key == Original) {
            TBridged<QLineEdit>::keyPressEvent(Event);
            return;
        }
        // The handler replaced the character: type the replacement instead.
        QKeyEvent Replaced(QEvent::KeyPress, Key == '\b' ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier,
                           QString(QChar(Key)));
        TBridged<QLineEdit>::keyPressEvent(&Replaced);
    }

private:
    TEdit* FEdit;
};

}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    SetTabStop(true);
}

const TPropertyTable& TEdit::PublishedProperties() const
{
    static const TPropertyTable Table("TEdit", &TWinControl::PublishedProperties(), {
        Property("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0),
        Property("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false),
        Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
        Property("Text", &TEdit::Text, &TEdit::SetText, std::string()),
        EventProperty("OnChange", &TEdit::OnChange),
        EventProperty("OnKeyPress", &TEdit::OnKeyPress),
    });
    return Table;
}

std::unique_ptr<TNativeWindow> TEdit::CreateNative()
{
    return MakeNative<TEditWidget>(this);
}

void TEdit::InitNative()
{
    TWinControl::InitNative();
    auto* Line = WidgetOf<QLineEdit>(Native());
    Line->setFocusPolicy(Qt::StrongFocus);
    Line->setText(ToQString(FText));
    Line->setReadOnly(FReadOnly);
    if (FMaxLength > 0)
        Line->setMaxLength(FMaxLength);
    Line->setSelection(FSelStart, FSelLength);
}

void TEdit::SetText(const std::string& Value)
{
    if (Value == FText)
        return;
    FText = Value;
    if (auto* Line = WidgetOf<QLineEdit>(Native())) {
        const QSignalBlocker Blocker(Line);
        Line->setText(ToQString(FText));
    }
    Change();
}

void TEdit::TextEdited(const std::string& Value)
{
    if (Value == FText)
        return;
    FText = Value;
    Change();
}

void TEdit::Change()
{
    OnChange(this);
}

void TEdit::SetMaxLength(int Value)
{
    FMaxLength = Value;
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        Line->setMaxLength(Value > 0 ? Value : 32767);
}

void TEdit::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        Line->setReadOnly(Value);
}

int TEdit::SelStart() const
{
    // With "ell" selected in "hello" this gives 1 and SelLength gives 3; with no selection it
    // gives the caret position and SelLength gives 0.
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        return Line->hasSelectedText() ? Line->selectionStart() : Line->cursorPosition();
    return FSelStart;
}

int TEdit::SelLength() const
{
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        return int(Line->selectedText().size());
    return FSelLength;
}

void TEdit::SetSelStart(int Value)
{
    FSelStart = std::clamp(Value, 0, int(FText.size()));
    // Moving the start drops the selection, so a caller sets the start first and the length
    // second, as SelectAll does.
    FSelLength = 0;
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        Line->setCursorPosition(FSelStart);
}

void TEdit::SetSelLength(int Value)
{
    // Takes the live start first, since the user may have moved the caret after FSelStart was
    // stored.
    FSelStart = SelStart();
    FSelLength = std::clamp(Value, 0, int(FText.size()) - FSelStart);
    if (auto* Line = WidgetOf<QLineEdit>(Native()))
        Line->setSelection(FSelStart, FSelLength);
}

void TEdit::SelectAll()
{
    SetSelStart(0);
    SetSelLength(int(FText.size()));
}

// TComboBox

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
        // The activated signal is sent for the user's choice only, and even when the same item is
        // picked again, so UserChose can run with nothing changed.
        connect(this, QOverload<int>::of(&QComboBox::activated), this,
                [this](int Index) { Guarded([&] { TComboBridge::Chose(FCombo, Index); }); });
    }
    // Typing reaches the control through the line edit, which exists only while editable.
    void WatchTyping()
    {
        // PushToNative calls this each time, so a line edit already watched is skipped; a second
        // connection would report every edit twice.
        if (lineEdit() == nullptr || lineEdit() == FWatched)
            return;
        FWatched = lineEdit();
        connect(FWatched, &QLineEdit::textEdited, this,
                [this](const QString& Text) { Guarded([&] { TComboBridge::Typed(FCombo, FromQString(Text)); }); });
    }

private:
    TComboBox* FCombo;
    // A QPointer turns null when its line edit is deleted, so a new one made after a change of
    // style is not mistaken for the old.
    QPointer<QLineEdit> FWatched;
};
}  // namespace

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStrings>())
{
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    SetTabStop(true);
    // The list reports its changes here, so code that edits the items directly also refreshes the
    // widget.
    FItems->OnChange = TNotifyEvent(this, &TComboBox::ItemsChanged);
}

TComboBox::~TComboBox()
{
    // Unhooked first, so the list cannot call back into a control that is being destroyed.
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
    // This comes first because it creates the line edit that WatchTyping connects to and
    // setEditText fills.
    Combo->setEditable(FStyle == csDropDown);
    Combo->WatchTyping();
    Combo->clear();
    for (const std::string& Item : FItems->Lines())
        Combo->addItem(ToQString(Item));
    // Set after the items are in, because the index refers to them and the first item added to an
    // empty combo box may become current by itself. The edit text comes last, as a change of index
    // overwrites it.
    Combo->setCurrentIndex(FItemIndex);
    if (Combo->isEditable())
        Combo->setEditText(ToQString(FText));
}

void TComboBox::SetItems(const TStrings& Value)
{
    FItems->Assign(Value);
}

void TComboBox::ItemsChanged(TObject*)
{
    // If five items with index 4 shrink to three, the index becomes -1; FText is kept as it was.
    if (FItemIndex >= FItems->Count())
        FItemIndex = -1;
    PushToNative();
}

void TComboBox::SetItemIndex(int Value)
{
    // Anything out of range means no selection: with three items, 3 and -5 both become -1, so the
    // items must be in place first. The text follows the index, and OnChange is not fired for a
    // choice made by code.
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
    // The first item that matches without regard to case wins; with no match the index stays -1
    // and the typed text stands alone.
    for (int Index = 0; Index < FItems->Count(); ++Index)
        if (SameText((*FItems)[Index], Value)) {
            FItemIndex = Index;
            break;
        }
    if (auto* Combo = WidgetOf<QComboBox>(Native())) {
        const QSignalBlocker Blocker(Combo);
        // Selecting the item puts its own spelling in the line edit, so the typed text is written
        // back after it: typing "red" selects "Red" but leaves "red" showing.
        Combo->setCurrentIndex(FItemIndex);
        Combo->setEditText(ToQString(FText));
    }
    OnChange(this);
}

// TCheckBox

class TCheckBridge {
public:
    static void Toggled(TCheckBox* Box, bool Value) { Box->UserToggled(Value); }
};

namespace {
class TCheckWidget : public TBridged<QCheckBox> {
public:
    explicit TCheckWidget(TCheckBox* Box) : TBridged<QCheckBox>(Box)
    {
        // Only the user's clicks arrive here; a state set from code is handled by the control.
        connect(this, &QAbstractButton::clicked, this,
                [Box](bool Checked) { Guarded([&] { TCheckBridge::Toggled(Box, Checked); }); });
    }
};
}  // namespace

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

const TPropertyTable& TCheckBox::PublishedProperties() const
{
    static const TPropertyTable Table("TCheckBox", &TWinControl::PublishedProperties(), {
        Property("Caption", &TControl::Caption, &TControl::SetCaption, std::string()),
        Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false),
        Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
    });
    return Table;
}

std::unique_ptr<TNativeWindow> TCheckBox::CreateNative()
{
    return MakeNative<TCheckWidget>(this);
}

void TCheckBox::InitNative()
{
    TWinControl::InitNative();
    auto* Box = WidgetOf<QCheckBox>(Native());
    Box->setFocusPolicy(Qt::StrongFocus);
    Box->setText(ToQString(Caption()));
    Box->setChecked(FChecked);
}

void TCheckBox::TextChanged()
{
    if (auto* Box = WidgetOf<QCheckBox>(Native()))
        Box->setText(ToQString(Caption()));
}

// Click runs for a change made by code as well as by the user, and after FChecked is set, so a
// handler sees the new state. Setting the same value does nothing.
void TCheckBox::SetChecked(bool Value)
{
    if (Value == FChecked)
        return;
    FChecked = Value;
    if (auto* Box = WidgetOf<QCheckBox>(Native())) {
        const QSignalBlocker Blocker(Box);
        Box->setChecked(FChecked);
    }
    Click();
}

void TCheckBox::UserToggled(bool Value)
{
    if (Value == FChecked)
        return;
    FChecked = Value;
    Click();
}

// TButton

namespace {
class TButtonWidget : public TBridged<QPushButton> {
public:
    explicit TButtonWidget(TButton* Button) : TBridged<QPushButton>(Button)
    {
        // Click is called straight on the button, with no bridge class between; Guarded still
        // surrounds it, as it does the other widgets' calls.
        connect(this, &QAbstractButton::clicked, this, [Button] { Guarded([&] { Button->Click(); }); });
    }
};
}  // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

const TPropertyTable& TButton::PublishedProperties() const
{
    static const TPropertyTable Table("TButton", &TWinControl::PublishedProperties(), {
        Property("Cancel", &TButton::Cancel, &TButton::SetCancel, false),
        Property("Caption", &TControl::Caption, &TControl::SetCaption, std::string()),
        Property("Default", &TButton::Default, &TButton::SetDefault, false),
        Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
    });
    return Table;
}

std::unique_ptr<TNativeWindow> TButton::CreateNative()
{
    return MakeNative<TButtonWidget>(this);
}

void TButton::InitNative()
{
    TWinControl::InitNative();
    auto* Button = WidgetOf<QPushButton>(Native());
    Button->setFocusPolicy(Qt::StrongFocus);
    Button->setText(ToQString(Caption()));
    Button->setDefault(FDefault);
}

void TButton::TextChanged()
{
    if (auto* Button = WidgetOf<QPushButton>(Native()))
        Button->setText(ToQString(Caption()));
}

void TButton::SetDefault(bool Value)
{
    FDefault = Value;
    if (auto* Button = WidgetOf<QPushButton>(Native()))
        Button->setDefault(Value);
}

// TMemo

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner), FLines(std::make_unique<TStrings>())
{
    SetBounds(0, 0, 185, 89);
    SetColor(clWindow);
    SetTabStop(true);
    FLines->OnChange = TNotifyEvent(this, &TMemo::LinesChanged);
}

TMemo::~TMemo()
{
    // FLines is destroyed only after this body has run, so its link to the control is cut here.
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
    // Called with the field's own value to apply it to the new widget; SetScrollBars must
    // therefore not return early when the value is unchanged.
    SetScrollBars(FScrollBars);
    LinesChanged(nullptr);
}

// Puts a line break between lines and none at the end: "a", "" and "b" give "a\n\nb", and an empty
// list gives an empty string.
std::string TMemo::Text() const
{
    std::string Joined;
    for (int Index = 0; Index < FLines->Count(); ++Index)
        Joined += (Index ? "\n" : "") + (*FLines)[Index];
    return Joined;
}

void TMemo::SetLines(const TStrings& Value)
{
    // Assigned into the existing list, not swapped for another, so the OnChange link made in the
    // constructor stays in force.
    FLines->Assign(Value);
}

void TMemo::LinesChanged(TObject*)
{
    // The whole text is replaced, which also resets the undo history and the caret. The sender is
    // not used, so InitNative can pass null.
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
    // ssBoth turns on both bars and ssNone neither. The policies are fixed on or off, so a bar
    // does not come and go with the length of the text.
    bool Vertical = Value == ssVertical || Value == ssBoth;
    bool Horizontal = Value == ssHorizontal || Value == ssBoth;
    Edit->setVerticalScrollBarPolicy(Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Edit->setHorizontalScrollBarPolicy(Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}
