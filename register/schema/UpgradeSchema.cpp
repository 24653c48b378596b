/*
 * Brings an existing register's schema up to date one step at a time. VERSIUNE in CONFIG_DB holds
 * the number of the next step to run. Each step's fixed text runs under the start-up lock and
 * commits together with the increase of the version, and the loop continues from whatever version
 * was read under the lock, so several workstations never repeat each other's work. If the step a
 * register stopped at is refused in a way that suggests its work is already there, a second pass
 * checks the Firebird system tables for it and, if it is found, only increases the version. A
 * failure rolls back, closes the connection and becomes a message, and a read-only register or a
 * register newer than this program is reported without writing anything.
 */
#include "register/schema/UpgradeSchema.h"

#include "platform/core/LaIesire.h"
#include "platform/database/Database.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/IndexStatistics.h"
#include "platform/database/Query.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>

namespace glebar {

namespace {

// The steps by number (index 0 is step 1), each the literal text shipped: a
// step once shipped never changes, since databases upgraded before and after
// the change would differ; a change is a new step. Nothing else builds on these
// texts (tests pin each one by its digest). The engine is Firebird 3: system
// tables are read-only, so nullability is changed with ALTER ... SET/DROP NOT
// NULL; a NOT NULL column added to a table that may hold rows carries the value
// its fill step gives as default; the server functions are PSQL functions, the
// same text as the schema script creates them with. Texts are UTF-8.
constexpr std::array<const char *, NumarPasiActualizare> Pasi = {
    /* 1 */ "alter table DATE_DE_IDENTIFICARE drop constraint UNQ_DATE_DE_IDENTIFICARE",
    /* 2 */ "alter table DATE_DE_IDENTIFICARE add constraint UNQ1_DATE_DE_IDENTIFICAR2 unique (AN,POZ_NR)",
    /* 3 */ "alter table COMPONENTA alter MENTIUNI type varchar(1024) character set none",
    /* 4 */ "alter table ASOCIERE_PARCELA alter MENTIUNI type varchar(1024) character set none",
    /* 5 */ "alter table PARCELE alter MENTIUNI type varchar(1024) character set none",
    /* 6 */ "alter table TEREN_IN_PROP_FP alter MENTIUNI type varchar(1024) character set none",
    /* 7 */ "alter table TEREN_PROP alter MENTIUNI type varchar(1024) character set none",
    /* 8 */ "alter table PARCELE add NR_TARLA VARCHAR(10)",
    /* 9 */ "alter table CONSTRUCTII_CU_EXP alter DENUMIRE type varchar(1024) character set none",
    /* 10 */ "alter table CFG_LOCALITATI add RESEDINTA char(1)",
    /* 11 */ "alter table DATE_DE_IDENTIFICARE add VOL varchar(10)",
    /* 12 */ "update DATE_DE_IDENTIFICARE set VOL = '1' where VOL is null",
    /* 13 */ "alter table DATE_DE_IDENTIFICARE drop constraint UNQ1_DATE_DE_IDENTIFICAR2",
    /* 14 */
    "alter table DATE_DE_IDENTIFICARE add constraint UNQ1_DATE_DE_IDENTIFICAR1 unique (AN,POZ_NR,VOL) using "
    "index UNQ1_DATE_DE_IDENTIFICAR1",
    /* 15 */ "alter table CONFIGURARE add SIRUTA varchar(10)",
    /* 16 */ "alter table UTILIZARE_SUPR_AGR add MENTIUNI varchar(1024)",
    /* 17 */
    "alter table PARCELE alter TOP type varchar(32) character set none, alter NR_PARCELA type varchar(32) "
    "character set none",
    /* 18 */ "alter table SUPR_ARABILA add MENTIUNI varchar(1024)",
    /* 19 */ "alter table SUPR_IRIGAT add MENTIUNI varchar(1024)",
    /* 20 */ "alter table EVOLUTIA add MENTIUNI varchar(1024)",
    /* 21 */ "alter table UTILAJE add MENTIUNI varchar(1024)",
    /* 22 */ "alter table POMI_FRUCTIFERI add MENTIUNI varchar(1024)",
    /* 23 */
    "create table DOCUMENTE_EMISE (AN integer not null, ID_R integer not null, ID_DOCUMENT integer not null, "
    "TIP_DOCUMENT varchar(64) not null, FISIER_RAPORT varchar(64) not null, NR integer not null, DATA "
    "integer not null)",
    /* 24 */
    "alter table DOCUMENTE_EMISE add constraint PK_DOCUMENTE_EMISE primary key (AN,ID_R,ID_DOCUMENT)",
    /* 25 */
    "alter table DOCUMENTE_EMISE add constraint FK_DOCUMENTE_EMISE_1 foreign key (AN,ID_R) references "
    "DATE_DE_IDENTIFICARE(AN,ID_R) on delete CASCADE on update CASCADE",
    /* 26 */
    "create table DOCUMENTE_EMISE_DETALII (ID_DOCUMENT_EMIS_DETALIU integer not null, AN integer not null, "
    "ID_R integer not null, ID_DOCUMENT integer not null, IDENTIFICATOR varchar(64) not null, VALOARE "
    "varchar(512) not null)",
    /* 27 */
    "alter table DOCUMENTE_EMISE_DETALII add constraint PK_DOCUMENTE_EMISE_DETALII primary key "
    "(ID_DOCUMENT_EMIS_DETALIU)",
    /* 28 */
    "alter table DOCUMENTE_EMISE_DETALII add constraint FK_DOCUMENTE_EMISE_DETALII_1 foreign key "
    "(AN,ID_R,ID_DOCUMENT) references DOCUMENTE_EMISE(AN,ID_R,ID_DOCUMENT) on delete CASCADE on update "
    "CASCADE",
    /* 29 */ "alter table PARCELE add TIP_PARCELA varchar(2)",
    /* 30 */ "alter table PARCELE add VECIN_N varchar(256)",
    /* 31 */ "alter table PARCELE add VECIN_S varchar(256)",
    /* 32 */ "alter table PARCELE add VECIN_E varchar(256)",
    /* 33 */ "alter table PARCELE add VECIN_V varchar(256)",
    /* 34 */ "alter table PARCELE add TITLU_PROP_NR varchar(64)",
    /* 35 */ "alter table PARCELE add TITLU_PROP_SERIA varchar(64)",
    /* 36 */ "alter table PARCELE add DATE_TEHNICE VARCHAR(512)",
    /* 37 */ "alter table PARCELE add MENT_MOD_DETINERE varchar(512)",
    /* 38 */ "alter table PARCELE add MENT_ACT_DOBANDIRE varchar(512)",
    /* 39 */ "alter table PARCELE add MENT_ACT_INSTRAINARE varchar(512)",
    /* 40 */ "alter table PARCELE add MENT_ARABIL_INTRA_HA integer",
    /* 41 */ "alter table PARCELE add MENT_ARABIL_INTRA_ARI integer",
    /* 42 */ "alter table CFG_ANIMALE_DOMESTICE alter COD_RAND_ANIMAL type varchar(3) character set none",
    /* 43 */ "create generator G_ID_DOCUMENT",
    /* 44 */ "create generator ID_DOCUMENT_EMIS_DETALIU",
    /* 45 */ "alter table DOCUMENTE_EMISE drop DATA",
    /* 46 */ "alter table DOCUMENTE_EMISE add DATA date default current_date not null",
    /* 47 */ "drop generator ID_DOCUMENT_EMIS_DETALIU",
    /* 48 */ "create generator G_ID_DOCUMENT_EMIS_DETALIU",
    /* 49 */ "alter table DOCUMENTE_EMISE_DETALII drop constraint FK_DOCUMENTE_EMISE_DETALII_1",
    /* 50 */ "alter table DOCUMENTE_EMISE drop constraint PK_DOCUMENTE_EMISE",
    /* 51 */
    "alter table DOCUMENTE_EMISE add constraint PK_DOCUMENTE_EMISE primary key (ID_DOCUMENT) using index "
    "PK_DOCUMENTE_EMISE",
    /* 52 */
    "alter table DOCUMENTE_EMISE_DETALII add constraint FK_DOCUMENTE_EMISE_DETALII_1 foreign key "
    "(ID_DOCUMENT) references DOCUMENTE_EMISE(ID_DOCUMENT) on delete CASCADE on update CASCADE",
    /* 53 */ "alter table DOCUMENTE_EMISE_DETALII drop AN",
    /* 54 */ "alter table DOCUMENTE_EMISE_DETALII drop ID_R",
    /* 55 */
    "create table CFG_CAPITOLE (AN integer not null, CAPITOL varchar(10) not null, TITLU varchar(256) not "
    "null, STANDARD CHAR(1) NOT NULL, VIZIBIL CHAR(1) NOT NULL)",
    /* 56 */ "alter table CFG_CAPITOLE add constraint PK_CFG_CAPITOLE primary key (AN,CAPITOL)",
    /* 57 */
    "create table CFG_CAPITOLE_LINII (ID_CFG_CAPITOL_LINIE integer not null, AN integer not null, CAPITOL "
    "varchar(10) not null, COD_RAND varchar(3) not null, DENUMIRE varchar(256) not null, FORMULA "
    "varchar(128) not null, STANDARD char(1) not null, VIZIBIL char(1) not null)",
    /* 58 */
    "alter table CFG_CAPITOLE_LINII add constraint PK_CFG_CAPITOLE_LINII primary key (ID_CFG_CAPITOL_LINIE)",
    /* 59 */
    "alter table CFG_CAPITOLE_LINII add constraint FK_CFG_CAPITOLE_LINII_1 foreign key (AN,CAPITOL) "
    "references CFG_CAPITOLE(AN,CAPITOL) on delete CASCADE on update CASCADE",
    /* 60 */ "create domain DA_SAU_NU as char(1) not null check (value in ('D', 'N'))",
    /* 61 */ "create domain SUPRAFATA as NUMERIC(15,4)",
    /* 62 */ "create generator G_ID_CFG_CAPITOL_LINIE",
    /* 63 */ "alter table CONSTRUCTII_ANEXE alter SUPRAFATA type SUPRAFATA",
    /* 64 */ "alter table CONSTRUCTII_CU_EXP alter SUPRAFATA type SUPRAFATA",
    /* 65 */ "alter table MARTOR_SUPR_PARCELA alter SUPRAFATA type SUPRAFATA",
    /* 66 */ "alter table UTILIZARE_PARCELA alter SUPRAFATA type SUPRAFATA",
    /* 67 */ "alter table SUPR_ARABILA alter SUPR type SUPRAFATA",
    /* 68 */ "alter table SUPR_PARCELA alter SUPR type SUPRAFATA",
    /* 69 */ "alter table UTILIZARE_SUPR_AGR alter SUPR type SUPRAFATA",
    /* 70 */
    "alter table SUPR_IRIGAT alter SUPR_TOTALA type SUPRAFATA, alter SUPR_INTRAVILANA type SUPRAFATA, alter "
    "SUPR_EXTRAVILANA type SUPRAFATA",
    /* 71 */
    "alter table TEREN_IN_PROP_FP alter SUPR type SUPRAFATA, alter SUPR_LOCAL type SUPRAFATA, alter "
    "SUPR_EXTRA type SUPRAFATA",
    /* 72 */
    "alter table TEREN_PROP alter SUPR type SUPRAFATA, alter SUPR_LOCAL type SUPRAFATA, alter SUPR_EXTRA "
    "type SUPRAFATA",
    /* 73 */
    "create table SEMNATURI (NUME_FCTIE VARCHAR(32) NOT NULL, SEMN_FCTIE VARCHAR(128) NOT NULL, AN INTEGER "
    "NOT NULL)",
    /* 74 */ "alter table CONFIGURARE drop NUME_FCTIE_1",
    /* 75 */ "alter table CONFIGURARE drop SEMN_FCTIE_1",
    /* 76 */ "alter table CONFIGURARE drop NUME_FCTIE_2",
    /* 77 */ "alter table CONFIGURARE drop SEMN_FCTIE_2",
    /* 78 */ "alter table CONFIGURARE drop NUME_FCTIE_3",
    /* 79 */ "alter table CONFIGURARE drop SEMN_FCTIE_3",
    /* 80 */ "alter table SEMNATURI add constraint PK_SEMNATURI primary key (NUME_FCTIE,SEMN_FCTIE,AN)",
    /* 81 */ "alter table CFG_LOCALITATI alter RESEDINTA to TIP",
    /* 82 */ "alter table CONFIGURARE add GRUPEZ_LOC_SUB DA_SAU_NU default 'D'",
    /* 83 */ "update CONFIGURARE set GRUPEZ_LOC_SUB = 'D' ",
    /* 84 */ "alter table CFG_LOCALITATI add JUDET varchar(2)",
    /* 85 */
    R"(create function UDF_SUBSTRING (TEXT varchar(1024), POZITIE varchar(32), LUNGIME varchar(32)) returns varchar(1024)
as
declare variable S integer;
declare variable L integer;
begin
  if (TEXT is null) then
    return '';
  S = cast(trim(POZITIE) as integer);
  L = cast(trim(LUNGIME) as integer);
  if (S is null or L is null or S < 1 or L < 1) then
    return '';
  return substring(TEXT from S for L);
  when any do
    return '';
end)",
    /* 86 */ "alter table DATE_DE_IDENTIFICARE drop NR_INT",
    /* 87 */ "alter table DATE_DE_IDENTIFICARE alter NR type varchar(8) character set none",
    /* 88 */ "alter table DATE_DE_IDENTIFICARE add NR_INT computed by (UDF_NRCASA_TO_INT(NR))",
    /* 89 */ "alter table DATE_DE_IDENTIFICARE drop constraint UNQ1_DATE_DE_IDENTIFICAR1",
    /* 90 */ "alter table DATE_DE_IDENTIFICARE drop VOL",
    /* 91 */ "alter table DATE_DE_IDENTIFICARE add VOL integer",
    /* 92 */
    "alter table DATE_DE_IDENTIFICARE add constraint UNQ1_DATE_DE_IDENTIFICARE1 unique (AN,POZ_NR,PF,VOL)",
    /* 93 */ "update DATE_DE_IDENTIFICARE set VOL = 1 where VOL is null",
    /* 94 */ "alter table CFG_LOCALITATI add SIRUTA varchar(10)",
    /* 95 */ "alter table CFG_SUPR_ARABILA alter DEN_CULTURA type varchar(256)",
    /* 96 */ "alter table CFG_SUPR_ARABILA alter COD_RAND_SUPR_ARABILA type varchar(3)",
    /* 97 */ "alter table CFG_ANIMALE_DOMESTICE alter DEN_ANIMAL type varchar(256) character set none",
    /* 98 */ "alter table CFG_EVOLUTIA add FORMULA varchar(128) default '' not null",
    /* 99 */ "alter table CFG_EVOLUTIA alter DEN_EVOLUTIA set not null",
    /* 100 */ "alter table CFG_EVOLUTIA alter DEN_EVOLUTIA TYPE VARCHAR(256)",
    /* 101 */ "alter table DATE_DE_IDENTIFICARE drop constraint UNQ1_DATE_DE_IDENTIFICARE1",
    /* 102 */
    "alter table DATE_DE_IDENTIFICARE add constraint UNQ1_DATE_DE_IDENTIFICARE unique "
    "(AN,POZ_NR,PF,VOL,DOMICILIU_STABIL)",
    /* 103 */ "alter table DATE_DE_IDENTIFICARE DROP CONSTRAINT UNQ1_DATE_DE_IDENTIFICARE",
    /* 104 */ "alter table DATE_DE_IDENTIFICARE add TIP integer",
    /* 105 */ "update DATE_DE_IDENTIFICARE set TIP = 1 where (PF = 'PF') and (DOMICILIU_STABIL <> 'DS')",
    /* 106 */ "update DATE_DE_IDENTIFICARE set TIP = 2 where (PF = 'PF') and (DOMICILIU_STABIL = 'DS')",
    /* 107 */ "update DATE_DE_IDENTIFICARE set TIP = 3 where (PF = 'PJ') and (DOMICILIU_STABIL <> 'DS')",
    /* 108 */ "update DATE_DE_IDENTIFICARE set TIP = 4 where (PF = 'PJ') and (DOMICILIU_STABIL = 'DS')",
    /* 109 */ "update DATE_DE_IDENTIFICARE set TIP = 3 where (PF = 'PJ') and (DOMICILIU_STABIL is null)",
    /* 110 */
    R"(create function UDF_TRIM (TEXT varchar(1024)) returns varchar(1024)
as
begin
  return coalesce(trim(TEXT), '');
end)",
    /* 111 */ "alter table CFG_LOCALITATI add RANG integer",
    /* 112 */ "update CFG_LOCALITATI CL set RANG = 0 where TIP = 'R'",
    /* 113 */ "update CFG_LOCALITATI CL set RANG = 1 where TIP = 'S'",
    /* 114 */ "update CFG_LOCALITATI CL set RANG = 2 where TIP = 'A'",
    /* 115 */ "update CFG_LOCALITATI CL set RANG = 1 where TIP is null",
    /* 116 */ "alter table CFG_LOCALITATI drop TIP",
    /* 117 */ "update CFG_EVOLUTIA set FORMULA = '' where FORMULA is null",
    /* 118 */ "drop table CFG_CAPITOLE_LINII",
    /* 119 */ "drop table CFG_CAPITOLE",
    /* 120 */ "alter table CFG_CATEG_TEREN add VIZIBIL DA_SAU_NU default 'D'",
    /* 121 */ "update CFG_CATEG_TEREN set VIZIBIL = 'D' where VIZIBIL is null",
    /* 122 */ "alter table CFG_CATEG_TEREN add STANDARD DA_SAU_NU default 'D'",
    /* 123 */ "update CFG_CATEG_TEREN set STANDARD = 'D' where STANDARD is null",
    /* 124 */ "alter table CFG_CATEG_TEREN alter DEN_CATEG_TEREN to DENUMIRE",
    /* 125 */ "alter table CFG_SUPR_AGR alter COD_RAND_SUPR_AGR to COD_RAND",
    /* 126 */ "alter table CFG_SUPR_AGR alter DEN_MOD_UTIL to DENUMIRE",
    /* 127 */ "create generator G_ID_CAT_TEREN",
    /* 128 */ "set generator G_ID_CAT_TEREN TO 13",
    /* 129 */ "alter table CFG_SUPR_AGR add VIZIBIL DA_SAU_NU default 'D'",
    /* 130 */ "update CFG_SUPR_AGR set VIZIBIL = 'D' where VIZIBIL is null",
    /* 131 */ "alter table CFG_SUPR_AGR add STANDARD DA_SAU_NU default 'D'",
    /* 132 */ "update CFG_SUPR_AGR set STANDARD = 'D' where STANDARD is null",
    /* 133 */ "drop generator G_ID_CATEG_TEREN",
    /* 134 */ "drop generator G_ID_SUPR_AGR",
    /* 135 */ "create generator G_ID_MOD_UTIL",
    /* 136 */ "set generator G_ID_MOD_UTIL to 16",
    /* 137 */ "alter table DOCUMENTE_EMISE_DETALII alter VALOARE type varchar(1024) character set none",
    /* 138 */ "alter table PARCELE add NR_BF integer",
    /* 139 */ "alter table CFG_SUPR_IRIGAT alter COD_RAND_SUPR_IRIGAT to COD_RAND",
    /* 140 */ "alter table CFG_SUPR_IRIGAT alter DEN_CAT_TEREN to DENUMIRE",
    /* 141 */ "alter table CFG_SUPR_IRIGAT add STANDARD DA_SAU_NU default 'D'",
    /* 142 */ "update CFG_SUPR_IRIGAT set STANDARD = 'D' where STANDARD is null",
    /* 143 */ "alter table CFG_SUPR_IRIGAT add VIZIBIL DA_SAU_NU default 'D'",
    /* 144 */ "update CFG_SUPR_IRIGAT set VIZIBIL = 'D' where VIZIBIL is null",
    /* 145 */ "alter table CFG_SUPR_ARABILA alter COD_RAND_SUPR_ARABILA to COD_RAND",
    /* 146 */ "alter table CFG_SUPR_ARABILA alter DEN_CULTURA to DENUMIRE",
    /* 147 */ "alter table CFG_SUPR_ARABILA add STANDARD DA_SAU_NU default 'D'",
    /* 148 */ "update CFG_SUPR_ARABILA set STANDARD = 'D' where STANDARD is null",
    /* 149 */ "alter table CFG_SUPR_ARABILA add VIZIBIL DA_SAU_NU default 'D'",
    /* 150 */ "update CFG_SUPR_ARABILA set VIZIBIL = 'D' where VIZIBIL is null",
    /* 151 */ "alter table CFG_SUPR_ARABILA alter FORMULA type varchar(256)",
    /* 152 */ "alter table CFG_SUPR_AGR alter DENUMIRE type VARCHAR(256)",
    /* 153 */
    "create table CFG_SUPR_SERE_SOLARII (AN integer not null, ID_SUPR_SERE_SOLARII integer not null, "
    "COD_RAND varchar(3) not null, DENUMIRE varchar(256) not null, FORMULA varchar(256) not null, STANDARD "
    "DA_SAU_NU, VIZIBIL DA_SAU_NU)",
    /* 154 */
    "alter table CFG_SUPR_SERE_SOLARII add constraint PK_CFG_SUPR_SERE_SOLARII primary key "
    "(AN,ID_SUPR_SERE_SOLARII)",
    /* 155 */ "create generator G_ID_SUPR_SERE_SOLARII",
    /* 156 */
    "create table SUPR_SERE_SOLARII (AN integer not null, ID_R INTEGER not null, ID_SUPR_SERE_SOLARII "
    "integer not null, SUPR SUPRAFATA not null, MENTIUNI VARCHAR(512) not null)",
    /* 157 */
    "alter table SUPR_SERE_SOLARII add constraint PK_SUPR_SERE_SOLARII primary key "
    "(AN,ID_R,ID_SUPR_SERE_SOLARII)",
    /* 158 */
    "alter table SUPR_SERE_SOLARII add constraint FK_SUPR_SERE_SOLARII_1 foreign key (AN,ID_R) references "
    "DATE_DE_IDENTIFICARE(AN,ID_R) on delete CASCADE on update CASCADE",
    /* 159 */
    "alter table SUPR_SERE_SOLARII add constraint FK_SUPR_SERE_SOLARII_2 foreign key "
    "(AN,ID_SUPR_SERE_SOLARII) references CFG_SUPR_SERE_SOLARII(AN,ID_SUPR_SERE_SOLARII) on delete CASCADE "
    "on update CASCADE",
    /* 160 */
    "create table CFG_SUPR_GRADINI_FAM (AN integer not null, ID_SUPR_GRADINI_FAM integer not null, COD_RAND "
    "varchar(3) not null, DENUMIRE varchar(256) not null, FORMULA varchar(256) not null, STANDARD DA_SAU_NU, "
    "VIZIBIL DA_SAU_NU)",
    /* 161 */
    "alter table CFG_SUPR_GRADINI_FAM add constraint PK_CFG_SUPR_GRADINI_FAM primary key "
    "(AN,ID_SUPR_GRADINI_FAM)",
    /* 162 */ "create generator G_ID_SUPR_GRADINI_FAM",
    /* 163 */
    "create table SUPR_GRADINI_FAM (AN integer not null, ID_R integer not null, ID_SUPR_GRADINI_FAM integer "
    "not null, SUPR SUPRAFATA not null, MENTIUNI varchar(512) not null)",
    /* 164 */
    "alter table SUPR_GRADINI_FAM add constraint PK_SUPR_GRADINI_FAM primary key "
    "(AN,ID_R,ID_SUPR_GRADINI_FAM)",
    /* 165 */ "alter table POMI_FRUCTIFERI add CANT_ROD integer, add CANT_TIN integer",
    /* 166 */ "update POMI_FRUCTIFERI set CANT_ROD = 0 where CANT_ROD is null",
    /* 167 */ "update POMI_FRUCTIFERI set CANT_TIN = 0 where CANT_TIN is null",
    /* 168 */ "alter table POMI_FRUCTIFERI alter CANT_ROD set not null",
    /* 169 */ "alter table POMI_FRUCTIFERI alter CANT_TIN set not null",
    /* 170 */ "alter table CFG_POMI_FRUCTIFERI alter COD_RAND_POMI_FRUCTIFERI to COD_RAND",
    /* 171 */ "alter table CFG_POMI_FRUCTIFERI alter DEN_SPECIE to DENUMIRE",
    /* 172 */ "alter table CFG_POMI_FRUCTIFERI add STANDARD DA_SAU_NU default 'D'",
    /* 173 */ "update CFG_POMI_FRUCTIFERI set STANDARD = 'D'where STANDARD is NULL",
    /* 174 */ "alter table CFG_POMI_FRUCTIFERI add VIZIBIL DA_SAU_NU default 'D'",
    /* 175 */ "update CFG_POMI_FRUCTIFERI set VIZIBIL = 'D'where VIZIBIL is NULL",
    /* 176 */ "create generator G_ID_POMI_FRUCT",
    /* 177 */ "set generator G_ID_POMI_FRUCT to 14",
    /* 178 */ "drop generator G_ID_POMI_FRUCTIFERI",
    /* 179 */
    "create table CFG_PLANTATII_POMICOLE (AN integer not null, ID_PLANTATII_POMICOLE integer not null, "
    "COD_RAND varchar(2) not null, DENUMIRE varchar(256) not null, FORMULA varchar(256) not null, STANDARD "
    "DA_SAU_NU, VIZIBIL DA_SAU_NU)",
    /* 180 */
    "alter table CFG_PLANTATII_POMICOLE add constraint PK_CFG_PLANTATII_POMICOLE primary key "
    "(AN,ID_PLANTATII_POMICOLE)",
    /* 181 */ "create generator G_ID_PLANTATII_POMICOLE",
    /* 182 */
    "create table CFG_PLANTATII_TEREN_AGR (AN integer not null, ID_PLANTATII_TEREN_AGR integer not null, "
    "COD_RAND varchar(2) not null, DENUMIRE varchar(256) not null, FORMULA varchar(256) not null, STANDARD "
    "DA_SAU_NU, VIZIBIL DA_SAU_NU)",
    /* 183 */
    "alter table CFG_PLANTATII_TEREN_AGR add constraint PK_CFG_PLANTATII_TEREN_AGR primary key "
    "(ID_PLANTATII_TEREN_AGR,AN)",
    /* 184 */
    "create table CFG_VII_PEP_VITICOLE_HAMEISTI (AN integer not null, ID_VII_PEP_VITICOLE_HAMEISTI integer "
    "not null, COD_RAND varchar(2) not null, DENUMIRE varchar(256) not null, FORMULA varchar(256) not null, "
    "STANDARD DA_SAU_NU, VIZIBIL DA_SAU_NU)",
    /* 185 */
    "alter table CFG_VII_PEP_VITICOLE_HAMEISTI add constraint PK_CFG_VII_PEP_VITICOLE_HAMEIST primary key "
    "(AN,ID_VII_PEP_VITICOLE_HAMEISTI)",
    /* 186 */ "create generator G_ID_PLANTATII_TEREN_AGR",
    /* 187 */ "create generator G_ID_VII_PEP_VITICOLE_HAMEISTI",
    /* 188 */
    "create table PLANTATII_POMICOLE (AN integer not null, ID_R integer not null, ID_PLANTATII_POMICOLE "
    "integer not null, SUPR suprafata not null, CANT integer not null, MENTIUNI varchar(256) not null)",
    /* 189 */
    "alter table PLANTATII_POMICOLE add constraint PK_PLANTATII_POMICOLE primary key "
    "(AN,ID_R,ID_PLANTATII_POMICOLE)",
    /* 190 */
    "create table PLANTATII_TEREN_AGR (AN integer not null, ID_R integer not null, ID_PLANTATII_TEREN_AGR "
    "integer not null, SUPR SUPRAFATA not null, MENTIUNI varchar(256) not null)",
    /* 191 */
    "alter table PLANTATII_TEREN_AGR add constraint PK_PLANTATII_TEREN_AGR primary key "
    "(AN,ID_R,ID_PLANTATII_TEREN_AGR)",
    /* 192 */
    "create table VII_PEP_VITICOLE_HAMEISTI (AN integer not null, ID_R integer not null, "
    "ID_VII_PEP_VITICOLE_HAMEISTI integer not null, SUPR SUPRAFATA not null, MENTIUNI varchar(256) not null)",
    /* 193 */
    "alter table VII_PEP_VITICOLE_HAMEISTI add constraint PK_VII_PEP_VITICOLE_HAMEISTI primary key "
    "(AN,ID_R,ID_VII_PEP_VITICOLE_HAMEISTI)",
    /* 194 */
    "alter table PLANTATII_POMICOLE add constraint FK_PLANTATII_POMICOLE_1 foreign key (AN,ID_R) references "
    "DATE_DE_IDENTIFICARE(AN,ID_R) on delete CASCADE on update CASCADE",
    /* 195 */
    "alter table PLANTATII_POMICOLE add constraint FK_PLANTATII_POMICOLE_2 foreign key "
    "(AN,ID_PLANTATII_POMICOLE) references CFG_PLANTATII_POMICOLE(AN,ID_PLANTATII_POMICOLE) on delete "
    "CASCADE on update CASCADE",
    /* 196 */
    "alter table PLANTATII_TEREN_AGR add constraint FK_PLANTATII_TEREN_AGR_1 foreign key (AN,ID_R) "
    "references DATE_DE_IDENTIFICARE(AN,ID_R) on delete CASCADE on update CASCADE",
    /* 197 */
    "alter table PLANTATII_TEREN_AGR add constraint FK_PLANTATII_TEREN_AGR_2 foreign key "
    "(AN,ID_PLANTATII_TEREN_AGR) references CFG_PLANTATII_TEREN_AGR(AN,ID_PLANTATII_TEREN_AGR) on delete "
    "CASCADE on update CASCADE",
    /* 198 */
    "alter table VII_PEP_VITICOLE_HAMEISTI add constraint FK_VII_PEP_VITICOLE_HAMEISTI_1 foreign key "
    "(AN,ID_R) references DATE_DE_IDENTIFICARE(AN,ID_R) on delete CASCADE on update CASCADE",
    /* 199 */
    "alter table VII_PEP_VITICOLE_HAMEISTI add constraint FK_VII_PEP_VITICOLE_HAMEISTI_2 foreign key "
    "(AN,ID_VII_PEP_VITICOLE_HAMEISTI) references "
    "CFG_VII_PEP_VITICOLE_HAMEISTI(AN,ID_VII_PEP_VITICOLE_HAMEISTI) on delete CASCADE on update CASCADE",
    /* 200 */
    "alter table SUPR_GRADINI_FAM add constraint FK_SUPR_GRADINI_FAM_1 foreign key (AN,ID_R) references "
    "DATE_DE_IDENTIFICARE(AN,ID_R) on delete CASCADE on update CASCADE",
    /* 201 */
    "alter table SUPR_GRADINI_FAM add constraint FK_SUPR_GRADINI_FAM_2 foreign key (AN,ID_SUPR_GRADINI_FAM) "
    "references CFG_SUPR_GRADINI_FAM(AN,ID_SUPR_GRADINI_FAM) on delete CASCADE on update CASCADE",
    /* 202 */ "alter table UTILIZARE_SUPR_AGR drop constraint PK_UTILIZARE_SUPR_AGR",
    /* 203 */ "alter table UTILIZARE_SUPR_AGR alter ID_TIP_UTIL to ID_MOD_UTIL",
    /* 204 */
    "alter table UTILIZARE_SUPR_AGR add constraint PK_UTILIZARE_SUPR_AGR primary key (AN,ID_R,ID_MOD_UTIL)",
    /* 205 */
    "alter table UTILIZARE_SUPR_AGR add constraint FK_UTILIZARE_SUPR_AGR_1 foreign key (AN,ID_MOD_UTIL) "
    "references CFG_SUPR_AGR(AN,ID_MOD_UTIL) on delete CASCADE on update CASCADE",
    /* 206 */ "alter table CFG_ANIMALE_DOMESTICE alter COD_RAND_ANIMAL to COD_RAND",
    /* 207 */ "alter table CFG_ANIMALE_DOMESTICE alter DEN_ANIMAL to DENUMIRE",
    /* 208 */ "alter table CFG_ANIMALE_DOMESTICE add VIZIBIL DA_SAU_NU default 'D'",
    /* 209 */ "update CFG_ANIMALE_DOMESTICE set VIZIBIL = 'D' where VIZIBIL is NULL",
    /* 210 */ "alter table CFG_ANIMALE_DOMESTICE add STANDARD DA_SAU_NU default 'D'",
    /* 211 */ "update CFG_ANIMALE_DOMESTICE set STANDARD = 'D' where STANDARD is NULL",
    /* 212 */ "drop generator G_ID_ANIM_DOM",
    /* 213 */ "create generator G_ID_ANIMAL_DOM",
    /* 214 */ "set generator G_ID_ANIMAL_DOM to 33",
    /* 215 */ "alter table CFG_EVOLUTIA alter COD_RAND_EVOLUTIA to COD_RAND",
    /* 216 */ "alter table CFG_EVOLUTIA alter DEN_EVOLUTIA to DENUMIRE",
    /* 217 */ "alter table CFG_EVOLUTIA add VIZIBIL DA_SAU_NU default 'D'",
    /* 218 */ "update CFG_EVOLUTIA set VIZIBIL = 'D' where VIZIBIL is NULL",
    /* 219 */ "alter table CFG_EVOLUTIA add STANDARD DA_SAU_NU default 'D'",
    /* 220 */ "update CFG_EVOLUTIA set STANDARD = 'D' where STANDARD is NULL",
    /* 221 */ "alter table CFG_UTILAJE alter COD_RAND_UTILAJE to COD_RAND",
    /* 222 */ "alter table CFG_UTILAJE alter DEN_UTILAJE to DENUMIRE",
    /* 223 */ "alter table CFG_UTILAJE add VIZIBIL DA_SAU_NU default 'D'",
    /* 224 */ "update CFG_UTILAJE set VIZIBIL = 'D' where VIZIBIL is NULL",
    /* 225 */ "alter table CFG_UTILAJE add STANDARD DA_SAU_NU default 'D'",
    /* 226 */ "update CFG_UTILAJE set STANDARD = 'D' where STANDARD is NULL",
    /* 227 */ "alter table CFG_UTILAJE add FORMULA varchar(128) default '' not null",
    /* 228 */ "update CFG_UTILAJE set FORMULA = '' where FORMULA is null",
    /* 229 */ "update CFG_CONSTR set COD_RAND = '00' where COD_RAND = '07'",
    /* 230 */ "update CFG_CONSTR set COD_RAND = '99' where COD_RAND = '08'",
    /* 231 */ "alter table CFG_CONSTR alter CU_EXPLICITARE to FORMULA",
    /* 232 */
    "create table CFG_UTIL_INGRASAMINTE_CH (AN integer not null, ID_UTIL_INGRASAMINTE_CH integer not null, "
    "COD_RAND varchar(2) not null, DENUMIRE varchar(128) not null, FORMULA varchar(128) not null)",
    /* 233 */
    "alter table CFG_UTIL_INGRASAMINTE_CH add constraint PK_CFG_UTIL_INGRASAMINTE_CH primary key "
    "(AN,ID_UTIL_INGRASAMINTE_CH)",
    /* 234 */
    "create table UTIL_INGRASAMINTE_CH (AN integer not null, ID_UTIL_INGRASAMINTE_CH integer not null, ID_R "
    "integer not null, SUPR_T SUPRAFATA not null, CANT_T numeric(15,2) not null, SUPR_A SUPRAFATA not null, "
    "CANT_A numeric(15,2) not null, SUPR_F SUPRAFATA not null, CANT_F numeric(15,2) not null, SUPR_P "
    "SUPRAFATA not null, CANT_P numeric(15,2) not null, MENTIUNI varchar(256) not null)",
    /* 235 */
    "alter table UTIL_INGRASAMINTE_CH add constraint PK_UTIL_INGRASAMINTE_CH primary key "
    "(AN,ID_UTIL_INGRASAMINTE_CH,ID_R)",
    /* 236 */
    "alter table UTIL_INGRASAMINTE_CH add constraint FK_UTIL_INGRASAMINTE_CH_1 foreign key "
    "(AN,ID_UTIL_INGRASAMINTE_CH) references CFG_UTIL_INGRASAMINTE_CH(AN,ID_UTIL_INGRASAMINTE_CH) on delete "
    "CASCADE on update CASCADE",
    /* 237 */
    "alter table UTIL_INGRASAMINTE_CH add constraint FK_UTIL_INGRASAMINTE_CH_2 foreign key (AN,ID_R) "
    "references DATE_DE_IDENTIFICARE(AN,ID_R) on delete CASCADE on update CASCADE",
    /* 238 */ "delete from CFG_ANIMALE_DOMESTICE where udf_trim(COD_RAND) = ''",
    /* 239 */ "alter table CFG_CONSTR alter DEN_CONSTR to DENUMIRE",
    /* 240 */ "alter table CONSTRUCTII_CU_EXP alter DENUMIRE to MENTIUNI",
    /* 241 */ "alter table CFG_UTIL_INGRASAMINTE_CH add STANDARD DA_SAU_NU default 'D'",
    /* 242 */ "update CFG_UTIL_INGRASAMINTE_CH set STANDARD = 'D' where STANDARD is NULL",
    /* 243 */ "alter table CFG_UTIL_INGRASAMINTE_CH add VIZIBIL DA_SAU_NU default 'D'",
    /* 244 */ "update CFG_UTIL_INGRASAMINTE_CH set VIZIBIL = 'D' where VIZIBIL is NULL",
    /* 245 */ "create generator G_ID_UTIL_INGRASAMINTE_CH",
    /* 246 */ "alter table CFG_CONSTR add STANDARD DA_SAU_NU default 'D'",
    /* 247 */ "update CFG_CONSTR set STANDARD = 'D' where STANDARD is NULL",
    /* 248 */ "alter table CFG_CONSTR add VIZIBIL DA_SAU_NU default 'D'",
    /* 249 */ "update CFG_CONSTR set VIZIBIL = 'D' where VIZIBIL is NULL",
    /* 250 */
    "create table CFG_APL_INGR_AMEND_PEST (AN integer not null, ID_APL_INGR_AMEND_PEST integer not null, "
    "COD_RAND varchar(2) not null, DENUMIRE varchar(128) not null, FORMULA varchar(128) not null, STANDARD "
    "DA_SAU_NU, VIZIBIL DA_SAU_NU)",
    /* 251 */
    "alter table CFG_APL_INGR_AMEND_PEST add constraint PK_CFG_APL_INGR_AMEND_PEST primary key "
    "(AN,ID_APL_INGR_AMEND_PEST)",
    /* 252 */
    "create table APL_INGR_AMEND_PEST (AN integer not null, ID_APL_INGR_AMEND_PEST integer not null, ID_R "
    "integer not null, SUPR SUPRAFATA not null, CANT numeric(15,2) not null, MENTIUNI varchar(256) not null)",
    /* 253 */
    "alter table APL_INGR_AMEND_PEST add constraint PK_APL_INGR_AMEND_PEST primary key "
    "(AN,ID_APL_INGR_AMEND_PEST,ID_R)",
    /* 254 */
    "alter table APL_INGR_AMEND_PEST add constraint FK_APL_INGR_AMEND_PEST_1 foreign key "
    "(AN,ID_APL_INGR_AMEND_PEST) references CFG_APL_INGR_AMEND_PEST(AN,ID_APL_INGR_AMEND_PEST) on delete "
    "CASCADE on update CASCADE",
    /* 255 */
    "alter table APL_INGR_AMEND_PEST add constraint FK_APL_INGR_AMEND_PEST_2 foreign key (AN,ID_R) "
    "references DATE_DE_IDENTIFICARE(AN,ID_R) on delete CASCADE on update CASCADE",
    /* 256 */ "create generator G_ID_APL_INGR_AMEND_PEST",
    /* 257 */ "drop table UTILIZARE_PARCELA",
    /* 258 */ "drop table MARTOR_SUPR_PARCELA",
    /* 259 */ "alter table SUPR_PARCELA alter SUPR to SUPR_EV",
    /* 260 */ "alter table SUPR_PARCELA add SUPR_IV SUPRAFATA",
    /* 261 */
    "update SUPR_PARCELA SP set SP.SUPR_IV = SP.SUPR_EV where ('IV' = (select P.TIP_PARCELA from PARCELE P "
    "where (P.AN = SP.AN) and (P.ID_PARCELA = SP.ID_PARCELA)))",
    /* 262 */
    "update SUPR_PARCELA SP set SP.SUPR_EV = 0 where('IV' = (select P.TIP_PARCELA from PARCELE P where (P.AN "
    "= SP.AN) and (P.ID_PARCELA = SP.ID_PARCELA)))",
    /* 263 */ "alter table PARCELE drop TIP_PARCELA",
    /* 264 */ "alter table DATE_DE_IDENTIFICARE drop PF",
    /* 265 */ "alter table DATE_DE_IDENTIFICARE drop DOMICILIU_STABIL",
    /* 266 */ "alter table DATE_DE_IDENTIFICARE add ADR_BL varchar(10)",
    /* 267 */ "alter table DATE_DE_IDENTIFICARE alter STRADA to ADR_STR",
    /* 268 */ "alter table DATE_DE_IDENTIFICARE drop NR_INT",
    /* 269 */ "alter table DATE_DE_IDENTIFICARE alter NR to ADR_NR",
    /* 270 */ "alter table DATE_DE_IDENTIFICARE add ADR_NR_INT computed by (UDF_NRCASA_TO_INT(ADR_NR))",
    /* 271 */ "alter table DATE_DE_IDENTIFICARE add ADR_SC varchar(10)",
    /* 272 */ "alter table DATE_DE_IDENTIFICARE add ADR_ET varchar(10)",
    /* 273 */ "alter table DATE_DE_IDENTIFICARE add ADR_AP varchar(10)",
    /* 274 */ "alter table DATE_DE_IDENTIFICARE alter STR_DOM_STABIL to DS_STR",
    /* 275 */ "alter table DATE_DE_IDENTIFICARE alter NR_DOM_STABIL to DS_NR",
    /* 276 */ "alter table DATE_DE_IDENTIFICARE add DS_LOCALITATE varchar(64)",
    /* 277 */ "alter table DATE_DE_IDENTIFICARE add DS_JUDET varchar(64)",
    /* 278 */ "alter table DATE_DE_IDENTIFICARE add DS_SIRUTA varchar(10)",
    /* 279 */ "alter table DATE_DE_IDENTIFICARE alter JUDETUL to JUDET",
    /* 280 */ "alter table DATE_DE_IDENTIFICARE alter ORAS to LOCALITATE",
    /* 281 */ "alter table DATE_DE_IDENTIFICARE alter COD_SIRUTA to SIRUTA",
    /* 282 */ "alter table DATE_DE_IDENTIFICARE add REPR_LEGAL varchar(128)",
    /* 283 */ "alter table DATE_DE_IDENTIFICARE add DS_BL varchar(10)",
    /* 284 */ "alter table DATE_DE_IDENTIFICARE add DS_SC varchar(10)",
    /* 285 */ "alter table DATE_DE_IDENTIFICARE add DS_ET varchar(10)",
    /* 286 */ "alter table DATE_DE_IDENTIFICARE add DS_AP varchar(10)",
    /* 287 */ "alter table DATE_DE_IDENTIFICARE add SEDIU_LOC varchar(128)",
    /* 288 */ "alter table DATE_DE_IDENTIFICARE alter COD_FISCAL type varchar(16) character set none",
    /* 289 */ "alter table CFG_LOCALITATI add COD_RAND integer",
    /* 290 */ "alter table SUPR_PARCELA alter ID_CAT_TEREN drop not null",
    /* 291 */ "alter table DATE_DE_IDENTIFICARE drop constraint FK_DATE_DE_IDENTIFICARE",
    /* 292 */
    "alter table DATE_DE_IDENTIFICARE add constraint FK_DATE_DE_IDENTIFICARE foreign key (ID_LOCALITATE) "
    "references CFG_LOCALITATI(ID_LOCALITATE) on update CASCADE",
    /* 293 */
    R"(create function UDF_ADRESA_POSTA (
  JUDET varchar(128), LOCALITATE varchar(128), SAT varchar(128), STRADA varchar(128), NR varchar(128),
  BLOC varchar(128), ETAJ varchar(128), APARTAMENT varchar(128), COD_POSTAL varchar(128))
