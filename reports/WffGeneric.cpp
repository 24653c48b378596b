/*
 * Builds the generic wizard page and runs the wizard over a stack of pages. Executa appends the
 * given kinds and shows a page of the first. Inainte asks the top page what to do: show a page it
 * made, advance to the next listed kind, or stay. Inapoi pops the top page. Pages made by another
 * page keep IndexPagina -1, so AvanseazaPagina searches down the stack for the last page made from
 * the list.
 */
#include "reports/WffGeneric.h"

#include "foundation/controls/CentrareForme.h"
#include "platform/core/Exceptions.h"
#include "register/Intrebari.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace glebar {

TWizFrameGeneric::TWizFrameGeneric(TWFFGENERIC &wizard)
    : QWidget(&wizard), Rezultate(wizard.Rezultate), Wizard(wizard)
{
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    RzPanel6 = new QLabel(this);
    QFont font = RzPanel6->font();
    font.setBold(true);
    RzPanel6->setFont(font);
    RzPanel6->setMinimumHeight(33);
    RzPanel6->setContentsMargins(10, 4, 10, 4);
    RzPanel6->setAutoFillBackground(true);
    RzPanel6->setBackgroundRole(QPalette::Base);
    asezare->addWidget(RzPanel6);
    Continut = new QWidget(this);
    asezare->addWidget(Continut, 1);
    // Hidden until AfiseazaPagina shows it.
    hide();
}

TPasWizard TWizFrameGeneric::PaginaUrmatoare(TWizFrameGeneric *&)
{
    return PasAvanseaza;
}

TWFFGENERIC::TWFFGENERIC(QWidget *parent) : TCadruWizard(parent)
{
    setWindowTitle(QStringLiteral("Filtru"));
    resize(480, 360);
}

int TWFFGENERIC::Executa(const std::vector<TClasaWizFrameGeneric> &clase)
{
    // Appended: kinds already in ClasePagini stay first.
    ClasePagini.insert(ClasePagini.end(), clase.begin(), clase.end());
    if (ClasePagini.empty())
        throw Exception(QStringLiteral("Nici o pagina in wizard!"));
    AvanseazaPagina();
    CentreazaForma(this, false);
    return Intrebari().ArataModal(*this);
}

void TWFFGENERIC::AfiseazaPagina(TWizFrameGeneric *pagina)
{
    AsazaPagina(pagina);
    for (TWizFrameGeneric *p : std::as_const(StivaPagini))
        p->hide();
    StivaPagini << pagina;
    pagina->show();
    ArataUltimaPagina(pagina->EsteUltimaPagina());
    BtnInapoi->setVisible(StivaPagini.size() > 1);
    if (QWidget *primul = pagina->PrimulControl())
        primul->setFocus();
    else
        BtnInainte->setFocus();
}

void TWFFGENERIC::AvanseazaPagina()
{
    // Example: a stack of [kind 0, made page (-1), made page (-1)] gives index 0, so the next page
    // is of kind 1; an empty stack gives -1, then kind 0.
    int index = -1;
    for (qsizetype i = StivaPagini.size() - 1; i >= 0 && index < 0; --i)
        index = StivaPagini[i]->IndexPagina;
    ++index;
    if (index < int(ClasePagini.size())) {
        TWizFrameGeneric *pagina = ClasePagini[size_t(index)](*this);
        pagina->IndexPagina = index;
        AfiseazaPagina(pagina);
    } else {
        // Past the last kind, the wizard closes as accepted.
        accept();
    }
}

void TWFFGENERIC::Inainte()
{
    TWizFrameGeneric *curenta = PaginaCurenta();
    if (!curenta)
        return;
    TWizFrameGeneric *pagina = nullptr;
    switch (curenta->PaginaUrmatoare(pagina)) {
    case PasAfiseaza:
        AfiseazaPagina(pagina);
        break;
    case PasAvanseaza:
        AvanseazaPagina();
        break;
    case PasRamai:
        break;
    }
}

void TWFFGENERIC::Inapoi()
{
    if (StivaPagini.size() < 2)
        return;
    // The popped page is only hidden, since the form owns it. The page below is marked as not the
    // last one, whatever its EsteUltimaPagina says.
    TWizFrameGeneric *ultima = StivaPagini.takeLast();
    ultima->hide();
    TWizFrameGeneric *curenta = StivaPagini.last();
    curenta->show();
    BtnInapoi->setVisible(StivaPagini.size() > 1);
    ArataUltimaPagina(false);
    if (QWidget *primul = curenta->PrimulControl())
        primul->setFocus();
}

} // namespace glebar
