// Controls.h: the control hierarchy. TControl has a place on its parent; TGraphicControl paints
// on its parent's back buffer and owns no native window; TWinControl owns one native window
// and its child controls; TCustomControl adds a canvas and Paint.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/Messages.h"
#include "platform/graphics/Graphics.h"

class TWinControl;
struct TNativeWindow;
class TNativeBridge;

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = std::uint8_t;
constexpr TAnchors DefaultAnchors = akLeft | akTop;

// A form's border styles; a panel offers the first two.
enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
using TShiftState = std::uint8_t;
using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Control style flags: what the control does on its own.
enum TControlStyleFlag : std::uint16_t {
    csReplicatable = 1 << 0,  // may be painted into another surface
    csSetCaption = 1 << 1,    // a designer copies the component's name into the caption
    csOpaque = 1 << 2,        // covers everything beneath it
    csCaptureMouse = 1 << 3,
    csClickEvents = 1 << 4,
};
using TControlStyle = std::uint16_t;

// What assistive technology is told a drawn control is; one answering arNone stays hidden
// from it. Native controls answer for themselves, windowed ones may say what they are.
enum TAccessibleRole : std::uint8_t { arNone, arStaticText, arCheckBox, arButton, arStatusBar };

// Bounds a control's size may not leave; 0 means unlimited.
class TSizeConstraints : public TPersistent {
    CLASS_NAME(TSizeConstraints)
public:
    const TPropertyTable& PublishedProperties() const override;
    int MinWidth() const { return FMinWidth; }
    int MinHeight() const { return FMinHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MaxHeight() const { return FMaxHeight; }
    void SetMinWidth(int Value);
    void SetMinHeight(int Value);
    void SetMaxWidth(int Value);
    void SetMaxHeight(int Value);
    int ConstrainWidth(int Width) const;
    int ConstrainHeight(int Height) const;

    TNotifyEvent OnChange;

private:
    void Changed() { OnChange(this); }
    int FMinWidth{0};
    int FMinHeight{0};
    int FMaxWidth{0};
    int FMaxHeight{0};
};

class TControl : public TComponent {
    CLASS_NAME(TControl)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    const TPropertyTable& PublishedProperties() const override;
    void SetParentComponent(TComponent* Value) override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* Value);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    // Places the control; the size is held within Constraints. Anchors measure from here.
    virtual void SetBounds(int Left, int Top, int Width, int Height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    virtual TPoint ClientToScreen(TPoint Point) const;

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent up to a shown window.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);

    TAlign Align() const { return FAlign; }
    // An aligned control is placed by its parent: stacked along an edge, or filling the rest.
    void SetAlign(TAlign Value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value);
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    TFont* Font() const { return FFont.get(); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value) { FParentShowHint = Value; }
    // Whether the pointer resting on the control shows its Hint: ShowHint, or the parent's
    // answer while ParentShowHint is on.
    bool ShowsHint() const;

    // What a screen reader announces for the control. An empty name leaves the platform's own:
    // a native control's caption, a drawn control's AccessibleLabel.
    const std::string& AccessibleName() const { return FAccessibleName; }
    void SetAccessibleName(const std::string& Value);
    const std::string& AccessibleDescription() const { return FAccessibleDescription; }
    void SetAccessibleDescription(const std::string& Value);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

    // Delivers a message synchronously to WndProc and returns its result.
    std::intptr_t Perform(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam);
    virtual void WndProc(TMessage& Message);

    // Schedules a repaint of the control's area.
    virtual void Invalidate();
    // Paints pending areas now.
    virtual void Update();
    void Repaint();
    // Moves the control to the end of its parent's child order, above its siblings.
    void BringToFront();

    // The platform's click notification; raises OnClick.
    virtual void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnResize;

protected:
    friend class TWinControl;
    friend class TNativeBridge;