returns varchar(1024)
as
declare variable R varchar(1024) = '';
declare variable P varchar(256);
begin
  P = '';
  if (trim(coalesce(STRADA, '')) <> '') then
    P = 'Str. ' || trim(STRADA);
  if (trim(coalesce(NR, '')) <> '') then
    P = trim(P || ' nr. ' || trim(NR));
  R = P;
  if (trim(coalesce(BLOC, '')) <> '') then
    R = R || iif(R = '', '', ', ') || 'bl. ' || trim(BLOC);
  if (trim(coalesce(ETAJ, '')) <> '') then
    R = R || iif(R = '', '', ', ') || 'et. ' || trim(ETAJ);
  if (trim(coalesce(APARTAMENT, '')) <> '') then
    R = R || iif(R = '', '', ', ') || 'ap. ' || trim(APARTAMENT);
  if (trim(coalesce(SAT, '')) <> '') then
    R = R || iif(R = '', '', ', ') || 'sat ' || trim(SAT);
  if (trim(coalesce(LOCALITATE, '')) <> '') then
    R = R || iif(R = '', '', ', ') || 'Loc. ' || trim(LOCALITATE);
  if (trim(coalesce(JUDET, '')) <> '') then
    R = R || iif(R = '', '', ', ') || 'Jud. ' || trim(JUDET);
  if (trim(coalesce(COD_POSTAL, '')) <> '') then
    R = R || iif(R = '', '', ', ') || 'cod postal ' || trim(COD_POSTAL);
  return R;
