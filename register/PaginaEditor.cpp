/*
 * Gives editor pages empty default steps, so a page overrides only the load, save, validation and
 * commit stages it needs; ValidatePozitie accepts by default.
 */
#include "register/PaginaEditor.h"

#include "register/CalculFormula.h"

namespace glebar {

TPaginaEditor::TPaginaEditor(QWidget *parent) : QWidget(parent) {}

TPaginaEditor::~TPaginaEditor() = default;

void TPaginaEditor::InitStructura() {}

void TPaginaEditor::LoadPozitie(int) {}

void TPaginaEditor::SavePozitie(int) {}

void TPaginaEditor::InsertPozitie(int) {}

void TPaginaEditor::ClearPozitie() {}

bool TPaginaEditor::ValidatePozitie(int)
{
    return true;
}

void TPaginaEditor::DupaCommit() {}

void TPaginaEditor::DupaRollback() {}

void TZubLinieGridCuFormula::Goleste()
{
    // Clears the values and the notes and marks the line as not loaded.
    AnuleazaValori();
    Mentiuni.clear();
    Incarcata = false;
}

bool TZubLinieGridCuFormula::EsteTotal() const
{
    // A line whose formula is not empty counts as a total.
    return !FormulaGoala(Formula);
}

} // namespace glebar
