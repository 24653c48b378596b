#pragma once

// The chapters the household generator leaves empty, filled for the reports
// that add them up: arable land (IV), fruit trees (V), the animals' evolution
// (VIII), machines (IX) and the annexes of every household of a year, drawn
// from the household and row ids so that the same register gives the same
// data. Runs a few INSERT ... SELECT statements in one committed transaction.

namespace glebar {

class Database;

// Adds the rows of the year an that are not there yet; raises EDatabaseError
// for the server's errors (nothing is then added).
void CompleteazaCapitole(Database &db, int an);

// CompleteazaCapitole and every other chapter the generator leaves empty
// (greenhouses, family gardens, orchards, plantations, vineyards, irrigation,
// fertilisers and pesticides), the parcels and the forests with their
// associations, in the proportions of a real commune: what the benchmarks'
// registers hold, so that every chapter is read and added up.
void CompleteazaToateCapitolele(Database &db, int an);

} // namespace glebar