    // Sets AutoSize without sizing now, for constructors: a new control keeps its default size
    // until it is given a text or a picture.
    void InitAutoSize(bool Value) { FAutoSize = Value; }
    // Asked for the size the control wants when AutoSize is on; may change the proposal.
    virtual bool CanAutoSize(int& NewWidth, int& NewHeight);
    void AdjustSize();
    virtual void Resize();
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void TextChanged();
    virtual void VisibleChanged();
    virtual void BoundsChanged();
    virtual void AccessibleTextChanged() {}
    // Holds the control within new Constraints.
    virtual void ApplyConstraints();
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    // Records the bounds and the parent's client size that anchors keep distances from.
    void RememberAnchorOrigin();
    // Repositions the control by its anchors after its parent's client area changed. A control
    // that places itself otherwise relative to its parent does it here, before the next frame.
    virtual void AnchorToParent();
    void ParentFontChanged();
    void ParentColorChanged();

    int FLeft{0};
    int FTop{0};
    int FWidth{0};
    int FHeight{0};

private:
    // Lets the parent place this control again when it is aligned.
    void RealignParent();
    void FontObjectChanged(TObject* Sender);
    void ConstraintsChanged(TObject* Sender);

    TWinControl* FParent{nullptr};
    bool FVisible{true};
    bool FEnabled{true};
    TAlign FAlign{alNone};
    TAnchors FAnchors{DefaultAnchors};
    std::unique_ptr<TSizeConstraints> FConstraints;
    bool FAutoSize{false};
    TColor FColor{clBtnFace};
    bool FParentColor{false};
    std::unique_ptr<TFont> FFont;
    bool FParentFont{true};
    bool FFontFromParent{false};
    std::string FCaption;
    std::string FHint;
    bool FShowHint{false};
    bool FParentShowHint{true};
    std::string FAccessibleName;
    std::string FAccessibleDescription;
    TControlStyle FControlStyle{csClickEvents | csCaptureMouse};
    TRect FAnchorBounds;
    TPoint FAnchorParentSize;
};

// A control without a native window: its parent paints it, in child order, onto its back
// buffer through Canvas, whose origin is the control's position and whose clip its bounds.
class TGraphicControl : public TControl {
    CLASS_NAME(TGraphicControl)
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    TCanvas* Canvas() { return &FCanvas; }

    // How assistive technology sees the control, as an object of its parent: its role, the
    // name it announces (AccessibleName, else the caption without its ampersands), whether it
    // is checked, and its press action, which clicks the control unless it says otherwise.
    virtual TAccessibleRole AccessibleRole() const { return arNone; }
    virtual std::string AccessibleLabel() const;
    virtual bool AccessibleChecked() const { return false; }
    virtual void AccessiblePress() { Click(); }
    // Tells assistive technology that AccessibleChecked changed. Nothing is sent before anyone
    // has asked for the control's accessible object.
    void AccessibleStateChanged();

protected:
    friend class TWinControl;
    friend class TDrawnAccessible;
    virtual void Paint() {}

private:
    TCanvas FCanvas;
    // The toolkit's number for the control's accessible object; 0 until one is asked for.
    unsigned FAccessibleId{0};
};

