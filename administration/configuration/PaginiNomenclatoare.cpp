#include "administration/configuration/PaginiNomenclatoare.h"

#include <QLabel>
#include <QVBoxLayout>

namespace glebar {

FabricaPaginaConfigurare FabricaPaginaNomenclator(TNodNomenclator nod)
{
    switch (nod) {
    case TNodNomenclator::Rudenie:
        return FabricaPaginaInLucru(QStringLiteral("Legaturi de rudenie"));
    case TNodNomenclator::TerenProprietate:
        return FabricaPaginaInLucru(QStringLiteral("Categorii de folosinta"));
    case TNodNomenclator::Paduri:
        return FabricaPaginaInLucru(QStringLiteral("Paduri"));
    case TNodNomenclator::SuprafataAgricola:
        return FabricaPaginaInLucru(QStringLiteral("Categorii de utilizare"));
    case TNodNomenclator::SuprafataArabila:
        return FabricaPaginaInLucru(QStringLiteral("Culturi in suprafata arabila"));
    case TNodNomenclator::PomiFructiferi:
        return FabricaPaginaInLucru(QStringLiteral("Pomi fructiferi"));
    case TNodNomenclator::SuprafataDeIrigat:
        return FabricaPaginaInLucru(QStringLiteral("Suprafata de irigat"));
    case TNodNomenclator::Animale:
        return FabricaPaginaInLucru(QStringLiteral("Animale"));
    case TNodNomenclator::Evolutia:
        return FabricaPaginaInLucru(QStringLiteral("Evolutia efectivelor de animale"));
    case TNodNomenclator::Utilaje:
        return FabricaPaginaInLucru(QStringLiteral("Utilaje, instalatii si mijloace de transport"));
    case TNodNomenclator::Constructie:
        return FabricaPaginaInLucru(QStringLiteral("Constructii"));
    case TNodNomenclator::CaseLocuit:
        return FabricaPaginaInLucru(QStringLiteral("Case de locuit"));
    case TNodNomenclator::MaterialConstr:
        return FabricaPaginaInLucru(QStringLiteral("Materiale de constructie"));
    }
    return FabricaPaginaInLucru(QString());
}

TFrmPaginaInLucru::TFrmPaginaInLucru(QWidget *owner, const QVariant &parametru)
    : TGenericFrmConfigurareAgricol(owner, parametru)
{
    auto *asezare = new QVBoxLayout(this);
    auto *eticheta = new QLabel(this);
    eticheta->setObjectName(QStringLiteral("Eticheta"));
    eticheta->setWordWrap(true);
    eticheta->setAlignment(Qt::AlignCenter);
    asezare->addWidget(eticheta);
}

FabricaPaginaConfigurare FabricaPaginaInLucru(const QString &tabel)
{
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
