#pragma once

// What the lists over the register share: the household's identification and
// parcel queries of the per-household lists, and the "Loc. ..., str. ...,
// nr. ..." address of a line. The head of household: register/CapGospodarie.

#include <QString>

namespace glebar {

// The household's identification for :AN and :ID_R, with "ADRESA",
// "DS_ADRESA" and "CAP_GOSPODARIE" (SqlCapGospodarie; and "JUDET" for the household sheet);
// conditieTip narrows it by person type (e.g. "(DI.TIP in (1,2))"), empty for
// none.
QString SqlIdentificareGospodarie(const QString &conditieTip = QString(), bool cuJudet = false);
// The household's parcels for :AN and :ID_R: one row per surface recorded,
// with the parcel's locality, place and land category.
QString SqlParceleGospodarie();

// "Loc. <locality>[, str. <street>][, nr. <number>]"; an empty street or
// number is left out.
QString AdresaLinie(const QString &localitate, const QString &strada, const QString &numar);

} // namespace glebar
