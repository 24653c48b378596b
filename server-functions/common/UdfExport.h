#pragma once

// Marks a function the database server calls: C linkage and visible outside the
// library. Everything else of a server library stays hidden.
#define UDF_EXPORT extern "C" __attribute__((visibility("default")))
