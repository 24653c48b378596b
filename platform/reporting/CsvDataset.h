#pragma once
// A dataset read from a CSV file (the command-line renderer and the tests):
// UTF-8, "," between fields, fields may be quoted with "" for a quote, the
// first line names the fields. A column whose every non-empty value is a
// whole number is Integer, one with "." and at most four decimals an exact
// amount, one of dates (yyyy-mm-dd) Date, anything else Text; empty is NULL.
// Re-opened as the detail of a master, it keeps the rows whose first field
// equals the master's field of the same name (all rows when the master has none).
#include "platform/reporting/Dataset.h"

#include <memory>

namespace glebar::reporting {

// Raises an Exception with a Romanian message when the file cannot be read or is damaged.
std::unique_ptr<Dataset> CitesteCsv(const QString &userName, const QString &path);
std::unique_ptr<Dataset> CsvDinText(const QString &userName, const QString &text);

} // namespace glebar::reporting
