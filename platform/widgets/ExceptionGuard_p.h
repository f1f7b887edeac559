// ExceptionGuard_p.h: the guard around every call from the toolkit into our code. The toolkit
// must never see an exception, so each one goes to the application's handler instead.
#pragma once

// Hands the exception being handled to Application->HandleCurrentException.
void ReportNativeException();

// Runs a callback from the toolkit; an exception goes to the application's handler.
template <class Function>
void Guarded(Function&& Call)
{
    try {
        Call();
    } catch (...) {
        ReportNativeException();
    }
}
