// TestDriver.h: drives the program the way a person would, through the toolkit's own event
// delivery: pointer moves, presses and releases, typed characters; pumps pending events, runs
// idle handling, answers message boxes and dialogs, and grabs windows into bitmaps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Printing.h"

class TComboBox;
class TDesktopActivation;

// The modifier keys held with a key, as the desktop reports them.
enum TKeyModifier : unsigned { kmNone = 0, kmShift = 1, kmControl = 2, kmAlt = 4, kmKeypad = 8 };

class TTestDriver {
public:
    // Starts the application headless if needed and answers every message box and dialog itself,
    // each while a stand-in dialog window holds the activation, as a modal dialog does.
    TTestDriver();
    ~TTestDriver();
    TTestDriver(const TTestDriver&) = delete;
    TTestDriver& operator=(const TTestDriver&) = delete;

    // Handles every pending event, including deferred deletions and zero timers.
    void Pump();
    // Whether windows appear on a real display (with a window manager) rather than headless.
    static bool RealDisplay();
    // Raises the application's idle handling once, as an empty queue does.
    void RunIdle();
    // Window timers tick only here while a driver lives: this ends the period of every running
    // timer now, and each delivers one tick.
    void ElapseTimers();
    // Lets window timers tick by themselves again, for a test of the real path.
    void LetTimersTick();
    // Makes the system refuse (or again give) window timers, as one out of timers does.
    void RefuseTimers(bool Refused);

    void MovePointer(TPoint Screen);
    // Moves the pointer to a point of a control's client area.
    void MovePointerTo(const TControl* Control, TPoint Client);
    void PointAtCentre(const TControl* Control);
    void Press(TPoint Screen);
    void Release(TPoint Screen);
    // Moves there, presses and releases the left button.
    void Click(TPoint Screen);
    void ClickControl(const TControl* Control);
    // Types characters into the focused widget.
    void Type(const std::string& Text);
    void PressKey(int QtKey);
    // Presses and releases a key with the text and modifiers the desktop sends with it (X11
    // sends Delete with the text U+007F, Ctrl+V with U+0016, a keypad digit with its digit).
    void PressKey(int QtKey, const std::string& Text, unsigned Modifiers);
    // Puts text on the clipboard, as another program's copy does.
    void SetClipboardText(const std::string& Text);
    // Drags Text from another application onto the control and drops it at the client point,
    // as the desktop's drag and drop delivers it.
    void DropText(TWinControl* Control, TPoint Client, const std::string& Text);
    // Presses and releases a key in the active window through the window system, so that the
    // window's shortcuts see it first, as a desktop's key does.
    void PressShortCut(int QtKey, unsigned Modifiers);
    // The same with the text the desktop sends with the key: Alt+F comes with the text "f".
    void PressShortCut(int QtKey, const std::string& Text, unsigned Modifiers);
    // Commits text from an input method into the focused widget, as a compose or IME step does.
    void CommitText(const std::string& Text);
    // Gives the keyboard to another program's window, so that no window of this program is
    // active, as a click into another program does; and gives it back to the form, as a click
    // on its window does then.
    void LeaveForAnotherProgram();
    void ComeBackTo(TCustomForm* Form);
    // Asks the window to close, as a click on its title bar's close box does.
    void ClickCloseBox(TCustomForm* Form);
    // Resizes a window's client area as a person dragging its frame would.
    void ResizeWindow(TCustomForm* Form, int ClientWidth, int ClientHeight);
    // Moves a window by Step as a person dragging its title bar would.
    void DragWindow(TCustomForm* Form, TPoint Step);
    // Gives the screens these usable areas, the primary screen's first, as a desktop of that
    // geometry and with those panels would; the window system's own again when the driver goes.
    void SetWorkAreas(std::vector<TRect> Areas);