end)",
    /* 294 */
    "alter table CFG_ANIMALE_DOMESTICE add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 295 */
    "alter table CFG_APL_INGR_AMEND_PEST add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 296 */ "alter table CFG_CATEG_TEREN add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 297 */ "alter table CFG_CONSTR add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 298 */ "alter table CFG_EVOLUTIA add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 299 */
    "alter table CFG_PLANTATII_POMICOLE add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 300 */
    "alter table CFG_PLANTATII_TEREN_AGR add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 301 */ "alter table CFG_POMI_FRUCTIFERI add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 302 */ "alter table CFG_SUPR_AGR add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 303 */ "alter table CFG_SUPR_ARABILA add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 304 */ "alter table CFG_SUPR_GRADINI_FAM add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 305 */ "alter table CFG_SUPR_IRIGAT add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 306 */
    "alter table CFG_SUPR_SERE_SOLARII add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 307 */ "alter table CFG_UTILAJE add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 308 */
    "alter table CFG_UTIL_INGRASAMINTE_CH add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 309 */
    "alter table CFG_VII_PEP_VITICOLE_HAMEISTI add COD_RAND_INT computed by ((UDF_NRCASA_TO_INT(COD_RAND)))",
    /* 310 */ "alter table PARCELE alter TOP type varchar(64) character set none",
    /* 311 */ "alter table PLANTATII_TEREN_AGR drop constraint FK_PLANTATII_TEREN_AGR_2",
    /* 312 */
    "alter table PLANTATII_TEREN_AGR add constraint FK_PLANTATII_TEREN_AGR_2 foreign key "
    "(ID_PLANTATII_TEREN_AGR,AN) references CFG_PLANTATII_TEREN_AGR(ID_PLANTATII_TEREN_AGR,AN) on delete "
    "CASCADE on update CASCADE",
    /* 313 */ "alter table ANIMALE_DOMESTICE add CANT_S2 integer",
    /* 314 */ "alter table EVOLUTIA alter CANT_SEM_I to CANT_S1",
    /* 315 */ "alter table EVOLUTIA alter CANT_SEM_II to CANT_S2",
    /* 316 */ "alter table PARCELE alter CF type varchar(32) character set none",
    /* 317 */
    "update POMI_FRUCTIFERI PF set PF.CANT_ROD = PF.CANT where (PF.AN < 2010) and (PF.CANT > 0) and "
    "(PF.CANT_ROD = 0)",
    /* 318 */ "alter table ANIMALE_DOMESTICE alter CANT to CANT_S1",
    /* 319 */ "alter table POMI_FRUCTIFERI drop CANT",
    /* 320 */
    "create table PADURI (AN integer not null, ID_PADURE integer not null, UNIT_PRODUCTIE varchar(128) not "
    "null, UNIT_AMENAJISTICA varchar(128) not null, SUPR_TOTAL suprafata not null, SUPR_GR02FUNCT_V20ANI "
    "suprafata not null, MENTIUNI integer not null)",
    /* 321 */ "alter table PADURI add constraint PK_PADURI primary key (AN,ID_PADURE)",
    /* 322 */
    "create table ASOCIERE_PADURE (AN integer not null, ID_PADURE integer not null, ID_R integer not null, "
    "VANDUT char(2) not null, PROPRIETAR varchar(128) not null, MENTIUNI varchar(1024) not null)",
    /* 323 */ "alter table ASOCIERE_PADURE add constraint PK_ASOCIERE_PADURE primary key (AN,ID_PADURE,ID_R)",
    /* 324 */
    "alter table ASOCIERE_PADURE add constraint FK_ASOCIERE_PADURE_1 foreign key (AN,ID_R) references "
    "DATE_DE_IDENTIFICARE(AN,ID_R) on delete CASCADE on update CASCADE",
    /* 325 */
    "alter table ASOCIERE_PADURE add constraint FK_ASOCIERE_PADURE_2 foreign key (AN,ID_PADURE) references "
    "PADURI(AN,ID_PADURE) on delete CASCADE on update CASCADE",
    // Forests entered before step 326 have no locality: 0 names none.
    /* 326 */ "alter table PADURI add ID_LOCALITATE integer default 0 not null",
    /* 327 */ "create generator G_ID_PADURE",
    /* 328 */ "alter table PADURI drop MENTIUNI",
    /* 329 */ "alter table PADURI add MENTIUNI varchar(512) default '' not null",
    /* 330 */ "alter table COMPONENTA add AI_TIP varchar(10)",
    /* 331 */
    "create table CFG_STEMA(COD_STEMA varchar(32) not null, IDX_LINIE integer not null, DATA_STEMA "
    "varchar(3200) not null)",
    /* 332 */ "alter table CFG_STEMA add constraint PK_CFG_STEMA primary key (COD_STEMA,IDX_LINIE)",
    /* 333 */ "drop table CFG_STEMA",
    /* 334 */
    "create table CFG_EMBLEME (COD_EMBLEMA varchar(32) not null, IDX_LINIE integer not null, DATE_EMBLEMA "
    "varchar(3200) not null)",
    /* 335 */ "alter table CFG_EMBLEME add constraint PK_CFG_EMBLEME primary key (COD_EMBLEMA,IDX_LINIE)",
    /* 336 */ "delete from CFG_PLANTATII_TEREN_AGR where COD_RAND_INT > 5",
    /* 337 */ "drop table SEMNATURI",
    /* 338 */
    "create table SEMNATURI (DOCUMENT varchar(128) not null, NR integer not null, NUME_FCTIE_1 varchar(128) "
    "not null, SEMN_FCTIE_1 varchar(128) not null, NUME_FCTIE_2 varchar(128) not null, SEMN_FCTIE_2 "
    "varchar(128) not null, NUME_FCTIE_3 varchar(128) not null, SEMN_FCTIE_3 varchar(128) not null, "
    "NUME_FCTIE_4 varchar(128) not null, SEMN_FCTIE_4 varchar(128) not null, NUME_FCTIE_5 varchar(128) not "
    "null, SEMN_FCTIE_5 varchar(128) not null)",
    /* 339 */ "alter table SEMNATURI add ID_DOCUMENT integer not null",
    /* 340 */ "alter table SEMNATURI add constraint PK_SEMNATURI primary key (ID_DOCUMENT)",
    // The folded member name that the searches read instead of folding every
    // stored name on every call: in capitals, with the Romanian letters with
    // diacritics of the database's code page (either case) and "?" (a letter
    // lost to the code page) folded to plain letters; kept by a trigger (so
    // that every writer, old or new, keeps it), and filled for the members
    // already entered.
    /* 341 */ "alter table COMPONENTA add NUME_CAUTARE varchar(128)",
    /* 342 */
    "create trigger COMPONENTA_NUME_CAUTARE for COMPONENTA active before insert or update position 0 "
    "as begin NEW.NUME_CAUTARE = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE("
    "REPLACE(REPLACE(REPLACE(UPPER(NEW.NUME), 'Ă', 'A'), 'ă', 'A'), 'Â', 'A'), 'â', 'A'), 'Î', 'I'), "
    "'î', 'I'), 'Ş', 'S'), 'ş', 'S'), 'Ţ', 'T'), 'ţ', 'T'), '?', 'T'); end",
    /* 343 */
    "update COMPONENTA set NUME_CAUTARE = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE("
    "REPLACE(REPLACE(REPLACE(REPLACE(UPPER(NUME), 'Ă', 'A'), 'ă', 'A'), 'Â', 'A'), 'â', 'A'), 'Î', "
    "'I'), 'î', 'I'), 'Ş', 'S'), 'ş', 'S'), 'Ţ', 'T'), 'ţ', 'T'), '?', 'T')",
    // The head of every household of a year, which the list joins once
    // instead of looking it up for each of its rows: a row for each household
    // with members, kept by a trigger on every change of the members that can
    // change it, and filled for the households already entered. The head is
    // the first member by kinship code, as SqlCapGospodarie picks it.
    /* 344 */
    "create table CAP_GOSPODARIE (AN integer not null, ID_R integer not null, NUME varchar(128), "
    "constraint PK_CAP_GOSPODARIE primary key (AN, ID_R))",
    /* 345 */
    "create trigger COMPONENTA_CAP_GOSPODARIE for COMPONENTA active after insert or update or delete "
    "position 0 as declare variable AN_G integer; declare variable ID_G integer; declare variable "
    "NUME_CAP varchar(128); declare variable GASIT smallint; declare variable PAS smallint = 0; begin "
    "if (updating) then if (NEW.AN = OLD.AN and NEW.ID_R = OLD.ID_R and NEW.NUME is not distinct from "
    "OLD.NUME and NEW.COD_LEG_RUDENIE is not distinct from OLD.COD_LEG_RUDENIE) then exit; while (PAS "
    "< 2) do begin AN_G = null; if (PAS = 0 and not deleting) then begin AN_G = NEW.AN; ID_G = "
    "NEW.ID_R; end else if (PAS = 1 and not inserting) then begin if (deleting or NEW.AN <> OLD.AN or "
    "NEW.ID_R <> OLD.ID_R) then begin AN_G = OLD.AN; ID_G = OLD.ID_R; end end PAS = PAS + 1; if (AN_G "
    "is not null) then begin GASIT = 0; NUME_CAP = null; for select first 1 NUME from COMPONENTA C "
    "where (C.AN = :AN_G) and (C.ID_R = :ID_G) order by COD_LEG_RUDENIE into :NUME_CAP do GASIT = 1; "
    "if (GASIT = 1) then update or insert into CAP_GOSPODARIE (AN, ID_R, NUME) values (:AN_G, :ID_G, "
    ":NUME_CAP) matching (AN, ID_R); else delete from CAP_GOSPODARIE where AN = :AN_G and ID_R = "
    ":ID_G; end end end",
    /* 346 */
    "insert into CAP_GOSPODARIE (AN, ID_R, NUME) select DI.AN, DI.ID_R, (select first 1 NUME from "
    "COMPONENTA C where (C.AN = DI.AN) and (C.ID_R = DI.ID_R) order by COD_LEG_RUDENIE) from "
    "DATE_DE_IDENTIFICARE DI where exists (select 1 from COMPONENTA C where C.AN = DI.AN and C.ID_R = "
    "DI.ID_R) and not exists (select 1 from CAP_GOSPODARIE G where G.AN = DI.AN and G.ID_R = DI.ID_R)",
    // The highest document number given per type and year, which outlives
    // the documents (deleted with their household or their year), so that
    // no number is given twice; filled from the documents stored.
    /* 347 */
    "create table DOCUMENTE_NUMERE (AN integer not null, TIP_DOCUMENT varchar(64) not null, NR_MAXIM "
    "integer not null, constraint PK_DOCUMENTE_NUMERE primary key (AN, TIP_DOCUMENT))",
    /* 348 */
    "insert into DOCUMENTE_NUMERE (AN, TIP_DOCUMENT, NR_MAXIM) select AN, TIP_DOCUMENT, max(NR) from "
    "DOCUMENTE_EMISE group by AN, TIP_DOCUMENT",
    // A document's field values stored whole, however long (a parcel list
    // runs far beyond 1,024 characters): a text blob takes the place of the
    // varchar, which Firebird cannot turn into a blob in place.
    /* 349 */
    "alter table DOCUMENTE_EMISE_DETALII add VALOARE_TEXT blob sub_type text character set WIN1250",
    /* 350 */
    "update DOCUMENTE_EMISE_DETALII set VALOARE_TEXT = VALOARE",
    /* 351 */
    "alter table DOCUMENTE_EMISE_DETALII drop VALOARE",
    /* 352 */
    "alter table DOCUMENTE_EMISE_DETALII alter VALOARE_TEXT to VALOARE",
    // Every document number given per type and year, which outlives the
    // documents (deleted with their household or their year): a number is
    // given once; filled from the documents stored and the highest numbers
    // kept so far.
    /* 353 */
    "create table DOCUMENTE_NUMERE_DATE (AN integer not null, TIP_DOCUMENT varchar(64) not null, NR "
    "integer not null, constraint PK_DOCUMENTE_NUMERE_DATE primary key (AN, TIP_DOCUMENT, NR))",
    /* 354 */
    "insert into DOCUMENTE_NUMERE_DATE (AN, TIP_DOCUMENT, NR) select AN, TIP_DOCUMENT, NR from "
    "DOCUMENTE_EMISE union select AN, TIP_DOCUMENT, NR_MAXIM from DOCUMENTE_NUMERE",
    // A member without a valid CNP (13 digits, the first 1, 2, 5 or 6, a
    // date that exists, the control digit) has no known sex: the editor used
    // to store such a member as male.
    /* 355 */
    "update COMPONENTA set COD_SEX = '' where COD_SEX <> '' and (case when CNP similar to "
    "'[1256][0-9]{12}' then case when cast(substring(CNP from 4 for 2) as integer) between 1 and 12 "
    "and cast(substring(CNP from 6 for 2) as integer) between 1 and case cast(substring(CNP from 4 "
    "for 2) as integer) when 2 then case when mod((case when CNP starting with '1' or CNP starting "
    "with '2' then 1900 else 2000 end + cast(substring(CNP from 2 for 2) as integer)), 4) = 0 and "
    "(mod((case when CNP starting with '1' or CNP starting with '2' then 1900 else 2000 end + "
    "cast(substring(CNP from 2 for 2) as integer)), 100) <> 0 or mod((case when CNP starting with '1' "
    "or CNP starting with '2' then 1900 else 2000 end + cast(substring(CNP from 2 for 2) as "
    "integer)), 400) = 0) then 29 else 28 end when 4 then 30 when 6 then 30 when 9 then 30 when 11 "
    "then 30 else 31 end and case mod(2 * cast(substring(CNP from 1 for 1) as integer) + 7 * "
    "cast(substring(CNP from 2 for 1) as integer) + 9 * cast(substring(CNP from 3 for 1) as integer) "
    "+ 1 * cast(substring(CNP from 4 for 1) as integer) + 4 * cast(substring(CNP from 5 for 1) as "
    "integer) + 6 * cast(substring(CNP from 6 for 1) as integer) + 3 * cast(substring(CNP from 7 for "
    "1) as integer) + 5 * cast(substring(CNP from 8 for 1) as integer) + 8 * cast(substring(CNP from "
    "9 for 1) as integer) + 2 * cast(substring(CNP from 10 for 1) as integer) + 7 * "
    "cast(substring(CNP from 11 for 1) as integer) + 9 * cast(substring(CNP from 12 for 1) as "
    "integer), 11) when 10 then 1 else mod(2 * cast(substring(CNP from 1 for 1) as integer) + 7 * "
    "cast(substring(CNP from 2 for 1) as integer) + 9 * cast(substring(CNP from 3 for 1) as integer) "
    "+ 1 * cast(substring(CNP from 4 for 1) as integer) + 4 * cast(substring(CNP from 5 for 1) as "
    "integer) + 6 * cast(substring(CNP from 6 for 1) as integer) + 3 * cast(substring(CNP from 7 for "
    "1) as integer) + 5 * cast(substring(CNP from 8 for 1) as integer) + 8 * cast(substring(CNP from "
    "9 for 1) as integer) + 2 * cast(substring(CNP from 10 for 1) as integer) + 7 * "
    "cast(substring(CNP from 11 for 1) as integer) + 9 * cast(substring(CNP from 12 for 1) as "
    "integer), 11) end = cast(substring(CNP from 13 for 1) as integer) then 1 else 0 end else 0 end) "
    "= 0",
};

} // namespace

