// Forms.h: top-level windows, the application object and the screen. A form owns its native
// window (created with the form), shows a menu bar for its Menu, and by default hides when
// closed; closing the application's main form ends the run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/Controls.h"

class TMainMenu;
class TApplication;

// fsStayOnTop keeps a window above the program's main window (it is transient for it), not
// above other applications; it is minimised and restored with the main window, and where the
// program places its windows it moves as far as the main window moves, keeping its place beside it,
// unless it takes that place itself in OnMainFormPlaced.
enum TFormStyle : std::uint8_t { fsNormal, fsStayOnTop };
enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
// Where a form goes each time it is shown; the default positions leave it to the window manager.
enum TPosition : std::uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poMainFormCenter,
};
enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;

class TCustomForm : public TWinControl {
    CLASS_NAME(TCustomForm)
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;
    const TPropertyTable& PublishedProperties() const override;

    void SetVisible(bool Value) override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value) { FAutoScroll = Value; }
    int PixelsPerInch() const { return 96; }
    void SetPixelsPerInch(int) {}
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int Value) { FTextHeight = Value; }

    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* Value);

    // Closes the form: OnClose may change the action, which is to hide by default.
    void Close();
    // Whether the form counts itself as the active form: set by its own WM_ACTIVATE handling.
    bool Active() const { return FActive; }
    // The control of this form that last had the keyboard focus, or nullptr.
    TWinControl* ActiveControl() const { return FActiveControl; }
    // Grows each time the form is shown and so brought to the front: among windows of one
    // style, the higher rank lies on top.
    int StackingRank() const { return FStackingRank; }
    // Gives the keyboard focus to a control of this form, activating the window first.
    void FocusControl(TWinControl* Control);
    // Shows the form and brings it to the front without activating it: the window that has the
    // keyboard focus keeps it. Any other showing of a form inside another gives it the keyboard.
    void ShowInactive();
    // Brings the form's window to the front, as a press on it does; inside a host, in front of
    // the other forms shown there, but behind those kept in front.
    void BringToFront();
    // Inside a host, keeps the form in front of the other forms shown there that are not kept so:
    // a window opened on purpose stays above those that come and go with the pointer.
    void SetKeptInFront(bool Value) { FKeptInFront = Value; }
    // Builds now, while the program is idle, what the first showing would build: the controls'
    // native windows, and one rendering off the screen that lays out their texts and loads
    // their glyphs. The form stays hidden; its first showing then only places and maps it.
    void PrepareShowing();
    // Raises OnEnter along the control's parents as the focus moving there would, and makes it
    // the form's active control, without activating the window or moving the focus.
    void EnterControl(TWinControl* Control);
    // Shows the form inside Host's client area, above Host's controls, with a title strip of its
    // own, instead of as a window of its own: for a window system that places top-level windows
    // by its own rules, where only a place inside a window is the program's to choose. Left and
    // Top are then in Host's client coordinates, Width and Height still include the frame. The
    // form is active while the focus is in one of its controls. Set before the first showing;
    // nullptr makes it a window of its own again.
    void SetHostForm(TCustomForm* Host);
    TCustomForm* HostForm() const { return FHostForm; }
    // Shows the form beside Host, a window that belongs with it, wherever the program runs:
    // where the window system lets the program place its top-level windows, a window of its own
    // (standing where the program puts it, and above the main window if fsStayOnTop); where the
    // window system places them by its own rules (Wayland), inside Host's client area, as
    // SetHostForm does, where its place is the program's. A caller never asks which window
    // system it runs on. Set before the first showing; nullptr makes it a window of its own.
    void SetShownBeside(TCustomForm* Host);
    // Where the client area starts inside the window's own surface, below its menu bar.
    TPoint ClientOrigin() const;

    // Runs OnCreate: the layout reader calls it once every component is loaded.
    void LayoutFinished() override;
    // WM_ACTIVATE: the form takes note that it is active and gives the focus back to its
    // last focused control.
    void WndProc(TMessage& Message) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    // Raised on a visible form that stays with the main window (fsStayOnTop), or is shown inside
    // another form, once that window has moved or changed size, its controls laid out anew: the
    // form's chance to take its place beside what it belongs to again. A form inside another has
    // been moved back inside its client area, and made to fit it, by then; a window of its own
    // that handles it is left where it stood, for its handler to move as far as what it belongs
    // to went.
    TNotifyEvent OnMainFormPlaced;

    // Builds the native menu bar from the menu tree now; normally it follows changes by itself.
    void RebuildMenuBar();

