// Whether the program runs under Wine: the one test behind every path that only Wine needs.
#pragma once

namespace classlib {

// True when ntdll is Wine's (it exports wine_get_version); read once.
bool UnderWine();

}  // namespace classlib
