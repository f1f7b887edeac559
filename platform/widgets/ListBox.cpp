// ListBox.cpp: the list of lines; an index set from code raises nothing, the user's choice
// raises OnClick. The chosen line is the selected one, not merely the current one.
#include "platform/widgets/StdCtrls.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "platform/core/Properties.h"
#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/NativeBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"

class TListBridge {
public:
    static void Chose(TListBox* List, int Index) { List->UserChose(Index); }
};

namespace {
class TListWidget : public TBridged<QListWidget> {
public:
    explicit TListWidget(TListBox* List) : TBridged<QListWidget>(List)
    {
        setSelectionMode(QAbstractItemView::SingleSelection);
        // A line is read whole: a long one scrolls sideways rather than being cut short.
        setWordWrap(false);
        setTextElideMode(Qt::ElideNone);
        connect(this, &QListWidget::itemSelectionChanged, this, [this, List] {
            const QList<QListWidgetItem*> Chosen = selectedItems();
            const int Row = Chosen.isEmpty() ? -1 : row(Chosen.front());
            Guarded([&] { TListBridge::Chose(List, Row); });
        });
    }

protected:
    // The toolkit makes the first line current when a list without a chosen line takes the
    // focus, so that the first Down would pass over it; the desktop's list chooses nothing
    // until a key or the pointer does, and its first Down chooses the first line.
    void focusInEvent(QFocusEvent* Event) override
    {
        const bool NoneChosen = selectedItems().isEmpty();
        TBridged<QListWidget>::focusInEvent(Event);
        if (NoneChosen)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
};
}  // namespace

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStrings>())
{
    SetBounds(0, 0, 121, 97);
    SetColor(clWindow);
    SetTabStop(true);
    FItems->OnChange = TNotifyEvent(this, &TListBox::ItemsChanged);
}

TListBox::~TListBox()
{
    FItems->OnChange.Clear();
}

const TPropertyTable& TListBox::PublishedProperties() const
{
    static const TPropertyTable Table("TListBox", &TWinControl::PublishedProperties(), {
        Property("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex, -1),
        StringsProperty("Items", &TListBox::Items, &TListBox::SetItems),
        Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
    });
    return Table;
}

std::unique_ptr<TNativeWindow> TListBox::CreateNative()
{
    return MakeNative<TListWidget>(this);
}

void TListBox::InitNative()
{
    TWinControl::InitNative();
    Native()->Window->setFocusPolicy(Qt::StrongFocus);
    PushToNative();
}

void TListBox::PushToNative()
{
    auto* List = WidgetOf<TListWidget>(Native());
    if (List == nullptr)
        return;
    const QSignalBlocker Blocker(List);
    if (List->count() != FItems->Count()) {
        List->clear();
        for (const std::string& Item : FItems->Lines())
            List->addItem(ToQString(Item));
    } else {
        for (int Index = 0; Index < FItems->Count(); ++Index)
            if (const QString Item = ToQString((*FItems)[Index]); List->item(Index)->text() != Item)
                List->item(Index)->setText(Item);
    }
    List->setCurrentRow(FItemIndex);
    if (FItemIndex < 0)
        List->clearSelection();
}

void TListBox::SetItems(const TStrings& Value)
{
    FItems->Assign(Value);
}

void TListBox::ItemsChanged(TObject*)
{
    if (FItemIndex >= FItems->Count())
        FItemIndex = -1;
    PushToNative();
}

void TListBox::SetItemIndex(int Value)
{
    if (Value < -1 || Value >= FItems->Count())
        Value = -1;
    if (Value == FItemIndex)
        return;
    FItemIndex = Value;
    PushToNative();
}

void TListBox::UserChose(int Index)
{
    const int Chosen = Index >= 0 && Index < FItems->Count() ? Index : -1;
    if (Chosen == FItemIndex)
        return;
    FItemIndex = Chosen;
    Click();
}