protected:
    std::unique_ptr<TNativeWindow> CreateNative() override;
    void InitNative() override;
    bool HasCanvas() const override { return true; }
    // A window's controls get their native windows when it is first shown.
    bool ChildNativesWanted() const override { return FShownBefore || FPreparedForShowing; }
    void BoundsChanged() override;
    void TextChanged() override;
    // The window manager holds the user's resizing within the constraints too.
    void ApplyConstraints() override;

private:
    friend class TFormWindow;
    friend class TFocusTracker;
    void MenuChanged(TObject* Sender);
    void ApplyWindowFlags();
    void KeepAboveMainForm();
    void PlaceForShowing();
    void PlaceByDefault();
    void PlaceInHost();
    // Brings a form shown inside another wholly inside its host's client area, made no larger.
    void KeepInsideHost();
    // Moves the visible stay-on-top windows that take no place of their own by as much as the
    // main window has moved.
    static void FollowMainForm(TPoint Step);
    // Placed moved or changed size: keeps the forms inside it within it, and raises
    // OnMainFormPlaced on those and, for the main window, on the forms that stay with it.
    static void KeepFollowersBeside(TCustomForm* Placed);
    // Writes where a form shown inside another now stands, in the host's surface, to the trace.
    void TraceShownInside() const;
    void FrameMayHaveChanged();
    void SetFrameDrawnInside(bool Drawn);
    // Where the keyboard goes when the form gets it: the control that last had it, else the
    // first one Tab reaches; nullptr when none can take it.
    TWinControl* KeyTarget() const;
    // Gives a form inside another's keys back, as it hides, to where they came from.
    void GiveKeysBack();

    TFormBorderStyle FBorderStyle{bsSizeable};
    TFormStyle FFormStyle{fsNormal};
    TWindowState FWindowState{wsNormal};
    TPosition FPosition{poDesigned};
    bool FAutoScroll{true};
    int FTextHeight{13};
    TMainMenu* FMenu{nullptr};
    bool FMenuRebuildPending{false};
    bool FActive{false};
    TWinControl* FActiveControl{nullptr};
    int FStackingRank{0};
    bool FShownBefore{false};
    bool FPreparedForShowing{false};
    // The frame's widths on each side that the native window was last placed inside.
    TRect FAppliedFrame;
    TCustomForm* FHostForm{nullptr};
    // The control that had the keyboard before this form inside another took it.
    TWinControl* FKeysFrom{nullptr};
    bool FShowingInactive{false};
    bool FKeptInFront{false};
};

class TForm : public TCustomForm {
    CLASS_NAME(TForm)
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// The form a control stands on, or nullptr.
TCustomForm* GetParentForm(const TControl* Control);
// Where the control stands in that form's client area: the places of the control and its
// parents added up, within the one window that shows them all.
TPoint OriginInForm(const TControl* Control);

// What a message box asks; a responder installed by tests answers it instead of a person.
struct TMessageBoxRequest {
    std::string Text;
    std::string Caption;
    unsigned Flags{0};
};
using TMessageBoxResponder = std::function<int(const TMessageBoxRequest&)>;

constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_SETFOREGROUND = 0x10000;
constexpr unsigned MB_TOPMOST = 0x40000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;

class TApplication : public TComponent {
    CLASS_NAME(TApplication)
public:
    TApplication();
    ~TApplication() override;

    // Starts the toolkit. Throws when there is no display to show windows on.
    void Initialize();
    // Names the program to the desktop: the base name of its desktop entry, and the class of
    // its windows by which a task bar groups them and matches them with that entry. Set before
    // Initialize, since the toolkit fixes the window class as it starts; until then, or without
    // a name, the windows' class is "Settings".
    void SetDesktopName(const std::string& Value);
    bool Initialized() const;

    // Creates a form owned by the application; the first one becomes the main form.
    template <class Form>
    void CreateForm(Form*& Reference)
    {
        Reference = new Form(this);
        if (FMainForm == nullptr)
            FMainForm = Reference;
    }
    TCustomForm* MainForm() const { return FMainForm; }
    void SetMainForm(TCustomForm* Form) { FMainForm = Form; }

    // Shows the main form and runs the message loop until Terminate; then finalises.
    void Run();
    // Destroys every form and stops the toolkit. The toolkit cannot outlive the program's
    // static objects, so this runs before the program returns, never at exit.
    void Finalize();
    // Ends the message loop once the current event has been handled.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Raises OnIdle, as the message loop does whenever its queue runs empty; an exception from
    // the handler goes to the standard error box.
    void Idle();