// Step numbers count from 1 and index Pasi from 0. Any number outside 1..NumarPasiActualizare
// gives an empty text, which UpgradeSchema reads as "no step due". For example, 1 gives the drop
// of UNQ_DATE_DE_IDENTIFICARE, and 0 gives nothing.
QString PasActualizare(int pas)
{
    if (pas < 1 || pas > NumarPasiActualizare)
        return {};
    // The texts are decoded as UTF-8 because some of them hold Romanian letters, such as the
    // folding trigger of step 342. After the range check, pas - 1 is never negative.
    return QString::fromUtf8(Pasi[std::size_t(pas - 1)]);
}

// Builds the message for a failed step: the step number, the server's own text, and the
// backup-and-restore with gbak that the administrator must do before the next start can finish the
// upgrade. RunUpgradeStep returns it after rolling back and closing the connection.
QString MesajEroareActualizare(int pas, const QString &mesajServer)
{
    // The step number appears twice, once after "cod" and again in the last paragraph. The CRLF
    // pairs leave blank lines between the paragraphs.
    return QStringLiteral("A survenit o eroare in timp ce incercam sa efectuez operatiunea de actualizare a "
                          "structurii bazei de date cod ") +
           QString::number(pas) + QStringLiteral(":\r\n\r\n") + mesajServer +
           QStringLiteral(
               "\r\n\r\nRegistrul a ramas la pasul %1 al actualizarii. Chemati administratorul: el "
               "face o copie de siguranta a registrului cu gbak (gbak -b) si il reface din ea cu "
               "gbak (gbak -rep), apoi porniti din nou programul, care termina actualizarea.")
               .arg(pas);
}

