#pragma once

// Which rows of chapter VII (domestic animals, CFG_ANIMALE_DOMESTICE) count
// heads and which name a species, as SQL conditions on the nomenclature's
// rows of a year. From 2010 on the program ships the chapter's structure
// (cfg_cap.bin); its standard rows (STANDARD 'D') are told by their code:
//   - species totals, each the sum of its detail rows: 01 bovine, 26
//     bubaline, 32 ovine, 37 caprine, 50 porcine, 53 cabaline, 61 birds
//     (the totals inside a species, 02, 08, 13 and 15, have formulas too);
//   - "of which" rows, animals already counted on their species' rows: 24
//     and 25 (bovine), 51 and 52 (porcine);
//   - species of a row of their own: 56 mules, 57 donkeys, 58 rabbits, 59
//     fur animals, 60 other domestic animals, 72 wild animals in captivity;
//   - 71, bee families: colonies, not heads;
//   - every other code a detail row of its species.
// A row the town hall adds (STANDARD 'N') is a detail row of its own: it
// counts heads, and without a formula names what the household holds. Years
// before 2010 have no shipped structure: every row without a formula counts
// heads there, and the species are the rows the documents of the 2004-2009
// forms list (01, 11, 15, 17, 21, 23 to 28, 30).
//
// Used by the census (reports/FR_Recensamant: the heads of a household, each
// once) and by the documents' animal list (reports/documents/TipuriDeDate:
// each species the household holds, once).

#include <QString>

namespace glebar {

// The row (alias of CFG_ANIMALE_DOMESTICE) counts each of its heads once: a
// row without a formula that is no "of which" row and no bee families.
QString SqlRandAnimaleCuCapete(const QString &alias, int an);

// The row names one of the species a household holds, each once: the species
// totals and the species of a row of their own, bee families included, and
// the rows the town hall adds without a formula.
QString SqlRandAnimaleSpecie(const QString &alias, int an);

// The row's figure is a number of heads (bee families are colonies).
bool RandAnimaleInCapete(const QString &codRand, bool standard, int an);

} // namespace glebar
