#include "server-functions/udfround/udfround.h"

int udf_rol_ron(const int *v)
{
    if (v == nullptr)
        return 0;
    // Division and remainder truncate toward zero, so a negative v never has a
    // remainder of 50 or more and is cut toward zero; stored SQL relies on that.
    const int q = *v / 100;
    const int r = *v % 100;
    return r >= 50 ? q + 1 : q;
}