// Used when VERSIUNE, read at the start or under the lock, is past anything this program knows.
// The second number is NumarPasiActualizare + 1, the version a fully upgraded register has under
// this program. Nothing has been written when this message is shown.
QString MesajRegistruMaiNou(int versiuneRegistru)
{
    return QStringLiteral(
               "Structura registrului este la versiunea %1, iar acest program o cunoaste numai pana "
               "la versiunea %2: registrul a fost actualizat de o versiune mai noua a programului. "
               "Actualizati programul pe acest calculator (aceeasi versiune ca pe celelalte), apoi "
               "porniti-l din nou. Nu s-a scris nimic in registru.")
        .arg(versiuneRegistru)
        .arg(NumarPasiActualizare + 1);
}

// Used when a step is due but the administrator has set the register read-only. It names the two
// versions and the gfix command that makes the register writable again. UpgradeSchema returns it
// before any step is tried.
QString MesajRegistruDoarCitireDeActualizat(int versiuneRegistru)
{
    return QStringLiteral(
               "Structura registrului este la versiunea %1, iar acest program are nevoie de versiunea %2, "
               "dar registrul este numai pentru citire, asa ca nu poate fi actualizat. Chemati "
               "administratorul: el face registrul din nou scriibil (gfix -mode read_write), apoi porniti "
               "din nou programul, care face actualizarea. Nu s-a scris nimic in registru.")
        .arg(versiuneRegistru)
        .arg(NumarPasiActualizare + 1);
}

