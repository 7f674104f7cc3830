#include "classlib/WineDetection.h"

#include "classlib/SystemFunction.h"

namespace classlib {

bool RunningUnderWine() {
    // Wine's ntdll exports wine_get_version; Windows' ntdll has no such export.
    static const bool underWine = SystemFunction<FARPROC>(L"ntdll.dll", "wine_get_version") != nullptr;
    return underWine;
}

}  // namespace classlib
