#pragma once

// udftables: in-memory tables of 64-bit totals, one row per integer key, for stored
// SQL. A table is known by a handle from udf_init_tabel until udf_free_tabel; an
// unknown or freed handle changes nothing.

#include "server-functions/common/UdfExport.h"

#include <cstdint>

// Handle of a new table for the comma-separated keys; 0 when none can be created.
UDF_EXPORT int udf_init_tabel(const char *keys);
// 1 when the table was freed, 0 for an unknown handle.
UDF_EXPORT int udf_free_tabel(const int *handle);
UDF_EXPORT int udf_aduna(const int *handle, const int *column, const int *value, const int *key);
// 1 when the table exists, 0 otherwise.
UDF_EXPORT int udf_aduna_coloane_plata(const int *handle, const int *key, const int *value1,
                                       const int *value2, const int *value3, const int *value4,
                                       const int *value5, const int *value6, const int *value7,
                                       const int *value8);
UDF_EXPORT std::int64_t udf_citeste_1(const int *handle, const int *column, const int *key);
UDF_EXPORT std::int64_t udf_citeste_2(const int *handle, const int *column, const int *key);
// -1 for an unknown handle.
UDF_EXPORT int udf_nr_linii_tabel(const int *handle);
// -1 for an unknown handle or a row outside the table.
UDF_EXPORT int udf_cheie_pentru_linia(const int *handle, const int *row);
