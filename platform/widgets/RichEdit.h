// RichEdit.h: a box of formatted text. It reads rich text with our own reader and builds the
// native widget's document from the resulting model, run by run, so what it shows is exactly
// what the reader understood and never the source itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/RichText.h"
#include "platform/widgets/StdCtrls.h"

// A multi-line box of formatted text, editable unless ReadOnly. Color is its background. The
// loaded document is kept, so it is shown when the native window is made later.
class TRichEdit : public TWinControl {
    CLASS_NAME(TRichEdit)
public:
    explicit TRichEdit(TComponent* AOwner);
    const TPropertyTable& PublishedProperties() const override;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);

    // Replaces the content with the document the rich text describes.
    void LoadRichText(std::string_view Source);
    // The text as the box holds it, paragraphs joined with "\n".
    std::string Text() const;
    // The runs read back from the native widget, with the face names it really uses (a
    // substitute where the text names a desktop face that is not installed). Before the native
    // window exists, the loaded document.
    TRichDocument ShownDocument() const;

protected:
    std::unique_ptr<TNativeWindow> CreateNative() override;
    void InitNative() override;
    void ColorChanged() override;

private:
    void ShowDocument();
    void ShowScrollBars();
    void ShowColor();
    TRichDocument FDocument;
    bool FReadOnly{false};
    TScrollStyle FScrollBars{ssNone};
};
