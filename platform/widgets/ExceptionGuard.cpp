// ExceptionGuard.cpp: where an exception caught at the toolkit's edge goes.
#include "platform/widgets/ExceptionGuard_p.h"

#include "platform/widgets/Forms.h"

void ReportNativeException()
{
    Application->HandleCurrentException();
}
