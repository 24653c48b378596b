#pragma once

// What the household's forests and the forests configuration share about a
// forest (a row of PADURI of the year): its rule and the statements that write
// and delete the row.

#include "platform/core/Currency.h"

#include <QString>

namespace glebar {

// A forest's surface in functional group 2 over 20 years never exceeds its
// total: the household's tab and the forests configuration refuse it alike.
inline const QString MesajSuprafataGrupaII = QStringLiteral(
    "Va rog introduceti suprafata padurii, aflate in gr. II funcţ. cu vârsta > 20 de ani, mai mică "
    "decât suprafaţa totală!");
inline bool SuprafataGrupaIIValida(Currency total, Currency grupaII)
{
    return grupaII <= total;
}

// A new forest of the year: :AN, :ID_PADURE (from G_ID_PADURE), :ID_LOCALITATE,
// :UNIT_PRODUCTIE, :UNIT_AMENAJISTICA, :SUPR_TOTAL, :SUPR_GR02FUNCT_V20ANI
// (square metres) and :MENTIUNI.
inline const QString SqlInserarePadure =
    QStringLiteral("insert into PADURI (AN, ID_PADURE, ID_LOCALITATE, UNIT_PRODUCTIE, UNIT_AMENAJISTICA, "
                   "SUPR_TOTAL, SUPR_GR02FUNCT_V20ANI, MENTIUNI) values (:AN, :ID_PADURE, :ID_LOCALITATE, "
                   ":UNIT_PRODUCTIE, :UNIT_AMENAJISTICA, :SUPR_TOTAL, :SUPR_GR02FUNCT_V20ANI, :MENTIUNI)");
// A forest as it was read: the same parameters and :VERSIUNE, the row's
// RDB$RECORD_VERSION as read (run through ScrieInregistrareCitita).
inline const QString SqlActualizarePadure = QStringLiteral(
    "update PADURI set UNIT_PRODUCTIE = :UNIT_PRODUCTIE, UNIT_AMENAJISTICA = :UNIT_AMENAJISTICA, "
    "SUPR_TOTAL = :SUPR_TOTAL, SUPR_GR02FUNCT_V20ANI = :SUPR_GR02FUNCT_V20ANI, MENTIUNI = :MENTIUNI, "
    "ID_LOCALITATE = :ID_LOCALITATE where (ID_PADURE = :ID_PADURE) and (AN = :AN) and "
    "(RDB$RECORD_VERSION = :VERSIUNE)");
// Deletes the forest (:AN, :ID_PADURE) only when no household holds it in the year.
inline const QString SqlStergerePadureNeasociata =
    QStringLiteral("delete from PADURI P where (P.AN = :AN) and (P.ID_PADURE = :ID_PADURE) and not "
                   "exists (select 1 from ASOCIERE_PADURE AP where (AP.AN = P.AN) and "
                   "(AP.ID_PADURE = P.ID_PADURE))");

} // namespace glebar
