/*
  Declarations of the server-function libraries, to be run in a database that calls
  them (isql -i declare.sql after connecting). The libraries go in a folder that
  firebird.conf names in UdfAccess = Restrict <folder>.

  Every argument is declared NULL: SQL NULL then reaches the library as a missing
  value, which it reads as 0 or as an empty text. Text results are at least as long
  as the texts they can echo.
*/

/* udfround */

DECLARE EXTERNAL FUNCTION udf_rol_ron
  INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_rol_ron' MODULE_NAME 'udfround';

/* udftrace */

DECLARE EXTERNAL FUNCTION udf_sk_enable
  INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_sk_enable' MODULE_NAME 'udftrace';

DECLARE EXTERNAL FUNCTION udf_sk_create_stack_id
  INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_sk_create_stack_id' MODULE_NAME 'udftrace';

DECLARE EXTERNAL FUNCTION udf_sk_enter
  INTEGER NULL, CSTRING(255) NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_sk_enter' MODULE_NAME 'udftrace';

DECLARE EXTERNAL FUNCTION udf_sk_exit
  INTEGER NULL, CSTRING(255) NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_sk_exit' MODULE_NAME 'udftrace';

DECLARE EXTERNAL FUNCTION udf_sk_tick
  INTEGER NULL, CSTRING(1000) NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_sk_tick' MODULE_NAME 'udftrace';

DECLARE EXTERNAL FUNCTION udf_sk_stack_count
  INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_sk_stack_count' MODULE_NAME 'udftrace';

DECLARE EXTERNAL FUNCTION udf_sk_read_proc
  INTEGER NULL, INTEGER NULL
  RETURNS CSTRING(255) FREE_IT
  ENTRY_POINT 'udf_sk_read_proc' MODULE_NAME 'udftrace';

DECLARE EXTERNAL FUNCTION udf_sk_read_tick
  INTEGER NULL, INTEGER NULL
  RETURNS CSTRING(1000) FREE_IT
  ENTRY_POINT 'udf_sk_read_tick' MODULE_NAME 'udftrace';

DECLARE EXTERNAL FUNCTION udf_sk_last_id
  INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_sk_last_id' MODULE_NAME 'udftrace';

DECLARE EXTERNAL FUNCTION udf_sk_last_error_class
  INTEGER NULL
  RETURNS CSTRING(255) FREE_IT
  ENTRY_POINT 'udf_sk_last_error_class' MODULE_NAME 'udftrace';

DECLARE EXTERNAL FUNCTION udf_sk_last_error_msg
  INTEGER NULL
  RETURNS CSTRING(1000) FREE_IT
  ENTRY_POINT 'udf_sk_last_error_msg' MODULE_NAME 'udftrace';

/* udfpenalty: from date, to date, amount, definition, 'math' (or the five reversed) */

DECLARE EXTERNAL FUNCTION udf_calcul
  CSTRING(4000) NULL, CSTRING(4000) NULL, CSTRING(4000) NULL, CSTRING(4000) NULL, CSTRING(4000) NULL
  RETURNS CSTRING(256) FREE_IT
  ENTRY_POINT 'udf_calcul' MODULE_NAME 'udfpenalty';

/* udfmessages: the fetch statement of udf_format_pop calls udf_pop_msg by this name */

DECLARE EXTERNAL FUNCTION udf_push_msg
  CSTRING(8000) NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_push_msg' MODULE_NAME 'udfmessages';

DECLARE EXTERNAL FUNCTION udf_pop_msg
  INTEGER NULL
  RETURNS CSTRING(999) FREE_IT
  ENTRY_POINT 'udf_pop_msg' MODULE_NAME 'udfmessages';

DECLARE EXTERNAL FUNCTION udf_format_pop
  INTEGER NULL
  RETURNS CSTRING(100) FREE_IT
  ENTRY_POINT 'udf_format_pop' MODULE_NAME 'udfmessages';

DECLARE EXTERNAL FUNCTION udf_msg_count
  INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_msg_count' MODULE_NAME 'udfmessages';

DECLARE EXTERNAL FUNCTION udf_idx_id
  INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_idx_id' MODULE_NAME 'udfmessages';

DECLARE EXTERNAL FUNCTION udf_idx_msg
  INTEGER NULL
  RETURNS CSTRING(999) FREE_IT
  ENTRY_POINT 'udf_idx_msg' MODULE_NAME 'udfmessages';

/* The whole entry: the id (at most 11 characters), "|" and the message. */
DECLARE EXTERNAL FUNCTION udf_raw_msg
  INTEGER NULL
  RETURNS CSTRING(8012) FREE_IT
  ENTRY_POINT 'udf_raw_msg' MODULE_NAME 'udfmessages';

DECLARE EXTERNAL FUNCTION udf_push_stack_msg
  INTEGER NULL, INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_push_stack_msg' MODULE_NAME 'udfmessages';

DECLARE EXTERNAL FUNCTION udf_pop_stack_count
  INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_pop_stack_count' MODULE_NAME 'udfmessages';

DECLARE EXTERNAL FUNCTION udf_pop_stack_item
  INTEGER NULL, INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_pop_stack_item' MODULE_NAME 'udfmessages';

/* udftables */

DECLARE EXTERNAL FUNCTION udf_init_tabel
  CSTRING(32000) NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_init_tabel' MODULE_NAME 'udftables';

DECLARE EXTERNAL FUNCTION udf_free_tabel
  INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_free_tabel' MODULE_NAME 'udftables';

DECLARE EXTERNAL FUNCTION udf_aduna
  INTEGER NULL, INTEGER NULL, INTEGER NULL, INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_aduna' MODULE_NAME 'udftables';

DECLARE EXTERNAL FUNCTION udf_aduna_coloane_plata
  INTEGER NULL, INTEGER NULL, INTEGER NULL, INTEGER NULL, INTEGER NULL,
  INTEGER NULL, INTEGER NULL, INTEGER NULL, INTEGER NULL, INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_aduna_coloane_plata' MODULE_NAME 'udftables';

DECLARE EXTERNAL FUNCTION udf_citeste_1
  INTEGER NULL, INTEGER NULL, INTEGER NULL
  RETURNS BIGINT BY VALUE
  ENTRY_POINT 'udf_citeste_1' MODULE_NAME 'udftables';

DECLARE EXTERNAL FUNCTION udf_citeste_2
  INTEGER NULL, INTEGER NULL, INTEGER NULL
  RETURNS BIGINT BY VALUE
  ENTRY_POINT 'udf_citeste_2' MODULE_NAME 'udftables';

DECLARE EXTERNAL FUNCTION udf_nr_linii_tabel
  INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_nr_linii_tabel' MODULE_NAME 'udftables';

DECLARE EXTERNAL FUNCTION udf_cheie_pentru_linia
  INTEGER NULL, INTEGER NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'udf_cheie_pentru_linia' MODULE_NAME 'udftables';

COMMIT;
