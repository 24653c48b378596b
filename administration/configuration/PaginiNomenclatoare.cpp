/*
 * Gives each nomenclature node of the configuration tree the factory that builds its page. Most
 * nodes get the generic descriptor-driven page, named by its class name; the forests node gets its
 * own page class, and a value outside the enumeration gets the placeholder page. The placeholder
 * page builds a centred, word-wrapped label under an object name, and its factory later finds that
 * label by name to set the caption that names the table.
 */
#include "administration/configuration/PaginiNomenclatoare.h"

#include "administration/configuration/FrmCfgPaduri.h"
#include "administration/configuration/FrmNomenclator.h"

#include <QLabel>
#include <QVBoxLayout>

namespace glebar {

// Each string is the class name of a generic page, passed to FabricaFrmNomenclator; only the
// forests node builds a page class of its own.
FabricaPaginaConfigurare FabricaPaginaNomenclator(TNodNomenclator nod)
{
    switch (nod) {
    case TNodNomenclator::Rudenie:
        return FabricaFrmNomenclator("TFrmConfigurareRudenie");
    case TNodNomenclator::TerenProprietate:
        return FabricaFrmNomenclator("TFrmCfgTerenProprietate");
    case TNodNomenclator::Paduri:
        return FabricaPagina<TFrmCfgPaduri>();
    case TNodNomenclator::SuprafataAgricola:
        return FabricaFrmNomenclator("TFrmConfigurareSuprafataAgricola");
    case TNodNomenclator::SuprafataArabila:
        return FabricaFrmNomenclator("TFrmConfigurareSuprafataArabila");
    case TNodNomenclator::PomiFructiferi:
        return FabricaFrmNomenclator("TFrmConfigurarePomiFructiferi");
    case TNodNomenclator::SuprafataDeIrigat:
        return FabricaFrmNomenclator("TFrmConfigurareSuprafataDeIrigat");
    case TNodNomenclator::Animale:
        return FabricaFrmNomenclator("TFrmConfigurareAnimale");
    case TNodNomenclator::Evolutia:
        return FabricaFrmNomenclator("TFrmConfigurareEvolutia");
    case TNodNomenclator::Utilaje:
        return FabricaFrmNomenclator("TFrmConfigurareUtilaje");
    case TNodNomenclator::Constructie:
        return FabricaFrmNomenclator("TFrmConfigurareConstructie");
    case TNodNomenclator::CaseLocuit:
        return FabricaFrmNomenclator("TFrmConfigurareCaseLocuit");
    case TNodNomenclator::MaterialConstr:
        return FabricaFrmNomenclator("TFrmConfigurareMaterialConstr");
    }
    // This is reached only for a value outside the listed enumerators, and gives the placeholder
    // page with an empty table name.
    return FabricaPaginaInLucru(QString());
}

TFrmPaginaInLucru::TFrmPaginaInLucru(QWidget *owner, const QVariant &parametru)
    : TGenericFrmConfigurareAgricol(owner, parametru)
{
    auto *asezare = new QVBoxLayout(this);
    auto *eticheta = new QLabel(this);
    // The object name is how the factory in FabricaPaginaInLucru finds this label, since the
    // constructor does not receive the table.
    eticheta->setObjectName(QStringLiteral("Eticheta"));
    eticheta->setWordWrap(true);
    eticheta->setAlignment(Qt::AlignCenter);
    asezare->addWidget(eticheta);
}

FabricaPaginaConfigurare FabricaPaginaInLucru(const QString &tabel)
{
    // The table name is captured by value, so the factory stays valid after the caller's string is
    // gone. Each call builds a new page.
    return [tabel](QWidget *owner, const QVariant &parametru) -> TGenericFrmConfigurareAgricol * {
        auto *pagina = new TFrmPaginaInLucru(owner, parametru);
        pagina->findChild<QLabel *>(QStringLiteral("Eticheta"))
            ->setText(
                QStringLiteral("Tabelul \"%1\" nu se poate modifica din aceasta versiune a programului.")
                    .arg(tabel));
        return pagina;
    };
}

} // namespace glebar
