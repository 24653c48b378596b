#pragma once

// The position-selection wizard ("Filtru"): a stack of pages on the wizard
// frame. It is given a list of page kinds and shows a page of the first; on
// "Inainte" the page shown decides to stay, to have a page it made itself
// shown over it, or to let the wizard go on to the next listed kind (the
// wizard closes with Accepted after the last). "Inapoi" takes the top page
// off the stack (it stays owned by the form). The pages write their results
// as name=value lines into the wizard's Rezultate.

#include "foundation/controls/CadruWizard.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace glebar {

class TWFFGENERIC;
class TWizFrameGeneric;

// A kind of page: makes a page of its kind on the wizard.
using TClasaWizFrameGeneric = std::function<TWizFrameGeneric *(TWFFGENERIC &)>;
template <class T> TClasaWizFrameGeneric ClasaWizFrame()
{
    return [](TWFFGENERIC &wizard) -> TWizFrameGeneric * { return new T(wizard); };
}

// What a page's "Inainte" answers.
enum TPasWizard : int {
    PasRamai = 0,     // stay (the page refused the step)
    PasAfiseaza = 1,  // show the page given back
    PasAvanseaza = 2, // go on to the next listed kind, or finish
};

// The base of every page: a bold title band and the area of the page's own controls.
class TWizFrameGeneric : public QWidget
{
    Q_OBJECT

public:
    explicit TWizFrameGeneric(TWFFGENERIC &wizard);

    int IndexPagina = -1; // the position of its kind in the wizard's list; -1 when another page made it
    QStringList &Rezultate;
    // The condition lines of the pages before it (see ConditiiUrmatoare).
    QStringList Conditii;

    QLabel *RzPanel6 = nullptr;  // the title band: the page's instruction
    QWidget *Continut = nullptr; // the page's own controls

    virtual bool EsteUltimaPagina() const { return false; }
    // Decides "Inainte"; with PasAfiseaza, pagina is the page to show.
    virtual TPasWizard PaginaUrmatoare(TWizFrameGeneric *&pagina);
    // The control the keyboard starts on.
    virtual QWidget *PrimulControl() const { return nullptr; }

protected:
    TWFFGENERIC &Wizard;
};

class TWFFGENERIC : public TCadruWizard
{
    Q_OBJECT

public:
    explicit TWFFGENERIC(QWidget *parent = nullptr);

    QStringList Rezultate;
    std::vector<TClasaWizFrameGeneric> ClasePagini;
    QList<TWizFrameGeneric *> StivaPagini; // the last one is shown; the form owns the pages

    // Adds the kinds, shows the first page and runs the wizard modally through
    // the prompt; QDialog::Accepted when the clerk finished the chain. Raises
    // "Nici o pagina in wizard!" when there is no kind at all.
    int Executa(const std::vector<TClasaWizFrameGeneric> &clase);

    TWizFrameGeneric *PaginaCurenta() const { return StivaPagini.isEmpty() ? nullptr : StivaPagini.last(); }
    // Shows the page over the stack.
    void AfiseazaPagina(TWizFrameGeneric *pagina);
    // Shows a page of the kind after the last listed page's, or accepts the wizard.
    void AvanseazaPagina();

protected:
    void Inainte() override;
    void Inapoi() override;
};

} // namespace glebar
