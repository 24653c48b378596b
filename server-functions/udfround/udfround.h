#pragma once

// udfround: rounding of amounts kept in hundredths.

#include "server-functions/common/UdfExport.h"

// v divided by 100, a remainder of 50 or more rounding up.
UDF_EXPORT int udf_rol_ron(const int *v);
