#pragma once

// udfmessages: a store of the 100 most recent messages of the server process, so that
// a stored procedure can hand a client a short reference instead of a long text.

#include "server-functions/common/UdfExport.h"

// Stores the message and answers its id (0 when it could not be stored).
UDF_EXPORT int udf_push_msg(const char *message);
UDF_EXPORT char *udf_pop_msg(const int *id);
UDF_EXPORT char *udf_format_pop(const int *id);
UDF_EXPORT int udf_msg_count(const int *ignored);
UDF_EXPORT int udf_idx_id(const int *index);
UDF_EXPORT char *udf_idx_msg(const int *index);
UDF_EXPORT char *udf_raw_msg(const int *index);
UDF_EXPORT int udf_push_stack_msg(const int *ignored1, const int *ignored2);
UDF_EXPORT int udf_pop_stack_count(const int *ignored);
UDF_EXPORT int udf_pop_stack_item(const int *ignored1, const int *ignored2);
