#pragma once

// udfpenalty: the late-payment increase owed on an amount between two dates under a
// schedule of rates given as a definition text. Keeps no state between calls.

#include "server-functions/common/UdfExport.h"

// from date, to date, amount, definition, "math"; without "math" in the fifth place
// the five texts are taken in reverse order. Answers the increase with two decimals,
// or "!" + class name + " / " + message when the calculation fails.
UDF_EXPORT char *udf_calcul(const char *arg1, const char *arg2, const char *arg3, const char *arg4,
                            const char *arg5);
