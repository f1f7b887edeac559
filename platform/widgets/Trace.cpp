// Trace.cpp: trace categories as the toolkit's logging categories, debug level, off by default.
#include "platform/widgets/Trace.h"

#include <map>
#include <memory>
#include <string>

#include <QLoggingCategory>

#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/Forms.h"

namespace {

// A category keeps the pointer to its name, so the names live in the map's nodes, which never
// move; the categories live to the end of the program, as the toolkit expects of them.
const QLoggingCategory& CategoryNamed(std::string_view Name)
{
    static std::map<std::string, std::unique_ptr<QLoggingCategory>, std::less<>> Categories;
    auto Found = Categories.find(Name);
    if (Found == Categories.end()) {
        Found = Categories.emplace(std::string(Name), nullptr).first;
        Found->second = std::make_unique<QLoggingCategory>(Found->first.c_str(), QtInfoMsg);
    }
    return *Found->second;
}

}  // namespace

bool Tracing(std::string_view Category)
{
    return CategoryNamed(Category).isDebugEnabled();
}

void Trace(std::string_view Category, std::string_view Text)
{
    const QLoggingCategory& Named = CategoryNamed(Category);
    if (Named.isDebugEnabled())
        qCDebug(Named).noquote() << ToQString(std::string(Text));
}

std::string TracedControl(const TCustomForm* Form, const TWinControl* Control)
{
    const std::string Name = Control == nullptr        ? "-"
                             : Control->Name().empty() ? std::string(Control->ClassName())
                                                       : Control->Name();
    return Form->Caption() + " " + Name;
}