    // The window's image as it is on screen now: frame-less, menu bar included for forms.
    std::unique_ptr<TBitmap> Grab(TWinControl* Control);
    // The same, written as PNG (for screenshots and failure reports).
    bool SaveGrab(TWinControl* Control, const std::string& FileName);
    // The control's back buffer as a screen of the given device pixel ratio gets it, whatever
    // the density of the screen the tests run on; the pixels are device pixels.
    std::unique_ptr<TBitmap> Render(TWinControl* Control, double PixelRatio);

    // The window's frame as the window system has it, once the window is on the screen.
    TRect ShownFrame(TCustomForm* Form);
    // The buttons the window asks the window manager for in its title bar, in the order
    // "minimise", "maximise", "close", separated by spaces.
    static std::string TitleBarButtons(const TCustomForm* Form);
    // Whether the control is on the screen now: its window shown, and every window holding it.
    static bool OnScreen(const TWinControl* Control);
    // The form whose window this form's window is transient for (the window manager keeps it
    // above that one and minimises it with it), or nullptr.
    static TCustomForm* TransientOwner(const TCustomForm* Form);

    // What an edit, an editable list or a text box shows in its text field now, and the items a
    // list offers.
    static std::string ShownText(const TWinControl* Control);
    static std::vector<std::string> ShownItems(const TComboBox* Combo);
    // Whether the list's drop-down is open on the screen now (Alt+Down or F4 opens it from the
    // keyboard, as on every desktop).
    static bool ListDroppedDown(const TComboBox* Combo);
    // Rests the pointer on the control's centre and asks for its tooltip, as the toolkit does
    // once the pointer has rested; the text shown, or empty when none shows. It is hidden again.
    std::string RestPointerOn(const TWinControl* Control);

    // The pointer's shape at this point of the screen, as the widget under it sets it: "arrow",
    // "resize across", "resize up and down", "resize diagonally", or "other".
    static std::string PointerShape(TPoint Screen);

    // The captions of the form's native menu bar, after pending rebuilds.
    std::vector<std::string> MenuBarCaptions(TCustomForm* Form);
    // The title of the menu open on the screen now, as its bar shows it ("&File"); empty when
    // no menu is open. Closes it.
    std::string CloseOpenMenu();

    // Message boxes shown since the driver started, and the button the next ones answer with
    // (IDOK for one-button boxes whatever is set).
    const std::vector<TMessageBoxRequest>& MessageBoxes() const { return FBoxes; }
    void AnswerMessageBoxesWith(int Button) { FAnswer = Button; }
    void ClearMessageBoxes() { FBoxes.clear(); }

    // Save and print dialogs asked since the driver started; each is cancelled unless an answer
    // is set, so a test never waits on one.
    const std::vector<TSaveDialogRequest>& SaveDialogs() const { return FSaveDialogs; }
    void AnswerSaveDialogsWith(TSaveDialogAnswer Answer) { FSaveAnswer = std::move(Answer); }
    const std::vector<TPrintRequest>& PrintDialogs() const { return FPrintDialogs; }
    void AnswerPrintDialogsWith(TPrintAnswer Answer) { FPrintAnswer = std::move(Answer); }

private:
    std::vector<TMessageBoxRequest> FBoxes;
    int FAnswer{IDOK};
    // Headless, keeps a window shown without activation from being activated, as a desktop does.
    std::unique_ptr<TDesktopActivation> FDesktopActivation;
    std::vector<TSaveDialogRequest> FSaveDialogs;
    TSaveDialogAnswer FSaveAnswer;
    std::vector<TPrintRequest> FPrintDialogs;
    TPrintAnswer FPrintAnswer;
};

// Reads a PNG file into a bitmap; nullptr when it cannot be read.
std::unique_ptr<TBitmap> LoadPngFile(const std::string& FileName);

// Saves the whole primary screen (all windows, frames included) as PNG.
bool SaveScreenToPng(const std::string& FileName);

// Sets up the headless platform for a test program; call first thing in main.
void InitializeTestApplication(int& argc, char** argv);
