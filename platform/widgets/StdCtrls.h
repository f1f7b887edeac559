// StdCtrls.h: the standard controls. TLabel is windowless and paints on its parent; the others
// are native widgets whose own signals are mapped onto our events with the desktop's rules:
// a value set from code raises OnChange or OnClick only where the rule says so, and never for
// an unchanged value.
#pragma once

#include <memory>
#include <string>

#include "platform/widgets/Controls.h"
#include "platform/widgets/ExtCtrls.h"

enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

// Text on its parent's surface. With AutoSize the label takes the size of its text.
class TLabel : public TGraphicControl {
    CLASS_NAME(TLabel)
public:
    explicit TLabel(TComponent* AOwner);
    const TPropertyTable& PublishedProperties() const override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    void Loaded() override;

    // A screen reader reads the caption, as it reads a native label's.
    TAccessibleRole AccessibleRole() const override { return arStaticText; }

protected:
    void Paint() override;
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void TextChanged() override;
    void FontChanged() override;

private:
    TAlignment FAlignment{taLeftJustify};
    TTextLayout FLayout{tlTop};
    bool FWordWrap{false};
    bool FTransparent{false};
};

// A one-line text field. OnChange follows every change of Text, by the user or from code,
// once and at once; OnKeyPress sees each typed character first and may change or drop it
// (set it to 0). Only characters that would be inserted reach it (a character outside ASCII as
// the first byte of its UTF-8 form, input-method and pasted text one character at a time), and
// Backspace, Enter and Esc; the shortcuts Ctrl+A, C, X, V and Z, Delete, the arrows, Home and
// End always act, and Tab moves the focus before it.
// Sees text pasted or dropped onto an edit, whole, before its key filter sees the characters;
// what it leaves in Text is what is inserted, and an empty text inserts nothing.
using TPasteEvent = TEvent<void(TObject* Sender, std::string& Text)>;

// A one-line text field. Its font's colour is the colour of its text.
class TEdit : public TWinControl {
    CLASS_NAME(TEdit)
public:
    explicit TEdit(TComponent* AOwner);
    const TPropertyTable& PublishedProperties() const override;

    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    // The most characters the edit holds, typed, pasted or set; 0 means no limit at all. Text
    // always holds what the edit shows, so text set beyond the limit is cut there too.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    void SelectAll();

    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;
    TPasteEvent OnPaste;

protected:
    friend class TEditBridge;
    std::unique_ptr<TNativeWindow> CreateNative() override;
    void InitNative() override;
    void FontChanged() override;
    void Change();
    // The user edited the text in the widget.
    void TextEdited(const std::string& Value);

private:
    std::string FText;
    int FMaxLength{0};
    bool FReadOnly{false};
    int FSelStart{0};
    int FSelLength{0};
};

enum TComboBoxStyle : std::uint8_t { csDropDown, csDropDownList };

// A drop-down list, editable by default. ItemIndex set from code raises nothing; the user's
// choice or typing raises OnChange. Typed text selects the item it names, or none (-1).
// OnKeyPress sees the characters typed into the editable list's text field first, as an edit's
// does, Enter among them.
class TComboBox : public TWinControl {
    CLASS_NAME(TComboBox)
public:
    explicit TComboBox(TComponent* AOwner);
    ~TComboBox() override;
    const TPropertyTable& PublishedProperties() const override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(const TStrings& Value);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value) { FItemHeight = Value; }

    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

protected:
    friend class TComboBridge;
    std::unique_ptr<TNativeWindow> CreateNative() override;
    void InitNative() override;
    void AccessibleTextChanged() override;
    void UserChose(int Index);
    void UserTyped(const std::string& Value);

private:
    void ItemsChanged(TObject* Sender);
    void PushToNative();
    std::unique_ptr<TStrings> FItems;
    int FItemIndex{-1};
    std::string FText;
    TComboBoxStyle FStyle{csDropDown};
    int FItemHeight{13};
};

// A box with a tick and a caption. Checked set from code raises OnClick exactly when the
// state changes, as a click by the user does.
class TCheckBox : public TWinControl {
    CLASS_NAME(TCheckBox)
public:
    explicit TCheckBox(TComponent* AOwner);
    const TPropertyTable& PublishedProperties() const override;

    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);

protected:
    friend class TCheckBridge;
    std::unique_ptr<TNativeWindow> CreateNative() override;
    void InitNative() override;
    void TextChanged() override;
    void UserToggled(bool Value);

private:
    bool FChecked{false};
};

// A push button. The form clicks its Default button on Enter and its Cancel button on Esc.
class TButton : public TWinControl {
    CLASS_NAME(TButton)
public:
    explicit TButton(TComponent* AOwner);
    const TPropertyTable& PublishedProperties() const override;

    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }

protected:
    std::unique_ptr<TNativeWindow> CreateNative() override;
    void InitNative() override;
    void TextChanged() override;

private:
    bool FDefault{false};
    bool FCancel{false};
};

// A list of lines, each shown whole, of which the user may choose one. ItemIndex set from code
// raises nothing; the user's choice, with the pointer or the keyboard, raises OnClick once for
// each change. Lines replaced from code keep the chosen line's index while it is still there.
class TListBox : public TWinControl {
    CLASS_NAME(TListBox)
public:
    explicit TListBox(TComponent* AOwner);
    ~TListBox() override;
    const TPropertyTable& PublishedProperties() const override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(const TStrings& Value);
    // -1: none chosen.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);

protected:
    friend class TListBridge;
    std::unique_ptr<TNativeWindow> CreateNative() override;
    void InitNative() override;
    void UserChose(int Index);

private:
    void ItemsChanged(TObject* Sender);
    void PushToNative();
    std::unique_ptr<TStrings> FItems;
    int FItemIndex{-1};
};

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
extern const TEnumNames ScrollStyleNames;

// A multi-line text box showing Lines.
class TMemo : public TWinControl {
    CLASS_NAME(TMemo)
public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;
    const TPropertyTable& PublishedProperties() const override;

    TStrings* Lines() const { return FLines.get(); }
    void SetLines(const TStrings& Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    // The text as the box shows it, lines joined with line breaks.
    std::string Text() const;

protected:
    std::unique_ptr<TNativeWindow> CreateNative() override;
    void InitNative() override;

private:
    void LinesChanged(TObject* Sender);
    std::unique_ptr<TStrings> FLines;
    bool FReadOnly{false};
    TScrollStyle FScrollBars{ssNone};
};
