#pragma once

// Synthetic register data for benchmarks and tests: a commune with its seat,
// villages and places, the kinship degrees, the building materials and the
// standard chapter rows, and N households present in every year of a range,
// each with its identification, members, land in ownership, land use,
// animals and buildings. Everything goes through the database layer with
// prepared statements, a few large transactions at a time.
//
// The output depends only on the options (and on what the database held
// before): a household is drawn from its own random stream, seeded from the
// seed and its index, so the first households of a run are the same whatever
// the number asked for.

#include <QDate>
#include <QString>

#include <cstdint>

namespace glebar {

class Database;

struct OptiuniGenerare
{
    // Households to add; each is present in every year of the range.
    int Gospodarii = 1000;
    // Register years (within the years of the standard chapter rows, 2010 to 2014).
    int AnDeLa = 2010;
    int AnPanaLa = 2014;
    // Same seed, same data.
    std::uint64_t Samanta = 1;
    // Folder holding cfg_cap.bin; empty: the folder of the running program.
    QString DirectorProgram;
    // Households written per transaction.
    int GospodariiPeTranzactie = 2500;
};

struct RezultatGenerare
{
    int PrimulIdR = 0; // ID_R of the first household added (0 when none)
    int UltimulIdR = 0;
    std::int64_t Randuri = 0; // household rows inserted, all tables and years
};

// Fills the open database: first the reference data that is missing (the
// kinship degrees, the building materials and the standard chapter rows of
// every year; into a database without localities, the commune's localities
// with their places and, when CONFIGURARE names no town hall, its name), then
// the households, spread over every locality of the table, whose ids come
// from G_ID_R. Volumes continue after the highest volume of each person type.
// Raises glebar::Exception for options out of range and EDatabaseError for
// the server's errors (the transaction in progress is rolled back; the
// households of earlier transactions stay).
RezultatGenerare GenereazaGospodarii(Database &db, const OptiuniGenerare &optiuni);

// CNP of a person born on the given date (1900 to 2099), sex 1 male or 2
// female, county code 1 to 52 and serial 1 to 999, with its control digit.
// Raises glebar::Exception when no valid CNP has these parts.
QString CnpPentru(const QDate &nascut, int sex, int judet, int serie);

} // namespace glebar
