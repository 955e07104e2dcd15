// Prints the design table as the page's JSON: the build writes the page from it, so that the
// page's markup, title and colours come from the table itself, as the module reads it.

#include "web/progetto_json.h"

#include <cstdio>

int main()
{
    const std::string json = ProgettoJson();
    return std::puts(json.c_str()) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
}