// A control with its own native window, which it creates on first need and destroys itself.
// It destroys the child controls still parented to it before its window goes.
class TWinControl : public TControl {
    CLASS_NAME(TWinControl)
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    const TPropertyTable& PublishedProperties() const override;

    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(std::size_t(Index)); }
    int IndexOfControl(const TControl* Control) const;
    // Reorders a child; the last child paints on top and is found first under the pointer.
    void SetChildOrder(TControl* Control, int Index);

    bool HandleAllocated() const { return FNative != nullptr; }
    void HandleNeeded();
    // The native window; its type is known only inside the platform layer.
    TNativeWindow* Native() const { return FNative.get(); }

    void SetParent(TWinControl* Value) override;
    void SetVisible(bool Value) override;
    void SetEnabled(bool Value) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);
    TPoint ClientToScreen(TPoint Point) const override;
    void Invalidate() override;
    void Update() override;

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    int TabOrder() const { return FTabOrder; }
    // The keyboard focus steps through siblings by TabOrder; those without one follow in child order.
    void SetTabOrder(int Value);
    bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    // The deepest windowless child under a point of the client area, or nullptr.
    TControl* ControlAtPos(TPoint Point) const;
    // Places the aligned children: top and bottom ones across the whole width in child order,
    // then left and right ones in the height between, then the client ones in what is left.
    void AlignControls();

    // What assistive technology is told the control is; arNone leaves the toolkit's own answer.
    virtual TAccessibleRole AccessibleRole() const { return arNone; }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    friend class TControl;
    friend class TNativeBridge;
    friend class TTestDriver;

    // Builds the native window; derived classes in the platform make their own kind.
    virtual std::unique_ptr<TNativeWindow> CreateNative();
    // Pushes every stored property to a newly made native window.
    virtual void InitNative();
    // Whether this control paints a back buffer (panels, custom controls, form clients).
    virtual bool HasCanvas() const { return false; }
    // Whether this control's native window is wanted now; whether its children that show get
    // theirs yet; and making those that are wanted.
    bool NativeWanted() const;
    virtual bool ChildNativesWanted() const;
    void BuildNative();
    void MakeChildNatives();
    // Fits the client area around the children that are not aligned.
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    // The client area less what the aligned children take along its edges.
    TRect UnalignedArea() const;
    // Renders the back buffer at the given device pixel ratio: Color, then the control's own
    // drawing, then its windowless children. The buffer covers Area of the client area (all of
    // it unless given), and its device pixels are those a whole-client buffer has there.
    void RenderBuffer(double PixelRatio);
    void RenderBuffer(double PixelRatio, const TRect& Area);
    // The part of the client area where anything is drawn over Color: the windowless children's
    // box here, all of it for controls that draw themselves. Outside it Color alone is shown, so
    // the back buffer need cover no more.
    virtual TRect CanvasArea() const;
    virtual void PaintContents() {}
    virtual void DoEnter();
    virtual void DoExit();
    void FontChanged() override;
    void ColorChanged() override;
    void TextChanged() override;
    void BoundsChanged() override;
    void AccessibleTextChanged() override;
    // Called when the native window reports a new client size (the user resized a window).
    void ClientResized();
    void TrackPointer(const TPoint* ClientPoint);
    void StackInChildOrder();
    void PointerPressed(TPoint ClientPoint, TMouseButton Button);
    void PointerReleased(TPoint ClientPoint, TMouseButton Button);

    TBitmap* Buffer() { return &FBuffer; }

private:
    void InsertControl(TControl* Control);
    void RemoveControl(TControl* Control);
    void DestroyNative();
    // Orders the native focus chain of the windowed children by their TabOrder.
    void UpdateTabChain();

    std::vector<TControl*> FControls;
    std::unique_ptr<TNativeWindow> FNative;
    TBitmap FBuffer;
    bool FTabStop{false};
    int FTabOrder{-1};
    TControl* FPointerOver{nullptr};
    TControl* FPressed{nullptr};
    bool FAligning{false};
};

// Tells every form that a control is going, so none keeps it as its active control.
void ForgetFocus(TWinControl* Control);

// Queues a message for a windowed control; it is delivered by the event loop, and dropped if
// the control's window is gone by then.
void PostMessage(TWinControl* Target, unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam);

// A windowed control with a canvas and a Paint of its own.
class TCustomControl : public TWinControl {
    CLASS_NAME(TCustomControl)
public:
    explicit TCustomControl(TComponent* AOwner);
    TCanvas* Canvas() { return &FCanvas; }

protected:
    bool HasCanvas() const override { return true; }
    TRect CanvasArea() const override { return ClientRect(); }
    void PaintContents() override;
    virtual void Paint() {}

private:
    TCanvas FCanvas;
};