    // Gives every window of the program the icon in the embedded PNG picture of that name. Call
    // after Initialize; throws when there is no such resource or it holds no picture.
    void SetIcon(const std::string& ResourceName);

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }

    // A modal box over the window that has the keyboard focus (or the main window), which has
    // the focus again once the box has closed; the button chosen.
    int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags);
    void SetMessageBoxResponder(TMessageBoxResponder Responder) { FResponder = std::move(Responder); }
    // The standard error box for an exception nobody handled, under the program's title unless
    // the error names a caption of its own; the program goes on.
    void HandleException(const std::exception& Error);
    // The same for the exception being handled, whatever was thrown; call it in a catch block.
    void HandleCurrentException();
    // An error box of HandleException is open. Its modal loop goes on delivering timer ticks
    // and other events; what must not run inside it asks this first.
    bool ReportingException() const { return FReportsOpen > 0; }

    TIdleEvent OnIdle;
    // Raised when one of the program's windows gets the keyboard after none of them had it, as
    // when the technician comes back from another program.
    TNotifyEvent OnActivate;

private:
    struct TQt;
    std::unique_ptr<TQt> FQt;
    TCustomForm* FMainForm{nullptr};
    bool FTerminated{false};
    bool FIdlePending{false};
    int FReportsOpen{0};
    std::string FDesktopName;
    std::string FTitle{"Settings"};
    TMessageBoxResponder FResponder;
};

// Where the pointer is, as the window it is over says.
struct TPointerPlace {
    // The form the pointer is over, its frame included (a form shown inside another counts as
    // itself); nullptr over no window of the program, or where the window system does not say
    // where a pointer that left a window went.
    TCustomForm* Form{nullptr};
    // In Form's client coordinates; on its frame, outside the client area.
    TPoint Position{};
};

class TScreen : public TObject {
public:
    std::string_view ClassName() const override { return "TScreen"; }
    int Width() const;
    int Height() const;
    // The part of the screen holding Point that windows may use, without the desktop's panels;
    // the primary screen's when no screen holds the point.
    TRect WorkAreaAt(TPoint Point) const;
    // The usable part of every screen, the primary screen's first.
    std::vector<TRect> WorkAreas() const;
    // Makes WorkAreas and WorkAreaAt answer as screens with these usable areas would, the first
    // the primary one, for a test; an empty list gives the window system's screens again.
    void SetWorkAreasOverride(std::vector<TRect> Areas) { FWorkAreasOverride = std::move(Areas); }
    TPoint CursorPos() const;
    // Where a test driver says the pointer is, when it routes the pointer around a platform
    // that cannot; cleared by passing nothing.
    void SetCursorPosOverride(const TPoint* Position);
    int FormCount() const { return int(FForms.size()); }
    TCustomForm* Forms(int Index) const { return FForms.at(std::size_t(Index)); }
    TCustomForm* ActiveForm() const;

    // Whether the window system lets the program place its top-level windows and move the
    // keyboard between them. A compositor that keeps both to itself (Wayland) reports no window
    // positions, and treats a program's activation as a request for the user's attention. A
    // window that belongs with another leaves the question to TCustomForm::SetShownBeside.
    bool ProgramPlacesWindows() const;
    // Makes ProgramPlacesWindows answer as a compositor that places windows itself would, for a
    // test on a platform that lets the program place them; false gives the window system's answer.
    void SetCompositorPlacesWindows(bool Value) { FCompositorPlacesWindows = Value; }

    // Raised at each move of the pointer over a window of the program, and when it leaves one,
    // with where the pointer is now as that window reports it. One watcher at a time: assigning
    // replaces.
    TEvent<void(const TPointerPlace& Place)> OnPointerMove;
    // Where the pointer was at the last move or leave seen.
    const TPointerPlace& PointerPlace() const { return FPointerPlace; }
    // Reports a move or leave to the watcher; the pointer watch calls it.
    void PointerMoved(const TPointerPlace& Place);

private:
    friend class TCustomForm;
    std::vector<TCustomForm*> FForms;
    bool FHasCursorOverride{false};
    TPoint FCursorOverride;
    TPointerPlace FPointerPlace;
    bool FCompositorPlacesWindows{false};
    std::vector<TRect> FWorkAreasOverride;
};

extern TApplication* const Application;
extern TScreen* const Screen;
