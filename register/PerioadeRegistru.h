#pragma once

// The years the program has the register's forms for.

namespace glebar {

// Whether the program has the forms of the year's register (2004 to 2014):
// a year without them cannot be edited.
constexpr bool StructuraAnuluiCunoscuta(int an)
{
    return an >= 2004 && an <= 2014;
}

} // namespace glebar
