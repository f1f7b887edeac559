// Layout.h: the stored-layout reader. A layout is nested `object Name: TClass ... end` blocks
// of `Property = value` lines:
//
//   object MainForm: TMainForm
//     Caption = 'Setup'
//     Font.Height = -11
//     Anchors = [akLeft, akTop]
//     Lines = ( 'first line' 'second line' )
//     Menu = MainMenu1                        (a component, resolved after reading)
//     OnCreate = FormCreate                   (a published method of the root)
//     object BoardImage1: TBoardImage
//       Picture = resource('board.jpg')       (an embedded file)
//     end
//   end
//
// Values are integers (decimal or $hex), 'strings' ('' for a quote), identifiers, [sets],
// ( line lists ) and resources. Comments run from // to the end of the line.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Classes.h"

class ELayoutError : public Exception {
    using Exception::Exception;
};

using TComponentFactory = TComponent* (*)(TComponent* Owner);
void RegisterComponentClass(std::string_view ClassName, TComponentFactory Factory);

template <class T>
void RegisterComponentClass()
{
    RegisterComponentClass(T::StaticClassName(), [](TComponent* Owner) -> TComponent* { return new T(Owner); });
}

// Reads a layout into Root, whose class must be the layout's outer class. Every component
// is created with Root as owner, in stored order; references and the root's fields are bound
// once all are read; then each component's Loaded runs, and a form's OnCreate last.
// Errors raise ELayoutError naming the source and line.
void ReadLayout(TComponent* Root, std::string_view Text, std::string_view SourceName = "layout");
// The same, from an embedded file of that name.
void ReadLayoutResource(TComponent* Root, const std::string& ResourceName);
