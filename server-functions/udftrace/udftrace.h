#pragma once

// udftrace: up to eight call stacks that stored procedures push their names onto,
// kept for the life of the server process, and the last error an export caught.
// Integer exports answer -1 and text exports "<eroare>" when they catch an error.

#include "server-functions/common/UdfExport.h"

UDF_EXPORT int udf_sk_enable(const int *ignored);
UDF_EXPORT int udf_sk_create_stack_id(const int *ignored);
UDF_EXPORT int udf_sk_enter(const int *stackId, const char *procName);
UDF_EXPORT int udf_sk_exit(const int *stackId, const char *procName);
UDF_EXPORT int udf_sk_tick(const int *stackId, const char *text);
UDF_EXPORT int udf_sk_stack_count(const int *stackId);
UDF_EXPORT char *udf_sk_read_proc(const int *stackId, const int *position);
UDF_EXPORT char *udf_sk_read_tick(const int *stackId, const int *position);
UDF_EXPORT int udf_sk_last_id(const int *ignored);
UDF_EXPORT char *udf_sk_last_error_class(const int *ignored);
UDF_EXPORT char *udf_sk_last_error_msg(const int *ignored);
