#pragma once

// The head of a household, as SQL. Two rules name it, and both stay: they
// give different heads, and each has readers whose output depends on it.
//
// SqlCapGospodarie, the household's first member by kinship code: the
// members' codes compared as texts, a member without a code first, so that
// every household with members has a name. Used where a household is known
// by that name: the main list (register/list/ListaPozitii, through
// CAP_GOSPODARIE, which the trigger of upgrade step 345 keeps with a copy of
// this statement frozen in the step: a change here needs a new step too),
// the renumbering's alphabetical order (administration/yearly/AranjarePozitii),
// the forests page and its report (administration/configuration/Paduri,
// reports/FR_Paduri) and the household's identification in the per-household
// reports (reports/ListeRegistru `SqlIdentificareGospodarie`: the household
// sheet, the parcel errors).
//
// SqlJoinCapGospodarie and SqlCodCapGospodarie, the member recorded as the
// head: the one whose kinship is the first code of CFG_LEG_RUDENIE taken as a
// number (normally "01"). A household without such a member has no head, and
// the join gives one row for each such member. Used by the printed lists of
// heads, which leave a household without a recorded head unnamed (and list
// it last where they sort by name): the alphabetical index
// (reports/FR_IndexGlebar), the chapter II land list (reports/FR_ListCap02),
// the census lists (reports/FR_Recensamant), the dwelling houses by position
// (reports/FR_Centralizari, chapter XI) and the CNP errors (reports/FR_EroriCNP,
// the first such member).
//
// The rules differ for a household without a member of the first code (the
// first names, say, the spouse; the second nobody), a member without a code
// (the first names that member; the second never does), two members of the
// first code (one name against a row each) and codes written otherwise than
// the nomenclature's ("1" is not "01").

#include <QString>

namespace glebar {

// The name of the head of household idR of year an (SQL expressions), a
// subquery without its parentheses: the first member by COD_LEG_RUDENIE.
QString SqlCapGospodarie(const QString &an, const QString &idR);

// The name a household is known by in the main list, the searches and the
// printed lists (an SQL expression over DATE_DE_IDENTIFICARE DI): a legal
// entity's (person types 3 and 4) unit name when it has one, otherwise
// numeCap, the expression of its head's name.
QString SqlNumeGospodarie(const QString &numeCap);

// The kinship code of a household's head: the first code of CFG_LEG_RUDENIE
// taken as a number (a subquery in parentheses).
QString SqlCodCapGospodarie();

// "left join COMPONENTA C on ..." for DATE_DE_IDENTIFICARE DI: C is the member
// of the head's kinship code (C.NUME NULL when the household has none).
QString SqlJoinCapGospodarie();

} // namespace glebar