// The reason passed to SubBlocareaPornirii as motiv. asteapta shows it while another workstation
// holds the start-up lock during its own upgrade.
QString MotivAsteptareActualizare()
{
    return QStringLiteral(
        "Alt calculator actualizeaza acum structura registrului. Astept sa termine; programul "
        "continua singur.");
}

namespace {

// The new version is written through the step's own query and transaction. As a result, the step
// and its version are part of the same commit that SubBlocareaPornirii makes when the lambda
// returns true.
void AvanseazaVersiunea(Query &q1, int versiune)
{
    // q1 may still hold the step's statement or a system-table read, so it is closed before being
    // reused.
    q1.Close();
    q1.SetSQL(QStringLiteral("update CONFIG_DB set VERSIUNE=:VER"));
    q1.ParamByName(u"VER").SetAsInteger(versiune);
    q1.ExecQuery();
}

// Whether a step's refusal may say that its work is in the database already:
// what it makes exists, what it drops or renames is gone, or the rows it
// inserts are stored (their key taken). Updates and changes of type run
// again without harm, so their refusal is a real one; so is an ADD on a table
// that is not there. Whether the work is really there, as the step does it,
// LucrulPasuluiEsteFacut tells.
bool RefuzPentruLucruFacut(const QString &statement, const EDatabaseError &e)
{
    // sterge matches the steps that remove or rename: "drop ..." (step 47 drops a generator),
    // "alter table T drop ..." (step 45 drops a column, step 49 drops a constraint) and "alter
    // table T alter X to Y" (step 81). It does not match adds or type changes.
    static const QRegularExpression sterge(QStringLiteral("^\\s*(drop\\b|alter\\s+table\\s+\\S+\\s+(drop\\b|"
                                                          "alter\\s+(column\\s+)?\\S+\\s+to\\b))"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression insereaza(QStringLiteral("^\\s*insert\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    // AlreadyExists counts only for a step that makes something. For example, a second run of step
    // 43 finds G_ID_DOCUMENT already there. Missing counts only for a step that drops or renames;
    // for example, a second run of step 45 finds no DATA column. Any other kind of refusal falls
    // through to the duplicate-key test.
    switch (ClassifySchemaRefusal(e)) {
    case DbSchemaRefusal::AlreadyExists:
        return !sterge.match(statement).hasMatch();
    case DbSchemaRefusal::Missing:
        return sterge.match(statement).hasMatch();
    case DbSchemaRefusal::None:
        break;
    }
    // A duplicate key means the work may be done only when the step is an insert. For example, a
    // second run of step 348 hits PK_DOCUMENTE_NUMERE with rows it already stored. The same
    // refusal from an update is a real failure.
    return e.Kind() == DbErrorKind::DuplicateKey && insereaza.match(statement).hasMatch();
}

// Patterns over step texts ignore case, because the steps mix "alter" and "ALTER". They let "."
// match newlines, so that ".*" can span the multi-line PSQL functions of steps 85, 110 and 293.
// Callers keep the patterns in function-local statics, so each one compiles once.
QRegularExpression Regula(const char *tipar)
{
    return QRegularExpression(QString::fromLatin1(tipar), QRegularExpression::CaseInsensitiveOption |
                                                              QRegularExpression::DotMatchesEverythingOption);
}

// A name as the engine keeps it: unquoted names in capitals.
QString Nume(const QString &text)
{
    const QString t = text.trimmed();
    // A quoted name keeps its case and loses its quotes: "\"Ab\"" gives Ab. An unquoted one is
    // trimmed and put in capitals: " vol " gives VOL. A lone quote character is too short to count
    // as quoted, so it goes to the capitals branch.
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        return t.mid(1, t.size() - 2);
    return t.toUpper();
}

// The text split at the commas that stand outside parentheses and quotes.
QStringList PartiLaVirgule(const QString &text)
{
    // adancime is the parenthesis depth and ghilimea is the quote character currently open (null
    // outside quotes). inceput is where the current part started.
    QStringList parti;
    int adancime = 0;
    QChar ghilimea;
    qsizetype inceput = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Inside quotes only the closing quote matters, so commas and parentheses in a quoted
        // default or check are ignored. A doubled quote closes the text and opens it again at
        // once, so 'a''b' stays one quoted text.
        if (!ghilimea.isNull()) {
            if (c == ghilimea)
                ghilimea = QChar();
        } else if (c == u'\'' || c == u'"') {
            ghilimea = c;
        } else if (c == u'(') {
            ++adancime;
        } else if (c == u')') {
            --adancime;
        } else if (c == u',' && adancime == 0) {
            parti << text.mid(inceput, i - inceput).trimmed();
            inceput = i + 1;
        }
    }
    // The last part is always added. An empty text therefore gives one empty part, and "a," gives
    // "a" and an empty part.
    parti << text.mid(inceput).trimmed();
    return parti;
}

// Turns a column list into engine names in the order written. For example, "AN,POZ_NR, vol" gives
// AN, POZ_NR, VOL, the same form and order in which the index segments are read back.
QStringList ListaNume(const QString &text)
{
    QStringList nume;
    for (const QString &n : PartiLaVirgule(text))
        nume << Nume(n);
    return nume;
}

// The first column of every row of a statement on the system tables, its
// parameters :P0, :P1... bound in order; texts without the padding.
QStringList Citeste(Query &q, const QString &sql, const QStringList &valori)
{
    // The query is closed before and after, so the same query that runs the step (q1) can read the
    // system tables in the same transaction and be reused afterwards.
    q.Close();
    q.SetSQL(sql);
    // The values are bound as strings to P0, P1… in the order given, so the SQL must use exactly
    // those names, in that order.
    for (qsizetype i = 0; i < valori.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i)).SetAsString(valori.at(i));
    QStringList randuri;
    for (q.Open(); !q.Eof(); q.Next())
        randuri << q.Fields(0).AsStringOrEmpty().trimmed();
    q.Close();
    return randuri;
}

// Views are also kept in RDB$RELATIONS, and the RDB$VIEW_BLR test leaves them out. The name must
// already be in engine form (see Nume).
bool TabelExista(Query &q, const QString &tabel)
{
    return !Citeste(q,
                    QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :P0 and "
                                   "RDB$VIEW_BLR is null"),
                    {tabel})
                .isEmpty();
}

// RDB$RELATION_FIELDS has one row for each column of a relation. Only the name is checked, not the
// column's type or nullability.
bool ColoanaExista(Query &q, const QString &tabel, const QString &coloana)
{
    return !Citeste(q,
                    QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :P0 and "
                                   "RDB$FIELD_NAME = :P1"),
                    {tabel, coloana})
                .isEmpty();
}

// The table an object of that kind and name belongs to, from its system
// table: one row, empty when there is no such object.
QStringList TabelulObiectului(Query &q, const QString &sistem, const QString &coloanaNume,
                              const QString &coloanaTabel, const QString &nume)
{
    // The system table and column names are written into the text, and only the object's name is
    // bound as :P0. The row returns coloanaTabel, which is the owning table for an index,
    // constraint or trigger, and the object's own name for a kind that belongs to no table.
    return Citeste(
        q, QStringLiteral("select %1 from %2 where %3 = :P0").arg(coloanaTabel, sistem, coloanaNume), {nume});
}

// The index, on the table, over the columns in their order.
bool IndexPe(Query &q, const QString &index, const QString &tabel, const QStringList &coloane)
{
    // Two conditions must hold: the index belongs to the table, and its segments, read in
    // RDB$FIELD_POSITION order, equal coloane exactly. For step 14, UNQ1_DATE_DE_IDENTIFICAR1 must
    // lie on DATE_DE_IDENTIFICARE over AN, POZ_NR, VOL; the same columns ordered VOL, AN, POZ_NR
    // fail. An empty index name finds no table.
    return TabelulObiectului(q, QStringLiteral("RDB$INDICES"), QStringLiteral("RDB$INDEX_NAME"),
                             QStringLiteral("RDB$RELATION_NAME"), index) == QStringList{tabel} &&
           Citeste(q,
                   QStringLiteral("select RDB$FIELD_NAME from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME = :P0 "
                                  "order by RDB$FIELD_POSITION"),
                   {index}) == coloane;
}

// A key a step makes: "constraint NAME" followed by def.
struct TConstrangere
{
    // Nume is the key's name in engine form. Tip is in capitals with single spaces, matching the
    // values RDB$CONSTRAINT_TYPE holds: "PRIMARY KEY", "UNIQUE", "FOREIGN KEY".
    QString Nume, Tip;
    // The key's columns in engine form, in the order the step writes them. This order is compared
    // against the key's index.
    QStringList Coloane;
    // Both fields stay empty when the step does not name them, and an empty field is not checked.
    QString Referit, Index; // the table a foreign key refers to, the index named by "using index"
};

std::optional<TConstrangere> ConstrangereDin(const QString &nume, const QString &def)
{
    // The definition must begin with the kind of key and its column list in parentheses; anything
    // else, a check constraint included, gives nullopt. [^)]* stops at the first ")", which closes
    // the column list.
    static const QRegularExpression cheie =
        Regula("^(primary\\s+key|unique|foreign\\s+key)\\s*\\(([^)]*)\\)(.*)$");
    // Only the referenced table's name is taken from the rest of the definition. Its column list
    // after the name is not read, so only the table is compared.
    static const QRegularExpression referinta = Regula("\\breferences\\s+(\"[^\"]+\"|\\w+)");
    static const QRegularExpression index =
        Regula("\\busing\\s+(?:(?:asc|ascending|desc|descending)\\s+)?index\\s+(\"[^\"]+\"|\\w+)");
    // For example, step 25's definition gives FOREIGN KEY over AN, ID_R referring to
    // DATE_DE_IDENTIFICARE, with no index. Step 51's gives PRIMARY KEY over ID_DOCUMENT with index
    // PK_DOCUMENTE_EMISE.
    const QRegularExpressionMatch m = cheie.match(def.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    TConstrangere c;
    c.Nume = Nume(nume);
    // simplified() turns "primary   key" into "PRIMARY KEY", the form stored by the engine.
    c.Tip = m.captured(1).toUpper().simplified();
    c.Coloane = ListaNume(m.captured(2));
    const QString rest = m.captured(3);
    if (const QRegularExpressionMatch r = referinta.match(rest); r.hasMatch())
        c.Referit = Nume(r.captured(1));
    if (const QRegularExpressionMatch i = index.match(rest); i.hasMatch())
        c.Index = Nume(i.captured(1));
    return c;
}

// The key exists on the table as the step makes it: its kind, its columns in
// their order (those of its index), its index and the table it refers to
// when the step names them.
bool ConstrangereFacuta(Query &q, const QString &tabel, const TConstrangere &c)
{
    // Each constraint row is joined into one text of the form table|type|index. coalesce keeps
    // three parts even for a constraint that has no index.
    const QStringList r =
        Citeste(q,
                QStringLiteral("select RDB$RELATION_NAME || '|' || RDB$CONSTRAINT_TYPE || '|' || "
                               "coalesce(RDB$INDEX_NAME, '') from RDB$RELATION_CONSTRAINTS "
                               "where RDB$CONSTRAINT_NAME = :P0"),
                {c.Nume});
    // If there is no row, the key is not there.
    if (r.size() != 1)
        return false;
    const QStringList parti = r.first().split(u'|');
    // A constraint with this name on another table, or of another kind, is not the step's key. Its
    // name is taken by something else, so the step counts as not done.
    if (parti.size() != 3 || parti.at(0).trimmed() != tabel || parti.at(1).trimmed() != c.Tip)
        return false;
    const QString index = parti.at(2).trimmed();
    // The index check tells apart keys that differ only in column order. For example, step 312
    // adds FK_PLANTATII_TEREN_AGR_2 again over (ID_PLANTATII_TEREN_AGR, AN), while step 197's was
    // over (AN, ID_PLANTATII_TEREN_AGR).
    if ((!c.Index.isEmpty() && index != c.Index) || !IndexPe(q, index, tabel, c.Coloane))
        return false;
    if (c.Referit.isEmpty())
        return true;
    // For a foreign key, RDB$REF_CONSTRAINTS links it through RDB$CONST_NAME_UQ to the primary or
    // unique key it refers to. The table of that key must be Referit and nothing else.
    return Citeste(q,
                   QStringLiteral("select U.RDB$RELATION_NAME from RDB$REF_CONSTRAINTS R join "
                                  "RDB$RELATION_CONSTRAINTS U on U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                                  "where R.RDB$CONSTRAINT_NAME = :P0"),
                   {c.Nume}) == QStringList{c.Referit};
}

// "create table": the table with every column and every named key it makes.
bool TabelFacut(Query &q, const QString &tabel, const QString &definitii)
{
    // There are four patterns: a named table-level key, an unnamed key or check, a column
    // definition, and a named key written inside a column definition.
    static const QRegularExpression constrangere = Regula("^constraint\\s+(\"[^\"]+\"|\\w+)\\s+(.*)$");
    static const QRegularExpression faraNume = Regula("^(primary\\s+key|unique|foreign\\s+key|check)\\b");
    static const QRegularExpression coloana = Regula("^(\"[^\"]+\"|\\w+)\\s+(.*)$");
    static const QRegularExpression peColoana =
        Regula("\\bconstraint\\s+(\"[^\"]+\"|\\w+)\\s+(primary\\s+key|unique)\\b");
    // If the table is missing, none of the step's work is there.
    if (!TabelExista(q, tabel))
        return false;
    for (const QString &definitie : PartiLaVirgule(definitii)) {
        // A named key must exist exactly as written, and a named check is accepted without being
        // looked up. A named definition that is neither is not understood, so the table counts as
        // not made.
        if (const QRegularExpressionMatch m = constrangere.match(definitie); m.hasMatch()) {
            const std::optional<TConstrangere> c = ConstrangereDin(m.captured(1), m.captured(2));
            if (c && !ConstrangereFacuta(q, tabel, *c))
                return false;
            if (!c && !m.captured(2).trimmed().startsWith(QLatin1String("check"), Qt::CaseInsensitive))
                return false;
            continue;
        }
        if (faraNume.match(definitie).hasMatch())
            continue; // an unnamed key: the table's columns and named keys say enough
        const QRegularExpressionMatch m = coloana.match(definitie);
        // A column only has to exist under its engine name; its type and nullability are not
        // compared. For step 344, AN, ID_R and NUME are each looked up, and PK_CAP_GOSPODARIE is
        // checked through the named-key branch.
        if (!m.hasMatch() || !ColoanaExista(q, tabel, Nume(m.captured(1))))
            return false;
        // For example, "ID integer not null constraint PK_X primary key" needs PK_X on this table
        // over ID alone.
        if (const QRegularExpressionMatch p = peColoana.match(m.captured(2)); p.hasMatch()) {
            const TConstrangere c{
                Nume(p.captured(1)), p.captured(2).toUpper().simplified(), {Nume(m.captured(1))}, {}, {}};
            if (!ConstrangereFacuta(q, tabel, c))
                return false;
        }
    }
    // Reached only when every part of the definition list passed.
    return true;
}

// One clause of "alter table": what it adds is on the table, what it drops is
// not, a column renamed has its new name only; a change of type or of
// nullability cannot be told from a run that did nothing.
bool ClauzaFacuta(Query &q, const QString &tabel, const QString &clauza)
{
    // The order of the tests matters. "add constraint PK_X primary key (...)" would also match
    // adauga, taking CONSTRAINT as a column name, so the key patterns are tried first.
    static const QRegularExpression adaugaCheie = Regula("^add\\s+constraint\\s+(\"[^\"]+\"|\\w+)\\s+(.*)$");
    static const QRegularExpression stergeCheie = Regula("^drop\\s+constraint\\s+(\"[^\"]+\"|\\w+)$");
    static const QRegularExpression adauga = Regula("^add\\s+(?:column\\s+)?(\"[^\"]+\"|\\w+)\\s+\\S");
    static const QRegularExpression sterge = Regula("^drop\\s+(?:column\\s+)?(\"[^\"]+\"|\\w+)$");
    static const QRegularExpression redenumeste =
        Regula("^alter\\s+(?:column\\s+)?(\"[^\"]+\"|\\w+)\\s+to\\s+(\"[^\"]+\"|\\w+)$");
    // For example, a second run of step 24 needs PK_DOCUMENTE_EMISE on DOCUMENTE_EMISE over AN,
    // ID_R, ID_DOCUMENT, in that order.
    if (const QRegularExpressionMatch m = adaugaCheie.match(clauza); m.hasMatch()) {
        const std::optional<TConstrangere> c = ConstrangereDin(m.captured(1), m.captured(2));
        return c && ConstrangereFacuta(q, tabel, *c);
    }
    // A dropped key counts as done when no constraint of that name is left on this table, as for
    // UNQ1_DATE_DE_IDENTIFICAR1 after step 89.
    if (const QRegularExpressionMatch m = stergeCheie.match(clauza); m.hasMatch())
        return !TabelulObiectului(q, QStringLiteral("RDB$RELATION_CONSTRAINTS"),
                                  QStringLiteral("RDB$CONSTRAINT_NAME"), QStringLiteral("RDB$RELATION_NAME"),
                                  Nume(m.captured(1)))
                    .contains(tabel);
    // Also matches columns computed by an expression, such as step 88's NR_INT, because the name
    // only has to be followed by a non-space character.
    if (const QRegularExpressionMatch m = adauga.match(clauza); m.hasMatch())
        return ColoanaExista(q, tabel, Nume(m.captured(1)));
    // A dropped column counts as done when it is gone, as for DATA after step 45.
    if (const QRegularExpressionMatch m = sterge.match(clauza); m.hasMatch())
        return !ColoanaExista(q, tabel, Nume(m.captured(1)));
    // A rename needs the old name gone and the new one present. For step 81, that means RESEDINTA
    // is missing and TIP exists. Both present, or both missing, counts as not done.
    if (const QRegularExpressionMatch m = redenumeste.match(clauza); m.hasMatch())
        return !ColoanaExista(q, tabel, Nume(m.captured(1))) && ColoanaExista(q, tabel, Nume(m.captured(2)));
    // A change of type, or a set/drop of not null, leaves nothing to tell it apart from a run that
    // did nothing, so it counts as not done.
    return false;
}

// Where the engine keeps an object of a kind: its system table, the column
// of its name and, for those that belong to a table, the column of the table.
struct TObiectSistem
{
    // Tip is the keyword after CREATE or DROP. ColoanaTabel is the column read back: the owning
    // table for a trigger, and the object's own name for the other kinds, so any row at all means
    // the object exists.
    const char *Tip, *Tabel, *ColoanaNume, *ColoanaTabel;
};
// Nine kinds. Tables and views share RDB$RELATIONS, generator and sequence are two names for one
// kind, and PSQL functions such as UDF_TRIM are found in RDB$FUNCTIONS.
constexpr std::array<TObiectSistem, 9> ObiecteSistem = {{
    {"table", "RDB$RELATIONS", "RDB$RELATION_NAME", "RDB$RELATION_NAME"},
    {"view", "RDB$RELATIONS", "RDB$RELATION_NAME", "RDB$RELATION_NAME"},
    {"generator", "RDB$GENERATORS", "RDB$GENERATOR_NAME", "RDB$GENERATOR_NAME"},
    {"sequence", "RDB$GENERATORS", "RDB$GENERATOR_NAME", "RDB$GENERATOR_NAME"},
    {"domain", "RDB$FIELDS", "RDB$FIELD_NAME", "RDB$FIELD_NAME"},
    {"function", "RDB$FUNCTIONS", "RDB$FUNCTION_NAME", "RDB$FUNCTION_NAME"},
    {"procedure", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME", "RDB$PROCEDURE_NAME"},
    {"exception", "RDB$EXCEPTIONS", "RDB$EXCEPTION_NAME", "RDB$EXCEPTION_NAME"},
    {"trigger", "RDB$TRIGGERS", "RDB$TRIGGER_NAME", "RDB$RELATION_NAME"},
}};

// The object of that kind and name: its row (the table it belongs to, or
// its own name), empty when there is none; nullopt for a kind not known here.
std::optional<QStringList> Obiect(Query &q, const QString &tip, const QString &nume)
{
    // The kind is matched without regard to case, so "GENERATOR" and "generator" find the same
    // row.
    for (const TObiectSistem &o : ObiecteSistem)
        if (tip.compare(QLatin1String(o.Tip), Qt::CaseInsensitive) == 0)
            return TabelulObiectului(q, QLatin1String(o.Tabel), QLatin1String(o.ColoanaNume),
                                     QLatin1String(o.ColoanaTabel), nume);
    // A kind not in the table gives nullopt, and callers count that as not done. An example is
    // "create unique index", whose first word after create is "unique".
    return std::nullopt;
}

// Whether the register holds the step's work as the step does it: the table
// of a "create table" with its columns and named keys, a key on its own table
// over its own columns, an index on its own table, a trigger on its own
// table, a column added, the object made; what a step drops gone from where it
// was; a column renamed under its new name only. Rows an INSERT was refused
// for are there: their key is taken. Any other step (an update, a change of
// type) cannot be told apart from one that did nothing: not its work.
bool LucrulPasuluiEsteFacut(Query &q, const QString &statement)
{
    // The tests run in a fixed order. "create table" and "create trigger" also match creeaza,
    // which would only check the name, so they come first and are checked in full.
    static const QRegularExpression insereaza = Regula("^\\s*insert\\b");
    // The greedy (.*) runs to the last ")" of the statement, so the whole definition list is
    // captured, including keys with their own parentheses.
    static const QRegularExpression tabel =
        Regula("^\\s*create\\s+table\\s+(\"[^\"]+\"|\\w+)\\s*\\((.*)\\)\\s*$");
    static const QRegularExpression modificaTabel =
        Regula("^\\s*alter\\s+table\\s+(\"[^\"]+\"|\\w+)\\s+(.*)$");
    static const QRegularExpression index = Regula("^\\s*create\\s+(?:unique\\s+)?(?:(?:asc|ascending|desc|"
                                                   "descending)\\s+)?index\\s+(\"[^\"]+\"|\\w+)\\s+on\\s+"
                                                   "(\"[^\"]+\"|\\w+)\\s*\\(([^)]*)\\)\\s*$");
    static const QRegularExpression declansator =
        Regula("^\\s*create\\s+trigger\\s+(\"[^\"]+\"|\\w+)\\s+for\\s+(\"[^\"]+\"|\\w+)\\b");
    static const QRegularExpression creeaza = Regula("^\\s*create\\s+(\\w+)\\s+(\"[^\"]+\"|\\w+)");
    static const QRegularExpression sterge = Regula("^\\s*drop\\s+(\\w+)\\s+(\"[^\"]+\"|\\w+)\\s*$");
    // No system table records rows, so for an insert the refusal that RefuzPentruLucruFacut
    // accepted stands as the answer.
    if (insereaza.match(statement).hasMatch())
        return true;
    if (const QRegularExpressionMatch m = tabel.match(statement); m.hasMatch())
        return TabelFacut(q, Nume(m.captured(1)), m.captured(2));
    // The table must exist and every clause must be done. For example, step 165 needs both
    // CANT_ROD and CANT_TIN, while step 17's two type changes can never count as done.
    if (const QRegularExpressionMatch m = modificaTabel.match(statement); m.hasMatch()) {
        const QString nume = Nume(m.captured(1));
        if (!TabelExista(q, nume))
            return false;
        const QStringList clauze = PartiLaVirgule(m.captured(2));
        return std::all_of(clauze.cbegin(), clauze.cend(),
                           [&](const QString &clauza) { return ClauzaFacuta(q, nume, clauza); });
    }
    // A plain index must be on its own table, over its own columns in order.
    if (const QRegularExpressionMatch m = index.match(statement); m.hasMatch())
        return IndexPe(q, Nume(m.captured(1)), Nume(m.captured(2)), ListaNume(m.captured(3)));
    // The trigger's row gives its table, which must be exactly the named one. For example, step
    // 345's COMPONENTA_CAP_GOSPODARIE must be on COMPONENTA.
    if (const QRegularExpressionMatch m = declansator.match(statement); m.hasMatch())
        return Obiect(q, QStringLiteral("trigger"), Nume(m.captured(1))) == QStringList{Nume(m.captured(2))};
    // Any other create counts as done when its object exists: step 60's domain DA_SAU_NU, step
    // 155's generator, or step 110's function UDF_TRIM.
    if (const QRegularExpressionMatch m = creeaza.match(statement); m.hasMatch()) {
        const std::optional<QStringList> o = Obiect(q, m.captured(1), Nume(m.captured(2)));
        return o && !o->isEmpty();
    }
    // A dropped index is looked up in RDB$INDICES, and any other dropped object by its kind. The
    // drop is done when no row is left, as for CFG_CAPITOLE_LINII after step 118.
    if (const QRegularExpressionMatch m = sterge.match(statement); m.hasMatch()) {
        if (m.captured(1).compare(QLatin1String("index"), Qt::CaseInsensitive) == 0)
            return TabelulObiectului(q, QStringLiteral("RDB$INDICES"), QStringLiteral("RDB$INDEX_NAME"),
                                     QStringLiteral("RDB$RELATION_NAME"), Nume(m.captured(2)))
                .isEmpty();
        const std::optional<QStringList> o = Obiect(q, m.captured(1), Nume(m.captured(2)));
        return o && o->isEmpty();
    }
    // Updates, deletes, "set generator" and anything not matched above count as not done.
    return false;
}

} // namespace

// Runs one step under the start-up lock in at most two passes. The result holds the register's
// version after the call, whether this call advanced it, and, on failure, a message ready for the
// user.
RezultatPas RunUpgradeStep(Transaction &tr, Query &q1, int pas, const QString &statement, bool poateFiAplicat,
                           const TAsteptare &asteapta)
{
    // rezultat is shared with the lambda. Every pass rewrites it, and a failed pass clears it.
    RezultatPas rezultat;
    try {
        // The step's refusal when it may say that the step's work is there: a
        // second run under the lock looks for that work and, finding it as
        // the step does it, only advances the version.
        std::optional<EDatabaseError> refuz;
        // The first pass runs the step. A refusal that may mean the work is done is saved, and the
        // loop goes round once more. On the second pass any failure is rethrown, so there are
        // never more than two passes.
        for (;;) {
            try {
                // SubBlocareaPornirii may call the lambda several times while it waits for rows
                // held by other workstations, so the lambda sets everything it reports again on
                // each call.
                SubBlocareaPornirii(tr, q1, MotivAsteptareActualizare(), asteapta, [&](int versiune) {
                    // The version read under the lock is the truth: another
                    // workstation may have run this step, and more, meanwhile.
                    rezultat.Versiune = versiune;
                    // A different version means nothing is written, and returning false rolls
                    // back. rezultat.Versiune tells the caller where to continue. For example, a
                    // register read at 350 that shows 353 under the lock continues at 353 without
                    // running 350 to 352.
                    if (versiune != pas)
                        return false;
                    // The step and the advance of the version commit together
                    // (the server applies a schema change at the commit of its
                    // transaction): a start cut off anywhere finds either both
                    // or neither.
                    if (!refuz) {
                        // TLaIesire switches the parameter check back on however the lambda ends,
                        // even if ExecQuery throws. While the step text runs, the check stays off;
                        // texts such as step 345 hold PSQL variables written as :AN_G.
                        const TLaIesire verifica([&q1] { q1.SetParamCheck(true); });
                        q1.Close();
                        q1.SetParamCheck(false);
                        q1.SetSQL(statement);
                        q1.ExecQuery();
                    } else if (!LucrulPasuluiEsteFacut(q1, statement)) {
                        // a name taken by something else (another table's index,
                        // what a killed commit left): the step is not done
                        throw *refuz;
                    }
                    // Runs in the same transaction as the step, so the commit covers both, or the
                    // rollback undoes both.
                    AvanseazaVersiunea(q1, pas + 1);
                    rezultat.Rulat = true;
                    rezultat.Versiune = pas + 1;
                    return true;
                });
                // SubBlocareaPornirii has either committed (after a step run or only found done)
                // or rolled back (version already moved on).
                return rezultat;
            } catch (const EDatabaseError &e) {
                // A register whose step committed without its version (an
                // earlier program committed them apart): the step is not run
                // twice, the version only catches up.
                rezultat = {};
                // The refusal is rethrown in three cases: it comes from the second pass; the step
                // was never the one this start found, so it cannot have run before; or the refusal
                // does not suggest the work is there.
                if (refuz || !poateFiAplicat || !RefuzPentruLucruFacut(statement, e))
                    throw;
                // The next pass takes the lock again. If the version has moved on by then, the
                // lambda returns before checking anything. Otherwise LucrulPasuluiEsteFacut
                // decides whether the version only needs to catch up.
                refuz = e;
            }
        }
    } catch (const Exception &e) {
        // The step's work is undone and the connection closed before the
        // process ends, rather than left to the server.
        try {
            // SubBlocareaPornirii may have left the transaction open on its way out. Any rollback
            // error is swallowed so that the step's message reaches the user.
            if (tr.InTransaction())
                tr.Rollback();
        } catch (const Exception &) {
            // Closing the connection below ends it all the same.
        }
        try {
            // The connection used by the step is closed through the transaction's database.
            tr.DefaultDatabase().Close();
        } catch (const Exception &) {
            // Nothing more to undo; the message below is what matters.
        }
        // Mesaj is set, Rulat is false and Versiune is the failed step. UpgradeSchema stops at the
        // first such message.
        return {MesajEroareActualizare(pas, e.message()), false, pas};
    }
}

RezultatActualizare UpgradeSchema(Transaction &tr, Query &q1, const TAsteptare &asteapta)
{
    // The version read here, outside the lock, is only a starting point. Each step reads it again
    // under the lock before acting.
    int pas = 0;
    {
        // Nothing is written, and the read transaction is rolled back at once, so the lock is not
        // taken just to learn the version.
        TransactionGuard guard(tr);
        q1.Close();
        q1.SetSQL(QStringLiteral("select VERSIUNE from CONFIG_DB"));
        q1.Open();
        // VERSIUNE is the number of the next step due. A value of NumarPasiActualizare + 1 means
        // the register is up to date.
        pas = q1.FieldByName(u"VERSIUNE").AsInteger();
        q1.Close();
        guard.Rollback();
    }

    RezultatActualizare rezultat;
    // a step due on a register its administrator set read-only cannot run:
    // said as it is, rather than as a failed step to be mended by a restore
    if (!PasActualizare(pas).isEmpty() && RegistruDoarCitire(tr)) {
        // RegistruDoarCitire is asked only when a step is due, so an up-to-date register that is
        // read-only starts normally.
        rezultat.Reusit = false;
        rezultat.Mesaj = MesajRegistruDoarCitireDeActualizat(pas);
        return rezultat;
    }
    // inainte is the version this start found. Only that step can have been committed by an
    // earlier start without its version, which is why RunUpgradeStep gets pas == inainte as
    // poateFiAplicat.
    const int inainte = pas;
    bool aRulat = false;
    for (;;) {
        const QString statement = PasActualizare(pas);
        // An empty text means the step number is outside 1..NumarPasiActualizare. Exactly
        // NumarPasiActualizare + 1 is success, a higher value is a register from a newer program,
        // and a value below 1 also ends the loop without a message.
        if (statement.isEmpty()) {
            if (pas > NumarPasiActualizare + 1) {
                rezultat.Reusit = false;
                rezultat.Mesaj = MesajRegistruMaiNou(pas);
            }
            break;
        }
        // only the step the register stopped at may have run already
        const RezultatPas r = RunUpgradeStep(tr, q1, pas, statement, pas == inainte, asteapta);
        // The first failed step ends the upgrade, and PasEsuat names it. Later steps are not
        // tried, and the version stays at the failed step.
        if (!r.Mesaj.isEmpty()) {
            rezultat.Reusit = false;
            rezultat.PasEsuat = pas;
            rezultat.Mesaj = r.Mesaj;
            return rezultat;
        }
        aRulat = aRulat || r.Rulat;
        // The version comes from what RunUpgradeStep saw under the lock. It may therefore jump
        // past steps another workstation has already run, or stay where it is after those that
        // only caught up.
        pas = r.Versiune;
    }
    // an upgraded register: the optimiser sees the data as it is now
    if (aRulat)
        RecomputeIndexStatistics(tr);
    // On success, rezultat keeps the values it was built with, unless a newer-register message was
    // set.
    return rezultat;
}

} // namespace glebar
